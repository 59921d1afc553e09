#pragma once
// The settings file as the program holds it: its values, all texts, keyed by
// "/"-paths (settings_text.h). One copy per file is shared by every user of
// that file in the process, so a value written through one is seen by all.
// The file is read only through the bounded reader, when it changed on disk
// since the copy was last read or written (Refresh); a change is written at
// once, over what the file holds then, as a whole new file.
//
// Every reading follows one rule, at the start and whenever another hand
// changed the file since: what it reads is kept, and what it leaves out (lines
// that cannot be read, values over a bound, the end of a file too large to
// read whole) is never lost without a word. The next write over such a file
// first keeps the file as it was found beside it ("Vantero.conf.as-found-...")
// and the person is told once, naming both files. A file of which nothing can
// be read (no settings text at all, not a regular file, one that cannot be
// opened) leaves the copy as it was, and is kept aside alike ("...unreadable-
// ...") when the next change writes the copy in its place.

#include "platform/settings/bounded_file.h"
#include "platform/settings/settings_text.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TSettingsFile {
public:
    explicit TSettingsFile(const QString& path);
    ~TSettingsFile();

    // The largest settings file written, and read without leaving anything
    // out for its size (settings_text.h); a change that would not fit within
    // the bounds is not written.
    static constexpr qint64 MostBytes = SettingsBounds::MostBytes;
    // The most of a file that is read: a larger settings file than MostBytes
    // keeps what fits of what is read, and one larger than this is read up to
    // it (to its last whole line).
    static constexpr qint64 MostReadBytes = 16 * MostBytes;

    // How long a change waits for another program's change to the file to
    // end, and waits again while the other programs' changes keep coming (up
    // to FileLock::MostWaitMs); a change that still finds the file locked by
    // one program then is not written.
    static constexpr int LockWaitMs = 2000;

    // The one listener for what the person must hear of the settings file, as
    // a sentence that names the file, says why and what to do: a change that
    // was not written (refused over a bound, the lock, the disk), once, and
    // again only after a change was written in between; and a change written
    // over a file of which a reading left something out, with where the file
    // as found is kept. Called while the settings are locked, so it must not
    // read or write them itself; a window shows the sentence later, from its
    // event loop.
    static void SetWriteProblemListener(std::function<void(const QString&)> listener);

    QString FileName() const { return m_path; }
    // Takes in what another program wrote since the file was last read or written.
    void Refresh();

    // What the file held when it was last read, as it is now (looked at as
    // Refresh does).
    struct Reading {
        BoundedRead Outcome = BoundedRead::Missing;
        qint64 FileBytes = 0;    // the file's size as read
        QString Error;           // why it could not be opened or read (Outcome Failed)
        // Larger than MostReadBytes: only its start was read. (Any file larger
        // than MostBytes counts as leaving something out: it is written anew.)
        bool CutShort = false;
        bool Unreadable = false; // no line of what was read reads as a setting
        // The lines and values the reading left out (no values).
        SettingsText LeftOut;

        // Nothing of the file could be read: the copy held stays as it was.
        bool NothingRead() const;
        // The reading left something of the file out (or all of it).
        bool LeftSomethingOut() const;
        // Why nothing of the file could be read, as the end of a sentence
        // about it; empty when something was.
        QString WhyNothingRead() const;
    };
    Reading LastReading();

    // The sentence for the person about what the last reading left out, with
    // where the file as it was is kept (`aside`, empty when it could not be
    // kept and is left as it is).
    static QString LeftOutNotice(const QString& path, const Reading& reading, const QString& aside);

    std::optional<QString> Value(const QString& key) const;
    QStringList ChildKeys(const QString& group) const;   // value names directly in the group
    QStringList ChildGroups(const QString& group) const; // groups directly in the group
    // True when a value lies anywhere below the group.
    bool HasGroup(const QString& group) const;
    // The file's spelling of a child group's or a value's name given in any
    // letter case (the one sorting first where it has several); the name
    // itself when there is none.
    QString StoredGroupName(const QString& group, const QString& name) const;
    QString StoredValueName(const QString& group, const QString& name) const;

    // Keys are taken as the reader reads them back (NormalizedSettingsKey):
    // "a/b/" is "a/b", and a key of no name at all is refused.
    //
    // False when the file could not be written, or the change would take the
    // settings over a bound; the copy then stays as it was, and the listener is
    // told. Writing the value the file already holds leaves the file untouched.
    bool SetValue(const QString& key, const QString& text);
    // Removes the value `key` and everything below `key` as a group.
    bool Remove(const QString& key);
    // Writes the file anew from the values kept, keeping the file as it was
    // found aside first when the last reading left something out. `told`
    // receives what the listener would have been told (the listener is not):
    // where the file as found is kept, or why it could not be written.
    bool WriteBack(QString& told);

    // The sentence for the last change through this file that was not
    // written (empty after one that was), and whether the listener was told
    // it then.
    QString LastWriteProblem() const;
    bool LastWriteProblemTold() const;

private:
    struct Shared;
    QString m_path;
    std::shared_ptr<Shared> m_shared;
};
