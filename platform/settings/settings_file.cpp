#include "platform/settings/settings_file.h"

#include "platform/settings/bounded_file.h"
#include "platform/settings/file_for_writing.h"
#include "platform/settings/file_lock.h"
#include "platform/settings/settings_name_index.h"
#include "platform/settings/settings_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

std::mutex& filesMutex() {
    static std::mutex mutex;
    return mutex;
}

QString groupPrefix(const QString& group) {
    return group.isEmpty() ? QString() : group + u'/';
}

// True once a failed write was told, until a write succeeds.
std::atomic<bool> writeProblemTold{false};

std::function<void(const QString&)>& writeProblemListener() {
    static std::function<void(const QString&)> listener;
    return listener;
}

// The person hears of a failed write once, and again only after a write
// succeeded in between: windows save their settings on every change, and a
// full disk would otherwise speak at each.
void tellWriteProblem(const QString& path, const QString& problem) {
    if (problem.isEmpty()) {
        writeProblemTold = false;
        return;
    }
    if (writeProblemTold.exchange(true) || !writeProblemListener())
        return;
    writeProblemListener()(
        QStringLiteral("The settings could not be saved: %1 %2. The file keeps the settings it "
                       "held before, and changes made now are not kept.")
            .arg(QDir::toNativeSeparators(path), problem));
}

bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

struct TSettingsFile::Shared {
    QString path;
    bool loaded = false;
    FileStamp stamp;              // the file as last read or written
    bool diskHoldsValues = false; // the file at `stamp` holds exactly `values`
    SettingsValues values;
    SettingsNameIndex names;
    Reading reading; // of the file at `stamp`

    void RefreshLocked() {
        if (!loaded || !(stampOf(path) == stamp))
            Load();
    }

    void EnsureLoaded() {
        if (!loaded)
            Load();
    }

    void Load() {
        // The stamp is taken first: a change while the file is read gives
        // another stamp, so the next look reads it again.
        stamp = stampOf(path);
        loaded = true;
        const BoundedFile file = ReadBoundedFile(path, MostBytes);
        reading = Reading();
        reading.Outcome = file.Outcome;
        if (file.Outcome == BoundedRead::Missing) {
            values.clear();
            diskHoldsValues = true;
        } else if (file.Outcome == BoundedRead::Read) {
            TakeIn(ParseSettingsText(file.Bytes));
        } else {
            diskHoldsValues = false; // the values stay; the next change replaces the file
        }
        names.Rebuild(values);
    }

    // Takes in the settings read, unless the file holds no settings text at
    // all; what the reading left out is gone from the file at the next write.
    void TakeIn(SettingsText parsed) {
        reading.Unreadable = UnreadableSettingsText(parsed);
        if (reading.Unreadable) {
            diskHoldsValues = false; // the values stay; the next change replaces the file
        } else {
            values = std::move(parsed.Values);
            diskHoldsValues = parsed.DamagedCount == 0 && parsed.LeftOutCount == 0;
        }
        parsed.Values.clear();
        reading.LeftOut = std::move(parsed);
    }

    // Writes the values as changed by `change` over what the file holds now.
    bool Write(const std::function<void(SettingsValues&)>& change) {
        bool overBound = false;
        const QString problem = WriteLocked(change, overBound);
        // A change over a bound is refused to its caller, which says so; it
        // is no failure of the disk.
        if (!overBound)
            tellWriteProblem(path, problem);
        return problem.isEmpty();
    }

    // Why the change could not be written, as the end of a sentence about the
    // file; empty when it was. A failed write leaves the file and the copy as
    // they were.
    QString WriteLocked(const std::function<void(SettingsValues&)>& change, bool& overBound) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return QStringLiteral("cannot be written (its folder cannot be made)");
        // Another copy of the program changing the file at the same moment
        // waits for this change, and this one for it. A change is never
        // written without the lock, since it would be lost under the other's.
        FileLock lock(path + QStringLiteral(".lock"));
        if (!lock.Lock(LockWaitMs))
            return lock.Problem();
        RemoveLeftoverNewFiles(path);
        RefreshLocked();
        SettingsValues changed = values;
        change(changed);
        // A change that would take the settings over a bound is not written:
        // the reader would leave it out, or refuse the whole file.
        const SettingsFileText text = SettingsFileBytes(changed);
        if (!text.LeftOut.isEmpty()) {
            overBound = true;
            return QStringLiteral("cannot take the change: it would pass the settings file's bounds");
        }
        const QString problem = WriteWholeFile(path, text.Bytes, WritePlace::OwnFile);
        if (!problem.isEmpty())
            return problem;
        values = std::move(changed);
        stamp = stampOf(path);
        diskHoldsValues = true;
        reading = Reading(); // the file holds exactly the values
        reading.Outcome = BoundedRead::Read;
        return {};
    }
};

TSettingsFile::TSettingsFile(const QString& path) : m_path(path) {
    static QHash<QString, std::shared_ptr<Shared>> files;
    const std::lock_guard lock(filesMutex());
    std::shared_ptr<Shared>& shared = files[path];
    if (!shared) {
        shared = std::make_shared<Shared>();
        shared->path = path;
    }
    m_shared = shared;
}

TSettingsFile::~TSettingsFile() = default;

void TSettingsFile::SetWriteProblemListener(std::function<void(const QString&)> listener) {
    const std::lock_guard lock(filesMutex());
    writeProblemListener() = std::move(listener);
    writeProblemTold = false; // a new listener has been told nothing yet
}

void TSettingsFile::Refresh() {
    const std::lock_guard lock(filesMutex());
    m_shared->RefreshLocked();
}

TSettingsFile::Reading TSettingsFile::LastReading() {
    const std::lock_guard lock(filesMutex());
    m_shared->RefreshLocked();
    return m_shared->reading;
}

std::optional<QString> TSettingsFile::Value(const QString& key) const {
    const std::lock_guard lock(filesMutex());
    m_shared->EnsureLoaded();
    const auto it = m_shared->values.constFind(key);
    if (it == m_shared->values.constEnd())
        return std::nullopt;
    return *it;
}

QStringList TSettingsFile::ChildKeys(const QString& group) const {
    const std::lock_guard lock(filesMutex());
    m_shared->EnsureLoaded();
    const SettingsValues& values = m_shared->values;
    const QString prefix = groupPrefix(group);
    QStringList names;
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix);
         ++it)
        if (!it.key().mid(prefix.size()).contains(u'/'))
            names << it.key().mid(prefix.size());
    return names;
}

QStringList TSettingsFile::ChildGroups(const QString& group) const {
    const std::lock_guard lock(filesMutex());
    m_shared->EnsureLoaded();
    const SettingsValues& values = m_shared->values;
    const QString prefix = groupPrefix(group);
    QStringList names;
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix);
         ++it) {
        const qsizetype slash = it.key().indexOf(u'/', prefix.size());
        if (slash >= 0)
            names << it.key().mid(prefix.size(), slash - prefix.size());
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

bool TSettingsFile::HasGroup(const QString& group) const {
    const std::lock_guard lock(filesMutex());
    m_shared->EnsureLoaded();
    return m_shared->names.HasChildren(group);
}

QString TSettingsFile::StoredGroupName(const QString& group, const QString& name) const {
    const std::lock_guard lock(filesMutex());
    m_shared->EnsureLoaded();
    return m_shared->names.Stored(group, name, true);
}

QString TSettingsFile::StoredValueName(const QString& group, const QString& name) const {
    const std::lock_guard lock(filesMutex());
    m_shared->EnsureLoaded();
    return m_shared->names.Stored(group, name, false);
}

bool TSettingsFile::SetValue(const QString& key, const QString& text) {
    const std::lock_guard lock(filesMutex());
    Shared& shared = *m_shared;
    // Windows save their settings on every change of a control, also while
    // they fill their controls, so most writes are of a value already held.
    // An unwritable file or folder still fails the write as any other would.
    if (shared.loaded && shared.diskHoldsValues && shared.stamp.exists &&
        stampOf(shared.path) == shared.stamp && shared.values.value(key) == text &&
        shared.values.contains(key) && writable(shared.path) &&
        writable(QFileInfo(shared.path).absolutePath()))
        return true;
    const bool written = shared.Write([&](SettingsValues& values) { values.insert(key, text); });
    if (written)
        shared.names.Add(key);
    return written;
}

bool TSettingsFile::Remove(const QString& key) {
    const std::lock_guard lock(filesMutex());
    Shared& shared = *m_shared;
    const bool written = shared.Write([&](SettingsValues& values) {
        values.remove(key);
        const QString prefix = key + u'/';
        for (auto it = values.lowerBound(prefix);
             it != values.end() && it.key().startsWith(prefix);)
            it = values.erase(it);
    });
    shared.names.Rebuild(shared.values);
    return written;
}

bool TSettingsFile::WriteBack() {
    const std::lock_guard lock(filesMutex());
    return m_shared->Write([](SettingsValues&) {});
}
