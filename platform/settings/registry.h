#pragma once
// The program's settings key, HKEY_LOCAL_MACHINE "Software\Pelmarex\Vantero" in
// the Windows registry, kept here in an ini file with the registry's typed rules:
// strings are text values; integers, booleans and colours are 32-bit values,
// a boolean written 0 or 1 and read true when non-zero; a missing string reads
// as the empty text while a missing integer or boolean, or a value of the other
// kind, is a read error. Key paths use backslashes ("Software\Pelmarex\Vantero")
// and, like value names, compare without regard to case.
//
// File layout: each key is an ini group (sub keys nested); a 32-bit value is
// stored as "dword:" and eight hex digits, as registry exports write it; a
// string is stored as its text, with "sz:" before a text that would otherwise
// look like a 32-bit value. The file is read and written in the program's own
// text format (settings_text.h), in which every value is a text and nothing is
// decoded as anything else, at every read alike. Every write reaches the file
// at once, so another TRegistry (or the next start) sees it; writing the value
// the file already holds leaves the file untouched. What another program wrote
// is seen by the next TRegistry made and at the next OpenKey.

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class TSettingsFile;

// A failed read or write of the settings store.
class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // The settings file: the path set by SetStorePath (tests) when not empty,
    // else $VANTERO_CONFIG when set, else <config folder>/Pelmarex/Vantero.conf.
    static void SetStorePath(const QString& path);
    static QString StorePath();

    // Looks at the settings file once, at start-up, before anything reads it:
    //  - a file that is no settings file (not a regular file, one that cannot
    //    be opened, no line of it readable as a setting) is moved aside under
    //    a dated name ("Vantero.conf.unreadable-20260105-093000") and the
    //    program starts from its defaults;
    //  - a file of which some lines cannot be read (bytes that are not UTF-8,
    //    a broken layout, a quote or escape left open) or some values are over
    //    a bound (a larger file keeps what fits) is kept aside as it was found
    //    ("Vantero.conf.as-found-...") and written anew with the rest; the lines
    //    and values left out take their defaults (readings later: settings_file.h);
    //  - a folder that cannot be created or written makes the settings live in
    //    a private temporary file for this run only (defaults, kept in memory
    //    as far as the person is concerned).
    // Returns what the person must be told, in plain words; empty when all is
    // well.
    static QString CheckStore();
    // True after CheckStore found the settings folder unwritable.
    static bool InMemoryOnly();

    // Opens a key: a path starting with "\" from the root, any other relative
    // to the open key. Without canCreate, fails (false) when the key holds no
    // value and no sub key; with canCreate it always succeeds. An opened key
    // that never receives a value is not kept in the file.
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    QString CurrentPath() const { return m_currentPath; }
    bool KeyExists(const QString& key) const;
    bool DeleteKey(const QString& key);

    bool ValueExists(const QString& name) const;
    bool DeleteValue(const QString& name);
    QStringList GetValueNames() const;
    QStringList GetKeyNames() const;

    // Missing string: empty text. A 32-bit value read as a string is an error.
    QString ReadString(const QString& name) const;
    // Missing value or a string value: ERegistryException naming the value.
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;

    // Writes fail with ERegistryException naming the value; the settings notice says why.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);

private:
    QString groupOf(const QString& key) const; // the settings group of a key path
    bool groupExists(const QString& group) const;
    QString storedKey(const QString& group, const QString& name) const;
    QString rawValue(const QString& name, bool& found) const;
    void writeRaw(const QString& name, const QString& raw);

    std::unique_ptr<TSettingsFile> m_file;
    QString m_currentPath;  // backslash form, without leading "\"; empty: the root
    QString m_currentGroup; // settings group of the open key, "/"-separated
};
