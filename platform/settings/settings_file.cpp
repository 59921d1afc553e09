#include "platform/settings/settings_file.h"

#include "platform/settings/bounded_file.h"
#include "platform/settings/file_for_writing.h"
#include "platform/settings/file_lock.h"
#include "platform/settings/settings_aside.h"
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

// A change that was not written: why, as the end of a sentence about the
// file, and what the person can do, as a sentence. Empty: it was written.
struct WriteProblem {
    QString Reason;
    QString Advice;
    bool Written() const { return Reason.isEmpty(); }
};

QString folderOf(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// What the person can do about a write the file or its folder refused.
WriteProblem diskProblem(const QString& path, const QString& reason) {
    if (reason == QStringLiteral("is not a regular file"))
        return {reason, QStringLiteral("Move what stands in its place away; until then changes "
                                       "are not kept.")};
    return {reason, QStringLiteral("Make room on the disk and let the folder %1 and the file be "
                                   "written; until then changes are not kept.")
                        .arg(folderOf(path))};
}

WriteProblem lockProblem(const QString& reason) {
    return {reason, QStringLiteral("Another program keeps it locked: close the other copies of "
                                   "the program; until then changes are not kept.")};
}

WriteProblem boundProblem() {
    return {QStringLiteral("cannot take the change: it would pass the settings file's bound of "
                           "%1 KB")
                .arg(TSettingsFile::MostBytes / 1024),
            QStringLiteral("Move the file away to start again from the default settings, or "
                           "remove the settings the program does not use from it; until then "
                           "changes that make it larger are not kept.")};
}

WriteProblem namelessProblem() {
    return {QStringLiteral("cannot take a setting without a name"),
            QStringLiteral("This change is not kept.")};
}

QString problemSentence(const QString& path, const WriteProblem& problem) {
    return QStringLiteral("The settings could not be saved: %1 %2. The file keeps the settings "
                          "it held before. %3")
        .arg(QDir::toNativeSeparators(path), problem.Reason, problem.Advice);
}

// True once a failed write was told, until a write succeeds.
std::atomic<bool> writeProblemTold{false};

std::function<void(const QString&)>& writeProblemListener() {
    static std::function<void(const QString&)> listener;
    return listener;
}

// True when there was a listener to tell.
bool tell(const QString& sentence) {
    if (!writeProblemListener())
        return false;
    writeProblemListener()(sentence);
    return true;
}

// The person hears of a failed write once, and again only after a write
// succeeded in between: windows save their settings on every change, and a
// full disk would otherwise speak at each. True when the listener was told now.
bool tellWriteProblem(const QString& sentence) {
    if (sentence.isEmpty()) {
        writeProblemTold = false;
        return false;
    }
    return !writeProblemTold.exchange(true) && tell(sentence);
}

bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The size of a file for a person, in whole kilobytes or megabytes.
QString sizeText(qint64 bytes) {
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    return QStringLiteral("%1 KB").arg(bytes / 1024);
}

// "3", "3 and 7", "3, 7, 9 and 4 more": the first few of `count` items.
QString someOf(const QStringList& named, qsizetype count) {
    if (named.size() == 1 && count == 1)
        return named.front();
    if (count == named.size())
        return named.mid(0, named.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               named.back();
    return named.join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(count - named.size());
}

// Bytes read up to the end of their last whole line.
QByteArray wholeLines(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
        --end;
    return bytes.first(end);
}

} // namespace

bool TSettingsFile::Reading::NothingRead() const {
    return Outcome == BoundedRead::NotRegular || Outcome == BoundedRead::Failed || Unreadable;
}

bool TSettingsFile::Reading::LeftSomethingOut() const {
    return NothingRead() || FileBytes > MostBytes || LeftOut.DamagedCount > 0 ||
           LeftOut.LeftOutCount > 0;
}

QString TSettingsFile::Reading::WhyNothingRead() const {
    switch (Outcome) {
    case BoundedRead::NotRegular:
        return QStringLiteral("is not a regular file");
    case BoundedRead::Failed:
        return QStringLiteral("cannot be read (%1)").arg(Error);
    default:
        break;
    }
    if (!Unreadable)
        return {};
    if (FileBytes > MostBytes)
        return QStringLiteral("is larger than %1, and no line of it reads as a setting")
            .arg(sizeText(MostBytes));
    return QStringLiteral("holds no line that reads as a setting");
}

QString TSettingsFile::LeftOutNotice(const QString& path, const Reading& reading,
                                     const QString& aside) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString kept = aside.isEmpty() ? QString() : QDir::toNativeSeparators(aside);
    if (reading.NothingRead())
        return kept.isEmpty()
                   ? QStringLiteral("The settings file %1 could not be read: it %2. It is left "
                                    "as it is.")
                         .arg(shown, reading.WhyNothingRead())
                   : QStringLiteral("The settings file %1 could not be read: it %2. It was kept "
                                    "as %3, and the settings the program held were written in "
                                    "its place.")
                         .arg(shown, reading.WhyNothingRead(), kept);
    const SettingsText& parsed = reading.LeftOut;
    QStringList parts;
    if (reading.CutShort)
        parts << QStringLiteral("only its first %1 could be read").arg(sizeText(MostReadBytes));
    if (parsed.DamagedCount > 0) {
        QStringList lines;
        for (const qsizetype line : parsed.DamagedLines)
            lines << QString::number(line);
        parts << (parsed.DamagedCount == 1 ? QStringLiteral("line %1 could not be read")
                                           : QStringLiteral("lines %1 could not be read"))
                     .arg(someOf(lines, parsed.DamagedCount));
    }
    if (parsed.LeftOutCount > 0)
        parts << QStringLiteral("%1 too large to keep: %2")
                     .arg(parsed.LeftOutCount == 1 ? QStringLiteral("a setting was")
                                                   : QStringLiteral("settings were"),
                          someOf(parsed.LeftOut, parsed.LeftOutCount));
    QString notice;
    if (reading.FileBytes > MostBytes)
        notice = QStringLiteral("The settings file %1 is larger than %2 (%3): what fits of it "
                                "is kept.")
                     .arg(shown, sizeText(MostBytes), sizeText(reading.FileBytes));
    if (!parts.isEmpty())
        notice += (notice.isEmpty() ? QStringLiteral("In the settings file %1, ").arg(shown)
                                    : QStringLiteral(" In it, ")) +
                  parts.join(QStringLiteral("; ")) +
                  QStringLiteral(". Those settings use their default values.");
    notice += kept.isEmpty() ? QStringLiteral(" The file is left as it is.")
                             : QStringLiteral(" The file as it was found is kept as %1.").arg(kept);
    return notice;
}

struct TSettingsFile::Shared {
    QString path;
    bool loaded = false;
    FileStamp stamp;              // the file as last read or written
    bool diskHoldsValues = false; // the file at `stamp` holds exactly `values`
    SettingsValues values;
    SettingsNameIndex names;
    Reading reading;     // of the file at `stamp`
    QString lastProblem; // for the last change that was not written
    bool lastProblemTold = false;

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
        const BoundedFile file = ReadBoundedFileStart(path, MostReadBytes);
        reading = Reading();
        reading.Outcome = file.Outcome;
        reading.FileBytes = stamp.size;
        reading.Error = file.Error;
        if (file.Outcome == BoundedRead::Missing) {
            values.clear();
            diskHoldsValues = true;
        } else if (file.Outcome == BoundedRead::Read) {
            TakeIn(ParseSettingsText(file.Bytes));
        } else if (file.Outcome == BoundedRead::TooLarge) {
            // Larger than is ever read: what fits of its start is kept.
            reading.CutShort = true;
            TakeIn(ParseSettingsText(wholeLines(file.Bytes)));
        } else {
            diskHoldsValues = false; // the values stay; the next change replaces the file
        }
        names.Rebuild(values);
    }

    // Takes in the settings read, unless nothing of the file reads as a
    // setting; what the reading left out is kept aside at the next write.
    void TakeIn(SettingsText parsed) {
        reading.Unreadable =
            UnreadableSettingsText(parsed) || (reading.CutShort && parsed.Values.isEmpty());
        if (reading.Unreadable) {
            diskHoldsValues = false; // the values stay; the next change replaces the file
        } else {
            values = std::move(parsed.Values);
            diskHoldsValues = !reading.LeftSomethingOut();
        }
        parsed.Values.clear();
        reading.LeftOut = std::move(parsed);
    }

    // Writes the values as changed by `change` over what the file holds now,
    // and tells the listener, or `told` when given, what the person must hear.
    bool Write(const std::function<void(SettingsValues&)>& change, QString* told = nullptr) {
        QString keptNotice;
        const WriteProblem problem = WriteLocked(change, keptNotice);
        return Finish(problem, keptNotice, told);
    }

    bool Finish(const WriteProblem& problem, const QString& keptNotice, QString* told) {
        lastProblem = problem.Written() ? QString() : problemSentence(path, problem);
        lastProblemTold = false;
        if (told) {
            *told = problem.Written() ? keptNotice : lastProblem;
        } else {
            lastProblemTold = tellWriteProblem(lastProblem);
            if (!keptNotice.isEmpty())
                tell(keptNotice);
        }
        return problem.Written();
    }

    // Takes the lock, waiting in turn with the other programs, and longer while
    // their changes keep coming.
    bool TakeLock(FileLock& lock) {
        FileStamp seen = stampOf(path);
        return lock.Lock(LockWaitMs, [&] {
            const FileStamp now = stampOf(path);
            const bool moved = !(now == seen);
            seen = now;
            return moved;
        });
    }

    // Writes the change; a failed write leaves the file and the copy as they
    // were. A file of which the last reading left something out is kept as it
    // was found first, and `keptNotice` says where.
    WriteProblem WriteLocked(const std::function<void(SettingsValues&)>& change,
                             QString& keptNotice) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return diskProblem(path,
                               QStringLiteral("cannot be written (its folder cannot be made)"));
        // Another copy of the program changing the file at the same moment
        // waits for this change, and this one for it. A change is never
        // written without the lock, since it would be lost under the other's.
        FileLock lock(path + QStringLiteral(".lock"));
        if (!TakeLock(lock))
            return lockProblem(lock.Problem());
        RemoveLeftoverNewFiles(path);
        RefreshLocked();
        SettingsValues changed = values;
        change(changed);
        // A change that would take the settings over a bound is not written:
        // the reader would leave it out, or refuse the whole file.
        const SettingsFileText text = SettingsFileBytes(changed);
        if (!text.LeftOut.isEmpty())
            return boundProblem();
        QString aside;
        if (reading.LeftSomethingOut()) {
            QString why;
            aside = KeepSettingsFileAside(path,
                                          reading.NothingRead() ? QStringLiteral("unreadable")
                                                                : QStringLiteral("as-found"),
                                          why);
            if (aside.isEmpty() && !why.isEmpty())
                return diskProblem(path,
                                   QStringLiteral("cannot be kept as it was found (%1)").arg(why));
        }
        const QString problem = WriteWholeFile(path, text.Bytes, WritePlace::OwnFile);
        if (!problem.isEmpty()) {
            if (!aside.isEmpty())
                QFile::remove(aside); // another name of the file as it still is
            return diskProblem(path, problem);
        }
        if (reading.LeftSomethingOut())
            keptNotice = LeftOutNotice(path, reading, aside);
        values = std::move(changed);
        stamp = stampOf(path);
        diskHoldsValues = true;
        reading = Reading(); // the file holds exactly the values
        reading.Outcome = BoundedRead::Read;
        reading.FileBytes = stamp.size;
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
    const auto it = m_shared->values.constFind(NormalizedSettingsKey(key));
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

bool TSettingsFile::SetValue(const QString& given, const QString& text) {
    const std::lock_guard lock(filesMutex());
    Shared& shared = *m_shared;
    // Written as the reader reads it back; a key of no name is none.
    const QString key = NormalizedSettingsKey(given);
    if (key.isEmpty())
        return shared.Finish(namelessProblem(), QString(), nullptr);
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

bool TSettingsFile::Remove(const QString& given) {
    const std::lock_guard lock(filesMutex());
    Shared& shared = *m_shared;
    const QString key = NormalizedSettingsKey(given);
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

bool TSettingsFile::WriteBack(QString& told) {
    const std::lock_guard lock(filesMutex());
    return m_shared->Write([](SettingsValues&) {}, &told);
}

QString TSettingsFile::LastWriteProblem() const {
    const std::lock_guard lock(filesMutex());
    return m_shared->lastProblem;
}

bool TSettingsFile::LastWriteProblemTold() const {
    const std::lock_guard lock(filesMutex());
    return m_shared->lastProblemTold;
}
