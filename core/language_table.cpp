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

// The language whose texts are built into the program and stand in for any
// language whose file cannot be used.
const QString EnglishLanguage = QStringLiteral("English");

// The compiled-in file of a language, empty when there is none.
QString builtInLanguageFile(const QString& languageName) {
    InitResources();
    const QString builtIn = QStringLiteral(":/Lang/") + languageName + QStringLiteral(".lng");
    return !languageName.isEmpty() && QFileInfo::exists(builtIn) ? builtIn : QString();
}

// Whether a language name (`Lang_ID`) is a plain name of a file of the
// language folder: not empty, not ".", no folder separator, no "..", no control
// character. Any other name is taken as no language, so a setting never leads
// out of the folder.
bool languageNameUsable(const QString& languageName) {
    if (languageName.isEmpty() || languageName == u'.' ||
        languageName.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : languageName)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

QString LanguageFilePath(const QString& programDir, const QString& languageName) {
    if (!languageNameUsable(languageName))
        return {};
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
        if (text.contains(u"||"))
            text.replace(QStringLiteral("||"), QStringLiteral("\n"));
        table[size_t(n)] = text;
    }
    return ini.Problem();
}

namespace {

// Whether the table holds at least one text of the file (entries 0 to 999).
bool holdsTexts(const TLangTable& table) {
    for (int n = 0; n < LangNameSlot; ++n)
        if (table[size_t(n)] != QLatin1String("0"))
            return true;
    return false;
}

// The built-in English texts, named as the table's language.
void loadEnglish(TLangTable& table) {
    LoadLanguageFile(builtInLanguageFile(EnglishLanguage), table);
    table[LangNameSlot] = EnglishLanguage;
    table[LangCodeSlot] = LanguageCode(EnglishLanguage);
}

} // namespace

QString LoadLanguage(const QString& programDir, const QString& languageName, TLangTable& table) {
    // A copy: the name may be the table's own entry, which English replaces.
    const QString name = languageName;
    const QString english = QStringLiteral(" The program shows its English texts instead.");
    if (!languageNameUsable(name)) {
        loadEnglish(table);
        return (name.isEmpty()
                    ? QStringLiteral("The language setting is empty.")
                    : QStringLiteral("The language setting \"%1\" is not the name of a language "
                                     "file.")
                          .arg(name)) +
               english;
    }
    const QString path = LanguageFilePath(programDir, name);
    if (!QFileInfo::exists(path)) {
        loadEnglish(table);
        return QStringLiteral("There is no language file %1.").arg(QDir::toNativeSeparators(path)) +
               english;
    }
    const QString problem = LoadLanguageFile(path, table);
    if (problem.isEmpty()) {
        if (holdsTexts(table))
            return {};
        loadEnglish(table);
        return QStringLiteral("The language file %1 holds no texts.")
                   .arg(QDir::toNativeSeparators(path)) +
               english;
    }
    const QString builtIn = builtInLanguageFile(name);
    if (!builtIn.isEmpty() && builtIn != path && LoadLanguageFile(builtIn, table).isEmpty())
        return QStringLiteral("The language file %1 %2. The program shows its own texts of "
                              "that language instead.")
            .arg(QDir::toNativeSeparators(path), problem);
    loadEnglish(table);
    return QStringLiteral("The language file %1 %2.").arg(QDir::toNativeSeparators(path), problem) +
           english;
}
