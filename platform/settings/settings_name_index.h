#pragma once
// The stored spelling of every group and value name of the settings, so that a
// name given in any case is found with one hash lookup a group. Groups are
// numbered as they are first met, the root 0; a child group or a value is
// found by its parent's number and its name. Where the settings hold several
// spellings of one name, the one that sorts first is kept, as a search of the
// sorted names would find. Every group is held once, by its own name, so the
// index grows with the length of the keys, however deep they are.

#include "platform/settings/settings_text.h"

#include <QHash>
#include <QString>

#include <utility>

class SettingsNameIndex {
public:
    void Rebuild(const SettingsValues& values);
    // Keys come as "a/b/c" without empty parts.
    void Add(const QString& key);

    // The stored spelling of `name`, a child group or a value of `group` (a
    // "/"-path in stored spelling); `name` itself when there is none.
    QString Stored(const QString& group, const QString& name, bool isGroup) const;
    // True when a value lies anywhere below the group ("" for the root).
    bool HasChildren(const QString& group) const;

private:
    using Child = std::pair<int, QString>; // the parent's number and a name

    int groupNumber(const QString& group) const; // -1 when there is no such group
    static void keepFirst(QHash<Child, QString>& spellings, int parent, const QString& name);

    QHash<Child, int> m_groups;             // by exact name
    QHash<Child, QString> m_groupSpellings; // by case-folded name
    QHash<Child, QString> m_valueSpellings; // by case-folded name
    int m_count = 0;                        // groups numbered so far, the root included
    QString m_lastGroup;                    // the group of the key added last
    int m_lastNumber = -1;                  // and its number
};
