/*
 * Turns names between their stored, short and grid forms and finds the rows behind them.
 * DropSeedMark, ShortName and SplitPair work on text alone; the pair lookup builds on them,
 * comparing the grid's text with a short form made afresh from each stored name. RowPlayerName and
 * OpenPlayerRow go by id first and fall back to the name.
 */
#include "core/player_names.h"

#include "platform/db/ado.h"

QString DropSeedMark(const QString& name) {
    const qsizetype mark = name.indexOf(QStringLiteral(") "));
    return mark < 0 ? name : name.mid(mark + 2);
}

QString ShortName(const QString& name) {
    const QString text = DropSeedMark(name);
    if (!text.contains(u' '))
        return text;
    QString shortName;
    qsizetype start = 0;
    // With "Abel Bruno Corder" the blanks at 4 and 10 give "A. " and "B. ", and start ends at 11,
    // the first letter of the last word.
    for (qsizetype blank = text.indexOf(u' '); blank >= 0;
         start = blank + 1, blank = text.indexOf(u' ', start)) {
        // Blanks in a row leave empty words, which have no initial.
        if (blank > start)
            shortName += text[start] + QStringLiteral(". ");
    }
    return shortName + text.mid(start);
}

bool SplitPair(const QString& pairName, QString& first, QString& second) {
    const QString text = DropSeedMark(pairName);
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return false;
    first = text.left(slash);
    second = text.mid(slash + 1);
    return true;
}

QString ShortPairName(const QString& pairName) {
    QString first, second;
    if (!SplitPair(pairName, first, second))
        return {};
    return ShortName(first) + u'/' + ShortName(second);
}

QString FullName(TADOConnection& db, const QString& tourSuffix, const QString& gridName) {
    const QString text = DropSeedMark(gridName.trimmed());
    if (!text.contains(u'/'))
        return text;
    // The pattern finds the candidates; the pair is the one stored under the
    // text itself, or else the first whose short form is the text whole: "A.
    // Corder/B. Dane" is never "Abel Corder/Bo Danek".
    QString pattern = LikeLiteral(text);
    // Comes after LikeLiteral so that these % signs stay wildcards: "A. Corder/B. Dane" becomes
    // "A% Corder/B% Dane", which also finds longer names, hence the check of each row below.
    pattern.replace(u'.', u'%');
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText(QStringLiteral("select name_p from players_%1 where name_p like :1 "
                                     "escape '\\'")
                          .arg(tourSuffix));
    query.Parameters()[0].Value = pattern + u'%';
    query.Open();
    QString shortMatch;
    TField* const name = query.FieldByName(QStringLiteral("name_p"));
    for (query.First(); !query.Eof(); query.Next()) {
        const QString stored = name->AsString();
        // A full match ends the search even after a short match has been noted; the noted one is
        // used only when no row matches in full.
        if (stored.compare(text, Qt::CaseInsensitive) == 0)
            return stored;
        if (shortMatch.isEmpty() && ShortPairName(stored).compare(text, Qt::CaseInsensitive) == 0)
            shortMatch = stored;
    }
    if (!shortMatch.isEmpty())
        return shortMatch;
    QString changed = text;
    changed.replace(u'.', u'%');
    return changed;
}

QString RowPlayerName(TADOConnection& db, const QString& tourSuffix, int id,
                      const QString& gridName) {
    if (id > 0) {
        TADOQuery query;
        query.Connection = &db;
        query.SQL.SetText(
            QStringLiteral("select name_p from players_%1 where id_p=:1").arg(tourSuffix));
        query.Parameters()[0].Value = id;
        query.Open();
        // An id without a row is no error: the search goes on with the cell's text.
        if (!query.IsEmpty())
            return query.FieldByName(QStringLiteral("name_p"))->AsString();
    }
    return FullName(db, tourSuffix, gridName);
}

bool CellNamesPlayer(const QString& cell, const QString& name) {
    if (name.isEmpty())
        return false;
    // An empty result means that name is a single player, which also decides below whether half of
    // a pair may match.
    const QString pair = ShortPairName(name);
    const QString shortName = pair.isEmpty() ? ShortName(name) : pair;
    const auto same = [&](const QString& text) {
        const QString whole = DropSeedMark(text.trimmed());
        return whole == name || whole == shortName;
    };
    if (same(cell))
        return true;
    // A single player named as one partner of a pair.
    QString first, second;
    return pair.isEmpty() && SplitPair(cell, first, second) && (same(first) || same(second));
}

void OpenPlayerRow(TCustomADODataSet& data, const QString& tourSuffix, const QString& name,
                   int id) {
    const QString table = QStringLiteral("select * from players_") + tourSuffix;
    if (id > 0) {
        data.Close();
        data.SetCommandText(table + QStringLiteral(" where id_p=:1 and name_p=:2"));
        data.Parameters()[0].Value = id;
        data.Parameters()[1].Value = name;
        data.Open();
        // A row of this id under another name counts as not found, so the search by name alone
        // follows.
        if (!data.IsEmpty())
            return;
    }
    data.Close();
    data.SetCommandText(table + QStringLiteral(" where name_p=:1"));
    data.Parameters()[0].Value = name;
    data.Open();
}
