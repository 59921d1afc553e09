#include "platform/settings/registry.h"

#include "platform/settings/bounded_file.h"
#include "platform/settings/settings_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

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

// Runs `f` with the settings positioned in `group`.
template <typename F> auto inGroup(QSettings& s, const QString& group, F f) {
    if (!group.isEmpty())
        s.beginGroup(group);
    auto result = f();
    if (!group.isEmpty())
        s.endGroup();
    return result;
}

// The settings file's identity on disk: a write by anyone (ours replace the file
// through a rename) changes at least one of these.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileStamp stampOf(const QString& path) {
    FileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

// The stored spelling of every key and value name of one settings file, so that
// a name given in any case is found with one hash lookup instead of listing
// its group. Groups are keyed by their stored "/"-path; names inside a group by
// their case-folded form. Where the file holds several spellings of one name,
// the one that sorts first is kept, as a search of the sorted list would find.
struct GroupNames {
    QHash<QString, QString> groups; // child groups
    QHash<QString, QString> values;
};

class NameIndex {
public:
    // The index as of `stamp`, the file's stamp taken before the settings last
    // read the file; rebuilt from `settings` when it was taken at another stamp.
    void Refresh(QSettings& settings, const FileStamp& stamp) {
        if (!m_stamp || !(*m_stamp == stamp))
            rebuild(settings, stamp);
    }
    // True when the index was built from the file as it is at `stamp`.
    bool Current(const FileStamp& stamp) const { return m_stamp && *m_stamp == stamp; }
    // Forgets the index; the next use rebuilds it.
    void Invalidate() { m_stamp.reset(); }

    // The stored spelling of `name` among the child groups (or values) of
    // `group`, or `name` itself when there is none.
    QString Stored(QSettings& settings, const QString& group, const QString& name, bool isGroup) {
        ensure(settings);
        const auto g = m_groups.constFind(group);
        if (g == m_groups.constEnd())
            return name;
        const QHash<QString, QString>& names = isGroup ? g->groups : g->values;
        return names.value(name.toCaseFolded(), name);
    }
    bool HasChildren(QSettings& settings, const QString& group) {
        ensure(settings);
        return m_groups.contains(group);
    }
    // A value written under `key` ("/"-path). The write may have taken in what
    // another program wrote just before, so the names are read again at the
    // next opening; until then the written name is known.
    void Written(const QString& key) {
        if (!m_stamp)
            return; // read afresh at the next use
        add(key);
        m_stamp = unknownStamp();
    }

private:
    void ensure(QSettings& settings) {
        if (!m_stamp)
            rebuild(settings, unknownStamp());
    }
    // A stamp no file has: the next opening reads the names again.
    static FileStamp unknownStamp() {
        FileStamp unknown;
        unknown.size = -1;
        return unknown;
    }
    void rebuild(QSettings& settings, const FileStamp& stamp) {
        m_groups.clear();
        m_lastGroup.clear();
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            add(key);
        m_stamp = stamp;
    }
    static void keepFirst(QHash<QString, QString>& names, const QString& name) {
        QString& stored = names[name.toCaseFolded()];
        if (stored.isEmpty() || name < stored)
            stored = name;
    }
    // Keys come as the settings give them ("a/b/c", no empty parts), most of
    // them after a key of the same group, whose chain of groups is known then.
    void add(const QString& key) {
        const qsizetype slash = key.lastIndexOf(u'/');
        const QString group = slash < 0 ? QString() : key.left(slash);
        if (group != m_lastGroup) {
            QString parent;
            for (const QString& segment : group.split(u'/', Qt::SkipEmptyParts)) {
                keepFirst(m_groups[parent].groups, segment);
                parent = parent.isEmpty() ? segment : parent + u'/' + segment;
            }
            m_lastGroup = group;
        }
        keepFirst(m_groups[group].values, key.mid(slash + 1));
    }

    std::optional<FileStamp> m_stamp;
    QHash<QString, GroupNames> m_groups;
    QString m_lastGroup; // the group of the key added last
};

// One index per settings file, shared by every TRegistry on it, as the
// settings' own parsed copy of the file is.
std::mutex& namesMutex() {
    static std::mutex mutex;
    return mutex;
}

NameIndex& namesOf(const QString& path) {
    static QHash<QString, NameIndex> indexes;
    return indexes[path];
}

// True when the file already holds `raw` under `key` as last read and nobody
// has changed it since, and a write would succeed: rewriting the file would
// change nothing. Windows save their settings on every change of a control,
// also while they fill their controls, so most writes are of this kind.
bool unchangedOnDisk(QSettings& settings, const QString& key, const QString& raw,
                     const FileStamp& now) {
    if (!now.exists)
        return false;
    {
        const std::lock_guard lock(namesMutex());
        if (!namesOf(settings.fileName()).Current(now))
            return false;
    }
    const QVariant stored = settings.value(key);
    if (stored.typeId() != QMetaType::QString || stored.toString() != raw)
        return false;
    // An unwritable file or folder still fails the write as any other would.
    const QString path = settings.fileName();
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 &&
           ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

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

// The largest settings file read: window places, options and the recent
// players take a few kilobytes, and the longest value the program writes (a
// folder's path) four more; anything near this is no settings file of the
// program's. Every write rewrites the whole file, so the bound also bounds what
// a write costs.
constexpr qint64 kMostSettingsBytes = 256 * 1024;

// True when a file can be created and written in the folder.
bool folderWritable(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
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
        // huge file neither blocks the start nor fills the memory; a value the
        // settings reader would decode as a typed value is refused before it
        // parses the file.
        const BoundedFile file = ReadBoundedFile(path, kMostSettingsBytes);
        bool broken = file.Outcome != BoundedRead::Read || UnreadableSettingsText(file.Bytes);
        if (!broken) {
            QSettings settings(path, QSettings::IniFormat);
            broken = settings.status() != QSettings::NoError;
        }
        if (broken) {
            const QString aside =
                path + QStringLiteral(".unreadable-") +
                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (QFile::rename(path, aside))
                notice =
                    QStringLiteral("The settings file %1 could not be read. It was kept as %2, "
                                   "and the program starts with its default settings.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
            else
                notice = QStringLiteral("The settings file %1 could not be read, nor moved aside. "
                                        "The program runs with its default settings and keeps "
                                        "changes only until it ends.")
                             .arg(QDir::toNativeSeparators(path));
            if (!QFile::exists(aside))
                inMemoryOnly() = true;
        }
    }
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
        SetStorePath(memory.filePath(QStringLiteral("Vantero.conf")));
        QFile::remove(StorePath());
    }
    return notice;
}

bool TRegistry::InMemoryOnly() {
    return inMemoryOnly();
}

TRegistry::TRegistry() {
    const QString path = StorePath();
    const FileStamp before = stampOf(path);
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    const std::lock_guard lock(namesMutex());
    namesOf(m_settings->fileName()).Refresh(*m_settings, before);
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

QString TRegistry::groupOf(const QString& key) const {
    const bool absolute = key.startsWith(u'\\');
    QString resolved = absolute ? QString() : m_currentGroup;
    const QStringList segments = key.split(u'\\', Qt::SkipEmptyParts);
    const std::lock_guard lock(namesMutex());
    NameIndex& names = namesOf(m_settings->fileName());
    for (const QString& segment : segments)
        resolved = joinGroup(resolved, names.Stored(*m_settings, resolved, segment, true));
    return resolved;
}

QString TRegistry::storedKey(const QString& group, const QString& name) const {
    const std::lock_guard lock(namesMutex());
    return joinGroup(
        group,
        namesOf(m_settings->fileName()).Stored(*m_settings, group, nameOrDefault(name), false));
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    // Pick up what other instances or programs wrote.
    const FileStamp before = stampOf(m_settings->fileName());
    m_settings->sync();
    {
        const std::lock_guard lock(namesMutex());
        namesOf(m_settings->fileName()).Refresh(*m_settings, before);
    }
    const QString group = groupOf(key);
    if (!canCreate && !groupExists(group))
        return false;
    m_currentGroup = group;
    m_currentPath = QString(group).replace(u'/', u'\\');
    return true;
}

void TRegistry::CloseKey() {
    m_currentGroup.clear();
    m_currentPath.clear();
}

bool TRegistry::groupExists(const QString& group) const {
    if (group.isEmpty())
        return true;
    const std::lock_guard lock(namesMutex());
    return namesOf(m_settings->fileName()).HasChildren(*m_settings, group);
}

bool TRegistry::KeyExists(const QString& key) const {
    return groupExists(groupOf(key));
}

bool TRegistry::DeleteKey(const QString& key) {
    const QString group = groupOf(key);
    if (group.isEmpty() || !groupExists(group))
        return false;
    m_settings->remove(group);
    m_settings->sync();
    forgetNames();
    return m_settings->status() == QSettings::NoError;
}

bool TRegistry::ValueExists(const QString& name) const {
    return m_settings->contains(storedKey(m_currentGroup, name));
}

bool TRegistry::DeleteValue(const QString& name) {
    const QString key = storedKey(m_currentGroup, name);
    if (!m_settings->contains(key))
        return false;
    m_settings->remove(key);
    m_settings->sync();
    forgetNames();
    return m_settings->status() == QSettings::NoError;
}

void TRegistry::forgetNames() {
    const std::lock_guard lock(namesMutex());
    namesOf(m_settings->fileName()).Invalidate();
}

QStringList TRegistry::GetValueNames() const {
    return inGroup(*m_settings, m_currentGroup, [this] { return m_settings->childKeys(); });
}

QStringList TRegistry::GetKeyNames() const {
    return inGroup(*m_settings, m_currentGroup, [this] { return m_settings->childGroups(); });
}

QString TRegistry::rawValue(const QString& name, bool& found) const {
    const QVariant v = m_settings->value(storedKey(m_currentGroup, name));
    found = v.isValid();
    // A hand-edited line with unquoted commas reads as a list; keep it as one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

QString TRegistry::ReadString(const QString& name) const {
    bool found = false;
    const QString raw = rawValue(name, found);
    if (raw.startsWith(kDwordPrefix, Qt::CaseInsensitive))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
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
    if (!raw.startsWith(kDwordPrefix, Qt::CaseInsensitive) || !parseDword(raw, value))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return value;
}

bool TRegistry::ReadBool(const QString& name) const {
    return ReadInteger(name) != 0;
}

void TRegistry::writeRaw(const QString& name, const QString& raw) {
    const QString path = m_settings->fileName();
    const QString key = storedKey(m_currentGroup, name);
    if (unchangedOnDisk(*m_settings, key, raw, stampOf(path)))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_settings->setValue(key, raw);
    m_settings->sync();
    const bool written = m_settings->status() == QSettings::NoError;
    {
        const std::lock_guard lock(namesMutex());
        NameIndex& names = namesOf(path);
        if (written)
            names.Written(key);
        else
            names.Invalidate();
    }
    if (!written)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

void TRegistry::WriteString(const QString& name, const QString& value) {
    const bool looksTyped = value.startsWith(kDwordPrefix, Qt::CaseInsensitive) ||
                            value.startsWith(kStringPrefix, Qt::CaseInsensitive);
    writeRaw(name, looksTyped ? kStringPrefix + value : value);
}

void TRegistry::WriteInteger(const QString& name, int value) {
    writeRaw(name, kDwordPrefix + QStringLiteral("%1").arg(uint(value), 8, 16, QLatin1Char('0')));
}

void TRegistry::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}
