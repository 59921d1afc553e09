/*
 * Draws a scrollable grid of text cells with fixed heading rows and columns, and moves one current
 * cell through it. Texts come from stored rows or, below the fixed rows, from a callback when one
 * is set. Clicks, row changes and calls from the program go through moveCurrent, which asks
 * OnSelectCell first and calls OnClick last. Changes of size go through sizeChanged, which refits
 * the scroll bars and repaints. Painting and hit testing both use shownCols and shownRows, so a
 * click finds the cell that is seen. Counts stay at least 1 and above the fixed counts; the clamps
 * rely on it.
 */
#include "platform/ui/string_grid.h"

#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"

#include "platform/ui/canvas.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Light grey between ordinary cells, dark grey around fixed ones.
const QColor kLineColor(192, 192, 192);
const QColor kFixedLineColor(128, 128, 128);
// How near a column's right grid line the pointer starts a resize.
constexpr int kSizingMargin = 3;
// Narrowest width the user can drag a column to.
constexpr int kMinDraggedWidth = 4;

} // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), Color(Qt::white), FixedColor(FixedTextFace()),
      m_options(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect) {
    // Both size lists are filled before SetScrollBars below, which already measures rows and
    // columns to set the ranges of the bars.
    m_colWidths.assign(size_t(m_colCount), m_defaultColWidth);
    m_rowHeights.assign(size_t(m_rowCount), m_defaultRowHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported with no button held too, so that the resize cursor can show over a
    // column's edge.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before a paint, so PaintGrid has to cover every pixel of
    // it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    SetScrollBars(ssBoth);
}

TStringGrid::~TStringGrid() = default;

// ---- Cells ---------------------------------------------------------------------------

QString TStringGrid::Cells(int ACol, int ARow) const {
    // The callback serves whole rows below the fixed ones, their fixed columns included. Fixed
    // rows, and places outside the counts, are looked up in the stored texts.
    if (m_source && ARow >= m_fixedRows && ARow < m_rowCount && ACol >= 0 && ACol < m_colCount)
        return m_source(ACol, ARow);
    // Rows are stored only as far as something was written, so a row or cell that is not there
    // reads as an empty text.
    if (ARow < 0 || ACol < 0 || size_t(ARow) >= m_cells.size())
        return {};
    const auto& row = m_cells[size_t(ARow)];
    return size_t(ACol) < row.size() ? row[size_t(ACol)] : QString();
}

// Writes one text and tells whether anything changed, so that callers repaint only when needed.
// The storage is ragged: it grows just far enough for the cell written, and an empty text beyond
// it stores nothing, as that place reads as empty anyway. Negative indices are refused; the grid's
// counts are not checked here.
bool TStringGrid::storeCell(int col, int row, const QString& text) {
    if (row < 0 || col < 0)
        return false;
    if (size_t(row) >= m_cells.size()) {
        if (text.isEmpty())
            return false;
        m_cells.resize(size_t(row) + 1);
    }
    auto& cells = m_cells[size_t(row)];
    if (size_t(col) >= cells.size()) {
        if (text.isEmpty())
            return false;
        cells.resize(size_t(col) + 1);
    }
    if (cells[size_t(col)] == text)
        return false;
    cells[size_t(col)] = text;
    return true;
}

// Writes the texts from column 0 on. Cells past the end of a shorter list keep what they held.
bool TStringGrid::storeRow(int row, const QStringList& texts) {
    if (row < 0)
        return false;
    // Room up to the row's last text that is not empty at once, not cell by cell.
    qsizetype used = texts.size();
    // For the texts "a", "", "b", "", "" this stops at 3, so the row gets room for three cells and
    // the two empty ones take none.
    while (used > 0 && texts[used - 1].isEmpty())
        --used;
    if (used > 0) {
        if (size_t(row) >= m_cells.size())
            m_cells.resize(size_t(row) + 1);
        auto& cells = m_cells[size_t(row)];
        if (cells.size() < size_t(used))
            cells.resize(size_t(used));
    }
    bool changed = false;
    // The call stands before the ||, so each cell is stored even after an earlier one has changed.
    // The empty texts at the end go through as well, since they may have older texts to clear.
    for (int col = 0; col < int(texts.size()); ++col)
        changed = storeCell(col, row, texts[col]) || changed;
    return changed;
}

void TStringGrid::SetCell(int ACol, int ARow, const QString& text) {
    if (storeCell(ACol, ARow, text))
        Invalidate();
}

QStringList TStringGrid::RowTexts(int ARow) const {
    QStringList texts;
    texts.reserve(m_colCount);
    for (int col = 0; col < m_colCount; ++col)
        texts << Cells(col, ARow);
    return texts;
}

void TStringGrid::SetRowTexts(int ARow, const QStringList& texts) {
    if (storeRow(ARow, texts))
        Invalidate();
}

// Fills rows one after the other from firstRow on and asks for a single repaint at the end,
// however many cells changed.
void TStringGrid::SetRowsTexts(int firstRow, const QList<QStringList>& rows) {
    bool changed = false;
    for (int r = 0; r < int(rows.size()); ++r)
        changed = storeRow(firstRow + r, rows[r]) || changed;
    if (changed)
        Invalidate();
}

void TStringGrid::ClearCells() {
    // Swapping with an empty vector gives the memory back, which clear() would not do. The counts,
    // the sizes and the current cell stay.
    std::vector<std::vector<QString>>().swap(m_cells);
    Invalidate();
}

// Stored texts under the callback's rows are hidden, not erased. The grid does not notice when the
// data behind the callback changes; a repaint has to be asked for then.
void TStringGrid::SetCellSource(TCellSource source) {
    m_source = std::move(source);
    Invalidate();
}

// ---- Size ------------------------------------------------------------------------------

void TStringGrid::SetColCount(int count) {
    // One column is the least, so that count - 1 is always a valid index.
    count = std::max(1, count);
    if (count == m_colCount)
        return;
    m_colCount = count;
    m_colWidths.resize(size_t(count), m_defaultColWidth);
    // Texts beyond the new count are dropped, or they would come back when the count grows again.
    for (auto& row : m_cells)
        if (row.size() > size_t(count))
            row.resize(size_t(count));
    // The fixed count is cut before the clamps, because std::clamp needs a lower bound that is not
    // above the upper one. Going from 5 columns with 3 fixed to 2 leaves 1 fixed and the current
    // column at 1.
    if (m_fixedCols >= count)
        m_fixedCols = count - 1;
    m_col = std::clamp(m_col, m_fixedCols, count - 1);
    m_focusCol = std::clamp(m_focusCol, m_fixedCols, count - 1);
    if (m_options & goRowSelect)
        m_col = m_fixedCols;
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, count - 1);
    sizeChanged();
}

// Does for rows what SetColCount does for columns. The current row is pulled into the new range
// silently: neither OnSelectCell nor OnClick is called, so an owner that follows the current row
// has to look at it afterwards.
void TStringGrid::SetRowCount(int count) {
    count = std::max(1, count);
    if (count == m_rowCount)
        return;
    m_rowCount = count;
    m_rowHeights.resize(size_t(count), m_defaultRowHeight);
    if (m_cells.size() > size_t(count))
        m_cells.resize(size_t(count));
    if (m_fixedRows >= count)
        m_fixedRows = count - 1;
    m_row = std::clamp(m_row, m_fixedRows, count - 1);
    m_topRow = std::clamp(m_topRow, m_fixedRows, count - 1);
    sizeChanged();
}

// Leaves at least one column that is not fixed, so the column count has to be set first: asking
// for 3 fixed columns while there are 2 gives 1. The current cell and the scroll position go back
// to the first column after the fixed ones.
void TStringGrid::SetFixedCols(int count) {
    m_fixedCols = std::clamp(count, 0, m_colCount - 1);
    m_col = m_fixedCols;
    m_focusCol = m_fixedCols;
    m_leftCol = m_fixedCols;
    sizeChanged();
}

// Takes the current row and the scroll position back to the first row below the fixed ones,
// without asking OnSelectCell.
void TStringGrid::SetFixedRows(int count) {
    m_fixedRows = std::clamp(count, 0, m_rowCount - 1);
    m_row = m_fixedRows;
    m_topRow = m_fixedRows;
    sizeChanged();
}

// Overwrites the width of every column, also those set one by one, so single widths have to be set
// after this call.
void TStringGrid::SetDefaultColWidth(int width) {
    m_defaultColWidth = width;
    m_colWidths.assign(size_t(m_colCount), width);
    sizeChanged();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    m_defaultRowHeight = height;
    m_rowHeights.assign(size_t(m_rowCount), height);
    sizeChanged();
}

// An index outside the grid gives the default width instead of failing, so a caller that must tell
// the two apart checks the index itself.
int TStringGrid::ColWidths(int ACol) const {
    return ACol >= 0 && ACol < m_colCount ? m_colWidths[size_t(ACol)] : m_defaultColWidth;
}

// A width of 0 hides the column: extentOfCol then counts neither the column nor its grid line. An
// index outside the grid is ignored.
void TStringGrid::SetColWidths(int ACol, int width) {
    if (ACol < 0 || ACol >= m_colCount || m_colWidths[size_t(ACol)] == width)
        return;
    m_colWidths[size_t(ACol)] = width;
    sizeChanged();
}

int TStringGrid::RowHeights(int ARow) const {
    return ARow >= 0 && ARow < m_rowCount ? m_rowHeights[size_t(ARow)] : m_defaultRowHeight;
}

// A height of 0 hides the row, as a width of 0 hides a column.
void TStringGrid::SetRowHeights(int ARow, int height) {
    if (ARow < 0 || ARow >= m_rowCount || m_rowHeights[size_t(ARow)] == height)
        return;
    m_rowHeights[size_t(ARow)] = height;
    sizeChanged();
}

// The line takes up room only while goVertLine or goHorzLine is set; see extentOfCol and
// extentOfRow.
void TStringGrid::SetGridLineWidth(int width) {
    m_lineWidth = std::max(0, width);
    sizeChanged();
}

// ---- Options ---------------------------------------------------------------------------

void TStringGrid::SetOptions(TGridOptions options) {
    m_options = options;
    // While whole rows are selected, m_col rests on the first column after the fixed ones and
    // m_focusCol alone tells which cell of the row has the keys.
    if (m_options & goRowSelect)
        m_col = m_fixedCols;
    sizeChanged();
}

void TStringGrid::SetScrollBars(TScrollStyle style) {
    m_scrollBars = style;
    const bool vertical = style == ssVertical || style == ssBoth;
    const bool horizontal = style == ssHorizontal || style == ssBoth;
    // A bar that is switched off still gets its range and value in updateScrollBars, so keys and
    // the program can scroll the grid without it.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateScrollBars();
}

// ---- Current cell ----------------------------------------------------------------------

void TStringGrid::SetCol(int ACol) {
    if (ACol != m_col)
        moveCurrent(ACol, m_row);
}

void TStringGrid::SetRow(int ARow) {
    // FocusCol rather than m_col, so that with whole rows selected the focused cell keeps its
    // column.
    if (ARow != m_row)
        moveCurrent(FocusCol(), ARow);
}

int TStringGrid::FocusCol() const {
    return (m_options & goRowSelect) ? m_focusCol : m_col;
}

// The last two values are the last column and row inside the selection, not one past them. With
// whole rows selected, the fixed columns stay outside it.
TGridRect TStringGrid::Selection() const {
    if (m_options & goRowSelect)
        return {m_fixedCols, m_row, m_colCount - 1, m_row};
    return {m_col, m_row, m_col, m_row};
}

// Only the top-left corner counts, as the grid holds one current cell. A corner that is out of
// range, fixed or refused by OnSelectCell changes nothing.
void TStringGrid::SetSelection(const TGridRect& selection) {
    moveCurrent(selection.Left, selection.Top);
}

// Makes a cell the current one and tells whether it did. Fixed cells and places outside the grid
// are turned down first, so OnSelectCell is asked only about cells that can be current; it refuses
// one by setting canSelect to false.
bool TStringGrid::moveCurrent(int col, int row) {
    if (col < m_fixedCols || row < m_fixedRows || col >= m_colCount || row >= m_rowCount)
        return false;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    if (!canSelect)
        return false;
    // The new place is complete before the scrolling and OnClick, so the handler already reads the
    // new cell. OnClick follows moves by key, wheel and program too, not just clicks, and a
    // handler that moves the cell again comes back into this method.
    m_row = row;
    m_col = (m_options & goRowSelect) ? m_fixedCols : col;
    m_focusCol = col;
    scrollIntoView(col, row);
    Invalidate();
    if (OnClick)
        OnClick(this);
    return true;
}

// ---- Geometry --------------------------------------------------------------------------

int TStringGrid::extentOfCol(int col) const {
    // The distance to the next column's left edge: a width of 64 with a line of 1 gives 65. A
    // hidden column gives 0, line included, so no second line shows beside its neighbour's.
    const int width = ColWidths(col);
    return width > 0 ? width + ((m_options & goVertLine) ? m_lineWidth : 0) : 0;
}

int TStringGrid::extentOfRow(int row) const {
    const int height = RowHeights(row);
    return height > 0 ? height + ((m_options & goHorzLine) ? m_lineWidth : 0) : 0;
}

int TStringGrid::fixedWidth() const {
    int width = 0;
    for (int col = 0; col < m_fixedCols; ++col)
        width += extentOfCol(col);
    return width;
}

int TStringGrid::fixedHeight() const {
    int height = 0;
    for (int row = 0; row < m_fixedRows; ++row)
        height += extentOfRow(row);
    return height;
}

// The largest useful scroll position: walks up from the last row while the rows still fit below
// the fixed ones. With 10 rows that take 21 pixels each and room for 100, rows 9 to 6 use 84 and
// row 5 would make 105, so the result is 6. A last row taller than the room is still returned, so
// it can be reached.
int TStringGrid::maxTopRow() const {
    const int room = viewport()->height() - fixedHeight();
    int top = m_rowCount - 1;
    int used = extentOfRow(top);
    while (top > m_fixedRows && used + extentOfRow(top - 1) <= room)
        used += extentOfRow(--top);
    return std::max(top, m_fixedRows);
}

// The same walk as in maxTopRow, from the last column to the left.
int TStringGrid::maxLeftCol() const {
    const int room = viewport()->width() - fixedWidth();
    int left = m_colCount - 1;
    int used = extentOfCol(left);
    while (left > m_fixedCols && used + extentOfCol(left - 1) <= room)
        used += extentOfCol(--left);
    return std::max(left, m_fixedCols);
}

// The columns on screen with the x of their left edge: the fixed ones, then those from m_leftCol
// on. Hidden columns are left out, and the last one may be cut off by the viewport's edge. Since
// m_leftCol is never below m_fixedCols, no column comes twice.
std::vector<std::pair<int, int>> TStringGrid::shownCols() const {
    std::vector<std::pair<int, int>> cols;
    const int width = viewport()->width();
    int x = 0;
    for (int col = 0; col < m_fixedCols && x < width; ++col) {
        if (const int extent = extentOfCol(col); extent > 0) {
            cols.emplace_back(col, x);
            x += extent;
        }
    }
    for (int col = m_leftCol; col < m_colCount && x < width; ++col) {
        if (const int extent = extentOfCol(col); extent > 0) {
            cols.emplace_back(col, x);
            x += extent;
        }
    }
    return cols;
}

std::vector<std::pair<int, int>> TStringGrid::shownRows() const {
    std::vector<std::pair<int, int>> rows;
    const int height = viewport()->height();
    int y = 0;
    for (int row = 0; row < m_fixedRows && y < height; ++row) {
        if (const int extent = extentOfRow(row); extent > 0) {
            rows.emplace_back(row, y);
            y += extent;
        }
    }
    for (int row = m_topRow; row < m_rowCount && y < height; ++row) {
        if (const int extent = extentOfRow(row); extent > 0) {
            rows.emplace_back(row, y);
            y += extent;
        }
    }
    return rows;
}

void TStringGrid::SetTopRow(int ARow) {
    // maxTopRow never returns less than m_fixedRows, so the bounds of the clamp are in order. A
    // row near the end of the grid stops at the last full page.
    const int top = std::clamp(ARow, m_fixedRows, maxTopRow());
    if (top == m_topRow)
        return;
    m_topRow = top;
    updateScrollBars();
    Invalidate();
}

void TStringGrid::SetLeftCol(int ACol) {
    const int left = std::clamp(ACol, m_fixedCols, maxLeftCol());
    if (left == m_leftCol)
        return;
    m_leftCol = left;
    updateScrollBars();
    Invalidate();
}

// Counts the rows that fit whole below the fixed ones; a row that is cut off ends the count and
// hidden rows do not add to it. The result can be 0 in a low window, so callers that use it as a
// page size raise it to 1.
int TStringGrid::VisibleRowCount() const {
    const int height = viewport()->height();
    int y = fixedHeight();
    int count = 0;
    for (int row = m_topRow; row < m_rowCount; ++row) {
        const int extent = extentOfRow(row);
        if (y + extent > height)
            break;
        y += extent;
        if (extent > 0)
            ++count;
    }
    return count;
}

int TStringGrid::VisibleColCount() const {
    const int width = viewport()->width();
    int x = fixedWidth();
    int count = 0;
    for (int col = m_leftCol; col < m_colCount; ++col) {
        const int extent = extentOfCol(col);
        if (x + extent > width)
            break;
        x += extent;
        if (extent > 0)
            ++count;
    }
    return count;
}

void TStringGrid::scrollIntoView(int col, int row) {
    // The first row (column) to show: the current one when the target is above
    // (left of) it, else the lowest one from which the target still fits, found by
    // walking back from the target.
    auto firstToShow = [](int current, int target, int room, auto extentOf) {
        if (target <= current)
            return target;
        // With 21 pixels a row, room for 100, current 2 and target 8, rows 8 to 5 use 84 and row 4
        // would make 105, so 5 comes first. For target 4 the walk reaches the current row 2 with
        // 63 used, and nothing scrolls.
        int first = target;
        int used = extentOf(target);
        while (first > current && used + extentOf(first - 1) <= room)
            used += extentOf(--first);
        return first;
    };
    SetTopRow(firstToShow(m_topRow, row, viewport()->height() - fixedHeight(),
                          [this](int r) { return extentOfRow(r); }));
    SetLeftCol(firstToShow(m_leftCol, col, viewport()->width() - fixedWidth(),
                           [this](int c) { return extentOfCol(c); }));
}

void TStringGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    ACol = -1;
    ARow = -1;
    const int vLine = (m_options & goVertLine) ? m_lineWidth : 0;
    const int hLine = (m_options & goHorzLine) ? m_lineWidth : 0;
    // The grid line to the right of a cell, and the one below it, belong to that cell, so no gap
    // between cells is without an owner. A column at 65 with width 64 and a line of 1 takes x from
    // 65 to 129.
    for (const auto& [col, x] : shownCols())
        if (X >= x && X < x + ColWidths(col) + vLine)
            ACol = col;
    for (const auto& [row, y] : shownRows())
        if (Y >= y && Y < y + RowHeights(row) + hLine)
            ARow = row;
    // Beside the last column or below the last row there is no cell, so both results are -1 even
    // if one of them was found.
    if (ACol < 0 || ARow < 0)
        ACol = ARow = -1;
}

QRect TStringGrid::CellRect(int ACol, int ARow) const {
    int left = -1, top = -1;
    for (const auto& [col, x] : shownCols())
        if (col == ACol)
            left = x;
    for (const auto& [row, y] : shownRows())
        if (row == ARow)
            top = y;
    // A cell that is hidden or scrolled out of sight gives an empty rectangle, which
    // contextMenuEvent tests for.
    if (left < 0 || top < 0)
        return {};
    return QRect(left, top, ColWidths(ACol), RowHeights(ARow));
}

int TStringGrid::TextWidth(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text);
}

namespace {

// Records how far right of a cell's left edge the texts drawn into it reach;
// a fill drawn later over a text hides it (the draw handlers paint over the
// grid's own writing of the raw text).
class ReachCanvas : public Canvas {
public:
    // Where a text starts and how far right it reaches. Both count from the cell's left edge,
    // because FitColsToTexts draws each cell at 0, 0.
    struct Written {
        QPoint From;
        int Reach;
    };
    std::vector<Written> Texts;

    void fillRect(const QRect& rect, const QColor&) override { cover(rect); }
    void drawRect(const QRect& rect, const QColor&, const QColor&) override { cover(rect); }
    // A frame leaves its inside open, so it hides no text.
    void frameRect(const QRect&, const QColor&) override {}
    void drawLine(const QPoint&, const QPoint&, const QColor&) override {}
    void drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                  const QColor&) override {
        // A text of nothing but spaces shows nothing and must not widen the column.
        if (text.trimmed().isEmpty())
            return;
        // A text that starts left of the cell (centred or right-aligned and
        // too wide) needs the usual 2 pixels on the left.
        Texts.push_back({topLeft, std::max(topLeft.x(), 2) + textWidth(text, font)});
    }
    int textWidth(const QString& text, const QFont& font) override {
        return QFontMetrics(font).horizontalAdvance(text);
    }
    void drawPixmap(const QPoint&, const QPixmap&) override {}

private:
    void cover(const QRect& rect) {
        // A text counts as hidden when the fill holds its starting point; how far the text reaches
        // beyond the fill is not looked at.
        std::erase_if(Texts, [&](const Written& w) { return rect.contains(w.From); });
    }
};

} // namespace

// Widens columns until the texts drawn in them fit, by running DrawCell, OnDrawCell included, on a
// canvas that only measures. What a handler writes in its own font or place is thus counted as it
// will look. Each row of the grid is drawn once per column, so the cost grows with the row count,
// and handlers must cope with being called outside a paint.
void TStringGrid::FitColsToTexts(const QList<int>& cols, int margin) {
    bool changed = false;
    for (int col : cols) {
        const int width = ColWidths(col);
        // Hidden columns stay hidden; widening one would bring it back on screen.
        if (col < 0 || col >= m_colCount || width <= 0)
            continue;
        // Starting from the present width means that a column can grow here but never shrink. A
        // text that reaches 72 in a column of 50 gives 76 with a margin of 4.
        int needed = width;
        for (int row = 0; row < m_rowCount; ++row) {
            const int height = RowHeights(row);
            if (height <= 0)
                continue;
            // A new canvas for each cell: all cells are drawn at 0, 0, so on a shared one the fill
            // of the next cell would wipe out the texts of the one before.
            ReachCanvas canvas;
            // Cells are measured as neither selected nor focused, so a text that a handler draws
            // only in those states is not counted.
            const bool fixed = col < m_fixedCols || row < m_fixedRows;
            DrawCell(canvas, col, row, QRect(0, 0, width, height),
                     fixed ? gdFixed : TGridDrawState());
            for (const auto& written : canvas.Texts)
                needed = std::max(needed, written.Reach + margin);
        }
        if (needed > width) {
            // Set directly, as SetColWidths would refit the bars and repaint for each column;
            // sizeChanged does it once at the end.
            m_colWidths[size_t(col)] = needed;
            changed = true;
        }
    }
    if (changed)
        sizeChanged();
}

QSize TStringGrid::sizeHint() const {
    int width = 0, height = 0;
    // The sums stop once they reach the cap, so a grid with very many rows is not added up to its
    // end.
    for (int col = 0; col < m_colCount && width < 640; ++col)
        width += extentOfCol(col);
    for (int row = 0; row < m_rowCount && height < 480; ++row)
        height += extentOfRow(row);
    const int frame = 2 * frameWidth();
    return QSize(std::min(width, 640) + frame, std::min(height, 480) + frame);
}

// ---- Drawing ---------------------------------------------------------------------------

TGridDrawState TStringGrid::CellState(int ACol, int ARow) const {
    TGridDrawState state;
    // A fixed cell is neither selected nor focused, whatever the current cell is.
    if (ACol < m_fixedCols || ARow < m_fixedRows)
        return state | gdFixed;
    if (Selection().Contains(ACol, ARow))
        state |= gdSelected;
    // With whole rows selected, many cells are selected but only the one in FocusCol is focused,
    // and only while the grid itself has the keyboard.
    if (hasFocus() && ACol == FocusCol() && ARow == m_row)
        state |= gdFocused;
    return state;
}

void TStringGrid::DrawCell(Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                           TGridDrawState State) {
    // The grid's own drawing comes before OnDrawCell, so a handler can paint over it or add to it.
    // Without goDrawFocusSelected and goRowSelect, the focused cell keeps the plain fill and shows
    // by its frame alone; once the grid loses the focus, the same cell turns to the highlight
    // colour.
    if (DefaultDrawing) {
        QColor fill = Color;
        // The grid's own fill (white unless a window sets another) with a text
        // that reads on it, on any palette.
        QColor text = TextColorOn(fill, palette().color(QPalette::Text));
        if (State & gdFixed) {
            fill = FixedColor;
            text = TextColorOn(fill, palette().color(QPalette::ButtonText));
        } else if ((State & gdSelected) &&
                   (!(State & gdFocused) || (m_options & (goDrawFocusSelected | goRowSelect)))) {
            fill = palette().color(QPalette::Highlight);
            text = palette().color(QPalette::HighlightedText);
        }
        canvas.fillRect(Rect, fill);
        canvas.drawText(Rect.topLeft() + QPoint(2, 2), Cells(ACol, ARow), font(), text);
    }
    if (OnDrawCell)
        OnDrawCell(this, canvas, ACol, ARow, Rect, State);
    // Last, over whatever the handler drew: the keyboard's place.
    if (State & gdFocused)
        drawFocusMark(canvas, Rect);
}

void TStringGrid::drawFocusMark(Canvas& canvas, const QRect& rect) const {
    // Inside the cell's own edge, where a handler may frame the selection: a
    // white frame and a black one within it, so one of them shows on any fill.
    canvas.frameRect(rect.adjusted(1, 1, -1, -1), Qt::white);
    canvas.frameRect(rect.adjusted(2, 2, -2, -2), Qt::black);
}

// Paints the empty area, then the grid lines, then the cells. The painter serves only to clip each
// cell; without one, cells are drawn unclipped.
void TStringGrid::PaintGrid(Canvas& canvas, QPainter* painter) {
    const QSize area = viewport()->size();
    const auto cols = shownCols();
    const auto rows = shownRows();
    const int vLine = (m_options & goVertLine) ? m_lineWidth : 0;
    const int hLine = (m_options & goHorzLine) ? m_lineWidth : 0;
    // The right edge of the last shown column, its line included; 0 when no column is shown, and
    // then the first fill below covers the whole area.
    const int right = cols.empty() ? 0 : cols.back().second + extentOfCol(cols.back().first);
    const int bottom = rows.empty() ? 0 : rows.back().second + extentOfRow(rows.back().first);

    // The area beyond the last column and below the last row.
    if (right < area.width())
        canvas.fillRect(QRect(right, 0, area.width() - right, area.height()), Color);
    // The strip below stops at the right edge, as the strip beside the columns already runs the
    // full height. In an area of 300 x 200 with cells up to 195 and 84, the fills are 105 x 200
    // and 195 x 116.
    if (bottom < area.height() && right > 0)
        canvas.fillRect(QRect(0, bottom, right, area.height() - bottom), Color);

    // Grid lines first; a cell may paint over its own lines.
    if (hLine > 0) {
        for (const auto& [row, y] : rows) {
            // Whether there is room for a line at all depends on goHorzLine; goFixedHorzLine only
            // decides if that of a fixed row is dark. When it is not, the gap still gets the
            // grid's colour, as nothing else would paint it.
            const bool fixed = row < m_fixedRows;
            const QRect line(0, y + RowHeights(row), right, hLine);
            if (fixed ? (m_options & goFixedHorzLine) : (m_options & goHorzLine))
                canvas.fillRect(line, fixed ? kFixedLineColor : kLineColor);
            else
                canvas.fillRect(line, Color);
        }
    }
    // Column lines come after row lines, so theirs is the colour seen where the two cross.
    if (vLine > 0) {
        for (const auto& [col, x] : cols) {
            const bool fixed = col < m_fixedCols;
            const QRect line(x + ColWidths(col), 0, vLine, bottom);
            if (fixed ? (m_options & goFixedVertLine) : (m_options & goVertLine))
                canvas.fillRect(line, fixed ? kFixedLineColor : kLineColor);
            else
                canvas.fillRect(line, Color);
        }
    }

    for (const auto& [row, y] : rows) {
        for (const auto& [col, x] : cols) {
            const QRect rect(x, y, ColWidths(col), RowHeights(row));
            // Keeps a long text out of the neighbouring cells. The clip takes in the lines right
            // of and below the cell, so that a handler can paint over those.
            if (painter)
                painter->setClipRect(rect.adjusted(0, 0, vLine, hLine));
            DrawCell(canvas, col, row, rect, CellState(col, row));
        }
    }
    if (painter)
        painter->setClipping(false);
}

// Only asks for a repaint; Qt joins several requests into one paint event, so calling this often
// costs little.
void TStringGrid::Invalidate() {
    viewport()->update();
}

void TStringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    PainterCanvas canvas(painter);
    PaintGrid(canvas, &painter);
}

// ---- Scroll bars -----------------------------------------------------------------------

void TStringGrid::sizeChanged() {
    updateScrollBars();
    Invalidate();
}

void TStringGrid::updateScrollBars() {
    // Setting a range or value calls scrollContentsBy, and a bar that appears or goes resizes the
    // viewport and so leads back here. The flag makes both return at once while the bars are half
    // set.
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    // Showing or hiding a bar changes the drawing area, which changes the ranges.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize before = viewport()->size();
        // The first shown row and column are brought into range before the bars get their values,
        // so after a row count shrinks the grid does not stay scrolled past its end.
        m_topRow = std::clamp(m_topRow, m_fixedRows, maxTopRow());
        m_leftCol = std::clamp(m_leftCol, m_fixedCols, maxLeftCol());
        // The bars count rows and columns, not pixels: the value is the index of the first one
        // shown after the fixed part. When all rows fit, both ends of the range are equal and a
        // bar shown as needed goes away.
        verticalScrollBar()->setRange(m_fixedRows, maxTopRow());
        verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
        verticalScrollBar()->setSingleStep(1);
        verticalScrollBar()->setValue(m_topRow);
        horizontalScrollBar()->setRange(m_fixedCols, maxLeftCol());
        horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount()));
        horizontalScrollBar()->setSingleStep(1);
        horizontalScrollBar()->setValue(m_leftCol);
        // An unchanged viewport means the ranges fit it. The limit of three passes ends the case
        // where a bar's coming and going keeps changing the size.
        if (viewport()->size() == before)
            break;
    }
    m_updatingBars = false;
}

// The distances are not used and the viewport is not shifted: the bars hold indices, so the new
// positions are read from them and everything is painted again.
void TStringGrid::scrollContentsBy(int, int) {
    if (m_updatingBars)
        return;
    m_topRow = verticalScrollBar()->value();
    m_leftCol = horizontalScrollBar()->value();
    Invalidate();
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// ---- Mouse and keys --------------------------------------------------------------------

int TStringGrid::colBoundaryAt(int x, int y) const {
    // Columns are resized only from the fixed rows; a grid without any has a fixed height of 0 and
    // so offers no resizing.
    if (!(m_options & goColSizing) || y >= fixedHeight())
        return -1;
    for (const auto& [col, left] : shownCols()) {
        if (col < m_fixedCols)
            continue;
        // The boundary is the start of the column's right line. A column at 65 with width 64 has
        // it at 129, so x from 126 to 132 takes hold of it. Where two narrow columns both match,
        // the left one wins.
        const int boundary = left + ColWidths(col);
        if (x >= boundary - kSizingMargin && x <= boundary + kSizingMargin)
            return col;
    }
    return -1;
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        // The edge of a column is tried before the cell under the pointer, so starting a resize
        // does not move the current cell.
        if (const int sized = colBoundaryAt(pos.x(), pos.y()); sized >= 0) {
            m_sizingCol = sized;
            m_sizingStart = pos.x();
            m_sizingWidth = ColWidths(sized);
        } else {
            int col = -1, row = -1;
            MouseToCell(pos.x(), pos.y(), col, row);
            // A click on a fixed cell or beside the cells moves nothing, but OnMouseDown below
            // still hears of it.
            if (col >= m_fixedCols && row >= m_fixedRows) {
                m_selecting = true;
                moveCurrent(col, row);
            }
        }
    }
    // Called after the move, so the handler finds the clicked cell already current unless
    // OnSelectCell refused it.
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_sizingCol >= 0) {
        // The width is taken from where the drag began, not from the last move, so it does not
        // drift. Pressed at 130 on a column of 64, the pointer at 150 gives 84; at 50 the sum is
        // -16 and the column stays at the minimum of 4.
        SetColWidths(m_sizingCol,
                     std::max(kMinDraggedWidth, m_sizingWidth + pos.x() - m_sizingStart));
    } else if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        int col = -1, row = -1;
        MouseToCell(pos.x(), pos.y(), col, row);
        // With whole rows selected, m_col rests on the first column after the fixed ones, so that
        // is what has to be compared. Otherwise each small move along one row would call
        // moveCurrent, and with it OnClick, again.
        const int current = (m_options & goRowSelect) ? m_fixedCols : col;
        if (col >= m_fixedCols && row >= m_fixedRows && (row != m_row || current != m_col))
            moveCurrent(col, row);
    } else {
        viewport()->setCursor(colBoundaryAt(pos.x(), pos.y()) >= 0 ? Qt::SplitHCursor
                                                                   : Qt::ArrowCursor);
    }
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), pos.x(), pos.y());
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Releasing the left button ends a resize and a selecting drag alike; other buttons leave a
    // running drag alone.
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
        m_sizingCol = -1;
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Qt sends this event in place of the second press, so OnMouseDown is called here to let
    // handlers count both presses. The first press has already moved the current cell.
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TStringGrid::wheelEvent(QWheelEvent* event) {
    // The wheel moves the current row, one row a notch, as the keyboard does.
    const int steps = event->angleDelta().y() / 120;
    // Qt counts 120 for one notch, so a smaller or purely sideways turn comes to 0 and is left to
    // the parent.
    if (steps == 0) {
        event->ignore();
        return;
    }
    // Turning down gives a negative count: a delta of -240 makes -2 steps and moves two rows down.
    // The clamp stops at the first and last row, and the event is accepted there too, so the
    // window around the grid does not start to scroll.
    const int row = std::clamp(m_row - steps, m_fixedRows, m_rowCount - 1);
    if (row != m_row)
        moveCurrent(FocusCol(), row);
    event->accept();
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    const Qt::KeyboardModifiers shift = event->modifiers();
    // The window's handler sees the key first and can change it; setting it to 0 means that the
    // key is used up and the grid does nothing more with it.
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // Shift+F10 asks for the context menu as the Menu key does (which reaches
    // the grid as a context menu event of its own).
    if (key == Qt::Key_F10 && (shift & Qt::ShiftModifier) && PopupMenu) {
        // The event carries no position, as contextMenuEvent works out its own place when the
        // reason is the keyboard.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), shift);
        contextMenuEvent(&menu);
        event->accept();
        return;
    }
    const bool rowSelect = m_options & goRowSelect;
    // A page is the number of rows seen whole, but at least 1, or PageUp and PageDown would stand
    // still in a low window.
    const int page = std::max(1, VisibleRowCount());
    const int firstRow = m_fixedRows, lastRow = m_rowCount - 1;
    const int firstCol = m_fixedCols, lastCol = m_colCount - 1;
    int col = FocusCol(), row = m_row;
    switch (key) {
    case Qt::Key_Up:
        // May step outside the grid; the range check after the switch catches that.
        row = m_row - 1;
        break;
    case Qt::Key_Down:
        row = m_row + 1;
        break;
    case Qt::Key_PageUp:
        row = std::max(firstRow, m_row - page);
        break;
    case Qt::Key_PageDown:
        row = std::min(lastRow, m_row + page);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = key == Qt::Key_Left ? -1 : 1;
        // This move goes past moveCurrent, so neither OnSelectCell nor OnClick is called: the
        // selected row is the same as before.
        if (rowSelect) {
            // The row stays selected; only the focused cell moves along it.
            m_focusCol = nextShownCol(m_focusCol, step);
            scrollIntoView(m_focusCol, m_row);
            Invalidate();
            event->accept();
            return;
        }
        col = nextShownCol(m_col, step);
        break;
    }
    case Qt::Key_Home:
        // Home goes to the first column of the row and, with Ctrl, also to the first row. With
        // whole rows selected it goes to the first row, and the focused cell keeps its column. End
        // mirrors this.
        if (rowSelect || (shift & Qt::ControlModifier))
            row = firstRow;
        if (!rowSelect)
            col = firstCol;
        break;
    case Qt::Key_End:
        if (rowSelect || (shift & Qt::ControlModifier))
            row = lastRow;
        if (!rowSelect)
            col = lastCol;
        break;
    default:
        // Letters, Esc, Enter and the rest belong to the window.
        event->ignore();
        return;
    }
    // Accepted before the range check, so an arrow key at the grid's edge does not travel on to
    // the window.
    event->accept();
    if (col < firstCol || col > lastCol || row < firstRow || row > lastRow)
        return;
    if (col != FocusCol() || row != m_row)
        moveCurrent(col, row);
}

// Steps over hidden columns and returns the starting column when no shown one lies that way. With
// widths 64, 0, 64, a step right from column 0 gives 2, and from column 2 it stays at 2.
int TStringGrid::nextShownCol(int col, int step) const {
    for (int next = col + step; next >= m_fixedCols && next < m_colCount; next += step)
        if (ColWidths(next) > 0)
            return next;
    return col;
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    // Without a menu of its own the grid leaves the request to its parent.
    if (!PopupMenu) {
        event->ignore();
        return;
    }
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard) {
        popupMenuAt(event->globalPos(), false);
        return;
    }
    // Below the focused cell, or the grid's top-left corner when it is scrolled away.
    QRect cell = CellRect(FocusCol(), m_row);
    if (cell.isEmpty())
        cell = QRect(0, 0, 1, 1);
    // QRect's bottom is the last pixel row inside the cell, so one more puts the menu just under
    // it.
    popupMenuAt(viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)), true);
}

// PopupMenu must be set; contextMenuEvent checks that. OnContextPopup runs before the actions are
// looked at, so a handler can still enable or hide items and the choice of the first one follows
// it.
void TStringGrid::popupMenuAt(const QPoint& globalAt, bool fromKeyboard) {
    if (OnContextPopup)
        OnContextPopup(this, fromKeyboard);
    // Opened by keys, the menu starts on its first item, so Enter takes it.
    QAction* first = nullptr;
    for (QAction* action : PopupMenu->actions())
        if (!first && action->isVisible() && action->isEnabled() && !action->isSeparator())
            first = action;
    // popup returns at once, without waiting for a choice, so the first item can be made active in
    // the open menu.
    PopupMenu->popup(globalAt);
    if (fromKeyboard && first)
        PopupMenu->setActiveAction(first);
}

// The frame of the focused cell, and in some options its fill, depend on hasFocus, so gaining the
// focus needs a repaint, as losing it does.
void TStringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    Invalidate();
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    Invalidate();
}

bool TStringGrid::viewportEvent(QEvent* event) {
    // Once the pointer has left, no more moves come to take the resize cursor away. During a
    // resize it stays, since the drag goes on outside the grid.
    if (event->type() == QEvent::Leave && m_sizingCol < 0)
        viewport()->setCursor(Qt::ArrowCursor);
    return QAbstractScrollArea::viewportEvent(event);
}
