#include "core/language_table.h"

#include "platform/settings/ini_file.h"

#include <QDir>
#include <QFileInfo>

// Outside any namespace, as the resource initialiser requires.
static void initVanteroResources() {
    Q_INIT_RESOURCE(vantero);
}

void InitResources() {
    static const bool done = (initVanteroResources(), true);
    Q_UNUSED(done);
}

QString LanguageCode(const QString& languageName) {
    return languageName == QStringLiteral("Russian") ? QStringLiteral("r") : QStringLiteral("e");
}

QString LanguageFilePath(const QString& programDir, const QString& languageName) {
    const QString fileName = languageName + QStringLiteral(".lng");
    const QDir dir(programDir);
    for (const char* folder : {"Lang", "lang"}) {
        const QString path = dir.filePath(QString::fromLatin1(folder) + u'/' + fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    InitResources();
    const QString builtIn = QStringLiteral(":/Lang/") + fileName;
    if (!languageName.isEmpty() && QFileInfo::exists(builtIn))
        return builtIn;
    return dir.filePath(QStringLiteral("Lang/") + fileName);
}

void LoadLanguageFile(const QString& fileName, TLangTable& table) {
    const TIniFile ini(fileName);
    const QString section = QStringLiteral("Strings");
    const auto read = [&](int n) {
        QString text = ini.ReadString(section, QString::number(40000 + n), QStringLiteral("0"));
        table[size_t(n)] = text.replace(QStringLiteral("||"), QStringLiteral("\n"));
    };
    for (int n = 0; n < LangNameSlot; ++n)
        read(n);
    for (int n = LangExtraFirst; n < LangTableSize; ++n)
        read(n);
}
