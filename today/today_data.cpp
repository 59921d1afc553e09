/*
 * Turns a tour name and the window's filter into SQL, reads the answers into plain structs, and
 * makes cell texts and colours from those. The path runs from LoadTodayTournaments, which gives
 * the tournament ids, through OpenTodayMatches and ReadTodayMatch to TodayRowCells, whose five
 * texts TodayCellColor reads back when a cell is painted. The tour name becomes part of the table
 * names, while the week's date, the bookmaker and the tournament id are bound as parameters. No
 * state is kept between calls: the caller owns the connection and the match data set.
 */
#include "today/today_data.h"

#include "core/code_tables.h"
#include "core/player_names.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/ui/color.h"

QDate TodayWeekMonday(const QDate& today, int weekOffset) {
    // Qt counts Monday as day 1, so Thursday 2 January 2025 (day 4) goes back three days to 30
    // December 2024, which the test below turns into 1 January 2025.
    QDate monday = today.addDays(1 - today.dayOfWeek()).addDays(7 * weekOffset);
    // The draws date the week that starts in the last days of December by the
    // first day of the new year.
    if (monday.month() == 12 && monday.day() > 28)
        monday = QDate(monday.year() + 1, 1, 1);
    return monday;
}

QString TodayCategoryCondition(const TTodayFilter& filter) {
    // The single space does two jobs: it parts the condition from the text before it, and while
    // the string is still only that space no category has been added, so the next one must open
    // the parenthesis.
    QString condition = QStringLiteral(" ");
    if (filter.MainTour)
        condition += QStringLiteral("and (rank_t=2 or rank_t=3 or rank_t=4");
    const std::pair<bool, int> boxes[] = {
        {filter.Challengers, 1}, {filter.Cups, 5}, {filter.Futures, 0}};
    // The first code opens the parenthesis and later ones continue it. With only Challengers and
    // Futures checked the result is " and (rank_t=1 or rank_t=0)". Others is not read here, as
    // category 6 has a query of its own.
    for (const auto& [checked, code] : boxes) {
        if (!checked)
            continue;
        condition +=
            (condition == u" " ? QStringLiteral("and (rank_t=") : QStringLiteral(" or rank_t=")) +
            QString::number(code);
    }
    if (condition == u" ")
        return QString();
    return condition + u')';
}

QList<TTodayTour> LoadTodayTournaments(TADOConnection& db, const QString& tour,
                                       const TTodayFilter& filter, const QDate& today) {
    QList<TTodayTour> tours;
    const bool byWeek = filter.Week == 1 || filter.Week == 2;
    const QString week = byWeek ? QStringLiteral(" and date_t=:1") : QString();
    // Worked out for every filter but bound only when a week is chosen; with week 0 the query
    // holds no parameter at all.
    const double monday = DateToDayNumber(TodayWeekMonday(today, filter.Week == 2 ? 1 : 0));
    // Both variables live outside the lambda, so the check for a repeated id runs on across the
    // two queries. The flag lets the first row through whatever its id is.
    int previous = -1;
    bool first = true;
    const auto load = [&](const QString& where) {
        TADODataSet data;
        data.Connection = &db;
        // The three-argument arg fills the places in one pass, so text put in for one place is not
        // searched again for the others.
        data.SetCommandText(
            QStringLiteral("select distinct name_t, id_t, rank_t from today_%1, tours_%1 where "
                           "tour=id_t and %2%3 order by rank_t desc, name_t, id_t")
                .arg(tour, where, week));
        if (byWeek)
            data.Parameters()[0].Value = monday;
        data.Open();
        for (data.First(); !data.Eof(); data.Next()) {
            const int id = data.FieldByName(QStringLiteral("id_t"))->AsInteger();
            // Looks back one row only, so it relies on the query's sort to bring equal ids
            // together.
            if (!first && id == previous)
                continue;
            first = false;
            previous = id;
            tours.append({id, data.FieldByName(QStringLiteral("name_t"))->AsString()});
        }
    };
    const QString categories = TodayCategoryCondition(filter);
    // With no box of categories 0 to 5 checked the first query is skipped, since "rank_t<>6" alone
    // would list all of them.
    if (!categories.isEmpty())
        load(QStringLiteral("rank_t<>6") + categories);
    // Run second so that category 6 ends up below the others; in one query the descending sort by
    // rank would put it on top.
    if (filter.Others)
        load(QStringLiteral("rank_t=6"));
    return tours;
}

TCategoryPlayers LoadCategoryPlayers(TADOConnection& db, const QString& tour, int k) {
    TCategoryPlayers players;
    // k becomes part of a column name (cat1 to cat30), so a number outside that range must not
    // reach the query.
    if (k < 1 || k > 30)
        return players;
    TADODataSet data;
    data.Connection = &db;
    data.SetCommandText(
        QStringLiteral("select name_p, players_%1.id_p from categories_%1 as cat inner join "
                       "players_%1 on cat.id_p = players_%1.id_p where cat.cat%2=true")
            .arg(tour)
            .arg(k));
    data.Open();
    for (data.First(); !data.Eof(); data.Next()) {
        // The fields are read by their position in the select list: name first, id second. Both
        // lists grow together, so equal indexes mean the same player.
        players.Names.append(data.Fields(0)->AsString());
        players.Ids.append(data.Fields(1)->AsInteger());
    }
    return players;
}

// Builds the select list first and then the joins, each new left join wrapping the earlier ones in
// parentheses. ReadsOdds goes back with the text because "mxt" drops the odds even when they are
// asked for, and the caller must know which parameters exist.
TTodayMatchQuery TodayMatchQuery(const QString& tour, bool showOdds, bool doubles) {
    const bool mxt = tour == u"mxt";
    const bool odds = showOdds && !mxt;
    const QString t = QStringLiteral("today_") + tour;
    QString sql =
        QStringLiteral("select player1.id_p, player2.id_p, player1.name_p, player2.name_p, ");
    if (!mxt)
        sql += QStringLiteral("player1.country_p, player2.country_p, ");
    sql += QStringLiteral("seed1.seeding, seed2.seeding, %1.tour, %1.round, %1.draw, ").arg(t);
    if (odds)
        sql += QStringLiteral("odds1.k1, odds1.k2, odds2.k1, odds2.k2, ");
    sql += QStringLiteral("date_game from ");
    // The inner joins need both players to exist, while the left joins keep a match whose players
    // have no seeding.
    QString from =
        QStringLiteral("((%1 inner join players_%2 as player1 on %1.id1 = player1.id_p) "
                       "inner join players_%2 as player2 on %1.id2 = player2.id_p) "
                       "left join seed_%2 as seed1 on (%1.id1 = seed1.id_p_s) and (%1.tour = "
                       "seed1.id_t_s)")
            .arg(t, tour);
    from = QStringLiteral("(") + from +
           QStringLiteral(") left join seed_%2 as seed2 on (%1.id2 = seed2.id_p_s) and (%1.tour = "
                          "seed2.id_t_s)")
               .arg(t, tour);
    // The odds table may hold the pair in either order: odds1 joins it as the match has it, odds2
    // with the two ids swapped. Both are left joins, so a match without odds stays in the list.
    if (odds) {
        from = QStringLiteral("(") + from +
               QStringLiteral(") left join odds_%2 as odds1 on ((%1.tour = odds1.id_t_o) and "
                              "(%1.round = odds1.id_r_o) and (%1.id2 = odds1.id2_o) and (%1.id1 "
                              "= odds1.id1_o) and (odds1.id_b_o=:1))")
                   .arg(t, tour);
        from = QStringLiteral("(") + from +
               QStringLiteral(") left join odds_%2 as odds2 on ((%1.id2 = odds2.id1_o) and "
                              "(%1.id1 = odds2.id2_o) and (%1.round = odds2.id_r_o) and (%1.tour "
                              "= odds2.id_t_o) and (odds2.id_b_o=:2))")
                   .arg(t, tour);
    }
    // The percent signs in '%/%' have no digit after them, so arg leaves them for SQL. A slash in
    // the first player's name is what tells a pair from a single player, the same test as
    // TTodayMatch::Doubles.
    sql +=
        from + QStringLiteral(" where tour=:3 and %1.id1<>3700 and %1.id2<>3700 and %1.id1<>3699 "
                              "and %1.id2<>3699 and %1.result='' and player1.name_p %2 '%/%' "
                              "order by date_game is not null, date_game, %1.round, %1.draw")
                   .arg(t, doubles ? QStringLiteral("like") : QStringLiteral("not like"));
    return {sql, odds};
}

void OpenTodayMatches(TCustomADODataSet& data, const QString& tour, bool showOdds, bool doubles,
                      int tourId, int bookie) {
    const TTodayMatchQuery query = TodayMatchQuery(tour, showOdds, doubles);
    data.Close();
    data.SetCommandText(query.Sql);
    // Parameters are bound by position: the tournament is number 2 after two bookmaker values, and
    // number 0 when no odds are read, although the text calls it :3 in both cases.
    int n = 0;
    if (query.ReadsOdds) {
        data.Parameters()[n++].Value = bookie;
        data.Parameters()[n++].Value = bookie;
    }
    data.Parameters()[n].Value = tourId;
    data.Open();
}

// Both flags must match the query that filled the data set, because the country and odds columns
// are there only when TodayMatchQuery put them in.
TTodayMatch ReadTodayMatch(TCustomADODataSet& data, bool withCountries, bool withOdds) {
    const auto field = [&data](const char* name) {
        return data.FieldByName(QString::fromLatin1(name));
    };
    const auto number = [&](const char* name) -> std::optional<double> {
        TField* f = field(name);
        // A null and an empty text both count as no odds, so that neither turns into the number 0.
        if (f->IsNull() || f->AsString().isEmpty())
            return std::nullopt;
        return f->AsFloat();
    };
    TTodayMatch m;
    m.Id1 = field("player1.id_p")->AsInteger();
    m.Id2 = field("player2.id_p")->AsInteger();
    m.Name1 = field("player1.name_p")->AsString();
    m.Name2 = field("player2.name_p")->AsString();
    if (withCountries) {
        m.Country1 = field("player1.country_p")->AsString();
        m.Country2 = field("player2.country_p")->AsString();
    }
    m.Seed1 = field("seed1.seeding")->AsString();
    m.Seed2 = field("seed2.seeding")->AsString();
    m.TourId = field("tour")->AsInteger();
    m.Round = field("round")->AsInteger();
    m.Draw = field("draw")->AsInteger();
    if (TField* start = field("date_game"); !start->IsNull())
        m.Start = start->AsDateTime();
    if (withOdds) {
        m.Odds1K1 = number("odds1.k1");
        m.Odds1K2 = number("odds1.k2");
        m.Odds2K1 = number("odds2.k1");
        m.Odds2K2 = number("odds2.k2");
    }
    return m;
}

namespace {

QString seedText(const QString& seeding) {
    // A seeding of blanks counts as none; "2" becomes "(2) " with the space that parts it from the
    // name.
    const QString seed = seeding.trimmed();
    return seed.isEmpty() ? QString() : u'(' + seed + QStringLiteral(") ");
}

} // namespace

QString TodayNamesText(const TTodayMatch& match) {
    // Pairs show no countries; singles put one after each name.
    if (!match.Doubles())
        return seedText(match.Seed1) + match.Name1 + QStringLiteral(" (") + match.Country1 +
               QStringLiteral(") - ") + seedText(match.Seed2) + match.Name2 + QStringLiteral(" (") +
               match.Country2 + u')';
    return seedText(match.Seed1) + match.Name1 + QStringLiteral(" - ") + seedText(match.Seed2) +
           match.Name2;
}

QString TodayOddsText(const TTodayMatch& match, QChar decimalSeparator) {
    const auto text = [decimalSeparator](const std::optional<double>& k) {
        return k ? FormatFloat(QStringLiteral("###.####"), *k, decimalSeparator) : QString();
    };
    QString odds;
    // The first price decides whether a row of odds is shown; a missing second price leaves its
    // side of the dash empty.
    if (match.Odds1K1)
        odds = text(match.Odds1K1) + QStringLiteral(" - ") + text(match.Odds1K2);
    // The reversed row names player 2 first: its values swap places.
    if (match.Odds2K1)
        odds = text(match.Odds2K2) + QStringLiteral(" - ") + text(match.Odds2K1);
    return odds;
}

bool InPlayerCategory(const TTodayMatch& match, const TCategoryPlayers& categoryPlayers) {
    if (categoryPlayers.isEmpty())
        return false;
    // An id of 0 means no player and is never looked up.
    if (!match.Doubles())
        return (match.Id1 != 0 && categoryPlayers.Ids.contains(match.Id1)) ||
               (match.Id2 != 0 && categoryPlayers.Ids.contains(match.Id2));
    for (const QString& pair : {match.Name1, match.Name2}) {
        QString first, second;
        // A side that does not split into two names is passed over, and the other side is still
        // tried.
        if (SplitPair(pair, first, second))
            for (const QString& name : {first, second})
                if (categoryPlayers.Names.contains(name, Qt::CaseInsensitive))
                    return true;
    }
    return false;
}

QStringList TodayRowCells(const TTodayMatch& match, bool showOdds, QChar decimalSeparator,
                          const TCategoryPlayers& categoryPlayers,
                          const std::function<QString(double)>& timeText) {
    // Five cells are made whatever is shown, so a column number means the same with or without
    // odds; cell 4 is the mark that TodayCellColor looks for.
    QStringList cells(5);
    if (match.Start)
        cells[0] = timeText(*match.Start);
    cells[1] = TodayNamesText(match);
    cells[2] = RoundName(match.Round);
    if (showOdds)
        cells[3] = TodayOddsText(match, decimalSeparator);
    if (InPlayerCategory(match, categoryPlayers))
        cells[4] = QStringLiteral("1");
    return cells;
}

QColor TodayCellColor(int col, const QString& text, const QStringList& rowCells,
                      const QString& todayDate, const TColorSettings& colors) {
    QColor brush = Qt::white;
    // Goes by the text and not by the column: a cell holding a round's name takes that round's
    // colour, and codes above 12 share one colour. The tests below come later and so win over this
    // one.
    if (const int round = RoundCodeOfName(text); round > 0)
        brush = ColorFromTColor(round <= 12 ? RoundColor(round, colors) : colors.Rang5Col);
    const auto cell = [&rowCells](int c) { return c < rowCells.size() ? rowCells[c] : QString(); };
    if (col == 1 && cell(4) == u"1")
        brush = QColor(0, 255, 158);
    // Rows without names are the grid's filling and stay as they are. A match row gets one of
    // three colours: no time yet, a time that holds today's date, or another day.
    if (col == 0 && !cell(1).isEmpty()) {
        if (text.isEmpty())
            brush = QColor(224, 255, 255);
        else if (!todayDate.isEmpty() && text.contains(todayDate))
            brush = QColor(240, 255, 240);
        else
            brush = QColor(255, 228, 225);
    }
    return brush;
}

int TodaySearchRow(const QStringList& namesCells, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < namesCells.size(); ++row)
        if (namesCells[row].contains(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

QString TodayRowClipboardText(const QStringList& rowCells, bool showOdds) {
    // A row with fewer cells than expected gives empty texts and no index beyond its end.
    const auto cell = [&rowCells](int c) { return c < rowCells.size() ? rowCells[c] : QString(); };
    if (!showOdds)
        return cell(1);
    return cell(1) + QStringLiteral(", ") + cell(2) + QStringLiteral(", ") + cell(3);
}

QString TodayAllNamesText(const QStringList& namesCells) {
    QStringList lines;
    for (const QString& names : namesCells)
        if (!names.isEmpty())
            lines << names;
    return lines.join(u'\n');
}
