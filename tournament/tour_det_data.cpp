/*
 * Reads tournament details from the database and shapes them into plain structures and texts for
 * display. Nothing is kept between calls: the connection and the tour suffix, which picks the
 * tables, come in as arguments. A card from ReadTourCard feeds PointsTable, while EditionChain and
 * EditionIdList produce the id list that Champions and PlayerRecordCommand put into their SQL. Two
 * functions return just a command for the caller to run; the rows of PlayerRecordCommand fit
 * BuildPlayerRecord, which expects the winner as player 1.
 */
#include "tournament/tour_det_data.h"

#include "core/code_tables.h"
#include "core/color_settings.h"
#include "core/program_context.h"
#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"

#include <QSet>

namespace {

// A data set on the connection with its command and bound values, opened.
void openQuery(TADODataSet& data, TADOConnection& db, const QString& sql,
               const QVariantList& params = {}) {
    // Closed first so that a data set already in use can take a new command.
    data.Close();
    data.Connection = &db;
    data.SetCommandText(sql);
    // Values are bound by position: params[0] fills :1, and so on, so the list must follow the
    // order of the placeholders.
    for (int i = 0; i < params.size(); ++i)
        data.Parameters()[i].Value = params[i];
    data.Open();
}

QString text(TCustomADODataSet& data, const char* name) {
    return data.FieldByName(QLatin1String(name))->AsString();
}
// NULL reads as 0, and callers build on that: a link of 0 ends EditionChain, and a list id of 0
// leaves a column of PointsTable empty.
int integer(TCustomADODataSet& data, const char* name) {
    TField* field = data.FieldByName(QLatin1String(name));
    return field->IsNull() ? 0 : field->AsInteger();
}

// Takes four characters from the seventh on, so the text must have its year there: "05.03.2019"
// gives "2019". A text of six characters or fewer gives an empty year.
QString yearOf(const QString& dateText) {
    return dateText.mid(6, 4);
}

} // namespace

// ---- Card and links -------------------------------------------------------------

QString TourNameSlug(const QString& name) {
    // Keeps what follows the first " - ", or the whole name when there is none, then drops full
    // stops and joins the words with hyphens: "Spring Open - St. Anton" becomes "st-anton".
    QString slug = name.toLower();
    const qsizetype dash = slug.indexOf(QStringLiteral(" - "));
    if (dash >= 0)
        slug = slug.mid(dash + 3);
    slug.remove(u'.');
    slug.replace(u' ', u'-');
    return slug;
}

QString FedPageUrl(const QString& tourSuffix, const QString& name, const QString& countryName,
                   int rank, const QString& reserveChar, const QString& site) {
    // The code decides whether there is a page at all: a rank of 1 or less, or a code of two
    // characters or fewer after trimming, gives an empty address. For "wta" the code serves just
    // as this test, and the address is built from the name, country and site; otherwise the code
    // itself is part of the path.
    const QString code = reserveChar.trimmed();
    if (rank <= 1 || code.size() <= 2)
        return {};
    if (tourSuffix == u"wta") {
        const QString country = countryName.toLower().replace(u' ', u'-');
        return QLatin1String(WomensTourSite) + QStringLiteral("/tournament/2019-") +
               TourNameSlug(name) + u'-' + country + u'-' + site.trimmed();
    }
    return QLatin1String(MensTourSite) + QStringLiteral("/Tennis/Tournaments/") + code +
           QStringLiteral(".aspx");
}

// An unknown id returns a card that holds the id with Found false, so callers should test Found
// before using the other fields.
TTourCard ReadTourCard(TADOConnection& db, const QString& tourSuffix, int tourId) {
    TADODataSet data;
    openQuery(data, db, QStringLiteral("select * from tours_%1 where id_t=:1").arg(tourSuffix),
              {tourId});
    TTourCard card;
    card.Id = tourId;
    if (data.IsEmpty())
        return card;
    card.Found = true;
    card.Name = text(data, "name_t");
    card.Date = text(data, "date_t");
    card.Prize = MoneyTextOf(text(data, "prize_t"), programContext().Decimal());
    card.Tier = text(data, "tier_t").trimmed();
    card.Country = text(data, "country_t");
    card.SiteUrl = text(data, "url_t").trimmed();
    card.Rank = integer(data, "rank_t");
    card.Surface = integer(data, "id_c_t");
    card.Link = integer(data, "link_t");
    card.EntryPoints = integer(data, "entry_t");
    card.RacePoints = integer(data, "race_t");
    card.SinglesPrize = integer(data, "singles_t");
    card.DoublesPrize = integer(data, "doubles_t");
    // HasLatitude keeps a stored latitude of 0 apart from a NULL one, since both leave Latitude at
    // 0.
    TField* latitude = data.FieldByName(QStringLiteral("latitude_t"));
    card.HasLatitude = !latitude->IsNull();
    card.Latitude = card.HasLatitude ? latitude->AsFloat() : 0;
    TField* longitude = data.FieldByName(QStringLiteral("longitude_t"));
    card.Longitude = longitude->IsNull() ? 0 : longitude->AsFloat();
    // The tour's page is read from `reserve_char_t` for the higher categories only.
    card.FedPageUrl = card.Rank > 1 ? text(data, "reserve_char_t").trimmed() : QString();
    return card;
}

// ---- Editions -----------------------------------------------------------------------

QList<TEdition> EditionChain(TADOConnection& db, const QString& tourSuffix, int tourId) {
    // Follows link_t from one edition to the next, starting with the tournament asked for. The
    // walk ends at a link of 0 or less, at an id without a row, or at an id already visited: links
    // 7 to 5 and back to 7 give the chain 7, 5 instead of an endless loop.
    QList<TEdition> chain;
    QSet<int> seen;
    TADODataSet data;
    data.Connection = &db;
    data.SetCommandText(
        QStringLiteral("select name_t, date_t, prize_t, id_c_t, link_t from tours_%1 where id_t=:1")
            .arg(tourSuffix));
    int id = tourId;
    while (id > 0 && !seen.contains(id)) {
        seen.insert(id);
        // The command stays the same for the whole walk; the set is closed, given the next id and
        // opened again.
        data.Close();
        data.Parameters()[0].Value = id;
        data.Open();
        TEdition edition;
        edition.Id = id;
        // A link to a row that does not exist still adds an entry, with Found false, so its id
        // also appears in EditionIdList.
        if (data.IsEmpty()) {
            chain.append(edition);
            break;
        }
        edition.Found = true;
        edition.Name = text(data, "name_t");
        edition.Date = text(data, "date_t");
        edition.Year = yearOf(edition.Date);
        edition.Prize = MoneyTextOf(text(data, "prize_t"), programContext().Decimal());
        edition.SurfaceName = SurfaceName(integer(data, "id_c_t"));
        chain.append(edition);
        id = integer(data, "link_t");
    }
    return chain;
}

QString EditionIdList(const QList<TEdition>& chain) {
    // Gives text for an SQL "in" clause, such as (12,7,3). For a positive id EditionChain returns
    // at least one entry, so the brackets are not empty then.
    QStringList ids;
    for (const TEdition& edition : chain)
        ids << QString::number(edition.Id);
    return u'(' + ids.join(u',') + u')';
}

// ---- Champions ------------------------------------------------------------------------

QList<TChampion> Champions(TADOConnection& db, const QString& tourSuffix,
                           const QString& editionIdList, bool doubles) {
    // Finds the finals (round 12) of the given editions and lists their winners, newest first.
    // Player 1 of a game is its winner, so the name test on player1 is enough to part singles from
    // doubles: a pair's name contains a slash.
    const QString& s = tourSuffix;
    TADODataSet finals;
    openQuery(finals, db,
              QStringLiteral(
                  "select player1.name_p, player2.name_p, player1.country_p, player2.country_p, "
                  "tour.name_t, tour.id_t, tour.date_t, tour.rank_t, rounds.name_r, "
                  "courts.name_c, courts.id_c, game.id_r_g, game.result_g, game.date_g from "
                  "players_%1 as player1, players_%1 as player2, tours_%1 as tour, rounds, "
                  "courts, games_%1 as game where id_t_g in %2 and player1.id_p=game.id1_g and "
                  "player2.id_p=game.id2_g and tour.id_t=game.id_t_g and rounds.id_r=game.id_r_g "
                  "and courts.id_c=tour.id_c_t and game.id_r_g=12 and player1.name_p %3 "
                  "order by tour.date_t, rounds.id_r, game.date_g")
                  .arg(s, editionIdList,
                       doubles ? QStringLiteral("like '%/%'") : QStringLiteral("not like '%/%'")));
    TADODataSet country;
    country.Connection = &db;
    country.SetCommandText(
        QStringLiteral("select country_p from players_%1 where name_p=:1").arg(s));
    // Looks up a partner's country by name. When no player or several players bear the name, the
    // result is empty rather than a country picked from the wrong one.
    const auto countryOf = [&](const QString& name) {
        country.Close();
        country.Parameters()[0].Value = name;
        country.Open();
        return country.RecordCount() == 1 ? text(country, "country_p") : QString();
    };
    QList<TChampion> champions;
    // The query sorts by rising date, so reading from the last row back puts the latest champion
    // first.
    for (finals.Last(); !finals.Bof(); finals.Prior()) {
        const QString name = text(finals, "player1.name_p");
        TChampion champion{yearOf(text(finals, "date_t")), {}};
        if (!doubles) {
            champion.Text = name + QStringLiteral(" (") + text(finals, "player1.country_p") + u')';
        } else {
            QString first = name.section(u'/', 0, 0), second = name.section(u'/', 1);
            // Strips a leading bracketed part for the country lookup alone: "(1) Smith/Jones"
            // looks up "Smith" and "Jones", while the text shown keeps the full name.
            if (first.startsWith(u'(') && first.contains(QStringLiteral(") ")))
                first = first.mid(first.indexOf(QStringLiteral(") ")) + 2);
            champion.Text = name + QStringLiteral(" (") + countryOf(first.trimmed()) + u'/' +
                            countryOf(second.trimmed()) + u')';
        }
        champions.append(champion);
    }
    return champions;
}

// ---- Points and prize money -------------------------------------------------------------

const std::array<const char*, 13>& PointsColumnNames() {
    // The index is the table row, so entry 0 is a blank for the header row. The order must match
    // PointsRowLabels: row 5, for example, pairs for_pnt with RoundName(7). The array is static,
    // so the returned reference stays valid.
    static const std::array<const char*, 13> names{
        "",        "win_pnt", "fin_pnt", "sem_pnt", "qtr_pnt", "for_pnt", "thr_pnt",
        "sec_pnt", "fir_pnt", "qlf_pnt", "q3_pnt",  "q2_pnt",  "q1_pnt"};
    return names;
}

// The rows run from the best result down. The main rounds use round ids 7 to 4, then come the
// qualifiers and the ids 3 to 1, in step with the columns q3_pnt to q1_pnt.
QStringList PointsRowLabels() {
    return {QString(),
            QStringLiteral("Winner"),
            QStringLiteral("Finalist"),
            QStringLiteral("SF"),
            QStringLiteral("QF"),
            RoundName(7),
            RoundName(6),
            RoundName(5),
            RoundName(4),
            QStringLiteral("Qualifiers"),
            RoundName(3),
            RoundName(2),
            RoundName(1)};
}

QString PointsValueText(double value, QChar decimalSeparator) {
    if (value <= 0)
        return {};
    // The thousands separator must differ from the decimal one: 1234.5 is shown as "1 234,5" with
    // a decimal comma and as "1,234.5" with a point.
    const QChar thousands = decimalSeparator == u',' ? u' ' : u',';
    return FormatFloat(QStringLiteral("###,###,###.##"), value, decimalSeparator, thousands);
}

// Fills one column from each of the card's four list ids: entry points, race points, singles prize
// and doubles prize. A column with no id or no row in points stays blank, and the signs in the
// prize headers are settled after the loop, when both lists are known.
TPointsTable PointsTable(TADOConnection& db, const TTourCard& card, QChar decimalSeparator) {
    TPointsTable table;
    table.Headers = {QString(), QStringLiteral("Entry Points"), QStringLiteral("Race Points"),
                     QStringLiteral("Singles, $"), QStringLiteral("Doubles, $")};
    // Slot 0 stands for the label column, so the index equals the column number in Headers and
    // Cells.
    const int ids[5] = {0, card.EntryPoints, card.RacePoints, card.SinglesPrize, card.DoublesPrize};
    // The currency sign of each prize column's own list (singles, doubles);
    // empty while the column has no list.
    std::array<QString, 2> currencies;
    TADODataSet data;
    data.Connection = &db;
    data.SetCommandText(QStringLiteral("select * from points where id_pnt=:1"));
    for (int column = 1; column <= 4; ++column) {
        if (ids[column] <= 0)
            continue;
        data.Close();
        data.Parameters()[0].Value = ids[column];
        data.Open();
        if (data.IsEmpty())
            continue;
        for (int row = 1; row <= 12; ++row) {
            TField* field = data.FieldByName(QLatin1String(PointsColumnNames()[size_t(row)]));
            // Values below 1 leave the cell blank. This also keeps the negative currency codes in
            // qlf_pnt, read below, out of the Qualifiers row.
            if (!field->IsNull() && field->AsFloat() >= 1)
                table.Cells[size_t(column)][size_t(row)] =
                    PointsValueText(field->AsFloat(), decimalSeparator);
        }
        // In the two prize lists qlf_pnt can hold a currency code instead of an amount: -2 gives
        // the euro sign, -3 gives "L", and other values give the dollar sign.
        if (column >= 3) {
            const int currency = integer(data, "qlf_pnt");
            currencies[size_t(column - 3)] = currency == -2   ? QString(QChar(0x20AC))
                                             : currency == -3 ? QStringLiteral("L")
                                                              : QStringLiteral("$");
        }
    }
    // A prize column without a list of its own is in the tournament's currency,
    // that of the other column's list.
    for (size_t k = 0; k < 2; ++k) {
        // With -2 in the singles list and no doubles list, both headers get the euro sign; with
        // neither list, both get "$".
        const QString own = currencies[k], other = currencies[1 - k];
        const QString sign = !own.isEmpty() ? own : !other.isEmpty() ? other : QStringLiteral("$");
        table.Headers[3 + k] =
            (k == 0 ? QStringLiteral("Singles, ") : QStringLiteral("Doubles, ")) + sign;
    }
    return table;
}

// ---- Chart ----------------------------------------------------------------------------

QList<TChartBar> ChartBars(const QList<QPair<int, QString>>& matches,
                           const TColorSettings& colors) {
    // Adds up games and matches by round id, 0 to 17, to get the average games a match. Two
    // matches of 20 and 25 games in a round give a bar of 22.5.
    std::array<int, 18> sums{}, counts{};
    for (const auto& [round, score] : matches) {
        const int games = TotalGames(score);
        // A score without games is left out of the count too, so it does not pull the average
        // down. The range test protects the array index.
        if (games > 0 && round >= 0 && round <= 17) {
            sums[size_t(round)] += games;
            counts[size_t(round)] += 1;
        }
    }
    QList<TChartBar> bars;
    // Sets which rounds can have a bar, and their order. Rounds 0, 11 and 13 to 17 are added up
    // above but not drawn, and a round without counted matches is skipped, which also avoids a
    // division by zero.
    for (const int round : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12})
        if (counts[size_t(round)] > 0)
            bars.append({round, RoundName(round),
                         double(sums[size_t(round)]) / counts[size_t(round)],
                         RoundColor(round, colors)});
    return bars;
}

QList<TChartBar> EditionChartBars(TADOConnection& db, const QString& tourSuffix, int editionId,
                                  bool doubles, const TColorSettings& colors) {
    // Joins players on id1_g alone, so a match comes back once and the name of its first side
    // decides between singles and doubles.
    TADODataSet data;
    openQuery(data, db,
              QStringLiteral("select name_p, id_r_g, result_g from games_%1, players_%1 where "
                             "id1_g=id_p and id_t_g=:1 and name_p %2 order by id_r_g")
                  .arg(tourSuffix,
                       doubles ? QStringLiteral("like '%/%'") : QStringLiteral("not like '%/%'")),
              {editionId});
    QList<QPair<int, QString>> matches;
    for (data.First(); !data.Eof(); data.Next())
        matches.append({integer(data, "id_r_g"), text(data, "result_g")});
    return ChartBars(matches, colors);
}

// Returns the command text without running it. A statistics row is tied to its game by round,
// tournament and both players together; as the joins are inner, a match without statistics does
// not appear.
QString EditionStatsCommand(const QString& tourSuffix, int editionId, bool doubles) {
    const QString& t = tourSuffix;
    return QStringLiteral(
               "SELECT Player1.ID_P, Player1.NAME_P, Player2.NAME_P, Tours_%1.ID_C_T, "
               "Tours_%1.NAME_T, Tours_%1.date_t, Games_%1.RESULT_G, Games_%1.date_g, Stat_%1.*, "
               "Rounds.NAME_R FROM ((((Stat_%1 INNER JOIN Players_%1 AS Player2 ON Stat_%1.ID2 = "
               "Player2.ID_P) INNER JOIN Players_%1 AS Player1 ON Stat_%1.ID1 = Player1.ID_P) "
               "INNER JOIN Tours_%1 ON Stat_%1.ID_T = Tours_%1.ID_T) INNER JOIN Games_%1 ON "
               "(Stat_%1.ID_R = Games_%1.ID_R_G) AND (Stat_%1.ID_T = Games_%1.ID_T_G) AND "
               "(Stat_%1.ID2 = Games_%1.ID2_G) AND (Stat_%1.ID1 = Games_%1.ID1_G)) INNER JOIN "
               "Rounds ON Stat_%1.ID_R = Rounds.ID_R where stat_%1.id_t=%2 and player1.name_p %3 "
               "order by Tours_%1.date_t, stat_%1.id_t desc, stat_%1.id_r desc, date_g")
        .arg(t, QString::number(editionId),
             doubles ? QStringLiteral("like '%/%'") : QStringLiteral("not like '%/%'"));
}

// ---- A player's record ------------------------------------------------------------------

QList<TFoundPlayer> SearchPlayers(TADOConnection& db, const QString& tourSuffix,
                                  const QString& text) {
    // The typed text goes through LikeLiteral, which belongs with the escape '\' clause, and is
    // then wrapped in % so that it matches anywhere in the name. Names with a slash, the doubles
    // pairs, are left out.
    TADODataSet data;
    openQuery(data, db,
              QStringLiteral("select id_p, name_p, country_p, date_p from players_%1 where "
                             "id_p<>3700 and id_p<>3699 and name_p like :1 escape '\\' and "
                             "name_p not like '%/%'")
                  .arg(tourSuffix),
              {u'%' + LikeLiteral(text) + u'%'});
    return FoundPlayers(data);
}

// Selects the matches with the player on either side, by the player's own id, so matches played
// under a pair's id are not included. Both id columns are selected because BuildPlayerRecord needs
// them to tell a win from a loss.
QString PlayerRecordCommand(const QString& tourSuffix, int playerId, const QString& editionIdList) {
    return QStringLiteral(
               "select player1.name_p, player2.name_p, tour.name_t, tour.id_t, tour.date_t, "
               "tour.rank_t, rounds.name_r, courts.name_c, courts.id_c, game.id_r_g, "
               "game.result_g, game.date_g, game.id1_g, game.id2_g from players_%1 as player1, "
               "players_%1 as player2, tours_%1 as tour, rounds, courts, games_%1 as game where "
               "player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g and "
               "rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and (game.id1_g=%2 or "
               "game.id2_g=%2) and id_t_g in %3 order by tour.date_t, rounds.id_r, game.date_g")
        .arg(tourSuffix, QString::number(playerId), editionIdList);
}

// The position of a label is the index of its count in SetScores. BuildPlayerRecord has these
// positions written out in wonRows and lostRows, so the three change together.
QStringList SetScoreLabels() {
    return {QStringLiteral("3-0"), QStringLiteral("3-1"), QStringLiteral("3-2"),
            QStringLiteral("2-3"), QStringLiteral("1-3"), QStringLiteral("0-3"),
            QStringLiteral("2-0"), QStringLiteral("2-1"), QStringLiteral("1-2"),
            QStringLiteral("0-2")};
}

// Turns the matches into totals and display rows, latest first. Scores are stored from the
// winner's side, so on a loss the two numbers of a count trade places before they are added to the
// player's totals. The rows must be the player's own matches, since one that is not won counts as
// lost.
TPlayerRecord BuildPlayerRecord(TCustomADODataSet& rows, int playerId) {
    TPlayerRecord record;
    static const QStringList wonScores = {QStringLiteral("3-0"), QStringLiteral("3-1"),
                                          QStringLiteral("3-2"), QStringLiteral("2-0"),
                                          QStringLiteral("2-1")};
    static const int wonRows[] = {0, 1, 2, 6, 7};
    // Both tables are indexed by the position in wonScores. "3-1" is position 1: a win counts in
    // row 1, "3-1", and a loss in row 4, the mirrored "1-3".
    static const int lostRows[] = {5, 4, 3, 9, 8};
    for (rows.Last(); !rows.Bof(); rows.Prior()) {
        const QString s = text(rows, "result_g");
        const QString winner = text(rows, "player1.name_p");
        const QString loser = text(rows, "player2.name_p");
        // By id: the other player of a match can bear the player's name.
        const bool won = integer(rows, "id1_g") == playerId;
        const bool lost = !won && integer(rows, "id2_g") == playerId;
        int a = 0, b = 0;
        CountTiebreaks(s, a, b);
        if (won) {
            record.Tiebreaks.Won += a;
            record.Tiebreaks.Lost += b;
        } else if (lost) {
            record.Tiebreaks.Won += b;
            record.Tiebreaks.Lost += a;
        }
        int g1 = 0, g2 = 0, s1 = 0, s2 = 0;
        CountGames(s, g1, g2);
        CountSets(s, s1, s2);
        const QString ss = SetScore(s);
        const bool final = integer(rows, "id_r_g") == 12;
        // Gives -1 for a set score outside the list, such as that of a match broken off early; the
        // match then counts in the other totals but in no set score row.
        const qsizetype scoreIndex = wonScores.indexOf(ss);
        if (won) {
            ++record.Matches.Won;
            // The bool adds 1 for a final and 0 for another round.
            record.Finals.Won += final;
            if (scoreIndex >= 0)
                ++record.SetScores[size_t(wonRows[scoreIndex])];
            record.Games.Won += g1;
            record.Games.Lost += g2;
            record.Sets.Won += s1;
            record.Sets.Lost += s2;
        } else {
            ++record.Matches.Lost;
            record.Finals.Lost += final;
            if (scoreIndex >= 0)
                ++record.SetScores[size_t(lostRows[scoreIndex])];
            record.Games.Won += g2;
            record.Games.Lost += g1;
            record.Sets.Won += s2;
            record.Sets.Lost += s1;
        }
        QStringList cells(10);
        cells[0] = winner;
        cells[1] = loser;
        const QString matchDate = text(rows, "date_g");
        // Uses the tournament's date when the match has none. The rank follows the date directly,
        // with no separator, so whoever reads this cell has to split the two.
        cells[2] = (matchDate.isEmpty() ? text(rows, "date_t") : matchDate) + text(rows, "rank_t");
        cells[3] = text(rows, "name_r");
        cells[4] = text(rows, "name_c");
        cells[5] = s;
        const int total = TotalGames(s);
        // A score without games leaves cells 6 to 8 empty instead of showing zeros.
        if (total != 0) {
            QString shown = ss;
            // Turns the score to the player's side: a lost "2-1" is shown as "1-2". The length
            // test makes sure that both positions exist.
            if (lost && shown.size() == 3)
                std::swap(shown[0], shown[2]);
            cells[6] = shown;
            // The opponent's games minus the player's: a win by 12 games to 7 gives -5, and a loss
            // by 7 to 12 gives 5.
            cells[7] = QString::number(lost ? g1 - g2 : g2 - g1);
            cells[8] = QString::number(total);
        }
        cells[9] = text(rows, "name_t");
        record.Rows.append(cells);
        // Added once for each entry in Rows, so the same index finds the two player ids of a
        // displayed row.
        record.RowIds.push_back({integer(rows, "id1_g"), integer(rows, "id2_g")});
    }
    return record;
}
