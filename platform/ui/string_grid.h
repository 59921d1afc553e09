#pragma once
// An owner-drawn grid of texts with the programming model the windows are written
// against: cells addressed by column and row, fixed header rows and columns,
// per-column widths and per-row heights, a current cell (or a whole current row),
// and events assigned at run time (draw a cell, select a cell, click, double
// click, mouse and key events).
//
// Geometry: a cell's rectangle is ColWidths x RowHeights pixels; a grid line of
// GridLineWidth pixels follows each column on its right and each row below it.
// Fixed rows and columns stay in view; the others scroll by whole rows and
// columns (TopRow, LeftCol). A column or row of width or height 0 or less is
// hidden, its grid line included. Coordinates of mouse events, MouseToCell and
// CellRect are those of the grid's drawing area (its viewport).
//
// Drawing: every visible cell is painted in turn. With DefaultDrawing on the grid
// first fills the cell (FixedColor for fixed cells, the highlight for selected
// ones, Color otherwise) and writes its text 2 pixels right of and below the
// cell's corner; then OnDrawCell, when assigned, draws over it. A cell may paint
// its own rectangle and the grid lines right of and below it, nothing else.
// Marker characters that windows append to cell texts are the draw handlers'
// business: the grid writes texts as they are.
//
// Selecting: the current cell moves by a click, by dragging with the button held,
// by the keyboard and the mouse wheel, and when Col or Row is set. Each move asks
// OnSelectCell first (which may refuse it), then moves and runs OnClick, so
// handlers that read Row inside OnSelectCell still see the previous row.
//
// Keys: the arrows, PgUp/PgDn and Home/End move the current cell (with
// goRowSelect, Left and Right move the focused cell along the current row, so
// that a window can act on one cell of a whole-row selection). While the grid
// holds the keyboard focus its focused cell is marked with a frame after all
// drawing, in two tones that stand out on any fill.

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class Canvas;
class QMenu;
class QPainter;

enum TGridDrawStateItem {
    gdSelected = 0x1, // inside the selection (with goRowSelect: every cell of the current row)
    gdFocused = 0x2,  // the current cell while the grid has the keyboard focus
    gdFixed = 0x4,    // a cell of the fixed rows or columns
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateItem)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

enum TGridOption {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goRangeSelect = 0x10, // accepted for compatibility; selections are one cell or one row
    goDrawFocusSelected = 0x20,
    goRowSizing = 0x40, // accepted for compatibility; rows are sized by the program only
    goColSizing = 0x80, // the user widens columns by dragging their right grid line
    goRowSelect = 0x100,
    goThumbTracking = 0x200, // the scroll bars always track
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A rectangle of cells, corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    bool operator==(const TGridRect&) const = default;
};

class TStringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // ---- Events ----------------------------------------------------------------
    using TDrawCellEvent = std::function<void(TStringGrid* Sender, Canvas& canvas, int ACol,
                                              int ARow, const QRect& Rect, TGridDrawState State)>;
    using TSelectCellEvent =
        std::function<void(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect)>;
    using TNotifyEvent = std::function<void(TStringGrid* Sender)>;
    using TMouseMoveEvent =
        std::function<void(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
    using TMouseEvent = std::function<void(TStringGrid* Sender, Qt::MouseButton Button,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;
    // Key is a Qt::Key; setting it to 0 keeps the grid from acting on it.
    using TKeyEvent =
        std::function<void(TStringGrid* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnClick;    // after every move of the current cell
    TNotifyEvent OnDblClick; // a double click with the left button
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown; // before the grid's own keys
    // The grid's context menu: opened by a right click where it was clicked, and
    // by the Menu key and Shift+F10 below the focused cell. OnContextPopup runs
    // first (FromKeyboard tells which), so that the window can set its items.
    QMenu* PopupMenu = nullptr;
    std::function<void(TStringGrid* Sender, bool FromKeyboard)> OnContextPopup;

    // A number the windows keep with the grid (which player's list, which bookmaker).
    int Tag = 0;
    // Columns whose texts may be cut at the column's edge by design (long notes,
    // lists of names in one cell); every other column shows its texts whole.
    QList<int> ClippedCols;

    // ---- Cells -------------------------------------------------------------------
    // The text of a cell; "" for a cell never written. Cells outside the grid may be
    // written and read: they keep their texts until the grid shrinks past them.
    QString Cells(int ACol, int ARow) const;
    void SetCell(int ACol, int ARow, const QString& text);
    // The texts of a row from column 0 to the last column, and a row written from
    // column 0 on (the cells beyond the list keep their texts).
    QStringList RowTexts(int ARow) const;
    void SetRowTexts(int ARow, const QStringList& texts);
    // Rows written from firstRow on, each as SetRowTexts writes it; the grid
    // repaints once for the whole list.
    void SetRowsTexts(int firstRow, const QList<QStringList>& rows);
    // Empties every cell.
    void ClearCells();
    // Rows below the fixed ones may come from a source instead of the stored
    // texts: each text is then made when a cell is drawn or read, so that a
    // long list keeps its rows in a compact form of its own. The stored texts
    // of those rows are not read while a source is set; an empty source ends it.
    using TCellSource = std::function<QString(int ACol, int ARow)>;
    void SetCellSource(TCellSource source);
    bool HasCellSource() const { return bool(m_source); }

    // ---- Size ---------------------------------------------------------------------
    // At least one column and one row; fixed rows and columns shrink to leave one
    // row and one column that are not fixed.
    int ColCount() const { return m_colCount; }
    void SetColCount(int count);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int count);
    // Setting them moves the current cell to the first cell that is not fixed.
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int count);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int count);

    // Setting a default resets every column's width (row's height) to it.
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int width);
    int RowHeights(int ARow) const;
    void SetRowHeights(int ARow, int height);
    int GridLineWidth() const { return m_lineWidth; }
    void SetGridLineWidth(int width);

    // ---- Options and colours --------------------------------------------------------
    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style);
    bool DefaultDrawing = true;
    QColor Color; // background of the cells that are not fixed; white
    // Background of the fixed cells: the light button face the windows' black
    // headings are drawn on, whatever the palette.
    QColor FixedColor;

    // ---- Current cell and selection -------------------------------------------------
    // With goRowSelect the current column stays the first column that is not fixed.
    int Col() const { return m_col; }
    void SetCol(int ACol);
    int Row() const { return m_row; }
    void SetRow(int ARow);
    // The column of the focused cell: Col(), or with goRowSelect the cell of the
    // current row that a click or Left and Right last pointed at.
    int FocusCol() const;
    // The current cell, or with goRowSelect the current row from the first column
    // that is not fixed to the last.
    TGridRect Selection() const;
    // Moves the current cell to the selection's top-left cell (OnSelectCell and OnClick run).
    void SetSelection(const TGridRect& selection);

    // ---- Scrolling -----------------------------------------------------------------
    // The first row (column) shown below (right of) the fixed ones.
    int TopRow() const { return m_topRow; }
    void SetTopRow(int ARow);
    int LeftCol() const { return m_leftCol; }
    void SetLeftCol(int ACol);
    // Rows (columns) that are not fixed and are shown whole at the current scroll place.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // ---- Geometry ------------------------------------------------------------------
    // The cell under a point of the drawing area; -1 and -1 when there is none.
    void MouseToCell(int X, int Y, int& ACol, int& ARow) const;
    // The rectangle of a shown cell in drawing-area coordinates; an empty rectangle
    // for a cell that is scrolled away or hidden.
    QRect CellRect(int ACol, int ARow) const;
    // Width of a text in the grid's font.
    int TextWidth(const QString& text) const;
    // Widens each of the columns to the widest text its cells draw (the draw
    // handler's fonts and marker handling included, hidden rows left out), so
    // that no text of theirs is cut; a column never narrows.
    void FitColsToTexts(const QList<int>& cols, int margin = 4);

    // ---- Drawing -------------------------------------------------------------------
    // Draws one cell as painting does: the default drawing when it is on, then OnDrawCell.
    void DrawCell(Canvas& canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState State);
    // Paints the shown cells, the grid lines and the empty area on a canvas of the
    // drawing area's size; with a painter, each cell's drawing is clipped to it.
    void PaintGrid(Canvas& canvas, QPainter* painter = nullptr);
    // The draw state a cell has now.
    TGridDrawState CellState(int ACol, int ARow) const;
    // Repaints the drawing area (after cell texts or settings changed).
    void Invalidate();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Cell texts by row, each row as long as its last written column.
    std::vector<std::vector<QString>> m_cells;
    TCellSource m_source;
    // Writes one cell without repainting; true when its text changed.
    bool storeCell(int col, int row, const QString& text);
    bool storeRow(int row, const QStringList& texts);
    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    int m_lineWidth = 1;
    TGridOptions m_options;
    TScrollStyle m_scrollBars = ssBoth;
    int m_col = 1;
    int m_row = 1;
    int m_focusCol = 1; // with goRowSelect: the focused cell's column
    int m_topRow = 1;
    int m_leftCol = 1;
    bool m_selecting = false; // the left button went down on a cell and is held
    int m_sizingCol = -1;     // the column whose width the user drags
    int m_sizingStart = 0;    // pointer x where the drag began
    int m_sizingWidth = 0;    // the column's width when it began
    bool m_updatingBars = false;

    int extentOfCol(int col) const;
    int extentOfRow(int row) const;
    int fixedWidth() const;
    int fixedHeight() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    // The columns (rows) shown at the current scroll place, fixed ones first,
    // with the left (top) pixel of each.
    std::vector<std::pair<int, int>> shownCols() const;
    std::vector<std::pair<int, int>> shownRows() const;
    // Moves the current cell after asking OnSelectCell; runs OnClick. False when refused.
    bool moveCurrent(int col, int row);
    void scrollIntoView(int col, int row);
    // The next shown column from col in the direction step (+1 or -1); col itself
    // when there is none.
    int nextShownCol(int col, int step) const;
    // Marks the focused cell: a light frame and a dark one inside it.
    void drawFocusMark(Canvas& canvas, const QRect& rect) const;
    // Shows PopupMenu at a screen point after OnContextPopup.
    void popupMenuAt(const QPoint& globalAt, bool fromKeyboard);
    void sizeChanged();
    void updateScrollBars();
    int colBoundaryAt(int x, int y) const;
};
