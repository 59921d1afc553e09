/*
 * Gives registry-style keys and typed values on top of TSettingsFile, which reads and writes the
 * file. A key path becomes a "/"-separated group, each name in the spelling the file holds, and
 * the value calls work on the group OpenKey left open. A prefix in the stored text tells a value's
 * type, so readers and writers must agree on the prefixes. CheckStore belongs before the first
 * TRegistry is made: it may turn the store path to a temporary file, and an object keeps the path
 * it was built with.
 */
#include "platform/settings/registry.h"

#include "platform/settings/settings_aside.h"
#include "platform/settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

const QString kDwordPrefix = QStringLiteral("dword:");
const QString kStringPrefix = QStringLiteral("sz:");
// A value without a name (the key's default value) cannot be an ini key.
const QString kDefaultValueName = QStringLiteral("(Default)");

QString& explicitStorePath() {
    static QString path;
    return path;
}

QString nameOrDefault(const QString& name) {
    return name.isEmpty() ? kDefaultValueName : name;
}

QString joinGroup(const QString& group, const QString& name) {
    return group.isEmpty() ? name : group + u'/' + name;
}

// Expects the prefix to be there already, since it cuts by length alone. "dword:0000001f" gives 31
// and "dword:ffffffff" gives -1; nine digits are refused before they are converted.
bool parseDword(const QString& raw, int& value) {
    const QString digits = raw.mid(kDwordPrefix.size()).trimmed();
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    bool ok = false;
    const uint bits = digits.toUInt(&ok, 16);
    value = int(bits);
    return ok;
}

bool& inMemoryOnly() {
    static bool memory = false;
    return memory;
}

// True when a file can be created and written in the folder.
bool folderWritable(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    // Opening creates a real file under a unique name, which tests the folder itself and not just
    // its permission bits; the probe is removed when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString TRegistry::CheckStore() {
    inMemoryOnly() = false;
    const QString path = StorePath();
    const QFileInfo info(path);
    QString notice;
    if (info.exists()) {
        // Only a regular file of a sane size is read, so a pipe, a device or a
        // huge file neither blocks the start nor fills the memory. No reading
        // of the file ever decodes a value. The look is the file's first
        // reading by the settings themselves, which keep what it read: the
        // start reads the file once.
        TSettingsFile file(path);
        const TSettingsFile::Reading reading = file.LastReading();
        if (reading.NothingRead()) {
            // No settings file at all: kept aside whole, and the program
            // starts from its defaults instead of writing over it later.
            const QString aside = SettingsAsideName(path, QStringLiteral("unreadable"));
            const QString shown = QDir::toNativeSeparators(path);
            if (QFile::rename(path, aside))
                notice =
                    QStringLiteral("The settings file %1 could not be read: it %2. It was kept "
                                   "as %3, and the program starts with its default settings.")
                        .arg(shown, reading.WhyNothingRead(), QDir::toNativeSeparators(aside));
            else
                notice = QStringLiteral("The settings file %1 could not be read: it %2, and it "
                                        "could not be moved aside. The program runs with its "
                                        "default settings and keeps changes only until it ends.")
                             .arg(shown, reading.WhyNothingRead());
            // With nothing under the new name, the unreadable file still stands in its place, so
            // the run turns to memory and no later write replaces it.
            if (!QFile::exists(aside))
                inMemoryOnly() = true;
        } else if (reading.LeftSomethingOut()) {
            // Kept as it was found and written anew with what was read, so the
            // person is told once and the next start reads it whole.
            QString told;
            notice = file.WriteBack(told)
                         ? told
                         : TSettingsFile::LeftOutNotice(path, reading, QString()) + u' ' + told;
        }
    }
    // The path is looked at again because the file may have been moved or rewritten above. A
    // missing file is no obstacle when the folder is writable. A run already in memory skips this
    // test and so keeps its more exact notice.
    if (!inMemoryOnly() && (!folderWritable(info.absolutePath()) ||
                            (QFileInfo::exists(path) && !QFileInfo(path).isWritable()))) {
        inMemoryOnly() = true;
        notice = QStringLiteral("The settings cannot be saved in %1. The program runs with its "
                                "default settings and keeps changes only until it ends.")
                     .arg(QDir::toNativeSeparators(info.absolutePath()));
    }
    if (inMemoryOnly()) {
        // A private file for this run: reads and writes work, nothing is kept.
        static QTemporaryDir memory;
        // The folder object is static, so it lasts until the process ends. From here StorePath
        // names this file, and every TRegistry made later under that path shares it.
        SetStorePath(memory.filePath(QStringLiteral("Vantero.conf")));
        // A further call in the same process gets the same folder, so a file left by the earlier
        // one is removed to start from the defaults.
        QFile::remove(StorePath());
    }
    return notice;
}

bool TRegistry::InMemoryOnly() {
    return inMemoryOnly();
}

TRegistry::TRegistry() : m_file(std::make_unique<TSettingsFile>(StorePath())) {
    m_file->Refresh();
}

TRegistry::~TRegistry() = default;

void TRegistry::SetStorePath(const QString& path) {
    explicitStorePath() = path;
}

QString TRegistry::StorePath() {
    if (!explicitStorePath().isEmpty())
        return explicitStorePath();
    const QString fromEnvironment = qEnvironmentVariable("VANTERO_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Pelmarex/Vantero.conf");
}

// Resolves one segment at a time, because each name is looked up under the parent's spelling found
// just before. "\Software\Pelmarex" starts at the root and gives "Software/Pelmarex"; "Pelmarex"
// with "Software" open gives the same. Empty segments are dropped, so an empty path means the open
// key and "\" the root.
QString TRegistry::groupOf(const QString& key) const {
    const bool absolute = key.startsWith(u'\\');
    QString resolved = absolute ? QString() : m_currentGroup;
    for (const QString& segment : key.split(u'\\', Qt::SkipEmptyParts))
        resolved = joinGroup(resolved, m_file->StoredGroupName(resolved, segment));
    return resolved;
}

QString TRegistry::storedKey(const QString& group, const QString& name) const {
    return joinGroup(group, m_file->StoredValueName(group, nameOrDefault(name)));
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    // Pick up what other instances or programs wrote.
    m_file->Refresh();
    const QString group = groupOf(key);
    if (!canCreate && !groupExists(group))
        return false;
    // Set only on success: a failed open leaves the former key open. Creating a key writes nothing
    // until a value is set in it.
    m_currentGroup = group;
    m_currentPath = QString(group).replace(u'/', u'\\');
    return true;
}

void TRegistry::CloseKey() {
    m_currentGroup.clear();
    m_currentPath.clear();
}

// The root counts as existing even when the file holds no values.
bool TRegistry::groupExists(const QString& group) const {
    return group.isEmpty() || m_file->HasGroup(group);
}

bool TRegistry::KeyExists(const QString& key) const {
    return groupExists(groupOf(key));
}

bool TRegistry::DeleteKey(const QString& key) {
    const QString group = groupOf(key);
    // A path that resolves to the root is refused, so the whole store cannot be emptied by one
    // call. Otherwise everything nested under the group goes with it.
    if (group.isEmpty() || !groupExists(group))
        return false;
    return m_file->Remove(group);
}

bool TRegistry::ValueExists(const QString& name) const {
    return m_file->Value(storedKey(m_currentGroup, name)).has_value();
}

bool TRegistry::DeleteValue(const QString& name) {
    const QString key = storedKey(m_currentGroup, name);
    // Asking first makes a missing value a plain false, without a write to the file.
    if (!m_file->Value(key))
        return false;
    return m_file->Remove(key);
}

QStringList TRegistry::GetValueNames() const {
    // A value written without a name is listed here as "(Default)".
    return m_file->ChildKeys(m_currentGroup);
}

QStringList TRegistry::GetKeyNames() const {
    return m_file->ChildGroups(m_currentGroup);
}

QString TRegistry::rawValue(const QString& name, bool& found) const {
    const std::optional<QString> value = m_file->Value(storedKey(m_currentGroup, name));
    // Tells a missing value from a stored empty text, which both come back as empty.
    found = value.has_value();
    return value.value_or(QString());
}

QString TRegistry::ReadString(const QString& name) const {
    bool found = false;
    const QString raw = rawValue(name, found);
    if (raw.startsWith(kDwordPrefix, Qt::CaseInsensitive))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    // Takes off one prefix only: "sz:dword:5" reads as "dword:5", and "sz:sz:a" as "sz:a".
    if (raw.startsWith(kStringPrefix, Qt::CaseInsensitive))
        return raw.mid(kStringPrefix.size());
    return raw;
}

int TRegistry::ReadInteger(const QString& name) const {
    bool found = false;
    const QString raw = rawValue(name, found);
    if (!found)
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    int value = 0;
    // A text such as "12" is refused too, since only the prefix marks a number.
    if (!raw.startsWith(kDwordPrefix, Qt::CaseInsensitive) || !parseDword(raw, value))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return value;
}

bool TRegistry::ReadBool(const QString& name) const {
    return ReadInteger(name) != 0;
}

void TRegistry::writeRaw(const QString& name, const QString& raw) {
    if (!m_file->SetValue(storedKey(m_currentGroup, name), raw))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

void TRegistry::WriteString(const QString& name, const QString& value) {
    // Compared without regard to case because ReadString compares so: "DWORD:x" stored bare would
    // be refused there as a number.
    const bool looksTyped = value.startsWith(kDwordPrefix, Qt::CaseInsensitive) ||
                            value.startsWith(kStringPrefix, Qt::CaseInsensitive);
    writeRaw(name, looksTyped ? kStringPrefix + value : value);
}

void TRegistry::WriteInteger(const QString& name, int value) {
    // The cast keeps a negative number within eight digits: -1 is stored as "dword:ffffffff",
    // which parseDword turns back into -1.
    writeRaw(name, kDwordPrefix + QStringLiteral("%1").arg(uint(value), 8, 16, QLatin1Char('0')));
}

void TRegistry::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}
