/*
 * Counts a player's matches into tables of wins and losses and picks the colour of their cells.
 * CrossMatchesOf copies the open match list into plain records, and BuildCrossTable counts these
 * for one view, then adds labels, totals and column widths. Small helpers turn a score or a round
 * code into a column or row index, with -1 for what is not counted. CrossCellColor sees only a
 * cell's text and position, so it recognises labels by building them with the same functions as
 * the table.
 */
#include "details/cross_tables.h"

#include "core/code_tables.h"
#include "core/score_text.h"
#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <algorithm>
#include <array>

namespace {

// The position in this list is the row in view 2: code 9 is row 4. A round whose code is not
// listed, such as 8, is left out of that view.
constexpr int kRoundCodes[] = {4, 5, 6, 7, 9, 10, 12};
// Each sequence is seen from the winner of the match, so all of them end in "w". None is longer
// than five sets, which is what keeps addSets within its five rows.
const char* const kSetPatterns[] = {"ww",    "wlw",   "lww",   "www",   "wlww",  "wwlw", "lwww",
                                    "llwww", "lwlww", "lwwlw", "wllww", "wlwlw", "wwllw"};

// The index of a final set score from the player's side; -1 when not counted.
int finalScoreIndex(const QString& sets, bool won) {
    // Scores are stored from the winner's side, so a lost match goes to the mirrored column: "2-1"
    // is column 1 when won and column 2, headed "1-2", when lost. The numbers must follow the
    // order of FinalScoreHeads.
    static const struct {
        const char* Text;
        int Won, Lost;
    } scores[] = {{"2-0", 0, 3}, {"2-1", 1, 2}, {"3-0", 4, 9}, {"3-1", 5, 8}, {"3-2", 6, 7}};
    for (const auto& s : scores)
        if (sets == QLatin1String(s.Text))
            return won ? s.Won : s.Lost;
    return -1;
}

bool countedPattern(const QString& pattern) {
    return std::any_of(std::begin(kSetPatterns), std::end(kSetPatterns),
                       [&pattern](const char* p) { return pattern == QLatin1String(p); });
}

int roundIndex(int code) {
    const auto it = std::find(std::begin(kRoundCodes), std::end(kRoundCodes), code);
    return it == std::end(kRoundCodes) ? -1 : int(it - std::begin(kRoundCodes));
}

// Won and lost counts of a grid of labels; a plain count uses won alone.
struct Counts {
    // The sizes use the parameter cols, not the member of the same name, which is set only after
    // both vectors.
    Counts(int cols, int rows) : won(size_t(cols * rows)), lost(size_t(cols * rows)), cols(cols) {}
    std::vector<int> won, lost;
    int cols;
    // Cells lie row by row: with 10 columns, column 3 of row 2 is at index 23. The caller must
    // make sure that column and row lie inside the grid.
    void add(int col, int row, int w, int l) {
        won[size_t(row * cols + col)] += w;
        lost[size_t(row * cols + col)] += l;
    }
    int w(int col, int row) const { return won[size_t(row * cols + col)]; }
    int l(int col, int row) const { return lost[size_t(row * cols + col)]; }
};

// Lets a table be built without a text reader; the labels concerned then stay empty.
QString readingOf(const std::function<QString(int)>& lang, int entry) {
    return lang ? lang(entry) : QString();
}

} // namespace

std::vector<TCrossMatch> CrossMatchesOf(TCustomADODataSet& list) {
    std::vector<TCrossMatch> matches;
    if (!list.Active())
        return matches;
    // The loop moves the cursor of the caller's own list, so its place is noted here and restored
    // afterwards. Without a record number above 0 the cursor goes to the first record.
    const int place = list.RecNo();
    matches.reserve(size_t(list.RecordCount()));
    for (list.First(); !list.Eof(); list.Next()) {
        TCrossMatch m;
        m.WinnerName = list.FieldByName(QStringLiteral("player1.name_p"))->AsString();
        m.WinnerId = list.FieldByName(QStringLiteral("player1.id_p"))->AsInteger();
        TField* date = list.FieldByName(QStringLiteral("date_t"));
        // A missing date becomes an invalid QDate, which seasonSlot later counts in the first row.
        m.TourDate = date->IsNull() ? QDate() : DayNumberToDate(date->AsDateTime());
        m.Surface = list.FieldByName(QStringLiteral("id_c"))->AsInteger();
        m.Category = list.FieldByName(QStringLiteral("rank_t"))->AsInteger();
        m.Round = list.FieldByName(QStringLiteral("id_r_g"))->AsInteger();
        m.Score = list.FieldByName(QStringLiteral("result_g"))->AsString();
        matches.push_back(std::move(m));
    }
    if (place > 0)
        list.SetRecNo(place);
    else
        list.First();
    return matches;
}

// A win and its mirrored loss have indexes that add up to 3 in the first four columns and to 13 in
// the last six, for example 3-1 at 5 and 1-3 at 8.
QStringList FinalScoreHeads() {
    return {QStringLiteral("2-0"), QStringLiteral("2-1"), QStringLiteral("1-2"),
            QStringLiteral("0-2"), QStringLiteral("3-0"), QStringLiteral("3-1"),
            QStringLiteral("3-2"), QStringLiteral("2-3"), QStringLiteral("1-3"),
            QStringLiteral("0-3")};
}

QString ShortCategorySix(const QString& tourSuffix) {
    const QString name = CategoryName(6, tourSuffix);
    const qsizetype plus = name.indexOf(QStringLiteral(" +"));
    // Keeps the text before the plus sign, including the blank: "A + B" gives "A ". A name without
    // " +" gives an empty label.
    return plus < 0 ? QString() : name.left(plus + 1);
}

TCrossTable BuildCrossTable(int view, const std::vector<TCrossMatch>& matches, int playerId,
                            const TCrossTexts& texts, int largeFonts) {
    TCrossTable table;
    // An unknown view gives a table without any cells or widths.
    if (view < 0 || view >= kCrossViewCount)
        return table;
    const int LF = largeFonts;
    const QString total = readingOf(texts.Lang, 231);
    // Never earlier than the first season, so there is at least one row for a single year.
    const int lastSeason = std::max(texts.LastSeason, kCrossFirstSeason);

    // Labels of the kinds of rows and columns.
    QStringList seasons{QStringLiteral("<%1").arg(kCrossFirstSeason)};
    for (int year = kCrossFirstSeason; year <= lastSeason; ++year)
        seasons << QString::number(year);
    const auto surfaces = [](int last) {
        QStringList names;
        for (int code = 1; code <= last; ++code)
            names << SurfaceName(code);
        return names;
    };
    QStringList categories;
    // Labels are added in code order, so a match's category code is directly its row.
    for (int code = 0; code <= 5; ++code)
        categories << CategoryName(code, texts.TourSuffix);
    categories << ShortCategorySix(texts.TourSuffix);
    QStringList rounds;
    for (int code : kRoundCodes)
        rounds << RoundName(code);
    QStringList sets;
    for (int entry = 241; entry <= 245; ++entry)
        sets << readingOf(texts.Lang, entry);

    QStringList rowLabels, colLabels;
    bool totals = view != 5;
    // In views 3 and 4 the column already says whether the match was won or lost, so a cell holds
    // one number. View 5 gets neither a totals row nor a totals column.
    bool plain = view == 3 || view == 4;
    switch (view) {
    case 0:
        rowLabels = seasons;
        colLabels = surfaces(6);
        break;
    case 1:
    case 7:
    case 8:
        rowLabels = categories;
        // The category views have five surface columns instead of six, hence the separate
        // surfaceIn5 test in the counting below.
        colLabels = surfaces(5);
        break;
    case 2:
        rowLabels = rounds;
        colLabels = surfaces(6);
        break;
    case 3:
        rowLabels = seasons;
        colLabels = FinalScoreHeads();
        break;
    case 4:
        rowLabels = surfaces(6);
        colLabels = FinalScoreHeads();
        break;
    case 5:
        rowLabels = sets;
        colLabels = FinalScoreHeads();
        break;
    case 6:
        rowLabels = sets;
        colLabels = surfaces(6);
        break;
    }
    const int dataRows = int(rowLabels.size());
    const int dataCols = int(colLabels.size());
    Counts counts(dataCols, dataRows);

    // Row 0 takes invalid dates and all years before the first season. The first season is row 1
    // and the one after it row 2, while years past the last season are counted in the last row.
    const auto seasonSlot = [&](const QDate& date) {
        if (!date.isValid() || date.year() < kCrossFirstSeason)
            return 0;
        return std::min(date.year(), lastSeason) - kCrossFirstSeason + 1;
    };
    for (const TCrossMatch& m : matches) {
        // A slash in the name marks a pair, so doubles are not counted.
        if (m.WinnerName.contains(u'/'))
            continue;
        // Any match he did not win counts as his loss, so the list must hold only matches the
        // player took part in.
        const bool won = m.WinnerId == playerId;
        const int w = won ? 1 : 0;
        const int l = won ? 0 : 1;
        const bool surfaceIn6 = m.Surface >= 1 && m.Surface <= 6;
        const bool surfaceIn5 = m.Surface >= 1 && m.Surface <= 5;
        const bool categoryIn = m.Category >= 0 && m.Category <= 6;
        // The readers raise on a set they cannot read; such a score counts nowhere.
        QString setScore, pattern;
        int first = 0, second = 0;
        bool readable = true;
        try {
            setScore = SetScore(m.Score);
            pattern = SetSequence(m.Score);
            if (view == 7)
                CountTiebreaks(m.Score, first, second);
            else if (view == 8)
                CountGames(m.Score, first, second);
        } catch (const EConvertError&) {
            // Views 0 to 2 do not look at the score, so a match with an unreadable one still
            // counts there as won or lost. The other views check the flag, directly or through
            // finalIndex and patternCounted.
            readable = false;
        }
        const int finalIndex = readable ? finalScoreIndex(setScore, won) : -1;
        const bool patternCounted = readable && countedPattern(pattern);
        // Puts the n-th set of the match into the n-th row, turned to the player's side. For "wlw"
        // in a lost match, rows 0 and 2 get a lost set and row 1 a won one. The pattern must have
        // passed countedPattern first.
        const auto addSets = [&](int col) {
            for (int i = 0; i < int(pattern.size()); ++i) {
                const bool setWon = (pattern[i] == u'w') == won;
                counts.add(col, i, setWon ? 1 : 0, setWon ? 0 : 1);
            }
        };
        switch (view) {
        case 0:
            if (surfaceIn6)
                counts.add(m.Surface - 1, seasonSlot(m.TourDate), w, l);
            break;
        case 1:
            if (surfaceIn5 && categoryIn)
                counts.add(m.Surface - 1, m.Category, w, l);
            break;
        case 2:
            if (surfaceIn6 && roundIndex(m.Round) >= 0)
                counts.add(m.Surface - 1, roundIndex(m.Round), w, l);
            break;
        case 3:
            // The column carries the result, so a match adds 1 to the won count even when the
            // player lost it.
            if (finalIndex >= 0)
                counts.add(finalIndex, seasonSlot(m.TourDate), 1, 0);
            break;
        case 4:
            if (finalIndex >= 0 && surfaceIn6)
                counts.add(finalIndex, m.Surface - 1, 1, 0);
            break;
        case 5:
            if (finalIndex >= 0 && patternCounted)
                addSets(finalIndex);
            break;
        case 6:
            if (patternCounted && surfaceIn6)
                addSets(m.Surface - 1);
            break;
        case 7:
        case 8:
            // The first number belongs to the winner of the match, so the two are swapped for a
            // loss: 12 and 8 games in a lost match add 8 won and 12 lost. View 7 does the same
            // with tiebreaks.
            if (readable && surfaceIn5 && categoryIn)
                counts.add(m.Surface - 1, m.Category, won ? first : second, won ? second : first);
            break;
        }
    }

    // One more row and column for the labels, and another for the totals if the view has them.
    // View 2, with 7 rounds and 6 surfaces, gives 9 rows and 8 columns.
    const int rows = dataRows + 1 + (totals ? 1 : 0);
    const int cols = dataCols + 1 + (totals ? 1 : 0);
    table.Cells.assign(size_t(rows), QStringList());
    for (QStringList& row : table.Cells)
        for (int c = 0; c < cols; ++c)
            row << QString();
    for (int r = 0; r < dataRows; ++r)
        table.Cells[size_t(r + 1)][0] = rowLabels[r];
    for (int c = 0; c < dataCols; ++c)
        table.Cells[0][c + 1] = colLabels[c];
    // The same word heads the last row and the last column, and the top left corner stays empty.
    if (totals) {
        table.Cells[size_t(rows - 1)][0] = total;
        table.Cells[0][cols - 1] = total;
    }
    // Won 3 and lost 2 gives "3-2", or just "3" in the views with a single count.
    const auto cellText = [plain](int won, int lost) {
        return plain ? QString::number(won) : QString::number(won) + u'-' + QString::number(lost);
    };
    int allWon = 0, allLost = 0;
    std::vector<int> colWon(static_cast<size_t>(dataCols)), colLost(static_cast<size_t>(dataCols));
    // One pass fills the cells and gathers the sums of rows and columns. The grand total grows
    // from the row sums, so each cell enters it once.
    for (int r = 0; r < dataRows; ++r) {
        int rowWon = 0, rowLost = 0;
        for (int c = 0; c < dataCols; ++c) {
            const int cw = counts.w(c, r), cl = counts.l(c, r);
            table.Cells[size_t(r + 1)][c + 1] = cellText(cw, cl);
            rowWon += cw;
            rowLost += cl;
            colWon[size_t(c)] += cw;
            colLost[size_t(c)] += cl;
        }
        if (totals)
            table.Cells[size_t(r + 1)][cols - 1] = cellText(rowWon, rowLost);
        allWon += rowWon;
        allLost += rowLost;
    }
    if (totals) {
        for (int c = 0; c < dataCols; ++c)
            table.Cells[size_t(rows - 1)][c + 1] = cellText(colWon[size_t(c)], colLost[size_t(c)]);
        table.Cells[size_t(rows - 1)][cols - 1] = cellText(allWon, allLost);
    }

    // Column widths.
    std::vector<int>& widths = table.Widths;
    widths.assign(size_t(cols), 0);
    // A negative last width means that the last column is as wide as the others. It is set after
    // the loop, which would otherwise overwrite it.
    const auto setWidths = [&](int first, int rest, int last = -1) {
        widths[0] = first;
        for (int c = 1; c < cols; ++c)
            widths[size_t(c)] = rest;
        if (last >= 0)
            widths[size_t(cols - 1)] = last;
    };
    switch (view) {
    case 0:
        // With largeFonts 0 this gives 63 and 53, with 1 it gives 109 and 61.
        setWidths(63 + 46 * LF, 53 + 8 * LF);
        break;
    case 1:
    case 7:
    case 8:
        // The last column holds the totals, whose numbers are longer, so it is 8 wider than the
        // other count columns.
        setWidths(92 + 53 * LF, 56 + 8 * LF, 64 + 8 * LF);
        break;
    case 2:
    case 6:
        setWidths(56 + 46 * LF, 54 + 8 * LF);
        break;
    case 3:
    case 4:
        setWidths(55 + 14 * LF, 32 + 8 * LF, 55 + 8 * LF);
        break;
    case 5:
        setWidths(61 + 22 * LF, 37 + 8 * LF);
        break;
    }
    return table;
}

// The last matching test decides, so a label's colour replaces the one given by position. Inner
// cells start white, while cells in the label row or column have no colour unless their text is
// recognised.
std::optional<int> CrossCellColor(const QString& text, int col, int row, const QString& totalText,
                                  const QString& tourSuffix, const TColorSettings& colors) {
    std::optional<int> color;
    if (col == 0 && row == 0)
        color = 0x0000FF; // red
    else if (col > 0 && row > 0)
        color = 0xFFFFFF;
    // Must come before the comparisons: the total text and the short name of category 6 can be
    // empty too, and would then match an empty cell.
    if (text.isEmpty())
        return color;
    if (text == totalText)
        color = colors.AllCol;
    for (int code = 1; code <= 6; ++code)
        if (text == SurfaceName(code))
            color = SurfaceColor(code, colors);
    for (int code = 0; code <= 5; ++code)
        if (text == CategoryName(code, tourSuffix))
            color = CategoryColor(code, colors);
    // Compares with the shortened name because that is what the table shows as its label, not the
    // full name of category 6.
    if (text == ShortCategorySix(tourSuffix))
        color = colors.Rang6Col;
    for (int code : kRoundCodes)
        if (text == RoundName(code))
            color = RoundColor(code, colors);
    return color;
}
