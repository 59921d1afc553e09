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

namespace {

// The compiled-in file of a language, empty when there is none.
QString builtInLanguageFile(const QString& languageName) {
    InitResources();
    const QString builtIn = QStringLiteral(":/Lang/") + languageName + QStringLiteral(".lng");
    return !languageName.isEmpty() && QFileInfo::exists(builtIn) ? builtIn : QString();
}

} // namespace

QString LanguageFilePath(const QString& programDir, const QString& languageName) {
    const QString fileName = languageName + QStringLiteral(".lng");
    const QDir dir(programDir);
    for (const char* folder : {"Lang", "lang"}) {
        const QString path = dir.filePath(QString::fromLatin1(folder) + u'/' + fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    const QString builtIn = builtInLanguageFile(languageName);
    return builtIn.isEmpty() ? dir.filePath(QStringLiteral("Lang/") + fileName) : builtIn;
}

namespace {

// The table entry of a key of section "Strings": key 40000 + n in its plain
// decimal form for an entry n that the file fills; -1 for any other key.
int languageSlot(const QString& key) {
    if (key.size() != 5)
        return -1;
    int number = 0;
    for (const QChar c : key) {
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c.unicode() - u'0');
    }
    const int n = number - 40000;
    const bool filled = (n >= 0 && n < LangNameSlot) || (n >= LangExtraFirst && n < LangTableSize);
    return filled ? n : -1;
}

} // namespace

QString LoadLanguageFile(const QString& fileName, TLangTable& table) {
    const TIniFile ini(fileName);
    const QString missing = QStringLiteral("0");
    std::array<bool, LangTableSize> found{};
    for (int n = 0; n < LangNameSlot; ++n)
        table[size_t(n)] = missing;
    for (int n = LangExtraFirst; n < LangTableSize; ++n)
        table[size_t(n)] = missing;
    // One pass over the section; where a key is repeated, its first line counts.
    const auto pairs = ini.ReadSectionPairs(QStringLiteral("Strings"));
    for (const auto& [key, value] : pairs) {
        const int n = languageSlot(key);
        if (n < 0 || found[size_t(n)])
            continue;
        found[size_t(n)] = true;
        QString text = value;
        table[size_t(n)] = text.replace(QStringLiteral("||"), QStringLiteral("\n"));
    }
    return ini.Problem();
}

QString LoadLanguage(const QString& programDir, const QString& languageName, TLangTable& table) {
    const QString path = LanguageFilePath(programDir, languageName);
    const QString problem = LoadLanguageFile(path, table);
    if (problem.isEmpty())
        return {};
    const QString builtIn = builtInLanguageFile(languageName);
    if (!builtIn.isEmpty() && builtIn != path && LoadLanguageFile(builtIn, table).isEmpty())
        return QStringLiteral("The language file %1 %2. The program shows its own texts of "
                              "that language instead.")
            .arg(QDir::toNativeSeparators(path), problem);
    return QStringLiteral("The language file %1 %2, so the program has no texts of that "
                          "language.")
        .arg(QDir::toNativeSeparators(path), problem);
}
