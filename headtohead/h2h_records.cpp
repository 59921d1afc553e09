/*
 * Reads the tournament of a coming match and a player's earlier matches connected with it.
 * ReadEventTour supplies the court, category and country that ReadRecordList turns into a filter,
 * while the tournament list normally filters by edition ids. The filter's values come first and
 * the player's id follows twice, so the placeholder numbers depend on the filter. The rows then
 * serve the grids and, through EditionMatchesOf, the prediction.
 */
#include "headtohead/h2h_records.h"

#include "core/code_tables.h"
#include "core/program_context.h"
#include "platform/db/ado.h"
#include "platform/format/number_format.h"
#include "tournament/tour_det_data.h"

#include <algorithm>

namespace {

// Values go in by position, so the list must follow the order of the placeholders.
void bind(TADODataSet& set, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        set.Parameters()[i].Value = values[i];
}

QString text(TADODataSet& set, const char* name) {
    return set.FieldByName(QString::fromLatin1(name))->AsString();
}

// A null field reads as 0.
int integer(TADODataSet& set, const char* name) {
    TField* field = set.FieldByName(QString::fromLatin1(name));
    return field->IsNull() ? 0 : field->AsInteger();
}

} // namespace

std::optional<TEventTour> ReadEventTour(TADOConnection& db, const QString& tour, int tourId) {
    TADODataSet set;
    set.Connection = &db;
    // The court is joined in, so a tournament whose court has no row is reported as not found.
    set.SetCommandText("select * from tours_" + tour + ", courts where id_t=:1 and id_c=id_c_t");
    bind(set, {tourId});
    set.Open();
    if (set.IsEmpty())
        return std::nullopt;
    TEventTour event;
    event.Id = integer(set, "id_t");
    event.CourtId = integer(set, "id_c_t");
    event.Category = integer(set, "rank_t");
    event.Name = text(set, "name_t");
    event.Country = text(set, "country_t");
    event.CourtName = text(set, "name_c");
    event.Prize = MoneyTextOf(text(set, "prize_t"), programContext().Decimal());
    return event;
}

QString EventRoundText(int round) {
    if (round >= 1 && round <= 8)
        return RoundName(round) + QStringLiteral(" round");
    switch (round) {
    case 9:
        return QStringLiteral("Quarterfinal");
    case 10:
        return QStringLiteral("Semifinal");
    case 12:
        return QStringLiteral("Final");
    default:
        return {};
    }
}

// Prize and round bring their own separator, so an empty one leaves no gap: "Name,   Country,
// Hard,   Final."
QString EventTourCaption(const TEventTour& event, const QString& roundText) {
    const QString gap = QStringLiteral(",   ");
    QString caption = event.Name + gap + event.Country + gap + event.CourtName;
    if (!event.Prize.isEmpty())
        caption += gap + event.Prize;
    if (!roundText.isEmpty())
        caption += gap + roundText;
    return caption + u'.';
}

int CourtComboIndex(int courtId) {
    return courtId >= 1 && courtId <= 5 ? courtId - 1 : -1;
}

std::vector<TRecordRow> ReadRecordList(TADOConnection& db, const QString& tour, TRecordList list,
                                       int playerId, const TEventTour& event,
                                       const QList<TEdition>& editions,
                                       QString (*shortName)(const QString&)) {
    std::vector<TRecordRow> rows;
    if (playerId == 0)
        return rows;
    QString filter;
    QVariantList values;
    switch (list) {
    case TRecordList::Court:
        filter = QStringLiteral("id_c_t=:1");
        values << event.CourtId;
        break;
    case TRecordList::Tournament:
        // This filter binds no value, so the player's placeholders become :1 and :2.
        if (event.Category == 5) {
            filter = QStringLiteral("tour.rank_t=5");
        } else {
            // Three editions give "game.id_t_g in (:1,:2,:3)", and the player's id then takes :4
            // and :5.
            QStringList marks;
            for (const TEdition& edition : editions) {
                marks << QStringLiteral(":%1").arg(values.size() + 1);
                values << edition.Id;
            }
            // An empty "in ()" is not valid SQL, and without editions there is nothing to list.
            if (marks.isEmpty())
                return rows;
            filter = "game.id_t_g in (" + marks.join(u',') + u')';
        }
        break;
    case TRecordList::Country:
        filter = QStringLiteral("country_t=:1");
        values << event.Country;
        break;
    }
    const QString p = QString::number(values.size() + 1);
    const QString p2 = QString::number(values.size() + 2);
    // Must come after the filter's values to match p and p2.
    values << playerId << playerId;
    TADODataSet set;
    set.Connection = &db;
    set.SetCommandText(
        "select player1.name_p, player2.name_p, game.id1_g, game.id2_g, tour.name_t, tour.date_t, "
        "tour.rank_t,"
        " rounds.id_r, rounds.name_r, courts.name_c, game.result_g, game.date_g from players_" +
        tour + " as player1, players_" + tour + " as player2, tours_" + tour +
        " as tour, rounds, courts, games_" + tour + " as game where " + filter +
        " and player1.id_p=game.id1_g and player2.id_p=game.id2_g and tour.id_t=game.id_t_g"
        " and rounds.id_r=game.id_r_g and courts.id_c=tour.id_c_t and (game.id1_g=:" +
        p + " or game.id2_g=:" + p2 +
        ") order by tour.date_t desc, rounds.id_r desc, game.date_g desc");
    bind(set, values);
    set.Open();
    // The loop applies this limit to rows sorted newest first, so the oldest matches are the ones
    // cut off.
    const int cap = list == TRecordList::Court     ? CourtListRows
                    : list == TRecordList::Country ? CountryListRows
                                                   : set.RecordCount();
    for (set.First(); !set.Eof() && int(rows.size()) < cap; set.Next()) {
        QString winner = text(set, "player1.name_p");
        QString loser = text(set, "player2.name_p");
        if (shortName) {
            winner = shortName(winner);
            loser = shortName(loser);
        }
        // A match without its own date shows the tournament's; the category digit is appended
        // either way.
        QString date = text(set, "date_g");
        if (date.isEmpty())
            date = text(set, "date_t");
        // The ids follow the field order of TRecordRow, where the round stands between winner and
        // loser. Swapping them would still compile.
        rows.push_back({{winner, loser, date + text(set, "rank_t"), text(set, "name_r"),
                         text(set, "name_c"), text(set, "result_g"), text(set, "name_t")},
                        integer(set, "id1_g"),
                        integer(set, "id_r"),
                        integer(set, "id2_g")});
    }
    return rows;
}

// With 3 matches the tournament and country lists get 7 rows; with 40 they get 40 and 30. The
// court list ignores the number.
int RecordListRowCount(TRecordList list, int matches) {
    switch (list) {
    case TRecordList::Court:
        return CourtListRows;
    case TRecordList::Tournament:
        return std::max(matches, RecordListMinRows);
    case TRecordList::Country:
        return std::clamp(matches, RecordListMinRows, CountryListRows);
    }
    return RecordListMinRows;
}

// Keeps the order of the rows and passes on just the round and the winner.
std::vector<TEditionMatch> EditionMatchesOf(const std::vector<TRecordRow>& rows) {
    std::vector<TEditionMatch> matches;
    matches.reserve(rows.size());
    for (const TRecordRow& row : rows)
        matches.push_back({row.RoundId, row.WinnerId});
    return matches;
}
