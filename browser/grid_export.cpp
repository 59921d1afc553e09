/*
 * Turns match records into workbook rows in two steps: GridExportMatchOf copies a data set's
 * current record into a plain struct, and WriteGridWorkbook writes a list of such structs without
 * touching the data set. The writer sets the palette and column formats first, then the header,
 * then one row per match, asking the GridExportSources callbacks for texts the struct lacks.
 * Header and rows share column numbers worked out from the options, so a change to an optional
 * group has to reach both. MatchStatsLine stands apart and folds one statistics record into a line
 * of text.
 */
#include "browser/grid_export.h"

#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/excel/excel.h"
#include "platform/format/number_format.h"

#include <utility>

// Reads by field name, so the list's query has to deliver these names; the joined tables that
// occur twice (player1 and player2, odds1 and odds2) need their prefix to tell the sides apart.
GridExportMatch GridExportMatchOf(TCustomADODataSet& data) {
    const auto field = [&data](const char* name) { return data.FieldByName(QLatin1String(name)); };
    // A null price becomes 0, the struct's value for no odds.
    const auto number = [&](const char* name) {
        TField* f = field(name);
        return f->IsNull() ? 0.0 : f->AsFloat();
    };
    GridExportMatch m;
    m.Name1 = field("player1.name_p")->AsString();
    m.Name2 = field("player2.name_p")->AsString();
    const auto seed = [&](const char* name) {
        // With the trailing blanks gone, a seeding of blanks only becomes empty, and the writer
        // then puts no brackets before the name.
        QString text = field(name)->AsString();
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    };
    m.Seed1 = seed("seed1.seeding");
    m.Seed2 = seed("seed2.seeding");
    m.TourName = field("name_t")->AsString();
    m.DateText = field("date_g")->AsString();
    // A match without a date of its own shows the tournament's date.
    if (m.DateText.isEmpty())
        m.DateText = field("date_t")->AsString();
    m.RoundName = field("name_r")->AsString();
    m.SurfaceName = field("name_c")->AsString();
    m.Result = field("result_g")->AsString();
    m.RoundCode = field("id_r_g")->AsInteger();
    m.Surface = field("id_c")->AsInteger();
    m.Category = field("rank_t")->AsInteger();
    // An odds row stored loser first gives the winner's price as its k2.
    if (!field("odds2.k1")->AsString().isEmpty()) {
        // Swapped so that K1 is the winner's price: an odds2 row with k1 3.2 and k2 1.35 gives K1
        // 1.35 and K2 3.2.
        m.K1 = number("odds2.k2");
        m.K2 = number("odds2.k1");
    } else {
        m.K1 = number("odds1.k1");
        m.K2 = number("odds1.k2");
    }
    m.Id1 = field("player1.id_p")->AsInteger();
    m.Id2 = field("player2.id_p")->AsInteger();
    m.TourId = field("id_t")->AsInteger();
    m.Round = field("id_r")->AsInteger();
    return m;
}

// The writer reaches these slots by arithmetic, so their order matters: a surface is its own slot,
// a round code is offset by 9 and a category by 23. Moving a colour to another slot means changing
// the matching offset too.
std::map<int, int> GridExportPalette(const TColorSettings& c) {
    return {{1, c.HardCol},   {2, c.ClayCol},    {3, c.IhardCol},  {4, c.CarpetCol},
            {5, c.GrassCol},  {6, c.AcrylicCol}, {9, 0xD1CE00},    {10, c.Q1Col},
            {11, c.Q2Col},    {12, c.QCol},      {13, c.FirstCol}, {14, c.SecondCol},
            {15, c.ThirdCol}, {16, c.FourthCol}, {17, c.RobinCol}, {18, c.F4Col},
            {19, c.F2Col},    {20, c.BronzeCol}, {21, c.FCol},     {23, c.Rang0Col},
            {24, c.Rang1Col}, {25, c.Rang2Col},  {26, c.Rang3Col}, {27, c.Rang4Col},
            {28, c.Rang5Col}, {29, c.Rang6Col},  {30, c.WinCol},   {31, c.LoseCol},
            {32, c.Pla1Col},  {33, c.Pla2Col}};
}

namespace {

// True for an empty result or one with a mark anywhere in it; such a match gets no sets and games
// figures.
bool incomplete(const QString& result) {
    static const char* const marks[] = {"def.", "ret.", "w/o", "disq", "n/p"};
    if (result.isEmpty())
        return true;
    for (const char* mark : marks)
        if (result.contains(QLatin1String(mark)))
            return true;
    return false;
}

void setEdge(const ExcelRange& cell, int edge, int weight) {
    cell.Borders(edge).SetWeight(weight);
}

} // namespace

int WriteGridWorkbook(ExcelWorkbook& book, const QList<GridExportMatch>& rows,
                      const GridExportOptions& o, const GridExportSources& sources,
                      const std::function<bool(int)>& step) {
    // Cells below are filled by slot number only, so their colours come from what is set here.
    for (const auto& [slot, color] : GridExportPalette(o.Colors))
        book.SetColors(slot, color);
    book.Worksheets().Item(1).SetName(QStringLiteral("Vantero"));
    ExcelWorksheet& sheet = book.Worksheets().Item(1);
    // An entry missing from the map gives an empty heading.
    const auto text = [&o](int entry) {
        const auto found = o.Texts.find(entry);
        return found == o.Texts.end() ? QString() : found->second;
    };

    const double widths[] = {18, 18, 35, 9.2, 8.5, 6, 23};
    for (int c = 1; c <= 7; ++c)
        sheet.Columns(c).SetColumnWidth(widths[c - 1]);
    // Seven narrow columns are the most the optional groups can take: two for odds, two for ranks
    // and three for sets and games.
    for (int c = 8; c <= 14; ++c) {
        sheet.Columns(c).SetColumnWidth(5);
        sheet.Columns(c).SetHorizontalAlignment(xlCenter);
    }
    // Text format, set before any value is written, keeps Excel from reading a score such as 6-4
    // as a date.
    sheet.Columns(5).SetNumberFormat(QStringLiteral("@"));
    sheet.Columns(7).SetNumberFormat(QStringLiteral("@"));
    const int oddsColumn = 8;
    // Each group starts where the one before it ends, and a group left out takes no columns:
    // without odds the ranks start at 8, with them at 10.
    const int rankColumn = 8 + (o.ExpOdds ? 2 : 0);
    const int setsColumn = rankColumn + (o.ExpRating ? 2 : 0);
    if (o.ExpSFT)
        sheet.Columns(setsColumn).SetNumberFormat(QStringLiteral("@"));
    const int k = (o.ExpOdds ? 2 : 0) + (o.ExpRating ? 2 : 0) + (o.ExpSFT ? 3 : 0);
    // L is the first column after the bordered block. With odds and sets but no ranks, k is 5 and
    // L is 13, so the block ends at column 12.
    const int L = 8 + k;

    // Header row.
    if (o.ExpOdds) {
        sheet.Cells(1, oddsColumn).SetValue(QStringLiteral("K1"));
        sheet.Cells(1, oddsColumn + 1).SetValue(QStringLiteral("K2"));
    }
    if (o.ExpRating) {
        sheet.Cells(1, rankColumn).SetValue(QStringLiteral("R1"));
        sheet.Cells(1, rankColumn + 1).SetValue(QStringLiteral("R2"));
    }
    if (o.ExpSFT)
        for (int i = 0; i < 3; ++i)
            sheet.Cells(1, setsColumn + i).SetValue(text(402 + i));
    // The long texts after the bordered block carry their names too: odds
    // movement, point by point, match statistics (the options' own words).
    const std::pair<bool, int> lateHeads[] = {
        {o.ExpOddsMove, 779}, {o.ExpScoring, 777}, {o.ExpMS, 643}};
    // Each long text keeps its own column whether or not the others are chosen: with only the last
    // one on, its column is L + 2 and the two before it stay empty.
    for (int i = 0; i < 3; ++i)
        if (lateHeads[i].first) {
            const ExcelRange cell = sheet.Cells(1, L + i);
            cell.SetValue(text(lateHeads[i].second));
            cell.Interior().SetColorIndex(9);
            cell.SetHorizontalAlignment(xlLeft);
        }
    // Columns 1 to 7 take entries 40 to 46 here; the optional ones already have their names. A
    // cell draws its right edge only, which also serves as its neighbour's left, so just column 1
    // needs a left edge.
    for (int c = 1; c < L; ++c) {
        const ExcelRange cell = sheet.Cells(1, c);
        if (c < 8)
            cell.SetValue(text(39 + c));
        cell.Interior().SetColorIndex(9);
        setEdge(cell, xlEdgeTop, xlMedium);
        setEdge(cell, xlEdgeBottom, xlThin);
        cell.Borders(xlEdgeBottom).SetLineStyle(xlDouble);
        setEdge(cell, xlEdgeRight, c == L - 1 ? xlMedium : xlThin);
        if (c == 1)
            setEdge(cell, xlEdgeLeft, xlMedium);
    }

    const int count = int(rows.size());
    int written = 0;
    for (int r = 1; r <= count; ++r) {
        const GridExportMatch& m = rows[r - 1];
        const int row = r + 1;
        // The winner is the side whose id won: a name held in a longer one
        // ("Bo Dane" in "Bo Danek") is another player.
        const auto among = [&m](const QList<int>& side) { return side.contains(m.Id1); };

        QString seed1, seed2;
        // Round codes below 4, the ones coloured from the header slot and Q1Col to QCol, show no
        // seeding even when the option is on.
        if (o.ExpSeed && m.RoundCode >= 4) {
            if (!m.Seed1.isEmpty())
                seed1 = u'(' + m.Seed1 + QStringLiteral(") ");
            if (!m.Seed2.isEmpty())
                seed2 = u'(' + m.Seed2 + QStringLiteral(") ");
        }
        // 0 means no fill. In mode 1 only the shown player's side is coloured, slot 30 if he won
        // and 31 if he lost; in mode 3 each player keeps his colour, 32 or 33, on whichever side
        // he stands. An id that did not win is taken to be the loser's.
        int fill1 = 0, fill2 = 0;
        if (o.ViewMode == 1) {
            (among(o.FocusIds) ? fill1 : fill2) = among(o.FocusIds) ? 30 : 31;
        } else if (o.ViewMode == 3) {
            (among(o.FocusIds) ? fill1 : fill2) = 32;
            (among(o.SecondIds) ? fill1 : fill2) = 33;
        }
        sheet.Cells(row, 1).SetValue(seed1 + m.Name1);
        if (fill1)
            sheet.Cells(row, 1).Interior().SetColorIndex(fill1);
        sheet.Cells(row, 2).SetValue(seed2 + m.Name2);
        if (fill2)
            sheet.Cells(row, 2).Interior().SetColorIndex(fill2);
        sheet.Cells(row, 3).SetValue(m.TourName);
        // Categories 0 to 6 map to slots 23 to 29; others stay unfilled.
        if (m.Category >= 0 && m.Category <= 6)
            sheet.Cells(row, 3).Interior().SetColorIndex(m.Category + 23);
        sheet.Cells(row, 4).SetValue(m.DateText);
        sheet.Cells(row, 5).SetValue(m.RoundName);
        // Round codes 0 to 12 map to slots 9 to 21; any other code takes slot 28.
        sheet.Cells(row, 5).Interior().SetColorIndex(
            m.RoundCode >= 0 && m.RoundCode < 13 ? m.RoundCode + 9 : 28);
        sheet.Cells(row, 6).SetValue(m.SurfaceName);
        if (m.Surface >= 1 && m.Surface <= 6)
            sheet.Cells(row, 6).Interior().SetColorIndex(m.Surface);
        sheet.Cells(row, 7).SetValue(m.Result);

        for (int c = 1; c < L; ++c) {
            const ExcelRange cell = sheet.Cells(row, c);
            setEdge(cell, xlEdgeBottom, r == count ? xlMedium : xlThin);
            setEdge(cell, xlEdgeRight, c == L - 1 ? xlMedium : xlThin);
            if (c == 1)
                setEdge(cell, xlEdgeLeft, xlMedium);
        }
        if (o.ExpOdds) {
            sheet.Cells(row, oddsColumn).SetValue(FormatFloat(QStringLiteral("###.###"), m.K1));
            sheet.Cells(row, oddsColumn + 1).SetValue(FormatFloat(QStringLiteral("###.###"), m.K2));
        }
        // Without a Rank callback the two columns keep their heading and borders but no values.
        if (o.ExpRating && sources.Rank) {
            sheet.Cells(row, rankColumn).SetValue(sources.Rank(m.Id1, m.TourId));
            sheet.Cells(row, rankColumn + 1).SetValue(sources.Rank(m.Id2, m.TourId));
        }
        if (o.ExpSFT && !incomplete(m.Result)) {
            try {
                QString sets = SetScore(m.Result);
                int first = 0, second = 0;
                CountGames(m.Result, first, second);
                const int total = TotalGames(m.Result);
                // The stored score runs winner first. When the shown player, or player 1 of a
                // head-to-head, lost, it is turned round to be told from his side.
                const bool loserFocus =
                    (o.ViewMode == 1 || o.ViewMode == 3) && o.FocusIds.contains(m.Id2);
                if (loserFocus) {
                    // Swaps the characters around the separator, so 2-1 becomes 1-2; a shorter
                    // text is left alone.
                    if (sets.size() >= 3)
                        std::swap(sets[0], sets[2]);
                    std::swap(first, second);
                }
                // All three readers have run by now, so an exception from any of them leaves no
                // cell half filled.
                sheet.Cells(row, setsColumn).SetValue(sets);
                // The margin is the other side's games less the focus side's: 12 and 8 give -4,
                // and after the swap 4. The total is the same from either side.
                sheet.Cells(row, setsColumn + 1).SetValue(second - first);
                sheet.Cells(row, setsColumn + 2).SetValue(total);
            } catch (const EConvertError&) {
                // A score the readers cannot read leaves the three cells empty.
            }
        }
        // Runs the callback only for a chosen column, so an option left off costs no lookup; a
        // missing callback writes an empty text.
        const auto late = [&](bool on, int column,
                              const std::function<QString(const GridExportMatch&)>& source) {
            if (!on)
                return;
            const ExcelRange cell = sheet.Cells(row, column);
            cell.SetHorizontalAlignment(xlLeft);
            cell.SetValue(source ? source(m) : QString());
        };
        late(o.ExpOddsMove, 8 + k, sources.OddsMovement);
        late(o.ExpScoring, 9 + k, sources.Points);
        late(o.ExpMS, 10 + k, sources.Stats);
        // Set before the step call, so a row after which the caller stops still counts as written.
        written = r;
        if (step && !step(r))
            break;
    }
    return written;
}

// Reads the data set's current record and does not move it, so the caller has to stand on the
// right row.
QString MatchStatsLine(TCustomADODataSet& stats) {
    struct Item {
        const char* Label;
        const char* Fields[4];
    };
    // An item names either two fields, one per player, or four, a count and its total for each.
    // The unnamed places are null, and the loop below tells the two forms apart by the third.
    static const Item items[] = {
        {"Aces", {"aces_1", "aces_2"}},
        {"Double Faults", {"df_1", "df_2"}},
        {"Unforced Errors", {"ue_1", "ue_2"}},
        {"1st Serve", {"fs_1", "fsof_1", "fs_2", "fsof_2"}},
        {"Winning on 1st Serve", {"w1s_1", "w1sof_1", "w1s_2", "w1sof_2"}},
        {"Winning on 2nd Serve", {"w2s_1", "w2sof_1", "w2s_2", "w2sof_2"}},
        {"Receiving Points Won", {"rpw_1", "rpwof_1", "rpw_2", "rpwof_2"}},
        {"Winners (Includ. Service)", {"wis_1", "wis_2"}},
        {"Break Point Conversions", {"bp_1", "bpof_1", "bp_2", "bpof_2"}},
        {"Net Approaches", {"na_1", "naof_1", "na_2", "naof_2"}},
        {"Total Points Won", {"tpw_1", "tpw_2"}},
        {"Fastest Serve", {"fast_1", "fast_2"}},
        {"Average 1st Serve Speed", {"a1s_1", "a1s_2"}},
        {"Average 2nd Serve Speed", {"a2s_1", "a2s_2"}},
    };
    const auto value = [&stats](const char* name) {
        return stats.FieldByName(QLatin1String(name))->AsString();
    };
    QString line;
    for (const Item& item : items) {
        line += QLatin1String(item.Label) + QStringLiteral(": ");
        // Four fields give "1st Serve: 45[70] : 40[68]; ", two give "Aces: 7 : 3; ".
        if (item.Fields[2])
            line += value(item.Fields[0]) + u'[' + value(item.Fields[1]) + QStringLiteral("] : ") +
                    value(item.Fields[2]) + u'[' + value(item.Fields[3]) + QStringLiteral("]; ");
        else
            line += value(item.Fields[0]) + QStringLiteral(" : ") + value(item.Fields[1]) +
                    QStringLiteral("; ");
    }
    const QString time = value("mt");
    if (!time.isEmpty()) {
        // Drops everything up to the first blank, so a date before the time goes and "01:35:00"
        // stays; a text without a blank is kept whole.
        const qsizetype blank = time.indexOf(u' ');
        line += QStringLiteral("Time: ") + (blank < 0 ? time : time.mid(blank + 1));
    }
    return line;
}
