#include "platform/settings/registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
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

// The entry of `names` equal to `wanted` without regard to case, else `wanted` itself.
QString matchCase(const QStringList& names, const QString& wanted) {
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return wanted;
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

// True when the bytes cannot be a settings file: NUL bytes or text that is not
// UTF-8.
// The largest settings file read; window places, presets and options take a
// few kilobytes, so anything near this is no settings file.
constexpr qint64 kMostSettingsBytes = 4 * 1024 * 1024;

// Reads the settings file's bytes, or says it cannot: only a regular file (a
// link to one is fine) of a sane size is opened, so a pipe, a device or a
// huge file neither blocks the start nor fills the memory.
bool readSettingsBytes(const QString& path, QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMostSettingsBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.read(kMostSettingsBytes + 1);
    return bytes.size() <= kMostSettingsBytes;
}

bool unreadableText(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    return utf8.hasError();
}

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
        QByteArray bytes;
        bool broken = !readSettingsBytes(path, bytes);
        if (!broken)
            broken = unreadableText(bytes);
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

TRegistry::TRegistry()
    : m_settings(std::make_unique<QSettings>(StorePath(), QSettings::IniFormat)) {}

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
    for (const QString& segment : segments) {
        const QStringList existing =
            inGroup(*m_settings, resolved, [this] { return m_settings->childGroups(); });
        resolved = joinGroup(resolved, matchCase(existing, segment));
    }
    return resolved;
}

QString TRegistry::storedKey(const QString& group, const QString& name) const {
    const QStringList existing =
        inGroup(*m_settings, group, [this] { return m_settings->childKeys(); });
    return joinGroup(group, matchCase(existing, nameOrDefault(name)));
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    m_settings->sync(); // pick up what other instances or programs wrote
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
    return inGroup(*m_settings, group, [this] {
        return !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
    });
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
    return m_settings->status() == QSettings::NoError;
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
    const QString key = storedKey(m_currentGroup, name);
    // A value the file already holds is not written again: the whole file would
    // be rewritten for nothing.
    const QVariant stored = m_settings->value(key);
    if (stored.typeId() == QMetaType::QString && stored.toString() == raw &&
        QFileInfo::exists(m_settings->fileName()))
        return;
    QDir().mkpath(QFileInfo(m_settings->fileName()).absolutePath());
    m_settings->setValue(key, raw);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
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
