/*
 * Loads the draw of one tournament from the database and turns its flat list of matches into the
 * columns of a draw sheet. LoadDraw runs the text from DrawQueryText and fills a TDrawData, which
 * the other functions only read. DrawRounds judges the size of a main draw from those rows, and
 * its result is the round count that RebuildPastMainDraw and MainDrawColumn work with. Past draws
 * are rebuilt backwards from the last round, relying on the winner being the first player of each
 * row. Caption and file name are made separately from the tournament's data.
 */
#include "today/draw_data.h"

#include "core/code_tables.h"
#include "core/program_context.h"
#include "data/update_script.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Cuts blanks only at the end; leading ones stay. Text made only of blanks becomes empty.
QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

bool isOpenPlace(int id) {
    return id == SinglesPlaceholderId || id == DoublesPlaceholderId;
}

// A column the query does not have and a null value both give empty text, so an unseeded player,
// null after the left join, needs no special case.
QString fieldText(TCustomADODataSet& data, const char* name) {
    TField* field = data.FindField(QLatin1StringView(name));
    return field && !field->IsNull() ? field->AsString() : QString();
}

// Missing and null read as 0, the id that findWin and byeOf treat as no player.
int fieldInt(TCustomADODataSet& data, const char* name) {
    TField* field = data.FindField(QLatin1StringView(name));
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

// The two queries name their columns differently, so data.FromToday must already say which of them
// was opened. Earlier rows are discarded, but the tournament fields are set only when the query
// returned something.
void readRows(TADODataSet& query, TDrawData& data) {
    data.Rows.clear();
    data.Rows.reserve(size_t(query.RecordCount()));
    const bool today = data.FromToday;
    for (query.First(); !query.Eof(); query.Next()) {
        TDrawRow row;
        row.Round = fieldInt(query, today ? "round" : "id_r_g");
        // Only the query on today_ selects a draw position; past matches get 0 and are ordered by
        // following winners instead.
        row.Draw = today ? fieldInt(query, "draw") : 0;
        row.Id1 = fieldInt(query, today ? "id1" : "id1_g");
        row.Id2 = fieldInt(query, today ? "id2" : "id2_g");
        row.Name1 = fieldText(query, "player1.name_p");
        row.Name2 = fieldText(query, "player2.name_p");
        // Open places of the current draw are drawn as empty rows.
        if (today && isOpenPlace(row.Id1))
            row.Name1.clear();
        // Only the name is cleared. The row and its id stay, so the match keeps its place in the
        // column.
        if (today && isOpenPlace(row.Id2))
            row.Name2.clear();
        row.Seed1 = trimmedRight(fieldText(query, "seed1.seeding"));
        row.Seed2 = trimmedRight(fieldText(query, "seed2.seeding"));
        row.Result = fieldText(query, today ? "result" : "result_g");
        data.Rows.push_back(std::move(row));
    }
    if (query.RecordCount() > 0) {
        // The loop has left the query past its last row. The tournament's columns are joined to
        // every match, so the first row is enough.
        query.First();
        data.Name = fieldText(query, "name_t");
        data.Country = fieldText(query, "country_t");
        data.Prize = MoneyTextOf(fieldText(query, "prize_t"), programContext().Decimal());
        TField* date = query.FindField(QStringLiteral("date_t"));
        data.Date = date && !date->IsNull() ? date->AsDateTime() : 0;
        data.Surface = fieldInt(query, "id_c_t");
    }
}

// The first row of the round won by the player, or nullptr.
const TDrawRow* findWin(const TDrawData& data, int round, int playerId) {
    // Empty places in a rebuilt draw carry id 0. Without this test they could match a row whose id
    // was null and was read as 0.
    if (playerId == 0)
        return nullptr;
    // Looks at Id1 alone because the winner comes first in a past match; a match the player lost
    // is not found.
    for (const TDrawRow& row : data.Rows)
        if (row.Round == round && row.Id1 == playerId)
            return &row;
    return nullptr;
}

// One place in the column being rebuilt. The default, id 0 with no name, marks a place nobody is
// known for, and it keeps the places after it in position.
struct Player {
    int Id = 0;
    QString Name;
};

// A player without a first-round match: the player alone with the seed, "bye".
TDrawMatch byeOf(const TDrawData& data, const Player& player) {
    TDrawMatch match;
    match.Id1 = player.Id;
    match.Name1 = player.Name;
    match.Result = QStringLiteral("bye");
    if (player.Id == 0)
        return match;
    // The seed has to come from some other match of the player: first one he won, then one he
    // lost. Someone who had a bye and lost at once stands only as Id2, so only the second loop
    // finds his seed.
    for (const TDrawRow& row : data.Rows)
        if (row.Id1 == player.Id) {
            match.Seed1 = row.Seed1;
            return match;
        }
    for (const TDrawRow& row : data.Rows)
        if (row.Id2 == player.Id) {
            match.Seed1 = row.Seed2;
            return match;
        }
    return match;
}

// The match of the round won by the player; its two players go into `next`.
TDrawMatch followWinner(const TDrawData& data, int round, const Player& player,
                        std::vector<Player>& next, size_t at) {
    // Steps one round back. If no match is found, next[at] and next[at + 1] keep their empty
    // defaults, so the gap passes on to earlier rounds without shifting neighbours. The caller
    // must have sized `next` to twice the number of players.
    const TDrawRow* row = findWin(data, round, player.Id);
    if (!row)
        return {};
    next[at] = {row->Id1, row->Name1};
    next[at + 1] = {row->Id2, row->Name2};
    return DrawMatchOf(*row);
}

} // namespace

TDrawMatch DrawMatchOf(const TDrawRow& row) {
    TDrawMatch match;
    match.Id1 = row.Id1;
    match.Id2 = row.Id2;
    match.Name1 = row.Name1;
    match.Name2 = row.Name2;
    match.Seed1 = row.Seed1;
    match.Seed2 = row.Seed2;
    match.Result = row.Result;
    return match;
}

// The suffix t is put into the text because a table name cannot be a bound parameter; the
// tournament id is bound as :1. Rounds 1 to 3 are qualifying and those from 4 up the main draw.
// Current matches come in order of round and position, past ones latest round first.
QString DrawQueryText(const QString& t, bool fromToday, bool qualifying, bool doubles) {
    // A pair is stored as one player whose name contains a slash, as in "Anna Berg/Carl Dahl", so
    // testing the first player's name separates doubles from singles.
    const QString doublesCondition = doubles ? QStringLiteral(" and player1.name_p like '%/%'")
                                             : QStringLiteral(" and player1.name_p not like '%/%'");
    if (fromToday)
        return QStringLiteral(
                   "select seed1.seeding, seed2.seeding, player1.name_p, player2.name_p, "
                   "today.result, today.draw, today.id1, today.id2, tour.prize_t, tour.name_t, "
                   "tour.id_c_t, tour.date_t, tour.country_t, today.round from ((((today_%1 as "
                   "today inner join tours_%1 as tour on today.tour = tour.id_t) inner join "
                   "players_%1 as player1 on today.id1 = player1.id_p) inner join players_%1 as "
                   "player2 on today.id2 = player2.id_p) left join seed_%1 as seed1 on (today.tour "
                   "= seed1.id_t_s) and (today.id1 = seed1.id_p_s)) left join seed_%1 as seed2 on "
                   "(today.tour = seed2.id_t_s) and (today.id2 = seed2.id_p_s) where tour=:1")
                   .arg(t) +
               QStringLiteral(" ") +
               (qualifying ? QStringLiteral(" and round<4") : QStringLiteral(" and round>3")) +
               doublesCondition + QStringLiteral(" order by round, draw");
    return QStringLiteral(
               "select player1.name_p, player2.name_p, tour.id_t, tour.name_t, tour.prize_t, "
               "tour.date_t, tour.rank_t, tour.id_c_t, tour.country_t, courts.id_c, "
               "courts.name_c, rounds.name_r, game.id1_g, game.id2_g, game.id_r_g, "
               "game.result_g, game.date_g, seed1.seeding, seed2.seeding from (((((games_%1 as "
               "game inner join players_%1 as player1 on game.id1_g = player1.id_p) inner join "
               "players_%1 as player2 on game.id2_g = player2.id_p) left join seed_%1 as seed1 "
               "on (game.id_t_g = seed1.id_t_s) and (game.id1_g = seed1.id_p_s)) left join "
               "seed_%1 as seed2 on (game.id_t_g = seed2.id_t_s) AND (game.id2_g = "
               "seed2.id_p_s)) inner join rounds on game.id_r_g = rounds.id_r) inner join "
               "(courts inner join tours_%1 as tour on courts.id_c = tour.id_c_t) on "
               "game.id_t_g = tour.id_t where (game.id_t_g=:1) ")
               .arg(t) +
           (qualifying ? QStringLiteral(" and id_r_g<4") : QStringLiteral(" and id_r_g>3")) +
           doublesCondition +
           QStringLiteral(" order by tour.date_t, rounds.id_r desc, game.date_g desc");
}

TDrawData LoadDraw(TADOConnection& db, const QString& tourSuffix, int tourId, bool fromToday,
                   bool qualifying, bool doubles) {
    TDrawData data;
    data.TourId = tourId;
    data.FromToday = fromToday;
    data.Qualifying = qualifying;
    data.Doubles = doubles;
    data.TourSuffix = tourSuffix;
    TADODataSet query;
    query.Connection = &db;
    // Reads data.FromToday at each call, so the same lambda opens either query. The flag has to
    // change before the second call, and readRows then picks its column names by it too.
    auto open = [&] {
        query.Close();
        query.SetCommandText(DrawQueryText(tourSuffix, data.FromToday, qualifying, doubles));
        query.Parameters()[0].Value = tourId;
        query.Open();
    };
    open();
    // A tournament of the current week whose draw has left today_ is shown
    // from its played matches.
    if (data.FromToday && query.RecordCount() == 0) {
        data.FromToday = false;
        open();
    }
    readRows(query, data);
    return data;
}

// Estimates the number of rounds from the match count, as byes and missing matches keep a draw
// from being full. Returns 0 for qualifying, for too few rows and for sizes that fit no range.
int DrawRounds(const TDrawData& data) {
    if (data.Qualifying || int(data.Rows.size()) < kMinDrawRows)
        return 0;
    int n = 0;
    if (data.FromToday) {
        int p = 0;
        for (const TDrawRow& row : data.Rows)
            if (row.Round == 4)
                p = std::max(p, row.Draw);
        // Turns the highest first-round position into the match count of a full draw: 16
        // first-round matches make 16 + 8 + 4 + 2 + 1 = 31 in all. A position one short counts the
        // same; other values go on unchanged.
        n = p == 15 || p == 16 ? 31 : p == 31 || p == 32 ? 63 : p == 63 || p == 64 ? 127 : p;
    } else {
        n = int(std::count_if(data.Rows.begin(), data.Rows.end(),
                              [](const TDrawRow& row) { return row.Round > 3; }));
    }
    // A full draw of 16 has 15 matches, one of 32 has 31 and one of 64 has 63, which gives 4, 5
    // and 6 rounds. For doubles a count of 8 also means 4 rounds, as with 8 first-round matches in
    // the current draw.
    if ((n == 8 && data.Doubles) || (n >= 11 && n <= 15))
        return 4;
    if (n >= 16 && n <= 31)
        return 5;
    if (n >= 32 && n <= 93)
        return 6;
    if (n >= 94)
        return 7;
    return 0;
}

QString DrawCaption(const TDrawData& data) {
    QString caption = data.Name + QStringLiteral(", ") + data.Country + QStringLiteral(", ") +
                      DateText(data.Date) + QStringLiteral(", ") + SurfaceName(data.Surface);
    if (!data.Prize.isEmpty())
        caption += QStringLiteral(", ") + data.Prize;
    // Mixed doubles is settled first, since it takes neither men or women nor singles or doubles.
    // Any suffix other than "mxt" and "atp" is captioned as women.
    if (data.TourSuffix == u"mxt")
        return caption + QStringLiteral(". Mixed Doubles.");
    caption += data.TourSuffix == u"atp" ? QStringLiteral(". Men. ") : QStringLiteral(". Women. ");
    if (data.Qualifying)
        return caption + QStringLiteral("Qualifying Singles Draw.");
    return caption + (data.Doubles ? QStringLiteral("Main Draw Doubles.")
                                   : QStringLiteral("Main Draw Singles."));
}

// Returns one column per round, first round at index 0 and final last. It starts from the final
// and looks up, for each player in a column, the match he won one round earlier. That puts winners
// next to the matches they came from, though past rows hold no position.
std::vector<std::vector<TDrawMatch>> RebuildPastMainDraw(const TDrawData& data, int rounds) {
    std::vector<std::vector<TDrawMatch>> columns(size_t(std::max(rounds, 0)));
    if (rounds < 1 || data.Rows.empty())
        return columns;
    // The final: normally the first row, as the rows come latest round first.
    const TDrawRow* final = &data.Rows.front();
    // If no row has round 12, the first row, from the latest round present, takes the final's
    // column.
    for (const TDrawRow& row : data.Rows)
        if (row.Round == 12) {
            final = &row;
            break;
        }
    columns[size_t(rounds - 1)] = {DrawMatchOf(*final)};
    std::vector<Player> names = {{final->Id1, final->Name1}, {final->Id2, final->Name2}};
    for (int c = rounds - 2; c >= 0; --c) {
        // Semifinal and quarterfinal have fixed codes, 10 and 9, while earlier rounds count up
        // from 4. With 5 rounds the columns 3, 2, 1, 0 look for 10, 9, 5, 4.
        const int code = c == rounds - 2 ? 10 : c == rounds - 3 ? 9 : 4 + c;
        // Doubles with each step back: with 5 rounds, column 3 has 2 matches and column 0 has 16.
        // It equals the size of `names`, so names[n] stays in range.
        const size_t count = size_t(1) << (rounds - 1 - c);
        std::vector<Player> next(2 * count);
        std::vector<TDrawMatch>& column = columns[size_t(c)];
        column.resize(count);
        for (size_t n = 0; n < count; ++n) {
            column[n] = followWinner(data, code, names[n], next, 2 * n);
            // Only the first round gets byes. In later columns a match that was not found stays
            // empty.
            if (c == 0 && next[2 * n].Name.isEmpty() && next[2 * n + 1].Name.isEmpty()) {
                column[n] = byeOf(data, names[n]);
                next[2 * n] = names[n];
            }
        }
        names = std::move(next);
    }
    return columns;
}

// Qualifying has no single final, so each match of round 3 starts its own branch. Rounds 2 and 1
// are added only if some row belongs to them, each with one match per player of the column after
// it. Columns are inserted at the front to keep the earliest round first.
std::vector<std::vector<TDrawMatch>> RebuildPastQualifying(const TDrawData& data) {
    std::vector<const TDrawRow*> last;
    bool second = false, first = false;
    for (const TDrawRow& row : data.Rows) {
        if (row.Round == 3)
            last.push_back(&row);
        second = second || row.Round == 2;
        first = first || row.Round == 1;
    }
    std::vector<std::vector<TDrawMatch>> columns;
    std::vector<Player> names;
    std::vector<TDrawMatch> lastColumn;
    for (const TDrawRow* row : last) {
        lastColumn.push_back(DrawMatchOf(*row));
        names.push_back({row->Id1, row->Name1});
        names.push_back({row->Id2, row->Name2});
    }
    if (second) {
        std::vector<Player> next(2 * names.size());
        std::vector<TDrawMatch> column(names.size());
        for (size_t j = 0; j < names.size(); ++j) {
            column[j] = followWinner(data, 2, names[j], next, 2 * j);
            // Records whether a second-round match was really found, since followWinner returns an
            // empty match otherwise.
            column[j].Present = findWin(data, 2, names[j].Id) != nullptr;
        }
        columns.insert(columns.begin(), std::move(column));
        // Round 1 is now looked up for the players of round 2. Without a second round, `names`
        // still holds those of round 3.
        names = std::move(next);
    }
    if (first) {
        std::vector<Player> next(2 * names.size());
        std::vector<TDrawMatch> column(names.size());
        for (size_t j = 0; j < names.size(); ++j) {
            column[j] = followWinner(data, 1, names[j], next, 2 * j);
            // The player is shown alone in his place, so the match he goes on to still has someone
            // leading to it.
            if (!findWin(data, 1, names[j].Id)) {
                column[j] = TDrawMatch();
                column[j].Id1 = names[j].Id;
                column[j].Name1 = names[j].Name;
                column[j].Result = QStringLiteral("bye");
            }
        }
        columns.insert(columns.begin(), std::move(column));
    }
    columns.push_back(std::move(lastColumn));
    return columns;
}

TQualifyingDraw QualifyingDraw(const TDrawData& data) {
    TQualifyingDraw draw;
    // Collects, in ascending order, the rounds that occur; Codes[i] is then the round of
    // Columns[i].
    for (int code = 1; code <= 3; ++code)
        if (std::any_of(data.Rows.begin(), data.Rows.end(),
                        [&](const TDrawRow& row) { return row.Round == code; }))
            draw.Codes.push_back(code);
    if (!data.FromToday) {
        draw.Columns = RebuildPastQualifying(data);
        // Without round 3 there is nothing to rebuild from, so the draw is emptied. The sizes must
        // be compared first: with no rows there is one empty column against no codes, and back()
        // is never called on an empty vector.
        if (draw.Columns.size() != draw.Codes.size() || draw.Codes.back() != 3)
            draw = {};
    } else {
        // The query has sorted these rows by position, so taking them in order is enough to build
        // each column.
        for (int code : draw.Codes) {
            std::vector<TDrawMatch> column;
            for (const TDrawRow& row : data.Rows)
                if (row.Round == code)
                    column.push_back(DrawMatchOf(row));
            draw.Columns.push_back(std::move(column));
        }
    }
    // Qualifying boxes show full names without seeds.
    for (auto& column : draw.Columns)
        for (TDrawMatch& match : column)
            match.Seed1.clear(), match.Seed2.clear();
    return draw;
}

// The reverse of the round codes chosen in RebuildPastMainDraw; -1 means the round has no column.
int MainDrawColumn(int round, int rounds) {
    switch (round) {
    case 12:
        return rounds - 1;
    case 10:
        return rounds - 2;
    case 9:
        return rounds - 3;
    case 4:
    case 5:
    case 6:
    case 7:
        // The last three columns belong to codes 9, 10 and 12. With 5 rounds, 4 and 5 give columns
        // 0 and 1, but 6 would land on the quarterfinal and gives -1.
        return round - 4 < rounds - 3 ? round - 4 : -1;
    default:
        return -1;
    }
}

QString DrawFileName(const QString& tournamentName) {
    // A file name holds at most 255 bytes; the longest extension of a draw's
    // files (".html", ".xlsx") takes five of them.
    constexpr qsizetype mostBytes = 255 - 5;
    QString name = tournamentName;
    // Control characters and those that file systems reserve become dashes, so "Lyon/Open" gives
    // "Lyon-Open" and not a folder.
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    // No hidden file, and no run of dots before the extension.
    const auto trimDots = [](QString& text) {
        text = text.trimmed();
        // Blanks are trimmed again after each dot, as removing one can expose the other: ". .Lyon.
        // ." ends as "Lyon".
        while (text.startsWith(u'.') || text.endsWith(u'.')) {
            text = text.startsWith(u'.') ? text.mid(1) : text.chopped(1);
            text = text.trimmed();
        }
    };
    // A name with nothing left (only dots, or one character longer than a file
    // name may be) gives the draw's own name.
    const QString ownName = QStringLiteral("Draw");
    trimDots(name);
    if (name.isEmpty())
        return ownName;
    // The limit counts UTF-8 bytes, not QChars: a name of 200 Cyrillic letters takes 400 bytes and
    // has to be cut.
    if (name.toUtf8().size() <= mostBytes)
        return name;
    // Cut between two characters as a reader sees them.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    qsizetype kept = 0, bytes = 0;
    // `kept` counts QChars and `bytes` their UTF-8 size. At 249 bytes, a character of two more
    // would make 251, over 250, so the cut stays before it. toNextBoundary returns -1 at the end,
    // which stops the loop.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        bytes += QStringView(name).mid(kept, next - kept).toUtf8().size();
        if (bytes > mostBytes)
            break;
        kept = next;
    }
    name.truncate(kept);
    // The cut may leave a dot or blank at the new end, so the name is trimmed once more.
    trimDots(name);
    return name.isEmpty() ? ownName : name;
}
