/*
 * Lays a draw out as report blocks, each with two name rows and the score beside them, joined by
 * blue lines on request. Positions are first worked out on one tall sheet that ignores page ends;
 * AddReportMatch and AddReportLine then have PageAt turn them into a page and a height on it,
 * adding pages as needed. Build must clear the document before anything is placed, and leaves it
 * without pages when there are too few rows or a main draw gives no bracket.
 */
#include "today/draw_report.h"

#include "platform/report/report.h"
#include "today/draw_layout.h"
#include "today/draw_score.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

namespace {

// Page 1 holds blocks up to y = 694 and lines starting above 712; each further
// page continues the draw 704 units lower.
constexpr int kFirstPageEnd = 694;
// Sixteen first-column blocks of 44 units. Block 15 stands at 694, the last on page 1; block 16 at
// 738 goes to page 2, at 738 - 694 = 44.
constexpr int kPageStep = 704;
// Connectors leave a block 17 below its y, so lines need a page bound that much lower. With the
// bound for blocks, the line of block 15, at 711, would land on page 2, away from its block.
constexpr int kLineLead = 17;
constexpr int kBlocksPerPage = 16;

// The memo showing this text reads HTML tags, hence the escaped version. The closing year is that
// of the day the report is built.
QString footerCredit(const QString& version) {
    return QStringLiteral("<b>") + DrawCreditText() + QStringLiteral(" ") +
           version.toHtmlEscaped() + QStringLiteral("          <font color=blue><u>") +
           ProductAddress() + QStringLiteral("</u></font>          ") + QChar(0x00A9) +
           QStringLiteral(" 2004-") + QString::number(QDate::currentDate().year()) +
           QStringLiteral(" Pelmarex</b>");
}

// Adds the blank only between words, so a line never starts with one and the words of the two
// score lines stay in step.
void appendWord(QString& line, const QString& text) {
    if (!line.isEmpty())
        line += u' ';
    line += text;
}

// Builds one report. It keeps references to the document, the data and the texts, so these must
// outlive it.
class DrawReportBuilder {
public:
    DrawReportBuilder(ReportDocument& report, const TDrawData& data, bool withLines,
                      const TDrawReportTexts& texts)
        : m_report(report), m_data(data), m_withLines(withLines), m_texts(texts) {}

    void Build();

private:
    void SetupReportPages(int firstColumnMatches);
    void AddPageBands(ReportPage& page, const QString& pageLabel);
    ReportPage& PageAt(int y, int threshold, int& offset);
    void AddReportMatch(int x, int y, const TDrawMatch& match, bool mainDraw,
                        const QString& caption);
    void AddReportLine(int x1, int y1, int x2, int y2);
    void PairConnector(int x, int y, int width, int spacing, bool upper);
    void ElbowConnector(int x, int y, int width, int column, bool even);
    void BuildMain(int rounds);
    void BuildQualifying();

    ReportDocument& m_report;
    const TDrawData& m_data;
    bool m_withLines;
    const TDrawReportTexts& m_texts;
};

void DrawReportBuilder::SetupReportPages(int firstColumnMatches) {
    // Rounds up and gives at least one page: 16 blocks need one, 17 need two. Only the pages still
    // lacking are added, so repeated calls with the same or a smaller count change nothing.
    const int pages = std::max(1, (firstColumnMatches + kBlocksPerPage - 1) / kBlocksPerPage);
    while (m_report.PageCount() < pages) {
        ReportPage& page = m_report.AddPage();
        // A4 landscape with 3 mm above and below.
        page.Orientation = ReportOrientation::Landscape;
        page.TopMargin = 3;
        page.BottomMargin = 3;
        page.LeftMargin = 0;
        page.RightMargin = 0;
        AddPageBands(page, QString::number(m_report.PageCount()));
    }
}

void DrawReportBuilder::AddPageBands(ReportPage& page, const QString& pageLabel) {
    ReportBand& header = page.PageHeader();
    header.Height = 24;
    ReportMemo& title = header.AddMemo();
    title.ClientAlign = true;
    title.Text = m_texts.Caption;
    title.HAlign = ReportHAlign::Center;
    title.Font.Bold = true;
    title.Font.Size = 12;
    ReportBand& footer = page.PageFooter();
    footer.Height = 24;
    ReportMemo& label = footer.AddMemo();
    label.ClientAlign = true;
    // The page has no right margin, so the trailing blanks keep the number away from the edge.
    label.Text = pageLabel + QString(10, u' ');
    label.HAlign = ReportHAlign::Right;
    label.Font.Size = 9;
    ReportMemo& credit = footer.AddMemo();
    credit.ClientAlign = true;
    credit.AllowHTMLTags = true;
    credit.HAlign = ReportHAlign::Center;
    credit.Font.Size = 9;
    credit.Text = footerCredit(m_texts.ProgramVersion);
}

// The page of a position and its offset; pages are added when a position lies
// beyond the last one, so nothing is dropped.
ReportPage& DrawReportBuilder::PageAt(int y, int threshold, int& offset) {
    // For a block at y = 1442 and threshold 694 this is 1 + 747 / 704 = 2, the third page; the
    // offset is 694 + 704 = 1398, which leaves 44. The first page is a case of its own because it
    // holds y from 0.
    int index = y <= threshold ? 0 : 1 + (y - threshold - 1) / kPageStep;
    offset = index == 0 ? 0 : kFirstPageEnd + kPageStep * (index - 1);
    // Asks for index + 1 full pages, so the page with this index exists before it is fetched.
    SetupReportPages((index + 1) * kBlocksPerPage);
    return m_report.Page(index);
}

void DrawReportBuilder::AddReportMatch(int x, int y, const TDrawMatch& match, bool mainDraw,
                                       const QString& caption) {
    int offset = 0;
    // The page is chosen once, by the top of the block, so names, score and caption stay together.
    ReportPage& page = PageAt(y, kFirstPageEnd, offset);
    y -= offset;
    const int w = ReportBlockWidth(x, mainDraw, m_data.Doubles);
    if (!caption.isEmpty())
        page.AddMemo(x, y - 17, w, 17, caption).Font.Size = 9;
    const QString names[] = {MatchBoxName(match.Name1, match.Seed1, x, mainDraw),
                             MatchBoxName(match.Name2, match.Seed2, x, mainDraw)};
    const TReportScoreLines score = ReportScoreLines(match.Result);
    const QString lines[] = {score.Line1, score.Line2};
    for (int i = 0; i < 2; ++i) {
        ReportMemo& name = page.AddMemo(x, y + 17 * i, w, 17, names[i]);
        name.Font.Size = 9;
        name.Frame.Sides = ReportFrame::All;
        name.WordWrap = false;
        // The fixed-width font keeps the games of both rows under each other, and the tags are
        // needed for the raised tie-break points.
        ReportMemo& games = page.AddMemo(x + w + 1, y + 1 + 17 * i, 113, 17, lines[i]);
        games.Font.Name = QStringLiteral("Courier New");
        games.Font.Size = 9;
        games.AllowHTMLTags = true;
        games.WordWrap = false;
    }
}

// The page follows from y1 alone, so callers pass the upper end of a vertical line first.
void DrawReportBuilder::AddReportLine(int x1, int y1, int x2, int y2) {
    int offset = 0;
    ReportPage& page = PageAt(y1, kFirstPageEnd + kLineLead, offset);
    page.AddLine(x1, y1 - offset, x2 - x1, y2 - y1).Color = Qt::blue;
}

// Current draws: from every block to the vertical that joins it with its
// partner, and from the middle of that vertical to the next round's block.
void DrawReportBuilder::PairConnector(int x, int y, int width, int spacing, bool upper) {
    // The 107 here and the 8 of the last stretch reach the next column exactly: in singles 28 +
    // 160 + 107 + 8 = 303, which is ReportColumnX(1, false).
    const int xv = x + width + 107;
    AddReportLine(x + width + 1, y + 17, xv, y + 17);
    if (!upper)
        return;
    // Drawn once for the pair, by its upper block. spacing is the distance between the partners,
    // and half of it down lies the next round's block.
    AddReportLine(xv, y + 17, xv, y + spacing + 17);
    AddReportLine(xv, y + spacing / 2 + 17, xv + 8, y + spacing / 2 + 17);
}

// Past draws: into the row of the next round's block where the winner stands.
void DrawReportBuilder::ElbowConnector(int x, int y, int width, int column, bool even) {
    const int xv = x + width + 107;
    const int h = 22 * (1 << column) - 9;
    AddReportLine(x + width + 1, y + 17, xv, y + 17);
    if (even) {
        AddReportLine(xv, y + 17, xv, y + 17 + h);
        AddReportLine(xv, y + 17 + h, xv + 8, y + 17 + h);
    } else {
        AddReportLine(xv, y + 17 - h, xv, y + 17);
        AddReportLine(xv, y + 17 - h, xv + 8, y + 17 - h);
    }
}

// A block's place on the tall sheet, before it is split into pages. Lines tells whether a
// connector may leave the block.
struct BlockPlace {
    int X = 0, Y = 0;
    QString Caption;
    bool Lines = false;
};

// Where block k of column c goes: its own column while the page is wide
// enough (five columns in singles, four in doubles); later rounds are stacked
// into the last column that fits, with their round's caption.
BlockPlace reportPlace(int c, int k, int rounds, bool doubles, bool fromToday) {
    const int last = doubles ? 3 : 4;
    BlockPlace place;
    // Only a round with its successor in the column beside it gets lines; the last column that
    // fits and the rounds stacked into it get none.
    place.Lines = c < std::min(last, rounds - 1);
    if (c <= last) {
        place.X = ReportColumnX(c, doubles);
        place.Y = ReportRowY(c, k);
        return place;
    }
    place.X = ReportColumnX(last, doubles);
    if (c == rounds - 1) {
        place.Caption = QStringLiteral("Final:");
        // Here the column holds two semifinals, at 188 and 540, and the final goes midway between
        // them, at 364. Other stacked finals go to the top of the first page.
        if (doubles && rounds == 5) {
            place.Y = ReportRowY(c, 0);
            if (!fromToday)
                place.X -= 1;
        } else {
            place.Y = doubles && rounds == 6 && !fromToday ? 66 : 56;
        }
        return place;
    }
    place.Caption =
        c == rounds - 2 ? QStringLiteral("Semifinal:") : QStringLiteral("Quarterfinal:");
    // Lifts the blocks of column 5 off a page break. Block 0 would stand at 716, past the 694 of
    // page 1; at 672 it stays there, below the column 4 block at 364 in singles.
    place.Y = ReportRowY(c, k) - (c >= 5 ? 44 : 0);
    return place;
}

void DrawReportBuilder::BuildMain(int rounds) {
    // The first round has 2^(rounds - 1) matches, so 7 rounds take 64 blocks and four pages.
    SetupReportPages(1 << (rounds - 1));
    const bool doubles = m_data.Doubles;
    if (m_data.FromToday) {
        for (const TDrawRow& row : m_data.Rows) {
            const int c = MainDrawColumn(row.Round, rounds);
            const int k = row.Draw - 1;
            // Leaves out rows whose round has no column or whose place lies outside it, as the
            // window's layout does.
            if (c < 0 || k < 0 || k >= (1 << (rounds - 1 - c)))
                continue;
            const BlockPlace place = reportPlace(c, k, rounds, doubles, true);
            AddReportMatch(place.X, place.Y, DrawMatchOf(row), true, place.Caption);
            if (m_withLines && place.Lines)
                PairConnector(place.X, place.Y, ReportBlockWidth(place.X, true, doubles), 44 << c,
                              k % 2 == 0);
        }
        return;
    }
    const auto columns = RebuildPastMainDraw(m_data, rounds);
    for (int c = rounds - 1; c >= 0; --c)
        for (size_t n = 0; n < columns[size_t(c)].size(); ++n) {
            const BlockPlace place = reportPlace(c, int(n), rounds, doubles, false);
            AddReportMatch(place.X, place.Y, columns[size_t(c)][n], true, place.Caption);
            if (m_withLines && place.Lines)
                ElbowConnector(place.X, place.Y, ReportBlockWidth(place.X, true, doubles), c,
                               n % 2 == 0);
        }
}

void DrawReportBuilder::BuildQualifying() {
    const std::vector<std::vector<TDrawMatch>> columns = QualifyingDraw(m_data).Columns;
    size_t first = 0;
    for (const auto& column : columns)
        first = std::max(first, column.size());
    SetupReportPages(int(first));
    const int width = ReportBlockWidth(28, false, m_data.Doubles);
    // Block width plus the connector's 107 + 8: 160 + 115 = 275 in singles, 210 + 115 = 325 in
    // doubles. A change to one calls for the other.
    const int step = 275 + 50 * (m_data.Doubles ? 1 : 0);
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t k = 0; k < columns[c].size(); ++k) {
            const TDrawMatch& match = columns[c][k];
            if (!match.Present)
                continue;
            const int x = 28 + step * int(c);
            const int y = ReportRowY(int(c), int(k));
            AddReportMatch(x, y, match, false, QString());
            // The last column has no next round to lead to.
            if (!m_withLines || c + 1 == columns.size())
                continue;
            if (m_data.FromToday)
                PairConnector(x, y, width, 44 << c, k % 2 == 0);
            else
                ElbowConnector(x, y, width, int(c), k % 2 == 0);
        }
}

void DrawReportBuilder::Build() {
    // SetupReportPages counts the pages already there, so pages left from an earlier report would
    // be drawn on again.
    m_report.Clear();
    m_report.Title = m_texts.Caption;
    m_report.Author = QStringLiteral("Vantero");
    m_report.Subject = QStringLiteral("Vantero PDF export");
    m_report.Creator = QStringLiteral("Vantero (") + ProductAddress() + QStringLiteral(")");
    if (int(m_data.Rows.size()) < kMinDrawRows)
        return;
    if (m_data.Qualifying) {
        BuildQualifying();
        return;
    }
    const int rounds = DrawRounds(m_data);
    if (rounds > 0)
        BuildMain(rounds);
}

} // namespace

// footerCredit puts this text into HTML without escaping, so it must hold no markup characters.
// The same goes for ProductAddress.
QString DrawCreditText() {
    return QStringLiteral("Generated by Vantero");
}

QString ProductAddress() {
    return QStringLiteral("www.vantero.example");
}

// The first column's blocks are 70 wider than the others, so the second starts 70 further on than
// the even step would give: 28, 303, 508 in singles and 28, 353, 608 in doubles.
int ReportColumnX(int column, bool doubles) {
    return column == 0 ? 28 : 98 + column * (205 + (doubles ? 50 : 0));
}

// A block stands midway between the two that lead to it: blocks 0 and 1 of column 0 are at 34 and
// 78, block 0 of column 1 at 56.
int ReportRowY(int column, int block) {
    return 44 * (1 << column) * block + 22 * (1 << column) + 12;
}

// As in the window, x above 80 means a later main-draw column, which shows short names and needs
// less room.
int ReportBlockWidth(int x, bool mainDraw, bool doubles) {
    if (mainDraw && x > 80)
        return doubles ? 140 : 90;
    return doubles ? 210 : 160;
}

TReportScoreLines ReportScoreLines(const QString& result) {
    TReportScoreLines lines;
    auto sup = [](const QString& text) {
        return QStringLiteral("<sup>") + text + QStringLiteral("</sup>");
    };
    for (const TDrawScoreToken& token : DrawScoreTokens(result)) {
        // A token that is not a set, such as a closing word, goes to the first line only. The text
        // is escaped because the score memos read tags.
        appendWord(lines.Line1, token.Games1.toHtmlEscaped());
        if (token.Type != TDrawScoreToken::Set)
            continue;
        appendWord(lines.Line2, token.Games2.toHtmlEscaped());
        if (token.TieBreakSide == 0)
            continue;
        // Both marks take as many character places.
        const QString winner = QString::number(token.WinnerPoints);
        // A tie-break is won by two points, so 8 or 9 goes with a winner's 10 or 11; the added
        // blank keeps the following sets aligned.
        const QString loser =
            QString::number(token.LoserPoints) +
            (token.LoserPoints == 8 || token.LoserPoints == 9 ? QStringLiteral(" ") : QString());
        lines.Line1 += sup(token.TieBreakSide == 1 ? winner : loser);
        lines.Line2 += sup(token.TieBreakSide == 1 ? loser : winner);
    }
    return lines;
}

void BuildDrawReport(ReportDocument& report, const TDrawData& data, bool withLines,
                     const TDrawReportTexts& texts) {
    DrawReportBuilder(report, data, withLines, texts).Build();
}
