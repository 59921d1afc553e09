/*
 * Adds up a player's match statistics and turns the totals into display texts. Totals come by two
 * routes: PlayerStatSums lets the database filter and group the matches, while ListStatSums looks
 * up the rows for a list the caller already has. Both hand their rows to AddMatches, which keeps
 * the player's figures in Own and the opponent's in Opp, and StatFigureTexts formats the result.
 * The period and level functions work on list positions, and PlayerStatSums reads its filter by
 * the same numbers, so reordering a list changes what a stored index means. Dates are not derived
 * from the period there: the caller must set From and To.
 */
#include "stats/stat_figures.h"

#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <map>
#include <tuple>

namespace {

// Adds field by field, so a figure added to StatSide has to be added here and in SideColumns too,
// or it stays out of the totals.
void AddSide(StatSide& to, const StatSide& from) {
    to.Tpw += from.Tpw;
    to.Aces += from.Aces;
    to.Df += from.Df;
    to.Fs += from.Fs;
    to.Fsof += from.Fsof;
    to.W1s += from.W1s;
    to.W1sof += from.W1sof;
    to.W2s += from.W2s;
    to.W2sof += from.W2sof;
    to.Bp += from.Bp;
    to.Bpof += from.Bpof;
}

// The figures of one side, read from the current row's columns named after the
// figure and the side ("tpw_1", or "s1" ... "s11" ending the side for sums).
const char* const SideColumns[] = {"tpw",   "aces", "df",    "fs", "fsof", "w1s",
                                   "w1sof", "w2s",  "w2sof", "bp", "bpof"};

// The suffix picks the side: "_1" for the winner, "_2" for the loser.
StatSide ReadSide(TCustomADODataSet& row, const QString& suffix) {
    int v[11];
    for (int i = 0; i < 11; ++i) {
        TField* f = row.FieldByName(QString::fromLatin1(SideColumns[i]) + suffix);
        // A null counts as 0; a sum over nothing but nulls is null as well.
        v[i] = f->IsNull() ? 0 : f->AsInteger();
    }
    // Filled by position, so SideColumns must keep the order in which StatSide declares its
    // fields.
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
}

// Builds SQL text with positional parameters bound in order of appearance.
struct BoundSql {
    QString Text;
    QVariantList Params;
    // Stores the value and returns its 1-based placeholder, ":3" for the third. The returned text
    // has to enter the SQL in the order of the Bind calls, because OpenBound assigns by index.
    QString Bind(const QVariant& value) {
        Params << value;
        return QStringLiteral(":") + QString::number(Params.size());
    }
    // The text with each "?" in turn a parameter of the values, in order.
    QString Fill(const QString& text, const QVariantList& values) {
        // Each "?" is replaced, even one inside a quoted literal. With fewer values than marks,
        // value() yields an invalid QVariant instead of failing.
        QString out;
        int next = 0;
        for (QChar c : text)
            out += c == u'?' ? Bind(values.value(next++)) : QString(c);
        return out;
    }
};

// Params[i] goes to the parameter written as i+1, so the text must contain exactly the
// placeholders that Bind handed out.
void OpenBound(TADODataSet& set, TADOConnection& db, const BoundSql& sql) {
    set.Connection = &db;
    set.SetCommandText(sql.Text);
    for (int i = 0; i < sql.Params.size(); ++i)
        set.Parameters()[i].Value = sql.Params[i];
    set.Open();
}

} // namespace

// Adds a group of count matches that share one result and score. The score is read once and
// multiplied, but own and opp are added as they are, so they must already be totals for the whole
// group. With count 3 and a score giving 2 sets to 0, a won group adds 6 to SW and a lost one adds
// 6 to SL.
void AddMatches(StatSums& sums, bool won, const QString& score, int count, const StatSide& own,
                const StatSide& opp) {
    int sw = 0, sl = 0, gw = 0, gl = 0, tw = 0, tl = 0;
    CountSets(score, sw, sl);
    CountGames(score, gw, gl);
    CountTiebreaks(score, tw, tl);
    // Scores are written from the winner's side, so the pairs are swapped when the player lost.
    if (!won) {
        std::swap(sw, sl);
        std::swap(gw, gl);
        std::swap(tw, tl);
    }
    (won ? sums.W : sums.L) += count;
    sums.SW += count * sw;
    sums.SL += count * sl;
    sums.GW += count * gw;
    sums.GL += count * gl;
    sums.TBW += count * tw;
    sums.TBL += count * tl;
    AddSide(sums.Own, own);
    AddSide(sums.Opp, opp);
}

// The texts come back in a fixed order that callers address by position. withCounts affects only
// the rows built by ratio; the win-loss rows show their counts regardless.
QStringList StatFigureTexts(const StatSums& s, bool withCounts, QChar decimal) {
    using ld = long double;
    // The "#" digits after the point are optional, so 50.0 prints as "50" and 66.67 as "66.7"
    // under "##0.#".
    const auto num = [&](ld v, const char* mask) {
        return FormatFloat(QString::fromLatin1(mask), double(v), decimal);
    };
    // Percentage with the two counts, "66.7% (2-1)".
    const auto p1 = [&](int a, int b) {
        if (a + b == 0)
            return QStringLiteral("0% (0-0)");
        return num(ld(a) * 100 / (a + b), "##0.#") + QStringLiteral("% (%1-%2)").arg(a).arg(b);
    };
    // The value arrives already multiplied by 100: 30 of 45 is passed as 3000 and 45 and gives
    // "66.7%". A zero divisor gives "0%".
    const auto p2 = [&](ld value, ld divisor) {
        return divisor == 0 ? QStringLiteral("0%") : num(value / divisor, "##0.#") + u'%';
    };
    // The divisor used and the one shown are separate, because half a game count may be fractional
    // while the text shows a whole number.
    const auto ratio = [&](int a, ld divisor, int shownB) {
        if (divisor == 0)
            return QStringLiteral("0");
        QString text = num(ld(a) / divisor, "##0.##");
        if (withCounts)
            text += QStringLiteral(" (%1/%2)").arg(a).arg(shownB);
        return text;
    };
    // Half of all games stands for the games one player served. With 21 games h is 10.5 and hShown
    // 10, so 7 aces read "0.67 (7/10)".
    const int g = s.GW + s.GL;
    const ld h = ld(g) * 0.5L;
    const int hShown = g / 2;
    // Rows that divide by H test G, which is 0 exactly when H is.
    const auto perHalfGame = [&](int a) { return ratio(a, g == 0 ? 0 : h, hShown); };
    // Used for games not lost to a break: with h = 10 and 2 breaks, (10 - 2) * 100 / 10 gives
    // "80%".
    const auto pctOfH = [&](ld value) { return g == 0 ? QStringLiteral("0%") : p2(value, h); };
    const StatSide& o = s.Own;
    const StatSide& x = s.Opp;
    // Own results and serve come first, then the opponent's serve and the player's return. Break
    // points saved are the opponent's chances less those converted, x.Bpof - x.Bp. Return points
    // won are the complement of the opponent's serve: 30 won of 50 gives (5000 - 3000) / 50 =
    // "40%".
    return {
        p1(s.W, s.L),
        p1(s.SW, s.SL),
        p1(s.GW, s.GL),
        p2(ld(o.Tpw) * 100, o.Tpw + x.Tpw),
        p1(s.TBW, s.TBL),
        ratio(s.TBW + s.TBL, s.SW + s.SL, s.SW + s.SL),
        perHalfGame(o.Aces),
        perHalfGame(o.Df),
        p2(ld(o.Fs) * 100, o.Fsof),
        p2(ld(o.W1s) * 100, o.W1sof),
        p2(ld(o.W2s) * 100, o.W2sof),
        p2(ld(o.W1s + o.W2s) * 100, o.W1sof + o.W2sof),
        perHalfGame(x.Bpof - x.Bp),
        perHalfGame(x.Bpof),
        p2(ld(x.Bpof - x.Bp) * 100, x.Bpof),
        pctOfH((h - x.Bp) * 100),
        perHalfGame(x.Aces),
        perHalfGame(x.Df),
        p2(ld(x.Fs) * 100, x.Fsof),
        x.W1sof == 0 ? QStringLiteral("0%") : p2(100 * ld(x.W1sof) - ld(x.W1s) * 100, x.W1sof),
        x.W2sof == 0 ? QStringLiteral("0%") : p2(100 * ld(x.W2sof) - ld(x.W2s) * 100, x.W2sof),
        x.W1sof + x.W2sof == 0
            ? QStringLiteral("0%")
            : p2(100 * ld(x.W1sof + x.W2sof) - ld(x.W1s + x.W2s) * 100, x.W1sof + x.W2sof),
        perHalfGame(o.Bp),
        perHalfGame(o.Bpof),
        p2(ld(o.Bp) * 100, o.Bpof),
        pctOfH((h - o.Bp) * 100),
    };
}

// An item's position is the period number taken by StatsPeriodStart, StatsRowLimit and
// PlayerStatSums. "This event" must stay last, at 13, so that leaving it out moves no other item.
QStringList StatsPeriodItems(bool withEvent) {
    QStringList items = {"Last match",   "Last 3 matches", "Last 10 matches", "Last 50 matches",
                         "Current week", "7 days",         "14 days",         "1 month",
                         "3 months",     "Current season", "1 year",          "All time",
                         "Select period"};
    if (withEvent)
        items << QStringLiteral("This event");
    return items;
}

// Both lists keep the same positions, since PlayerStatSums uses the index to pick its condition on
// rank_t whatever the tour.
QStringList StatsLevelItems(const QString& tourSuffix) {
    if (tourSuffix == u"atp")
        return {"All", "Grand Slam", "Main Tour", "Davis Cup", "Challengers", "Futures"};
    return {"All", "Grand Slam", "Main Tour", "Fed Cup", "ITF >$15K", "ITF $10-15K"};
}

// Periods 0 to 3 and 11 fall to the default, a date early enough to act as no lower bound; the
// first four are narrowed by StatsRowLimit instead. Period 12 returns a null date, as its start
// has to be chosen by the user. Months are counted as 30 days and a year as 365.
QDate StatsPeriodStart(int period, const QDate& today) {
    switch (period) {
    case 4:
        return today.addDays(1 - today.dayOfWeek()); // Monday; Sunday is day 7
    case 5:
        return today.addDays(-7);
    case 6:
        return today.addDays(-14);
    case 7:
        return today.addDays(-30);
    case 8:
        return today.addDays(-90);
    case 9:
        return QDate(today.year(), 1, 1);
    case 10:
        return today.addDays(-365);
    case 12:
        return {};
    default:
        return QDate(1990, 1, 1);
    }
}

// 0 means no limit, and PlayerStatSums then leaves out both "top" and the ordering.
int StatsRowLimit(int period) {
    static const int limits[] = {1, 3, 10, 50};
    return period >= 0 && period < 4 ? limits[period] : 0;
}

// Turns 100250 into 250 for "wta"; other suffixes than the two tested return the id unchanged. The
// id is not checked for actually carrying the offset.
int StatsPlayerId(int idWithOffset, const QString& tourSuffix) {
    // Women's ids carry 100000, mixed-doubles teams 300000.
    if (tourSuffix == u"wta")
        return idWithOffset - 100000;
    if (tourSuffix == u"mxt")
        return idWithOffset - 300000;
    return idWithOffset;
}

// Follows link_t from one edition to the next, starting with the given event, which is itself in
// the result. An id of 0 or less gives an empty list.
QList<int> StatsEventChain(TADOConnection& db, const QString& tourSuffix, int eventTourId) {
    QList<int> ids;
    TADODataSet set;
    set.Connection = &db;
    set.SetCommandText(QStringLiteral("select link_t from tours_%1 where id_t=:1").arg(tourSuffix));
    // The chain ends at 100 editions, and at a link back into itself.
    for (int id = eventTourId; id > 0 && ids.size() < 100 && !ids.contains(id);) {
        ids << id;
        // Closed before the parameter changes, so that Open runs the query again for the new id.
        set.Close();
        set.Parameters()[0].Value = id;
        set.Open();
        // A missing row or a null link becomes 0, which ends the loop.
        id = set.Eof() || set.Fields(0)->IsNull() ? 0 : set.Fields(0)->AsInteger();
    }
    return ids;
}

// Sums the matches that pass the filter. Opponents 1 keeps only meetings with other, whichever of
// the two won; for any other value other is ignored. The suffix t becomes part of table names,
// which parameters cannot supply.
StatSums PlayerStatSums(TADOConnection& db, const QString& t, const StatsFilter& f, int player,
                        int other) {
    BoundSql q;
    const int limit = StatsRowLimit(f.Period);
    // The matches, newest first, with the player's side; players without a
    // categories row are kept (left joins).
    QString inner =
        q.Fill(QStringLiteral("select %1(stat_%2.id1=?) as won, result_g")
                   .arg(limit > 0 ? QStringLiteral("top %1 ").arg(limit) : QString(), t),
               {player});
    // Both sides are selected whatever the result; which one is the player's is decided per group
    // when the rows are read.
    for (const char* side : {"_1", "_2"})
        for (const char* c : SideColumns)
            inner += QStringLiteral(", %1%2").arg(QLatin1String(c), QLatin1String(side));
    const QString joins =
        QStringLiteral("(stat_%1 inner join games_%1 on stat_%1.id1=games_%1.id1_g and "
                       "stat_%1.id2=games_%1.id2_g and stat_%1.id_t=games_%1.id_t_g and "
                       "stat_%1.id_r=games_%1.id_r_g) inner join tours_%1 on "
                       "tours_%1.id_t=games_%1.id_t_g")
            .arg(t);
    // The categories are joined only when a category is chosen (the left joins
    // drop no match, so the sums are the same without them).
    if (f.Category >= 1 && f.Category <= 30)
        inner += QStringLiteral(" from (((%2) left join categories_%1 as categories1 on "
                                "games_%1.id1_g=categories1.id_p) left join categories_%1 as "
                                "categories2 on games_%1.id2_g=categories2.id_p)")
                     .arg(t, joins);
    else
        inner += QStringLiteral(" from (%1)").arg(joins);
    const double from = DateToDayNumber(f.From), to = DateToDayNumber(f.To);
    // The match's own date decides, and the tournament's date stands in where it is null. Both
    // bounds are inclusive.
    inner += q.Fill(QStringLiteral(" where ((date_g is not null and date_g>=?) or (date_g is null "
                                   "and date_t>=?)) and ((date_g is not null and date_g<=?) or "
                                   "(date_g is null and date_t<=?))"),
                    {from, from, to, to});
    const QString s = QStringLiteral("stat_") + t;
    // The player's rows are found through the index of each side, then joined.
    if (f.Opponents == 1)
        inner +=
            q.Fill(QStringLiteral(" and %1.rowid in (select rowid from %1 where id1=? and "
                                  "id2=? union all select rowid from %1 where id1=? and id2=?)")
                       .arg(s),
                   {player, other, other, player});
    else
        inner += q.Fill(QStringLiteral(" and %1.rowid in (select rowid from %1 where id1=? union "
                                       "all select rowid from %1 where id2=?)")
                            .arg(s),
                        {player, player});
    // Must test the same range as the join above, or the categories aliases would not exist. It is
    // the opponent's category that counts, hence categories2 when the player is id1. An opponent
    // without a categories row has null there and is dropped.
    if (f.Category >= 1 && f.Category <= 30) {
        const QString cat = QStringLiteral("cat") + QString::number(f.Category);
        inner += q.Fill(QStringLiteral(" and ((%1.id1=? and categories2.%2=true) or (%1.id2=? and "
                                       "categories1.%2=true))")
                            .arg(s, cat),
                        {player, player});
    }
    if (f.Surface >= 1 && f.Surface <= 5)
        inner += QStringLiteral(" and id_c_t=%1").arg(q.Bind(f.Surface));
    // Indexed like StatsLevelItems; position 0 adds no condition, and neither does an index
    // outside 1 to 5.
    static const char* const levels[] = {"",
                                         " and rank_t=4",
                                         " and (rank_t=4 or rank_t=3 or rank_t=2)",
                                         " and rank_t=5",
                                         " and rank_t=1",
                                         " and rank_t=0"};
    if (f.Level >= 1 && f.Level <= 5)
        inner += QLatin1String(levels[f.Level]);
    // Splits the rounds between 3 and 4; any other Draw value keeps them all.
    if (f.Draw == 1)
        inner += QStringLiteral(" and %1.id_r>3").arg(s);
    else if (f.Draw == 2)
        inner += QStringLiteral(" and %1.id_r<4").arg(s);
    if (f.Period == 13) {
        QStringList binds;
        for (int id : f.EventIds)
            binds << q.Bind(id);
        // No event: nothing is selected.
        inner += binds.isEmpty()
                     ? QStringLiteral(" and 1=0")
                     : QStringLiteral(" and games_%1.id_t_g in (%2)").arg(t, binds.join(u','));
    }
    // Only the newest matches need the order; sums over all of them do not.
    if (limit > 0)
        inner += QStringLiteral(" order by date_t desc, id_r_g desc, date_g desc");

    // Summed per result and side: the scores are parsed once a distinct score.
    QString outer = QStringLiteral("select won, result_g, count(*) as n");
    for (const char* side : {"_1", "_2"})
        for (const char* c : SideColumns)
            outer +=
                QStringLiteral(", sum(%1%2) as %1%2").arg(QLatin1String(c), QLatin1String(side));
    // The limit sits in the inner query so that it counts matches, not groups. The outer text has
    // no parameters, so the numbering made while building inner still holds.
    q.Text = outer + QStringLiteral(" from (") + inner + QStringLiteral(") group by won, result_g");

    TADODataSet set;
    OpenBound(set, db, q);
    StatSums sums;
    for (set.First(); !set.Eof(); set.Next()) {
        // Compared with 0, so a true stored as -1 or as 1 both count as a win.
        const bool won = set.FieldByName(QStringLiteral("won"))->AsInteger() != 0;
        const StatSide winner = ReadSide(set, QStringLiteral("_1"));
        const StatSide loser = ReadSide(set, QStringLiteral("_2"));
        // n and the summed sides cover the same group, as AddMatches expects.
        AddMatches(sums, won, set.FieldByName(QStringLiteral("result_g"))->AsString(),
                   set.FieldByName(QStringLiteral("n"))->AsInteger(), won ? winner : loser,
                   won ? loser : winner);
    }
    return sums;
}

// Returns an empty string when no player has this id.
QString StatPlayerName(TADOConnection& db, const QString& t, int player) {
    TADODataSet set;
    BoundSql q;
    q.Text = q.Fill(QStringLiteral("select name_p from players_%1 where id_p=?").arg(t), {player});
    OpenBound(set, db, q);
    return set.IsEmpty() ? QString() : set.Fields(0)->AsString();
}

// Reads all the player's statistics rows in one query and then looks up each listed match, instead
// of querying per match. Scores come from the list, not from the database. A match listed twice is
// counted twice.
StatSums ListStatSums(TADOConnection& db, const QString& t, const QList<StatMatch>& list,
                      int player) {
    using Key = std::tuple<int, int, int, int>;
    struct Row {
        int Count = 0;
        StatSide Winner, Loser;
    };
    std::map<Key, Row> rows;
    TADODataSet set;
    BoundSql q;
    q.Text = q.Fill(QStringLiteral("select * from stat_%1 where id1=? or id2=?").arg(t),
                    {player, player});
    OpenBound(set, db, q);
    for (set.First(); !set.Eof(); set.Next()) {
        const auto field = [&](const char* name) {
            return set.FieldByName(QLatin1String(name))->AsInteger();
        };
        // The first access creates the entry with Count 0. A repeated key overwrites the sides,
        // which does no harm because only entries with Count 1 are used below.
        Row& row = rows[Key{field("id1"), field("id2"), field("id_t"), field("id_r")}];
        ++row.Count;
        row.Winner = ReadSide(set, QStringLiteral("_1"));
        row.Loser = ReadSide(set, QStringLiteral("_2"));
    }
    StatSums sums;
    for (const StatMatch& m : list) {
        const auto it = rows.find(Key{m.Id1, m.Id2, m.IdT, m.IdR});
        // A match without statistics, or with more than one row, is left out.
        if (it == rows.end() || it->second.Count != 1)
            continue;
        const Row& row = it->second;
        // Id1 is the winner, so the player's position gives both the result and the order of the
        // sides. A match in which he is neither adds nothing.
        if (m.Id1 == player)
            AddMatches(sums, true, m.Score, 1, row.Winner, row.Loser);
        else if (m.Id2 == player)
            AddMatches(sums, false, m.Score, 1, row.Loser, row.Winner);
    }
    return sums;
}
