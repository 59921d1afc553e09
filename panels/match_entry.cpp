/*
 * Turns the typed text of a statistics form into script lines, and stored values back into field
 * text. Field numbers and column names share one ordered list, so both lookups agree. Each figure
 * passes through EntryInteger, and the time has its own check. Text that fails becomes NULL in the
 * insert and is also reported as refused, so one bad entry does not stop the rest of the row from
 * being built.
 */
#include "panels/match_entry.h"

#include "data/update_script.h"
#include "panels/stat_row.h"

#include <QRegularExpression>

namespace {

const QStringList& entryColumns() {
    static const QStringList columns = [] {
        QStringList list;
        for (const StatRowSpec& row : StatRows())
            for (const char* side : {"_1", "_2"}) {
                // Position in this list is the field number less one, so a row with a played
                // column takes four places: won_1, of_1, won_2, of_2. The form numbers its edits
                // by the same nesting, and the two must change together.
                list << row.Won + QLatin1String(side);
                if (!row.Of.isEmpty())
                    list << row.Of + QLatin1String(side);
            }
        return list;
    }();
    return columns;
}

// The four key values, each followed by a comma: "1,2,3,4,".
QString keyList(int id1, int id2, int idT, int idR) {
    return QStringLiteral("%1,%2,%3,%4,").arg(id1).arg(id2).arg(idT).arg(idR);
}

} // namespace

QString MatchEntryColumn(int field) {
    return field >= 1 && field <= MatchEntryFieldCount ? entryColumns()[field - 1] : QString();
}

int MatchEntryField(const QString& column) {
    // indexOf gives -1 for an unknown column, which the added 1 turns into 0.
    return int(entryColumns().indexOf(column)) + 1;
}

bool IsSpeedField(int field) {
    return field >= 35 && field <= 40;
}

std::optional<int> EntryInteger(const QString& text) {
    // Nine digits at most keep the value below 2147483647, so toInt cannot overflow.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

QString EntryPercent(const QString& won, const QString& played, const QString& errorMark) {
    // Nothing typed yet (or cleared after a save) is no error.
    if (won.trimmed().isEmpty() && played.trimmed().isEmpty())
        return QString();
    const std::optional<int> w = EntryInteger(won);
    const std::optional<int> p = EntryInteger(played);
    if (!w || !p || *p == 0)
        return errorMark;
    // The product is formed in 64 bits because a nine-digit figure times 100 exceeds an int. For
    // 37 of 60 it gives 3700 / 60 = 61.
    return QString::number(qint64(*w) * 100 / *p);
}

// An empty operand counts as no number, so the result stays empty until the last operand is filled
// in.
QString EntrySum(const QStringList& plus, const QStringList& minus) {
    qint64 sum = 0;
    for (const QString& text : plus) {
        const std::optional<int> v = EntryInteger(text);
        if (!v)
            return QString();
        sum += *v;
    }
    for (const QString& text : minus) {
        const std::optional<int> v = EntryInteger(text);
        if (!v)
            return QString();
        sum -= *v;
    }
    return QString::number(sum);
}

EntryValue EntryFigureValue(const QString& text, bool speed, bool milesPerHour) {
    if (text.trimmed().isEmpty())
        return {QStringLiteral("NULL"), false};
    const std::optional<int> value = EntryInteger(text);
    if (!value)
        return {QStringLiteral("NULL"), true};
    // 120 miles per hour gives 193080 / 1000 = 193.
    if (speed && milesPerHour)
        return {QString::number(qint64(*value) * 1609 / 1000), false};
    return {QString::number(*value), false};
}

EntryValue EntryTimeValue(const QString& shown) {
    static const QRegularExpression form(QStringLiteral("^([0-9_ ]):([0-9_ ]{2}):([0-9_ ]{2})$"));
    const QRegularExpressionMatch m = form.match(shown);
    if (!m.hasMatch())
        return {QStringLiteral("NULL"), !shown.trimmed().isEmpty()};
    QString digits = m.captured(1) + m.captured(2) + m.captured(3);
    // Both blank forms become spaces, so an untouched mask trims to nothing and means NULL, while
    // "1:2_:03" leaves "12 03" and is refused for its gap.
    digits.replace(u'_', u' ');
    if (digits.trimmed().isEmpty() || digits == QStringLiteral("00000"))
        return {QStringLiteral("NULL"), false};
    if (digits.contains(u' ') || m.captured(2).toInt() > 59 || m.captured(3).toInt() > 59)
        return {QStringLiteral("NULL"), true};
    return {QStringLiteral("\"0%1:%2:%3\"").arg(m.captured(1), m.captured(2), m.captured(3)),
            false};
}

QString EntryTimeFromStored(const QString& stored) {
    static const QRegularExpression form(QStringLiteral("^0?(\\d):(\\d\\d):(\\d\\d)$"));
    // The hour's leading zero goes because the field has one hour digit. Text of another shape is
    // returned without its date part but otherwise unchanged.
    QString time = stored.trimmed();
    const qsizetype blank = time.indexOf(u' ');
    if (blank >= 0)
        time = time.mid(blank + 1);
    const QRegularExpressionMatch m = form.match(time);
    return m.hasMatch() ? m.captured(1) + u':' + m.captured(2) + u':' + m.captured(3) : time;
}

QString MatchKeyValues(int id1, int id2, int idT, int idR) {
    return QStringLiteral(" (") + keyList(id1, id2, idT, idR);
}

QString MatchKeyWhere(int id1, int id2, int idT, int idR) {
    return QStringLiteral("id1=%1 and id2=%2 and id_t=%3 and id_r=%4")
        .arg(id1)
        .arg(id2)
        .arg(idT)
        .arg(idR);
}

StatsFileLines BuildStatsFileLines(const StatsFileEntry& entry) {
    StatsFileLines out;
    const EntryValue time = EntryTimeValue(entry.Time);
    if (time.Refused)
        out.Refused << entry.Time;
    QString insert = ScriptInsertOpening(QStringLiteral("stat_"), entry.TourSuffix) +
                     keyList(entry.Id1, entry.Id2, entry.IdT, entry.IdR);
    for (const QString& column : StatFigureColumns()) {
        const int field = MatchEntryField(column);
        // The insert follows the order of StatFigureColumns, not the field order. Its columns must
        // all be known to MatchEntryField, as 0 would index outside the array.
        const QString& text = entry.Fields[size_t(field - 1)];
        const EntryValue value = EntryFigureValue(text, IsSpeedField(field), entry.MilesPerHour);
        if (value.Refused)
            out.Refused << text;
        insert += value.Text + u',';
    }
    insert += time.Text + u')';
    // The delete has to precede the insert, or it would remove the new row as well.
    if (entry.Replace)
        out.Lines << QStringLiteral("delete from stat_") + entry.TourSuffix +
                         QStringLiteral(" where ") +
                         MatchKeyWhere(entry.Id1, entry.Id2, entry.IdT, entry.IdR);
    out.Lines << CompressNulls(insert);
    return out;
}
