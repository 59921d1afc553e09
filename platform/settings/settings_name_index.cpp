#include "platform/settings/settings_name_index.h"

void SettingsNameIndex::Rebuild(const SettingsValues& values) {
    m_groups.clear();
    m_groupSpellings.clear();
    m_valueSpellings.clear();
    m_count = 0;
    m_lastGroup.clear();
    m_lastNumber = -1;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        Add(it.key());
}

void SettingsNameIndex::Add(const QString& key) {
    if (m_count == 0)
        m_count = 1; // the root
    const qsizetype slash = key.lastIndexOf(u'/');
    const QString group = slash < 0 ? QString() : key.left(slash);
    // Keys mostly come after a key of the same group, whose number is known.
    if (m_lastNumber < 0 || group != m_lastGroup) {
        int parent = 0;
        for (qsizetype begin = 0; begin < group.size();) {
            qsizetype end = group.indexOf(u'/', begin);
            if (end < 0)
                end = group.size();
            const QString segment = group.sliced(begin, end - begin);
            keepFirst(m_groupSpellings, parent, segment);
            const auto found = m_groups.constFind({parent, segment});
            parent =
                found != m_groups.constEnd() ? *found : (m_groups[{parent, segment}] = m_count++);
            begin = end + 1;
        }
        m_lastGroup = group;
        m_lastNumber = parent;
    }
    keepFirst(m_valueSpellings, m_lastNumber, key.sliced(slash + 1));
}

void SettingsNameIndex::keepFirst(QHash<Child, QString>& spellings, int parent,
                                  const QString& name) {
    QString& stored = spellings[{parent, name.toCaseFolded()}];
    if (stored.isEmpty() || name < stored)
        stored = name;
}

int SettingsNameIndex::groupNumber(const QString& group) const {
    if (m_count == 0)
        return -1;
    int number = 0;
    for (qsizetype begin = 0; begin < group.size();) {
        qsizetype end = group.indexOf(u'/', begin);
        if (end < 0)
            end = group.size();
        const auto found = m_groups.constFind({number, group.sliced(begin, end - begin)});
        if (found == m_groups.constEnd())
            return -1;
        number = *found;
        begin = end + 1;
    }
    return number;
}

QString SettingsNameIndex::Stored(const QString& group, const QString& name, bool isGroup) const {
    const int number = groupNumber(group);
    if (number < 0)
        return name;
    return (isGroup ? m_groupSpellings : m_valueSpellings)
        .value({number, name.toCaseFolded()}, name);
}

bool SettingsNameIndex::HasChildren(const QString& group) const {
    return groupNumber(group) >= 0;
}
