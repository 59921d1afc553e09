/*
 * Shows a tour's rankings in five tabs, finds players by name and hands a double-clicked one to
 * the ShowPlayer hook. The constructor builds the tabs and reads the range of stored weeks; a
 * one-shot timer then fills the lists, so that the window appears before the long reads. A fill
 * method reads its rows first and then passes them to setRows and fitColumns. The date picker
 * holds the singles week to load. Events still run while the surface rating is computed, so
 * m_computing and StopRequested delay the closing of the window until the computation has ended.
 */
#include "stats/rating_form.h"

#include "core/command_pictures.h"
#include "core/grid_draw.h"
#include "core/help_topic.h"
#include "core/settings_values.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/format/date_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/window_place.h"
#include "stats/facts_form.h"
#include "stats/ranking_lists.h"
#include "stats/rating_export.h"
#include "stats/stats_services.h"
#include "stats/surface_rating.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The open window, or null. OpenRatingForm sets and deletes it; the destructor clears it too, so a
// window destroyed in another way leaves no dangling pointer behind.
TRatingForm* RatingForm = nullptr;

namespace {

const StatsServices& services() {
    return statsServices();
}

QString text(int entry) {
    return services().Text(entry);
}

// The heads of each grid, written back whenever a grid is refilled.
const char* const HeadsProperty = "heads";
// The grid row under the last mouse press, stored by the handler in makeGrid and read by
// GridDblClick; not set before the first press.
const char* const PressedRowProperty = "pressedRow";
// The id of each body row's player, in step with the rows: two players can
// share a name, and a double click opens the one the row shows.
const char* const RowIdsProperty = "rowIds";

QFont windowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

QToolButton* flatButton(QWidget* parent, const char* name) {
    auto* button = NamedWidget<QToolButton>(parent, QLatin1String(name));
    button->setAutoRaise(true);
    return button;
}

// A raised frame holding one big flat button, as the window's tool buttons sit.
QFrame* toolPanel(QWidget* parent, const char* name, QToolButton*& button, const char* buttonName,
                  ProgramCommand command) {
    auto* panel = NamedWidget<QFrame>(parent, QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetFixedFill(panel, QColor(0x94, 0xB8, 0xFE));
    panel->setFixedSize(42, 42);
    // The caller's pointer is filled through the reference. The panel has no layout, so the button
    // is placed by hand with 2 pixels free on each side: 2 + 38 + 2 = 42.
    button = flatButton(panel, buttonName);
    button->setGeometry(2, 2, 38, 38);
    button->setIcon(CommandPicture(command));
    button->setIconSize(QSize(26, 26));
    return panel;
}

// Writes the grid's heads and rows, and the id of each row's player; at least
// `minRows` rows (head included). The grid reads the rows from the list itself
// (it is shared, not copied): a list of tens of thousands of players is not
// written cell by cell.
void setRows(TStringGrid* grid, const QList<QStringList>& rows, const QList<int>& ids,
             int minRows = 2) {
    grid->setProperty(RowIdsProperty, QVariant::fromValue(ids));
    grid->ClearCells();
    // One row more than the list, for the head: 9 players give 10 rows. An empty list still gets
    // one blank body row, and with a minimum of 6 it gets five.
    grid->SetRowCount(std::max(int(rows.size()) + 1, std::max(minRows, 2)));
    // The heads come from the grid's property, so a caller that changes the columns must set the
    // property before it calls this.
    grid->SetRowTexts(0, grid->property(HeadsProperty).toStringList());
    grid->SetCellSource([rows](int col, int row) {
        // Grid row 1 shows list row 0. Rows past the end of the list and cells missing from a
        // short row read as empty.
        const qsizetype r = row - 1;
        return r < rows.size() && col < rows[r].size() ? rows[r][col] : QString();
    });
}

// Widens the columns whose texts do not fit (the widths set are the least).
// Long lists are measured by their head and their longest texts, which keeps
// filling a list of tens of thousands of players quick.
void fitColumns(TStringGrid* grid) {
    const QFontMetrics metrics(grid->font());
    for (int col = 0; col < grid->ColCount(); ++col) {
        int widest = metrics.horizontalAdvance(grid->Cells(col, 0));
        qsizetype longest = 0;
        // The first pass only finds the greatest length in characters; the second one measures
        // pixels, which costs far more for each text.
        for (int row = 1; row < grid->RowCount(); ++row)
            longest = std::max(longest, grid->Cells(col, row).size());
        int measured = 0;
        for (int row = 1; row < grid->RowCount() && measured < 64; ++row) {
            const QString cell = grid->Cells(col, row);
            // Measures texts at most one character shorter than the longest, and no more than 64
            // of them. With a longest text of 20 characters, those of 19 and 20 are measured and
            // one of 18 is passed over.
            if (cell.size() + 1 >= longest) {
                widest = std::max(widest, metrics.horizontalAdvance(cell));
                ++measured;
            }
        }
        // A few pixels to spare for a text of the same length with wider letters.
        if (widest + 10 > grid->ColWidths(col))
            grid->SetColWidths(col, widest + 10);
    }
    // makeGrid gives the grids a vertical scroll bar only, so the minimum width has to hold the
    // columns and their lines. The frame counts on both sides, and 20 pixels are added on top.
    int width = 2 * grid->frameWidth() + 20;
    for (int col = 0; col < grid->ColCount(); ++col)
        width += grid->ColWidths(col) + grid->GridLineWidth();
    grid->setMinimumWidth(width);
}

// The first body row whose column holds the text, ignoring case; -1 for none.
// The id of the player a body row shows; 0 when the row has none.
int rowId(const TStringGrid* grid, int row) {
    const QList<int> ids = grid->property(RowIdsProperty).value<QList<int>>();
    // The blank rows setRows adds to reach its minimum lie past the end of the ids. With 2 ids in
    // a grid of 6 rows, row 2 gives the second id and row 3 gives 0.
    return row >= 1 && row <= ids.size() ? ids[row - 1] : 0;
}

// Searches downwards from the first body row and stops at the first cell that contains the text
// anywhere, not just at its start. The result is a grid row, so it can go straight to SetRow; -1
// means no match.
int findRow(const TStringGrid* grid, int col, const QString& needle) {
    for (int row = 1; row < grid->RowCount(); ++row)
        if (grid->Cells(col, row).contains(needle, Qt::CaseInsensitive))
            return row;
    return -1;
}

// The common end of the three cell painters: they choose only the background of a body cell, and
// this adds the text, the head row's face and the selection. The background passed in is ignored
// for row 0, so the painters need no case of their own for the head.
void drawLook(TStringGrid* grid, Canvas& canvas, int col, int row, const QRect& rect,
              TGridDrawState state, int background) {
    const TSettingsValues& values = services().Values();
    TGridCellLook look;
    // The headings in black on the light face, on any palette.
    look.Background = row == 0 ? LightFaceColor : background;
    look.Fill = look.Background;
    look.Text = grid->Cells(col, row);
    // Comes after the plain colours are set, because it changes them for a selected cell. Head
    // cells are fixed and never take the selection.
    ApplyGridSelection(look, state.testFlag(gdSelected) && !state.testFlag(gdFixed),
                       values.ContrCursor, values.Colors);
    DrawGridCellLook(grid, canvas, rect, look, values.Colors);
}

// The colours of surface codes 1 to 5 in slots 0 to 4, the order RankingPalette and RankingColor
// expect. They are asked for anew on each call, so nothing here has to be refreshed when they
// change.
std::array<int, 5> surfaceColors() {
    std::array<int, 5> colors{};
    for (int s = 1; s <= 5; ++s)
        colors[size_t(s - 1)] = services().SurfaceColorOf(s);
    return colors;
}

// Copies the grid as it stands, head row and blank filler rows included. A change list with 2
// players in a grid of 6 rows gives 6 rows here: the head, the 2 players and 3 empty ones.
QList<QStringList> gridRows(const TStringGrid* grid) {
    QList<QStringList> rows;
    for (int r = 0; r < grid->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            cells << grid->Cells(c, r);
        rows << cells;
    }
    return rows;
}

} // namespace

// ---- Construction ------------------------------------------------------------------

TRatingForm::TRatingForm(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("RatingForm"));
    SetHelpTopic(this, 15);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(windowFont());
    const QString tour = services().Tour();
    setWindowTitle(text(560) + u' ' + tour.toUpper());

    const TWindowPlace place =
        ReadWindowPlace(QStringLiteral("Rating"), services().Values().Save_WP, false);
    RestoreWindowPlace(this, place.Position);

    // Set before the first read, which comes further down in this constructor.
    ADOConnection1.ConnectionString = services().Connection();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl1 = NamedWidget<QTabWidget>(this, QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    // The three arrays run in step: entry i names the page, receives its pointer and gives its
    // caption. A new tab needs an entry in each of them and a higher loop limit.
    const char* const sheets[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5"};
    QWidget** const pages[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5};
    const int captions[] = {StatsText::TabRanking, StatsText::TabChanges, StatsText::TabSurface,
                            StatsText::TabTitles, 177};
    for (int i = 0; i < 5; ++i) {
        *pages[i] = NamedWidget<QWidget>(PageControl1, QLatin1String(sheets[i]));
        PageControl1->addTab(*pages[i], text(captions[i]));
    }
    // The tabs are built before the rest of the constructor goes on, because the date picker whose
    // range is set below is created in this call.
    BuildRankingTab();
    BuildChangesTab();
    BuildSurfaceTab();
    // The tags 1 and 2 choose the columns in BuildListTab and the row colours in
    // MoneyGridDrawCell.
    BuildListTab(TabSheet4, ChampGrid, "ChampGrid", 1);
    BuildListTab(TabSheet5, MoneyGrid, "MoneyGrid", 2);
    // The note goes below the grid, into the layout BuildListTab has just given the tab, so it
    // cannot be added earlier.
    Label3 = NamedWidget<QLabel>(TabSheet5, QStringLiteral("Label3"));
    Label3->setText(text(StatsText::MoneyNote));
    TabSheet5->layout()->addWidget(Label3);

    // The bottom row: workbook, facts, search.
    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    Tool = toolPanel(this, "Tool", ExcelSpeedButton, "ExcelSpeedButton",
                     ProgramCommand::ExportWorkbook);
    Panel2 = toolPanel(this, "Panel2", FactsSpeedButton, "FactsSpeedButton", ProgramCommand::Facts);
    ExcelSpeedButton->setToolTip(text(StatsText::ExportHint));
    FactsSpeedButton->setToolTip(text(StatsText::FactsHint));
    bottom->addWidget(Tool);
    bottom->addWidget(Panel2);
    bottom->addSpacing(12);
    auto* search = new QVBoxLayout;
    Label1 = NamedWidget<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(text(126));
    SetFixedTextColor(Label1, QColor(0, 0, 128));
    search->addWidget(Label1);
    auto* searchRow = new QHBoxLayout;
    Edit1 = NamedWidget<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(160);
    SpeedButton1 = flatButton(this, "SpeedButton1");
    SpeedButton2 = flatButton(this, "SpeedButton2");
    SpeedButton1->setIcon(CommandPicture(ProgramCommand::ClearSearch));
    SpeedButton2->setIcon(CommandPicture(ProgramCommand::Paste));
    SpeedButton1->setToolTip(text(129));
    SpeedButton2->setToolTip(text(304));
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(SpeedButton1);
    searchRow->addWidget(SpeedButton2);
    search->addLayout(searchRow);
    bottom->addLayout(search, 1);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(Edit1); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(ExcelSpeedButton, &QToolButton::clicked, this, [this] { ExcelSpeedButtonClick(); });
    connect(FactsSpeedButton, &QToolButton::clicked, this, [this] { FactsSpeedButtonClick(); });

    // The stored weeks; an empty ranking shows a plain message on the first tab.
    LatestDate = LatestRankingWeek(ADOConnection1, tour);
    // Both dates stay empty when the tour has no stored week. The timer, the arrow buttons and the
    // date picker's handler test for that before they load anything.
    EarliestDate = EarliestRankingWeek(ADOConnection1, tour);
    const double today = Today();
    // The picker reaches back to this day or to the first stored week, whichever is earlier, and
    // forward to today or the last stored week, whichever is later. A ranking dated ahead of today
    // can thus still be shown.
    QDate lowest(2003, 1, 6);
    if (EarliestDate)
        lowest = std::min(lowest, DayNumberToDate(*EarliestDate));
    // The range is set before the date, since the picker keeps its date within the range it has at
    // that moment.
    DateTimePicker1->setMinimumDate(lowest);
    DateTimePicker1->setMaximumDate(DayNumberToDate(std::max(today, LatestDate.value_or(today))));
    {
        const QSignalBlocker blocker(DateTimePicker1);
        DateTimePicker1->setDate(DayNumberToDate(LatestDate.value_or(today)));
    }

    // The window shows hints when the main window does.
    if (!services().Values().ShowHints)
        for (QWidget* w : findChildren<QWidget*>())
            w->setToolTip(QString());
    PageControl1->setCurrentWidget(TabSheet1);
    Edit1->setFocus();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Fires once, 100 milliseconds after the event loop takes over, when the window with its
    // waiting text can already be on screen.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

TRatingForm::~TRatingForm() {
    // The date box loses the focus while the window's base parts go after this
    // destructor; its "editing finished" must not reach a form that is gone.
    disconnect(DateTimePicker1, nullptr, this, nullptr);
    if (RatingForm == this)
        RatingForm = nullptr;
}

// Takes a pair for each column, a base width and a growth, and sets base + growth * Large(): {28,
// 5} gives 28 pixels for a Large of 0 and 33 for 1. Widths found earlier by fitColumns are
// overwritten, so fitColumns has to run again afterwards.
void TRatingForm::SetColumns(TStringGrid* grid, const QList<std::pair<int, int>>& widths) {
    grid->SetColCount(int(widths.size()));
    const int L = services().Large();
    for (int c = 0; c < widths.size(); ++c)
        grid->SetColWidths(c, widths[c].first + widths[c].second * L);
}

namespace {

// Makes a grid with a fixed head row, one blank body row and selection by whole rows. The number
// of heads sets the number of columns, and the heads are also kept as a property for setRows. The
// tag is what MoneyGridDrawCell later chooses its colours by.
TStringGrid* makeGrid(QWidget* parent, const char* name, int tag, const QStringList& heads) {
    auto* grid = NamedWidget<TStringGrid>(parent, QLatin1String(name));
    grid->setFont(windowFont());
    grid->Tag = tag;
    grid->SetFixedCols(0);
    grid->SetColCount(int(heads.size()));
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    grid->SetDefaultColWidth(80);
    grid->SetDefaultRowHeight(18 + 4 * services().Large());
    grid->SetScrollBars(ssVertical);
    grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    grid->setProperty(HeadsProperty, heads);
    grid->SetRowTexts(0, heads);
    // The row pressed last, so a double click on the head row opens nothing.
    grid->OnMouseDown = [](TStringGrid* g, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        // Both start at -1, so a press for which no cell is found does not count as one on a body
        // row.
        int col = -1, row = -1;
        g->MouseToCell(x, y, col, row);
        g->setProperty(PressedRowProperty, row);
    };
    return grid;
}

// Looks up the texts of the given entries, in column order.
QStringList heads(std::initializer_list<int> entries) {
    QStringList list;
    for (int e : entries)
        list << text(e);
    return list;
}

} // namespace

// Builds the ranking page: the waiting text and the grid share the upper part and are shown in
// turn, with the week controls and the singles and doubles buttons below. The grid and the
// controls start hidden; the timer's first load brings them out.
void TRatingForm::BuildRankingTab() {
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(3, 2, 3, 2);
    Label4 = NamedWidget<QLabel>(TabSheet1, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Please, wait..."));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    QFont big = windowFont();
    big.setPixelSize(16);
    big.setBold(true);
    Label4->setFont(big);
    SetFixedTextColor(Label4, Qt::red);
    layout->addWidget(Label4, 1);
    Grid = makeGrid(TabSheet1, "Grid", 0,
                    heads({StatsText::Place, 174, 176, StatsText::Points, StatsText::Movement,
                           StatsText::PointsChange}));
    Grid->SetOptions(Grid->Options() | goDrawFocusSelected);
    // The singles columns. FillRatingLists sets them again on each singles load, because the
    // doubles ranking uses the same grid with five columns; a change of widths or heads has to be
    // made in both places.
    SetColumns(Grid, {{28, 5}, {175, 67}, {45, 10}, {44, 0}, {44, 5}, {55, 5}});
    fitColumns(Grid);
    Grid->hide();
    layout->addWidget(Grid, 1);

    Panel1 = NamedWidget<QWidget>(TabSheet1, QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 2, 2);
    SpeedButton3 = flatButton(Panel1, "SpeedButton3");
    SpeedButton4 = flatButton(Panel1, "SpeedButton4");
    SpeedButton3->setArrowType(Qt::LeftArrow);
    SpeedButton4->setArrowType(Qt::RightArrow);
    SpeedButton3->setToolTip(text(StatsText::PreviousWeek));
    SpeedButton4->setToolTip(text(StatsText::NextWeek));
    DateTimePicker1 = NamedWidget<QDateEdit>(Panel1, QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    SinglesRadioButton = NamedWidget<QRadioButton>(Panel1, QStringLiteral("SinglesRadioButton"));
    DoublesRadioButton = NamedWidget<QRadioButton>(Panel1, QStringLiteral("DoublesRadioButton"));
    SinglesRadioButton->setText(text(720));
    DoublesRadioButton->setText(text(721));
    SinglesRadioButton->setChecked(true);
    row->addWidget(SpeedButton3);
    row->addWidget(DateTimePicker1);
    row->addWidget(SpeedButton4);
    row->addSpacing(10);
    row->addWidget(SinglesRadioButton);
    row->addWidget(DoublesRadioButton);
    row->addStretch(1);
    Panel1->hide();
    layout->addWidget(Panel1);

    Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int r, const QRect& rect,
                              TGridDrawState s) { GridDrawCell(g, c, col, r, rect, s); };
    Grid->OnDblClick = [this](TStringGrid* g) { GridDblClick(g); };
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    // A day chosen in the calendar closes it and loads that day's week; a date
    // typed into the box loads its week on Enter or when the box is left.
    for (auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(DateTimePicker1->calendarWidget(), chosen, this,
                [this] { DateTimePicker1CloseUp(); });
    // Signalled on Enter and whenever the box loses the focus. ShowWeek moves the picker to the
    // week it loads, so the two values are equal after a load, and leaving the box without an edit
    // does not read the database again.
    connect(DateTimePicker1, &QDateEdit::editingFinished, this, [this] {
        if (ShownWeek() != m_loadedWeek)
            DateTimePicker1CloseUp();
    });
    // Uses clicked, not toggled: one click changes the state of both buttons, and toggled would
    // load the list twice. Both buttons share one handler, which asks the singles button what to
    // load.
    connect(SinglesRadioButton, &QRadioButton::clicked, this,
            [this] { DoublesRadioButtonClick(); });
    connect(DoublesRadioButton, &QRadioButton::clicked, this,
            [this] { DoublesRadioButtonClick(); });
}

// Builds the four change lists one below the other from a table. They are filled together with the
// singles ranking in FillRatingLists, not on their own.
void TRatingForm::BuildChangesTab() {
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    // One label and grid of the page. Label and Grid point to the form's fields, which the loop
    // fills; Tag picks the list's colour in MoneyGridDrawCell, and Last is the text entry that
    // heads the fourth column.
    struct Block {
        QLabel** Label;
        const char* LabelName;
        int Caption;
        TStringGrid** Grid;
        const char* GridName;
        int Tag;
        int Last;
    };
    const Block blocks[] = {
        {&NewLabel, "NewLabel", StatsText::NewPlayers, &NewGrid, "NewGrid", 3, StatsText::Points},
        {&OutLabel, "OutLabel", StatsText::DroppedPlayers, &OutGrid, "OutGrid", 4,
         StatsText::Points},
        {&UpLabel, "UpLabel", StatsText::Climbers, &UpGrid, "UpGrid", 5, StatsText::Movement},
        {&DownLabel, "DownLabel", StatsText::Fallers, &DownGrid, "DownGrid", 6,
         StatsText::Movement}};
    for (const Block& b : blocks) {
        *b.Label = NamedWidget<QLabel>(TabSheet2, QLatin1String(b.LabelName));
        (*b.Label)->setText(text(b.Caption));
        SetFixedTextColor(*b.Label, QColor(128, 0, 0));
        layout->addWidget(*b.Label);
        *b.Grid =
            makeGrid(TabSheet2, b.GridName, b.Tag, heads({StatsText::Place, 174, 176, b.Last}));
        SetColumns(*b.Grid, {{35, 5}, {250, 29}, {55, 45}, {53, 13}});
        // Shows the head and five blank rows until the first ranking is loaded. The minimum of 6
        // is the one FillRatingLists uses, so a short list does not shrink the grid.
        setRows(*b.Grid, {}, {}, 6);
        fitColumns(*b.Grid);
        (*b.Grid)->setMinimumHeight(5 * (*b.Grid)->DefaultRowHeight());
        (*b.Grid)->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int r, const QRect& rect,
                                       TGridDrawState s) {
            MoneyGridDrawCell(g, c, col, r, rect, s);
        };
        (*b.Grid)->OnDblClick = [this](TStringGrid* g) { GridDblClick(g); };
        layout->addWidget(*b.Grid, 1);
    }
}

// Builds the surface page: the surface choice, the button that starts the computation with the one
// that stops it, and the grid. Only one of the two buttons is visible at a time.
void TRatingForm::BuildSurfaceTab() {
    auto* layout = new QVBoxLayout(TabSheet3);
    layout->setContentsMargins(3, 6, 3, 2);
    auto* row = new QHBoxLayout;
    ComboBox1 = NamedWidget<QComboBox>(TabSheet3, QStringLiteral("ComboBox1"));
    // Added in the order of the codes, so that the current index + 1 is the surface code. The
    // reading, the drawing and the export all rely on this.
    for (int s = 1; s <= 5; ++s)
        ComboBox1->addItem(services().Surface(s));
    ComboBox1->setMinimumWidth(140);
    Button1 = NamedWidget<QPushButton>(TabSheet3, QStringLiteral("Button1"));
    Button2 = NamedWidget<QPushButton>(TabSheet3, QStringLiteral("Button2"));
    Button1->setText(text(StatsText::Compute));
    Button2->setText(text(StatsText::Stop));
    Button2->hide();
    for (QPushButton* b : {Button1, Button2})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 32);
    row->addWidget(ComboBox1);
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    layout->addLayout(row);
    SurGrid = makeGrid(TabSheet3, "SurGrid", 7,
                       heads({StatsText::Place, StatsText::Rank, 174, 176, StatsText::SurfacePoints,
                              StatsText::RankingPoints, StatsText::Tournaments}));
    SetColumns(SurGrid, {{28, 5}, {35, 8}, {135, 41}, {42, 13}, {50, 5}, {50, 5}, {50, 15}});
    fitColumns(SurGrid);
    layout->addWidget(SurGrid, 1);
    SurGrid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int r, const QRect& rect,
                                 TGridDrawState s) { SurGridDrawCell(g, c, col, r, rect, s); };
    SurGrid->OnDblClick = [this](TStringGrid* g) { GridDblClick(g); };
    // Connected after the items are in: adding the first one moves the current index from -1 to 0,
    // which would otherwise start a database read in the middle of the construction.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { ComboBox1Change(ComboBox1); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// Builds the titles page for tag 1 and the prize-money page for any other tag. The new grid is
// handed back through the reference, into the form's field.
void TRatingForm::BuildListTab(QWidget* tab, TStringGrid*& grid, const char* name, int tag) {
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(3, 6, 3, 2);
    if (tag == 1) {
        grid = makeGrid(tab, name, tag, heads({StatsText::Place, 174, 176, StatsText::Titles}));
        SetColumns(grid, {{30, 5}, {208, 75}, {90, 10}, {65, 0}});
    } else {
        grid = makeGrid(tab, name, tag, heads({StatsText::Place, 174, StatsText::Born, 176, 177}));
        SetColumns(grid, {{35, 5}, {140, 72}, {89, 10}, {55, 0}, {73, 5}});
    }
    fitColumns(grid);
    layout->addWidget(grid, 1);
    grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int r, const QRect& rect,
                              TGridDrawState s) { MoneyGridDrawCell(g, c, col, r, rect, s); };
    grid->OnDblClick = [this](TStringGrid* g) { GridDblClick(g); };
}

// ---- Loading -----------------------------------------------------------------------

void TRatingForm::Timer1Timer(QObject*) {
    Timer1->stop();
    // Without a stored week the message stays in place of the grid, and the panel with the week
    // controls stays hidden.
    if (!LatestDate) {
        Label4->setText(text(StatsText::NoRankings));
    } else {
        Guarded([this] { FillRatingLists(); });
        Panel1->show();
    }
    Edit1->setFocus();
    // Draws the first tab before the reads for the other tabs hold up the event loop.
    QCoreApplication::processEvents();
    ComboBox1Change();
    // Both lists share one guard: if reading the prize money throws, the titles are not read, and
    // one message is shown instead of two.
    Guarded([this] {
        FillMoneyList();
        FillChampList();
    });
}

bool TRatingForm::Guarded(const std::function<void()>& work) {
    // The list that was being loaded stays as it was, in view.
    return RunShowingFailure(this, text(1), work, [this] {
        // FillRatingLists swaps the grid for the waiting text before it reads, so a failure there
        // has to swap them back. A failure in another list finds the grid visible and changes
        // nothing here.
        if (Grid->isHidden()) {
            Label4->hide();
            Grid->show();
        }
    });
}

// The picker's date as a day number, the form in which weeks are passed to the database readers.
// After a load this is a stored week; right after the user picks a day it can be any date, which
// DateTimePicker1CloseUp turns into a week.
double TRatingForm::ShownWeek() const {
    return DateToDayNumber(DateTimePicker1->date());
}

// The doubles ranking is read without a week, so its view has no week to move through. Hiding the
// picker keeps its date, and going back to singles loads the same week again.
void TRatingForm::SetWeekControls(bool singles) {
    SpeedButton3->setEnabled(singles);
    SpeedButton4->setEnabled(singles);
    DateTimePicker1->setVisible(singles);
}

// Loads the first tab by the button chosen. Singles reads the picker's week and the week before
// it, compares the two and refills the ranking and the four change lists; doubles refills only the
// ranking grid and leaves the change lists alone. Callers wrap it in Guarded, since a read can
// throw.
void TRatingForm::FillRatingLists() {
    const QString tour = services().Tour();
    const QChar decimal = services().Decimal();
    if (SinglesRadioButton->isChecked()) {
        SetWeekControls(true);
        Grid->hide();
        Label4->show();
        // Lets the waiting text be painted before the read blocks the event loop.
        QCoreApplication::processEvents();
        // Everything is read before the grid changes, so that a failed read
        // leaves the list shown as it was.
        const double week = ShownWeek();
        const QList<TRankingEntry> entries = ReadRankingWeek(ADOConnection1, tour, week);
        const std::optional<double> previousDate =
            entries.isEmpty() ? PreviousDate : PreviousRankingWeek(ADOConnection1, tour, week);
        std::optional<QList<TRankingEntry>> previous;
        if (!entries.isEmpty() && previousDate)
            previous = ReadRankingWeek(ADOConnection1, tour, *previousDate);
        SetColumns(Grid, {{28, 5}, {175, 67}, {45, 10}, {44, 0}, {44, 5}, {55, 5}});
        // Set before setRows, which writes the heads from this property.
        Grid->setProperty(HeadsProperty, heads({StatsText::Place, 174, 176, StatsText::Points,
                                                StatsText::Movement, StatsText::PointsChange}));
        // Compared with the picker when its box is left, to tell an edited date from an unchanged
        // one.
        m_loadedWeek = week;
        if (entries.isEmpty())
            return;
        PreviousDate = previousDate;
        const TWeekLists lists =
            BuildWeekLists(entries, previous, PointsInHundredths(tour), decimal);
        setRows(Grid, lists.Ranking, lists.RankingIds);
        setRows(NewGrid, lists.New, lists.NewIds, 6);
        setRows(OutGrid, lists.Out, lists.OutIds, 6);
        setRows(UpGrid, lists.Up, lists.UpIds, 6);
        setRows(DownGrid, lists.Down, lists.DownIds, 6);
        for (TStringGrid* g : {Grid, NewGrid, OutGrid, UpGrid, DownGrid})
            fitColumns(g);
    } else {
        SetWeekControls(false);
        QCoreApplication::processEvents();
        QList<int> ids;
        const QList<QStringList> rows = ReadDoublesRanking(ADOConnection1, tour, decimal, &ids);
        if (rows.isEmpty())
            return;
        SetColumns(Grid, {{28, 5}, {216, 72}, {50, 10}, {49, 0}, {49, 5}});
        Grid->setProperty(HeadsProperty, heads({StatsText::Place, 174, 176, StatsText::Points,
                                                StatsText::Movement}));
        setRows(Grid, rows, ids);
        fitColumns(Grid);
    }
    // A refilled grid starts on its first player. DoublesRadioButtonClick runs the search again
    // afterwards, which moves the selection back to a match.
    Grid->SetRow(1);
    Label4->hide();
    Grid->show();
}

// The rows are complete before the grid is touched, so a read that throws leaves the old list in
// view. FillMoneyList and FillSurfaceList work in the same order.
void TRatingForm::FillChampList() {
    QList<int> ids;
    const QList<QStringList> rows = ReadTitlesList(ADOConnection1, services().Tour(), &ids);
    setRows(ChampGrid, rows, ids);
    fitColumns(ChampGrid);
}

void TRatingForm::FillMoneyList() {
    QList<int> ids;
    const QList<QStringList> rows = ReadMoneyList(ADOConnection1, services().Tour(), &ids);
    setRows(MoneyGrid, rows, ids);
    fitColumns(MoneyGrid);
}

// Reads the stored figures of the chosen surface; the index counts from 0 and the codes from 1. It
// computes nothing itself, so new figures appear here only after Button1Click has saved them.
void TRatingForm::FillSurfaceList() {
    QList<int> ids;
    const QList<QStringList> rows =
        ReadSurfaceList(ADOConnection1, services().Tour(), ComboBox1->currentIndex() + 1, &ids);
    setRows(SurGrid, rows, ids);
    fitColumns(SurGrid);
}

// Also called by the timer for the first fill. The search runs again because the new rows may hold
// the player in another place; after a failed read the old rows stay, and there is nothing to
// search anew.
void TRatingForm::ComboBox1Change(QObject*) {
    if (Guarded([this] { FillSurfaceList(); }))
        Edit1Change();
}

// ---- Weeks -------------------------------------------------------------------------

void TRatingForm::ShowWeek(double week) {
    // FillRatingLists takes its week from the picker, so the picker has to move before the load
    // and is put back if the load fails. The blocker covers both moves, so neither sends a signal
    // of the picker.
    const QDate shown = DateTimePicker1->date();
    const QSignalBlocker blocker(DateTimePicker1);
    DateTimePicker1->setDate(DayNumberToDate(week));
    // A week that cannot be read leaves the picker on the week still shown.
    if (!Guarded([this] { FillRatingLists(); }))
        DateTimePicker1->setDate(shown);
}

// At the earliest week, or before it, nothing is read. Otherwise the week is looked up under one
// guard and loaded by ShowWeek under another; a failed lookup leaves week empty and the view as it
// is.
void TRatingForm::SpeedButton3Click(QObject*) {
    if (!EarliestDate || ShownWeek() <= *EarliestDate)
        return;
    std::optional<double> week;
    if (Guarded(
            [&] { week = PreviousRankingWeek(ADOConnection1, services().Tour(), ShownWeek()); }) &&
        week)
        ShowWeek(*week);
}

// The counterpart of SpeedButton3Click, bounded by the latest stored week.
void TRatingForm::SpeedButton4Click(QObject*) {
    if (!LatestDate || ShownWeek() >= *LatestDate)
        return;
    std::optional<double> week;
    if (Guarded([&] { week = NextRankingWeek(ADOConnection1, services().Tour(), ShownWeek()); }) &&
        week)
        ShowWeek(*week);
}

// Here the picker may hold any day. RankingWeekOfDate finds the stored week for it, and ShowWeek
// then sets the picker to that week: a Wednesday ends up on its Monday when a ranking is stored
// for that day.
void TRatingForm::DateTimePicker1CloseUp(QObject*) {
    if (!LatestDate)
        return;
    std::optional<double> week;
    if (Guarded(
            [&] { week = RankingWeekOfDate(ADOConnection1, services().Tour(), ShownWeek()); }) &&
        week)
        ShowWeek(*week);
}

// Loads the ranking for whichever button is now chosen. Qt has already switched the buttons when
// the click arrives, so a failed load has to switch them back to match the list still in view.
void TRatingForm::DoublesRadioButtonClick(QObject*) {
    if (!LatestDate && SinglesRadioButton->isChecked())
        return;
    if (Guarded([this] { FillRatingLists(); })) {
        Edit1Change();
        return;
    }
    // The list still shown keeps the choice that shows it.
    QRadioButton* shown = SinglesRadioButton->isChecked() ? DoublesRadioButton : SinglesRadioButton;
    // setChecked changes both buttons, so both are kept quiet while the choice goes back. The week
    // controls are restored separately, because FillRatingLists had already set them for the other
    // view.
    const QSignalBlocker singles(SinglesRadioButton), doubles(DoublesRadioButton);
    shown->setChecked(true);
    SetWeekControls(shown == SinglesRadioButton);
}

// ---- Search ------------------------------------------------------------------------

void TRatingForm::Edit1Change(QObject*) {
    const QString needle = Edit1->text();
    // An empty text is contained in every cell and would move each grid to its first row.
    if (needle.isEmpty())
        return;
    // Each grid is paired with its name column; the surface grid has the rank in front of the
    // name, hence 2. The grids are searched independently, and one without a match keeps its
    // selection.
    const std::pair<TStringGrid*, int> grids[] = {
        {Grid, 1}, {SurGrid, 2}, {MoneyGrid, 1}, {ChampGrid, 1}};
    for (const auto& [grid, col] : grids) {
        const int row = findRow(grid, col, needle);
        if (row > 0)
            grid->SetRow(row);
    }
}

// Clearing the box starts no search, so the ranking grid is sent back to its top here. The other
// grids stay where the last search left them.
void TRatingForm::SpeedButton1Click(QObject*) {
    Edit1->clear();
    if (Grid->RowCount() > 1)
        Grid->SetRow(1);
}

// The box is cleared first so that pasting the text it already holds still counts as a change and
// searches again; textChanged is not sent for an equal text.
void TRatingForm::SpeedButton2Click(QObject*) {
    Edit1->clear();
    Edit1->setText(QApplication::clipboard()->text());
}

// ---- Hand-over, facts, keys ----------------------------------------------------------

void TRatingForm::GridDblClick(TStringGrid* Sender) {
    // While the surface rating is being computed the window has to stay open, so no player can be
    // handed over.
    if (m_computing || !Sender)
        return;
    const int row = Sender->Row();
    // The selected row alone is not enough: a double click on the head leaves the selection on a
    // player. The row pressed last must therefore be a body row too, unless no press has been
    // recorded yet.
    const QVariant pressed = Sender->property(PressedRowProperty);
    if (row <= 0 || (pressed.isValid() && pressed.toInt() <= 0))
        return;
    // The name is in the third column of the surface grid and in the second one elsewhere. It is
    // empty on the blank filler rows, which stand for no player.
    const QString name = Sender->Cells(Sender == SurGrid ? 2 : 1, row);
    if (name.isEmpty())
        return;
    if (services().ShowPlayer)
        services().ShowPlayer(name, rowId(Sender, row));
    // The window closes once the player is handed over, even if no ShowPlayer hook is set.
    done(QDialog::Accepted);
}

// Runs the window modally and owns it. If the constructor throws, RatingForm is never assigned and
// stays null, which delete accepts; the same holds if the window was destroyed during the modal
// run, because its destructor clears the pointer.
void OpenRatingForm(QWidget* opener) {
    try {
        RatingForm = new TRatingForm(opener);
        ExecModal(RatingForm, opener);
    } catch (const std::exception& error) {
        ShowMessageBox(opener, QString::fromUtf8(error.what()), text(1), QMessageBox::Critical);
    }
    delete RatingForm;
    RatingForm = nullptr;
}

// Opens the facts window on top of this one, with the same pattern of ownership and error message
// as OpenRatingForm.
void TRatingForm::FactsSpeedButtonClick(QObject*) {
    try {
        FactsForm = new TFactsForm(this);
        ExecModal(FactsForm, this);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), text(1), QMessageBox::Critical);
    }
    delete FactsForm;
    FactsForm = nullptr;
}

// F1 is used up here even without a help hook. Other keys go on to QDialog, where Escape closes
// the window by way of done.
void TRatingForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (services().ShowHelp)
            services().ShowHelp(HelpTopic(this));
        return;
    }
    QDialog::keyPressEvent(event);
}

// The single way out, for a chosen player as well as for Escape and the close button, which
// QDialog leads here through reject. During a computation it only notes the result and asks for a
// stop; Button1Click calls it again when the computation has ended.
void TRatingForm::done(int result) {
    StopRequested = true;
    if (m_computing) { // the computation stops first and closes the window then
        m_closeResult = result;
        return;
    }
    // The position is saved on the first closing only, however often done is called.
    if (!m_closed) {
        m_closed = true;
        SavePosition(QStringLiteral("Rating"), x(), y());
    }
    QDialog::done(result);
}

// ---- Surface rating ------------------------------------------------------------------

void TRatingForm::Button1Click(QObject*) {
    // The computation lets events through, so a second click could arrive while the first is still
    // at work; the flag turns it away.
    if (m_computing)
        return;
    m_computing = true;
    StopRequested = false;
    Button1->hide();
    Button2->show();
    // These would start a read, an export or another window from inside the computation's event
    // handling. They are enabled again at the end.
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ExcelSpeedButton),
                       static_cast<QWidget*>(FactsSpeedButton)})
        w->setEnabled(false);
    if (services().ShowWait)
        services().ShowWait(this);
    const QString tour = services().Tour();
    QString failure;
    bool stored = false;
    // The bar shows from the start and the window answers, and hears the stop
    // button, between the steps of the reading and of the saving; a stop
    // leaves the stored figures as they were.
    try {
        const std::optional<std::vector<TSurfaceRating>> ratings =
            ComputeSurfaceRatings(ADOConnection1, tour, [this](int done, int total) {
                // Events are handled on every 25th step and on the last one: of steps 1 to 110,
                // those are 25, 50, 75, 100 and 110. The stop flag is returned on every step, but
                // a click can only set it while events are handled.
                if (done % 25 == 0 || done == total) {
                    if (services().SetWaitProgress)
                        services().SetWaitProgress(total, done);
                    QCoreApplication::processEvents();
                }
                return !StopRequested;
            });
        // Nothing is saved unless the computation returned ratings. stored stays false when either
        // part was stopped, which leads to the message further down.
        stored = ratings && SaveSurfaceRatings(ADOConnection1, tour, *ratings, [this] {
                     QCoreApplication::processEvents();
                     return !StopRequested;
                 });
    } catch (const std::exception& error) {
        failure = text(StatsText::RatingsSaveFailed) + u'\n' + QString::fromUtf8(error.what());
    }
    if (services().HideWait)
        services().HideWait();
    // Reset before done is called below; otherwise done would only note the result again and the
    // window would stay open.
    m_computing = false;
    // A close asked for during the computation is carried out now. The messages and the refilling
    // of the list are skipped, since the window is going away.
    if (m_closeResult) {
        done(*m_closeResult);
        return;
    }
    // An error and a stop exclude each other here: stored is also false after an exception, so the
    // failure text is tested first. A finished run shows no message.
    if (!failure.isEmpty())
        ShowMessageBox(this, failure, text(1), QMessageBox::Critical);
    else if (!stored)
        ShowMessageBox(this, text(StatsText::Stopped), text(1), QMessageBox::Critical);
    FillSurfaceList();
    Edit1Change();
    Button2->hide();
    Button1->show();
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ExcelSpeedButton)})
        w->setEnabled(true);
    FactsSpeedButton->setEnabled(true);
}

// Only raises the flag; the work ends when its next callback returns false. The button goes away
// at once, as a second click would add nothing.
void TRatingForm::Button2Click(QObject*) {
    StopRequested = true;
    Button2->hide();
}

// ---- Drawing -------------------------------------------------------------------------

void TRatingForm::GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
    // Column 4 holds the movement in both the singles and the doubles ranking, and its fill
    // colours the whole row. A blank row has no movement and comes out white.
    const int fill = MovementFill(Sender->Cells(4, ARow));
    drawLook(Sender, canvas, ACol, ARow, Rect, State, RankingColor(fill, surfaceColors()));
}

void TRatingForm::MoneyGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                    const QRect& Rect, TGridDrawState State) {
    // The first body row is row 1, so the lists with two shades begin with the odd one.
    const bool odd = ARow % 2 == 1;
    // Colours are written as 0xBBGGRR, the order RankingColor returns: 0xFFFFE0 is blue 255, green
    // 255, red 224.
    int background = 0xFFFFFF;
    // The tags given when the grids were made: 1 and 2 are the titles and prize-money lists in
    // alternating shades, 3 to 6 the change lists in one colour each.
    switch (Sender->Tag) {
    case 1:
        background = odd ? 0xFFFFE0 : 0xFACE87;
        break;
    case 2:
        background = odd ? 0xDCF8FF : 0xC4E4FF;
        break;
    case 3:
        background = 0xD4FF7F;
        break;
    case 4:
        background = 0xE1E4FF;
        break;
    case 5:
        background = 0xCDFAFF;
        break;
    case 6:
        background = 0xFACE87;
        break;
    }
    drawLook(Sender, canvas, ACol, ARow, Rect, State, background);
}

void TRatingForm::SurGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                  const QRect& Rect, TGridDrawState State) {
    // Stays white for the country and the ranking points, columns 3 and 5. The surface points and
    // tournaments take the colour of the chosen surface; place, rank and name show how the place
    // on this surface compares with the official rank.
    int background = 0xFFFFFF;
    if (ACol == 4 || ACol == 6)
        background = services().SurfaceColorOf(ComboBox1->currentIndex() + 1);
    else if (ACol <= 2)
        background = RankingColor(
            PlaceAgainstRankFill(Sender->Cells(0, ARow), Sender->Cells(1, ARow)), surfaceColors());
    drawLook(Sender, canvas, ACol, ARow, Rect, State, background);
}

// ---- Workbook ------------------------------------------------------------------------

TRankingExport TRatingForm::ExportContent() const {
    // Describes the visible tab for the workbook. Everything is taken from the grids, so the
    // workbook shows the rows in view, and the database is not read again.
    TRankingExport what;
    what.SurfaceColors = surfaceColors();
    QWidget* page = PageControl1->currentWidget();
    if (page == TabSheet2) {
        what.Page = TRankingExport::Changes;
        // Both arrays must keep the order new, dropped, climbing, falling, because the workbook
        // chooses each list's fill by its index.
        const QLabel* labels[] = {NewLabel, OutLabel, UpLabel, DownLabel};
        const TStringGrid* grids[] = {NewGrid, OutGrid, UpGrid, DownGrid};
        for (size_t i = 0; i < 4; ++i) {
            what.Captions[i] = labels[i]->text();
            what.Lists[i] = gridRows(grids[i]);
        }
        return what;
    }
    // Stands for the first tab, whose Page value is already the default. Singles and doubles go
    // out alike, with the column count of the ranking in view.
    const TStringGrid* grid = Grid;
    if (page == TabSheet3) {
        what.Page = TRankingExport::Surface;
        what.SurfaceCode = ComboBox1->currentIndex() + 1;
        grid = SurGrid;
    } else if (page == TabSheet4) {
        what.Page = TRankingExport::Titles;
        grid = ChampGrid;
    } else if (page == TabSheet5) {
        what.Page = TRankingExport::Money;
        grid = MoneyGrid;
    }
    what.Rows = gridRows(grid);
    what.Columns = grid->ColCount();
    return what;
}

void TRatingForm::ExcelSpeedButtonClick(QObject*) {
    // The contents are copied before the export starts, so the writer works on plain texts and
    // never touches the grids.
    const TRankingExport what = ExportContent();
    const ExcelMessages messages{text(1), text(101), text(102)};
    try {
        RunExcelExport(this, messages,
                       [&what](ExcelApplication& excel) { WriteRankingWorkbook(excel, what); });
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), text(1), QMessageBox::Critical);
    }
}
