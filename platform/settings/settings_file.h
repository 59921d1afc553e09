#pragma once
// The settings file as the program holds it: its values, all texts, keyed by
// "/"-paths (settings_text.h). One copy per file is shared by every user of
// that file in the process, so a value written through one is seen by all.
// The file is read only through the bounded reader, when it changed on disk
// since the copy was last read or written (Refresh); a change is written at
// once, over what the file holds then, as a whole new file.
//
// A file that cannot be read when it is looked at again (something other than
// a regular file, one over the size bound, or no settings text at all) leaves
// the copy as it was, and the next change writes the copy in its place.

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

    // The largest settings file read or written (settings_text.h). What a
    // reading leaves out over a bound is gone from the file at the next write;
    // a change that would not fit within the bounds is not written.
    static constexpr qint64 MostBytes = SettingsBounds::MostBytes;

    // How long a change waits for another program's change to the file to
    // end; a change that still finds the file locked then is not written.
    static constexpr int LockWaitMs = 2000;

    // Told, with a sentence for the person, when a change could not be written
    // to a settings file: once, and again only after a change was written in
    // between. Called while the settings are locked, so it must not read or
    // write them itself; a window shows the sentence later, from its event loop.
    static void SetWriteProblemListener(std::function<void(const QString&)> listener);

    QString FileName() const { return m_path; }
    // Takes in what another program wrote since the file was last read or written.
    void Refresh();

    // What the file held when it was last read, as it is now (looked at as
    // Refresh does): whether it could be read, whether it held no settings text
    // at all, and the lines and values the reading left out (no values).
    struct Reading {
        BoundedRead Outcome = BoundedRead::Missing;
        bool Unreadable = false;
        SettingsText LeftOut;
    };
    Reading LastReading();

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

    // False when the file could not be written, or the change would take the
    // settings over a bound; the copy then stays as it was. Writing the value
    // the file already holds leaves the file untouched.
    bool SetValue(const QString& key, const QString& text);
    // Removes the value `key` and everything below `key` as a group.
    bool Remove(const QString& key);
    // Writes the file anew from the values kept, without what the last reading
    // of it left out.
    bool WriteBack();

private:
    struct Shared;
    QString m_path;
    std::shared_ptr<Shared> m_shared;
};
