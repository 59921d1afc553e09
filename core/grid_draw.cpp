/*
 * Turns a cell's text, place and selection state into a look, and a look into drawing calls, for
 * three kinds of grid. A Draw function reads the text from the grid as it paints, passes it to the
 * matching CellLook function and puts the returned look on the canvas. The two list painters share
 * one selection rule and one drawing routine, while the Grand Slam painter draws its centred cells
 * itself. Sizing is separate: width formulas feed functions that set up the columns, and these can
 * be widened to the texts as the painters write them. No state is kept between calls, so changed
 * colour settings show at the next paint.
 */
#include "core/grid_draw.h"

#include "core/code_tables.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <array>

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
// The top byte of the three is blue and the lowest red, so 0xFFFF00 is full blue and green without
// red.
constexpr int kAqua = 0xFFFF00;
constexpr int kHeaderColor = 0xD1CE00; // red 0, green 206, blue 209
constexpr int kWonColor = 0x3C14DC;    // red 220, green 20, blue 60
// The literal is too large for a signed int, hence the cast; the value is negative and is not a
// plain blue-green-red triple.
constexpr int kBtnFace = int(0x8000000F);

// The colour settings of the rounds 1 to 12.
constexpr std::array<int TColorSettings::*, 13> kRoundColors{nullptr,
                                                             &TColorSettings::Q1Col,
                                                             &TColorSettings::Q2Col,
                                                             &TColorSettings::QCol,
                                                             &TColorSettings::FirstCol,
                                                             &TColorSettings::SecondCol,
                                                             &TColorSettings::ThirdCol,
                                                             &TColorSettings::FourthCol,
                                                             &TColorSettings::RobinCol,
                                                             &TColorSettings::F4Col,
                                                             &TColorSettings::F2Col,
                                                             &TColorSettings::BronzeCol,
                                                             &TColorSettings::FCol};

// Round code 1 to 12 of a text, 0 for none.
int roundCodeOf(const QString& text) {
    // The limit 12 is also the last index of kRoundColors, which callers index with the result.
    // They must rule out 0 first, because entry 0 is a null member pointer.
    return RoundCodeOfName(text, 12);
}

// Surface code 1 to 6 of a text, 0 for none.
int surfaceCodeOf(const QString& text) {
    return SurfaceCodeOfName(text);
}

// The selection of the titles and match-list painters: a contrasted fill with
// white text when the setting asks for it, an outline in any case.
void applySelection(TGridCellLook& look, bool selected, bool contrCursor,
                    const TColorSettings& colors) {
    // Fill is copied from Background here, so every background rule has to run before this call. A
    // text colour set earlier is lost too.
    look.Fill = look.Background;
    look.TextColor = kBlack;
    if (selected && contrCursor) {
        look.Fill = colors.CursorCol;
        look.TextColor = kWhite;
    }
    look.Frame = selected;
}

// Fill, text 2 pixels in, outline and the button-face line on the right edge.
void drawListCell(TStringGrid* Sender, Canvas& canvas, const QRect& Rect, const TGridCellLook& look,
                  const TColorSettings& colors) {
    // The fill comes first because it would cover the text and the outline.
    canvas.fillRect(Rect, ColorFromTColor(look.Fill));
    canvas.drawText(Rect.topLeft() + QPoint(2, 2), look.Text,
                    FontOfWeight(Sender->font(), look.Bold), ColorFromTColor(look.TextColor));
    if (look.Frame)
        canvas.frameRect(Rect, ColorFromTColor(colors.CursorCol));
    // This is one pixel past QRect::right(): with x 10 and width 50 the fill ends at 59 and the
    // line stands at 60, beside the cell's own area.
    const int right = Rect.x() + Rect.width();
    canvas.drawLine(QPoint(right, Rect.top()), QPoint(right, Rect.y() + Rect.height()),
                    ColorFromTColor(kBtnFace));
}

} // namespace

// ---- Layout --------------------------------------------------------------------------

int GrandSlamRowCount(int lastYear) {
    // With 2024 as last year this is 39 years plus the header, 40 rows. A last year before 1986
    // still leaves the header row.
    return std::max(0, lastYear - kGrandSlamFirstYear + 1) + 1;
}

// Rows run backwards in time: with 2024 as last year, 2024 is row 1 and 1986 is row 39.
int GrandSlamYearRow(int year, int lastYear) {
    return year >= kGrandSlamFirstYear && year <= lastYear ? lastYear - year + 1 : 0;
}

// The order is tied to the columns: InitGrandSlamGrid writes entry col - 1 into column col, and
// eventSurfaces in GrandSlamCellLook lists the surfaces in the same order.
QStringList GrandSlamEventNames() {
    return {QStringLiteral("Australian Open"), QStringLiteral("Roland Garros"),
            QStringLiteral("Wimbledon"), QStringLiteral("US Open")};
}

int GrandSlamColumnWidth(int col, int largeFonts) {
    // Each pair is the normal width and the extra for large fonts, so column 1 is 86 or 86 + 15 =
    // 101 pixels.
    static constexpr std::array<std::pair<int, int>, 5> widths{
        {{28, 12}, {86, 15}, {87, 15}, {70, 20}, {72, 20}}};
    if (col < 0 || col >= int(widths.size()))
        return 0;
    return widths[size_t(col)].first + widths[size_t(col)].second * largeFonts;
}

int MatchListColumnWidth(int col, int largeFonts) {
    static constexpr std::array<std::pair<int, int>, 10> widths{{{140, 40},
                                                                 {140, 40},
                                                                 {60, 10},
                                                                 {52, 12},
                                                                 {40, 10},
                                                                 {113, 40},
                                                                 {25, 0},
                                                                 {25, 0},
                                                                 {25, 0},
                                                                 {343, 88}}};
    // The check comes before the size_t cast, which would turn a negative column into a huge
    // index.
    if (col < 0 || col >= int(widths.size()))
        return 0;
    return widths[size_t(col)].first + widths[size_t(col)].second * largeFonts;
}

int TitlesColumnWidth(int col, int gridWidth, int rowCount, int visibleRows, int largeFonts) {
    switch (col) {
    case 0:
        // The 125 covers columns 1 and 2 (62 + 40) and 23 spare pixels. A grid 400 wide with 5
        // rows and room for 10 gives 400 - 125 + 16 = 291.
        return gridWidth - 125 - 17 * largeFonts + (rowCount <= visibleRows ? 16 : 0);
    case 1:
        return 62 + 8 * largeFonts;
    case 2:
        return 40 + 8 * largeFonts;
    default:
        return 0;
    }
}

void InitGrandSlamGrid(TStringGrid& grid, int largeFonts, int lastYear) {
    // The counts are set before the cells and widths below, which address columns 0 to 4 and a row
    // for each year.
    grid.SetColCount(5);
    grid.SetRowCount(GrandSlamRowCount(lastYear));
    const QStringList events = GrandSlamEventNames();
    for (int col = 1; col <= 4; ++col)
        grid.SetCell(col, 0, events[col - 1]);
    for (int year = lastYear; year >= kGrandSlamFirstYear; --year)
        grid.SetCell(0, GrandSlamYearRow(year, lastYear), QString::number(year));
    for (int col = 0; col < 5; ++col)
        grid.SetColWidths(col, GrandSlamColumnWidth(col, largeFonts));
}

// The row count is read at the time of the call, so when it crosses visibleRows the widths need
// setting again.
void SizeTitlesGrid(TStringGrid& grid, int visibleRows, int largeFonts) {
    for (int col = 0; col < 3; ++col)
        grid.SetColWidths(
            col, TitlesColumnWidth(col, grid.width(), grid.RowCount(), visibleRows, largeFonts));
}

void SizeMatchListGrid(TStringGrid& grid, int largeFonts) {
    for (int col = 0; col < 10; ++col)
        grid.SetColWidths(col, MatchListColumnWidth(col, largeFonts));
}

int ColumnTextWidth(const TStringGrid& grid, int col, const TCellLookOf& lookOf) {
    QFont bold = grid.font();
    bold.setBold(true);
    // Both metrics are built once, before the loop, because a column can mix plain and bold cells.
    const QFontMetrics plainMetrics(grid.font()), boldMetrics(bold);
    int widest = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (!lookOf) {
            widest = std::max(widest, plainMetrics.horizontalAdvance(grid.Cells(col, row)));
            continue;
        }
        const TGridCellLook look = lookOf(col, row);
        widest =
            std::max(widest, (look.Bold ? boldMetrics : plainMetrics).horizontalAdvance(look.Text));
    }
    // The 4 is the 2-pixel margin on both sides, so a widest text of 57 needs 61. A column without
    // text stays at 0 and is therefore not widened.
    return widest == 0 ? 0 : widest + 4;
}

void WidenColumnsToTexts(TStringGrid& grid, const TCellLookOf& lookOf) {
    for (int col = 0; col < grid.ColCount(); ++col) {
        const int needed = ColumnTextWidth(grid, col, lookOf);
        // Only a larger need changes the width, so a second call with the same texts and font does
        // nothing.
        if (needed > grid.ColWidths(col))
            grid.SetColWidths(col, needed);
    }
}

// ---- Cell looks ----------------------------------------------------------------------

TGridCellLook GrandSlamCellLook(const QString& text, int col, int row, bool selected,
                                const TColorSettings& colors) {
    TGridCellLook look;
    look.Text = text;
    // Each rule overrides the ones before it.
    if (row == 0 && col == 0)
        look.Background = kHeaderColor;
    // The column range keeps col - 1 inside the four entries of eventSurfaces.
    if (row == 0 && col >= 1 && col <= 4) {
        static constexpr std::array<int TColorSettings::*, 4> eventSurfaces{
            &TColorSettings::HardCol, &TColorSettings::ClayCol, &TColorSettings::GrassCol,
            &TColorSettings::HardCol};
        look.Background = colors.*eventSurfaces[size_t(col - 1)];
    }
    if (col == 0 && row > 0)
        look.Background = kAqua;
    // Round-robin and bronze matches are not part of a Grand Slam draw.
    if (const int round = roundCodeOf(text); round != 0 && round != 8 && round != 11)
        look.Background = colors.*kRoundColors[size_t(round)];
    // This comes after the round colours so that a won title keeps its own background, text colour
    // and weight.
    if (text == u"WON") {
        look.Background = kWonColor;
        look.TextColor = kWhite;
        look.Bold = true;
    }
    // Fill is taken once Background is final. Unlike in the lists, selection adds just the outline
    // here and leaves fill and text colour alone.
    look.Fill = look.Background;
    look.Frame = selected;
    return look;
}

TGridCellLook TitlesCellLook(const QString& text, int col, bool selected, bool contrCursor,
                             const TColorSettings& colors) {
    TGridCellLook look;
    look.Text = text;
    if (col == 2) {
        if (const int surface = surfaceCodeOf(text); surface != 0)
            look.Background = SurfaceColor(surface, colors);
    }
    // The marker has to be handled before applySelection, which copies the background it sets into
    // Fill.
    if (col == 0)
        ApplyCategoryMarker(look, colors);
    applySelection(look, selected, contrCursor, colors);
    return look;
}

TGridCellLook MatchListCellLook(const QString& text, int col, bool selected, bool contrCursor,
                                bool subjectCell, const TColorSettings& colors) {
    TGridCellLook look;
    look.Text = text;
    // The first match wins: surface, then round, then the subject's colour. Surface and round are
    // looked up in any column.
    if (const int surface = surfaceCodeOf(text); surface != 0) {
        look.Background = SurfaceColor(surface, colors);
    } else if (const int round = roundCodeOf(text); round != 0) {
        look.Background = colors.*kRoundColors[size_t(round)];
    } else if ((col == 0 || col == 1) && subjectCell) {
        look.Background = col == 0 ? colors.WinCol : colors.LoseCol;
    }
    // The lookups above saw the text with its marker still on. A category digit then replaces
    // whatever background they chose.
    if (col == 2)
        ApplyCategoryMarker(look, colors);
    applySelection(look, selected, contrCursor, colors);
    return look;
}

bool IsSubjectCell(const TMatchListRowIds& rowIds, int col, int row, const QList<int>& subjectIds) {
    // The row is tested for being negative before the cast to size_t. A row beyond the stored ids,
    // as when there are none, is no subject cell.
    if (col < 0 || col > 1 || row < 0 || size_t(row) >= rowIds.size())
        return false;
    const int id = rowIds[size_t(row)][size_t(col)];
    return id != 0 && subjectIds.contains(id);
}

// ---- Painters --------------------------------------------------------------------------

void ApplyCategoryMarker(TGridCellLook& look, const TColorSettings& colors) {
    // QString::back() needs a non-empty text, so an empty cell keeps its background and text.
    if (look.Text.isEmpty())
        return;
    const QChar last = look.Text.back();
    if (last >= u'0' && last <= u'6')
        look.Background = CategoryColor(last.unicode() - u'0', colors);
    // The cut is unconditional, so "Paris3" becomes "Paris" in the colour of category 3, while an
    // ending such as "9" is removed without colouring. Call this once per look, since a second
    // call would take a real character.
    look.Text.chop(1);
}

void ApplyGridSelection(TGridCellLook& look, bool selected, bool contrCursor,
                        const TColorSettings& colors) {
    // Gives code outside this file the same rule the two list looks use, so the selection stays
    // alike everywhere.
    applySelection(look, selected, contrCursor, colors);
}

void DrawGridCellLook(TStringGrid* Sender, Canvas& canvas, const QRect& Rect,
                      const TGridCellLook& look, const TColorSettings& colors) {
    drawListCell(Sender, canvas, Rect, look, colors);
}

void DrawGrandSlamCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State, const TColorSettings& colors) {
    const TGridCellLook look = GrandSlamCellLook(Sender->Cells(ACol, ARow), ACol, ARow,
                                                 State.testFlag(gdSelected), colors);
    const QColor fill = ColorFromTColor(look.Fill);
    canvas.fillRect(Rect, fill);
    if (look.Frame)
        canvas.frameRect(Rect, ColorFromTColor(colors.CursorCol));
    // Measuring and drawing must use this same font or the text would sit off centre. A 30-pixel
    // text in an 86-pixel column starts 28 pixels in.
    const QFont font = FontOfWeight(Sender->font(), look.Bold);
    // Centred in the column; the division rounds toward zero.
    const int left =
        Rect.left() + (Sender->ColWidths(ACol) - canvas.textWidth(look.Text, font)) / 2;
    canvas.drawText(QPoint(left, Rect.top() + 2), look.Text, font, ColorFromTColor(look.TextColor));
}

void DrawTitlesCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                    TGridDrawState State, const TColorSettings& colors, bool contrCursor) {
    const TGridCellLook look = TitlesCellLook(Sender->Cells(ACol, ARow), ACol,
                                              State.testFlag(gdSelected), contrCursor, colors);
    drawListCell(Sender, canvas, Rect, look, colors);
}

void DrawMatchListCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State, const TColorSettings& colors, bool contrCursor,
                       bool subjectCell) {
    // The subject flag goes through untouched; IsSubjectCell can supply it from the row's ids.
    const TGridCellLook look =
        MatchListCellLook(Sender->Cells(ACol, ARow), ACol, State.testFlag(gdSelected), contrCursor,
                          subjectCell, colors);
    drawListCell(Sender, canvas, Rect, look, colors);
}
