/*
 * Reads the exporter's data through the connection it is handed and shapes it into structures and
 * texts. ReadExportTournaments fills one list by running readTour for the men's draws and then for
 * the women's; the item texts and counts work on that list without the database. The other readers
 * look up a tournament's row, a pair's odds, a surface's places or a preset. The tour becomes part
 * of the table names, so it must be "atp" or "wta", while ids are bound as parameters.
 */
#include "export/exporter_data.h"

#include "core/code_tables.h"
#include "core/program_context.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"
#include "prediction/predict_presets.h"

namespace {

QString fieldText(TCustomADODataSet& set, const char* name) {
    return set.FieldByName(QString::fromLatin1(name))->AsString();
}

int fieldInt(TCustomADODataSet& set, const char* name) {
    return set.FieldByName(QString::fromLatin1(name))->AsInteger();
}

// The rank stays text so that ">900" can stand where a number is missing.
QString rankText(TCustomADODataSet& set, const char* name) {
    const QString text = fieldText(set, name);
    return text.isEmpty() ? QStringLiteral(">900") : text;
}

// The tournaments of one tour's draws with their names.
void readTour(TADOConnection& db, bool isAtp, std::vector<TExportTournament>& out) {
    const QString tour = isAtp ? QStringLiteral("atp") : QStringLiteral("wta");
    // The list may already hold the other tour's entries; this marks where the present tour's
    // begin.
    const size_t first = out.size();
    // Maps a tournament id to its position in the list, not to a pointer, because push_back can
    // move the elements. It is made anew for each tour, so an id used by both tours cannot mix
    // them up.
    std::map<int, size_t> index;
    {
        TADODataSet set;
        set.Connection = &db;
        set.SetCommandText("select distinct tour from today_" + tour + " order by tour");
        set.Open();
        for (set.First(); !set.Eof(); set.Next()) {
            TExportTournament t;
            t.TourId = fieldInt(set, "tour");
            t.IsAtp = isAtp;
            index[t.TourId] = out.size();
            out.push_back(std::move(t));
        }
    }
    // This tour's draws are empty, so the queries for names and matches are skipped.
    if (out.size() == first)
        return;
    {
        TADODataSet set;
        set.Connection = &db;
        set.SetCommandText("select id_t, name_t from tours_" + tour +
                           " where id_t in (select tour from today_" + tour + ")");
        set.Open();
        for (set.First(); !set.Eof(); set.Next()) {
            // A tournament without a row here keeps its empty name; if an id came up twice, the
            // first name that is not empty would stay.
            const auto it = index.find(fieldInt(set, "id_t"));
            if (it != index.end() && out[it->second].Name.isEmpty())
                out[it->second].Name = fieldText(set, "name_t");
        }
    }
    // Every pending singles line of the tour's draws in one query: no result yet,
    // neither place open, and no doubles team (a name holding "/").
    TADODataSet set;
    set.Connection = &db;
    set.SetCommandText(
        "select today.tour, rounds.name_r, rounds.id_r, player1.id_p, player1.name_p,"
        " player1.country_p, player1.date_p, player1.rank_p, player2.id_p, player2.name_p,"
        " player2.country_p, player2.date_p, player2.rank_p from rounds, players_" +
        tour + " as player1, players_" + tour + " as player2, today_" + tour +
        " as today where player1.id_p=today.id1 and player2.id_p=today.id2"
        " and today.round=rounds.id_r and today.id1<>:1 and today.id2<>:2 and today.id1<>:3"
        " and today.id2<>:4 and today.result='' and player1.name_p not like '%/%'"
        " order by today.tour, today.round desc, today.draw");
    // Parameters are filled by position: the first two compare both players with the open singles
    // place, the last two with the open doubles place.
    set.Parameters()[0].Value = OpenSinglesPlace;
    set.Parameters()[1].Value = OpenSinglesPlace;
    set.Parameters()[2].Value = OpenDoublesPlace;
    set.Parameters()[3].Value = OpenDoublesPlace;
    set.Open();
    for (set.First(); !set.Eof(); set.Next()) {
        // The draws are read a second time here, so a line whose tournament was not in the first
        // query has no entry and is skipped.
        const auto it = index.find(fieldInt(set, "tour"));
        if (it == index.end())
            continue;
        TExportMatch m;
        // Both players come from the same table under two aliases, so their columns need the alias
        // to be told apart.
        m.Id1 = fieldInt(set, "player1.id_p");
        m.Id2 = fieldInt(set, "player2.id_p");
        m.RoundId = fieldInt(set, "id_r");
        m.Rank1 = rankText(set, "player1.rank_p");
        m.Rank2 = rankText(set, "player2.rank_p");
        m.Name1 = fieldText(set, "player1.name_p");
        m.Name2 = fieldText(set, "player2.name_p");
        m.Country1 = fieldText(set, "player1.country_p");
        m.Country2 = fieldText(set, "player2.country_p");
        m.BirthDate1 = fieldText(set, "player1.date_p");
        m.BirthDate2 = fieldText(set, "player2.date_p");
        m.RoundName = fieldText(set, "name_r");
        out[it->second].Matches.push_back(std::move(m));
    }
}

} // namespace

// Counts the marked matches whether or not the tournament itself is checked; SelectedMatchCount
// adds that condition.
int TExportTournament::SelectedCount() const {
    int count = 0;
    for (const TExportMatch& m : Matches)
        count += m.Selected ? 1 : 0;
    return count;
}

std::vector<TExportTournament> ReadExportTournaments(TADOConnection& db) {
    std::vector<TExportTournament> tournaments;
    readTour(db, true, tournaments);
    readTour(db, false, tournaments);
    return tournaments;
}

QString TournamentItemText(const TExportTournament& t) {
    return t.Name + (t.IsAtp ? QStringLiteral(" [ATP]") : QStringLiteral(" [WTA]"));
}

QString MatchItemText(const TExportMatch& m) {
    return m.Name1 + " (" + m.Country1 + ") - " + m.Name2 + " (" + m.Country2 + ")   [" +
           m.RoundName + ']';
}

// Unchecking a tournament leaves the marks of its matches alone. With 3 matches marked in a
// checked tournament and 2 in an unchecked one the result is 3, and 5 once the second is checked.
int SelectedMatchCount(const std::vector<TExportTournament>& tournaments) {
    int count = 0;
    for (const TExportTournament& t : tournaments)
        if (t.Checked)
            count += t.SelectedCount();
    return count;
}

TExportTourRow ReadExportTourRow(TADOConnection& db, const QString& tour, int tourId) {
    TADODataSet set;
    set.Connection = &db;
    set.SetCommandText("select id_c, name_c, name_t, rank_t, country_t, date_t, prize_t, tier_t"
                       " from courts, tours_" +
                       tour + " where id_c=id_c_t and id_t=:1");
    set.Parameters()[0].Value = tourId;
    set.Open();
    TExportTourRow row;
    // The join with courts also drops a tournament whose court code is unknown. The row then keeps
    // Found false, and TournamentHeaderText falls back to the name from the draws.
    if (set.IsEmpty())
        return row;
    row.Found = true;
    row.CourtId = fieldInt(set, "id_c");
    row.Category = fieldInt(set, "rank_t");
    row.Name = fieldText(set, "name_t");
    row.Country = fieldText(set, "country_t");
    row.CourtName = fieldText(set, "name_c");
    row.DateText = fieldText(set, "date_t");
    row.Prize = MoneyTextOf(fieldText(set, "prize_t"), programContext().Decimal());
    row.Tier = fieldText(set, "tier_t");
    return row;
}

QString TournamentHeaderText(const TExportTourRow& row, const QString& tour,
                             const QString& drawName) {
    if (!row.Found)
        return drawName;
    QString text = row.Name + ", " + CategoryName(row.Category, tour) + ", " + row.Country + ", " +
                   row.CourtName + ", " + row.DateText;
    // Prize and tier bring their own leading comma, so leaving one out leaves no stray separator.
    if (!row.Prize.isEmpty())
        text += ", " + row.Prize;
    if (!row.Tier.isEmpty())
        text += ", " + row.Tier;
    return text;
}

std::optional<std::pair<double, double>> ReadStoredOdds(TADOConnection& db, const QString& tour,
                                                        int id1, int id2, int tourId, int roundId,
                                                        int bookie) {
    // Both orientations at once; the draw's own one is taken when it is there.
    TADODataSet set;
    set.Connection = &db;
    set.SetCommandText("select id1_o, k1, k2 from odds_" + tour +
                       " where ((id1_o=:1 and id2_o=:2) or (id1_o=:3 and id2_o=:4))"
                       " and id_t_o=:5 and id_r_o=:6 and id_b_o=:7");
    // The order must match :1 to :7 in the statement; the pair is given twice, the second time
    // swapped.
    const QVariantList values{id1, id2, id2, id1, tourId, roundId, bookie};
    for (int i = 0; i < values.size(); ++i)
        set.Parameters()[i].Value = values[i];
    set.Open();
    // A null price becomes 0, which the final check treats as no odds.
    const auto number = [&set](const char* name) {
        TField* f = set.FieldByName(QString::fromLatin1(name));
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    // Goes through the same open result up to twice, first for rows in the draw's orientation,
    // then for the reversed ones.
    for (const bool straight : {true, false}) {
        int rows = 0;
        std::pair<double, double> odds{0, 0};
        for (set.First(); !set.Eof(); set.Next()) {
            // The statement lets only this pair through, so the first id alone tells a row's
            // orientation.
            if ((fieldInt(set, "id1_o") == id1) != straight)
                continue;
            ++rows;
            // Reversed rows have their prices swapped, so the first number belongs to id1 either
            // way. Asked for 10 and 20, a row stored as 20 and 10 with 1.5 and 2.6 gives 2.6 and
            // 1.5.
            odds = straight ? std::pair(number("k1"), number("k2"))
                            : std::pair(number("k2"), number("k1"));
        }
        // A single row settles the matter even when one of its prices is 0: the result is then
        // empty and the reversed orientation is not tried.
        if (rows == 1)
            return odds.first != 0 && odds.second != 0
                       ? std::optional<std::pair<double, double>>(odds)
                       : std::nullopt;
        // No row, or several that say nothing certain: the other orientation is asked.
    }
    return std::nullopt;
}

QString SurfacePointsColumn(int courtId) {
    switch (courtId) {
    case 1:
        return QStringLiteral("hardpoint_p");
    case 2:
        return QStringLiteral("claypoint_p");
    case 3:
        return QStringLiteral("ihardpoint_p");
    case 4:
        return QStringLiteral("carpetpoint_p");
    case 5:
        return QStringLiteral("grasspoint_p");
    default:
        return QString();
    }
}

QString SurfaceListStatement(const QString& tour, int courtId) {
    // The column name goes straight into the statement, so courtId must be 1 to 5; any other code
    // would leave the condition without a column. ReadSurfacePlaces checks this before it calls.
    const QString column = SurfacePointsColumn(courtId);
    return "select id_p from players_" + tour + " where " + column + ">0 order by " + column +
           " desc, id_p";
}

std::map<int, int> ReadSurfacePlaces(TADOConnection& db, const QString& tour, int courtId) {
    std::map<int, int> places;
    const QString column = SurfacePointsColumn(courtId);
    if (column.isEmpty())
        return places;
    TADODataSet set;
    set.Connection = &db;
    set.SetCommandText(SurfaceListStatement(tour, courtId));
    set.Open();
    int place = 0;
    // Places simply count the rows, so equal points do not share a place: players 7, 4 and 9 with
    // 500, 300 and 300 points get 1, 2 and 3.
    for (set.First(); !set.Eof(); set.Next())
        places.emplace(fieldInt(set, "id_p"), ++place);
    return places;
}

TPredictParams LoadExportPreset(TADOConnection& data, const QString& name) {
    // ReadPredictPreset reports a missing preset with an empty optional, which lets the fallback
    // be chosen here; LoadPredictPreset returns a set in any case, so the caller needs no check of
    // its own.
    if (std::optional<TPredictParams> chosen = ReadPredictPreset(data, name))
        return *chosen;
    return LoadPredictPreset(data, QString::fromLatin1(DefaultPredictPresetName));
}
