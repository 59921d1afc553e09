/*
 * Shows one tournament in a four-tab modal window: its card, its points and notes, a chart of mean
 * games, and a player's record there. The constructor builds the widgets, then FillCard reads the
 * database once and fixes the chain of editions that the rest relies on: champions, chart, notes
 * and the player's record all work from that list or its ids. FormShow adds the texts in the
 * language in use and lays out what depends on their widths. Everything belonging to the program
 * as a whole, such as settings, language, current player and other windows, is reached through the
 * tour services. Closing goes through done(), which saves the position and restores the current
 * player.
 */
#include "tournament/tour_det_form.h"

#include "core/code_tables.h"
#include "core/command_pictures.h"
#include "core/countries.h"
#include "core/grid_draw.h"
#include "core/photo_files.h"
#include "core/picker_pictures.h"
#include "core/settings_values.h"
#include "core/surface_image.h"
#include "data/notes_store.h"
#include "panels/display_board.h"
#include "panels/stats_export.h"
#include "pickers/found_player_list.h"
#include "pickers/onscreen_keyboard.h"
#include "platform/chart/chart.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/format/number_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/pixel_picture.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/sealed_document.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/window_place.h"
#include "tournament/map_form.h"
#include "tournament/tour_services.h"
#include "tournament/world_map.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

// The open window, or null. OpenTourDetForm sets it once the constructor has returned, so code run
// during construction still sees the old value.
TTourDetForm* TourDetForm = nullptr;

namespace {

const TourServices& services() {
    return tourServices();
}

// The place is in the parent's coordinates, so a widget on a tab is placed from that tab's corner,
// not the window's.
template <class W> W* make(QWidget* parent, const char* name, const QRect& place) {
    W* widget = NamedWidget<W>(parent, QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

// The size of 10 by 16 is provisional: the label has no text yet, and it is sized once a text has
// been set on it.
QLabel* caption(QWidget* parent, const char* name, int left, int top, bool bold) {
    auto* label = make<QLabel>(parent, name, QRect(left, top, 10, 16));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Puts a text on a label and sizes the label to it.
void setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    // Must follow setText, since the size is worked out from the text the label holds at that
    // moment.
    label->adjustSize();
}

// The grids' font: the sans-serif face of the program's dialogs.
QFont gridFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    return font;
}

// Widens the columns whose texts do not fit (the widths given are the least).
void fitColumns(TStringGrid* grid) {
    // Columns only grow here, so the least widths have to be set before the call, and after the
    // cells are filled. A column set to 50 whose widest text measures 61 becomes 68; one set to
    // 100 stays 100.
    const QFontMetrics metrics(grid->font());
    for (int col = 0; col < grid->ColCount(); ++col) {
        // A width of 0 marks a hidden column, which must not come back because some cell in it has
        // text.
        if (grid->ColWidths(col) <= 0)
            continue;
        int widest = 0;
        for (int row = 0; row < grid->RowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid->Cells(col, row)));
        // Of the 7 extra pixels, 2 are the left margin drawTourCell leaves before a text; the
        // other 5 keep it off the next column. A column with no text keeps its given width.
        if (widest > 0)
            grid->SetColWidths(col, std::max(grid->ColWidths(col), widest + 7));
    }
}

// The sum of the column widths and their grid lines, and the frame.
int gridWidth(TStringGrid* grid) {
    // A hidden column still adds one grid line. With columns of 20, 27 and 0 and lines of 1 pixel
    // the result is 50 plus both frame edges.
    int width = 2 * grid->frameWidth();
    for (int col = 0; col < grid->ColCount(); ++col)
        width += std::max(0, grid->ColWidths(col)) + grid->GridLineWidth();
    return width;
}

// The tag is more than a label: cellBackground picks the colours by it, and drawTourCell aligns
// the values of tag 3 to the right.
TStringGrid* makeGrid(QWidget* parent, const char* name, const QRect& place, int cols, int rows,
                      int tag) {
    auto* grid = make<TStringGrid>(parent, name, place);
    grid->setFont(gridFont());
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->Tag = tag;
    return grid;
}

QToolButton* flatButton(QWidget* parent, const char* name, const QRect& place) {
    auto* button = make<QToolButton>(parent, name, place);
    button->setAutoRaise(true);
    return button;
}

// The note key of an edition: its id plus 200000, plus 100000 more for the
// women's tour.
int noteKey(int editionId, const QString& tourSuffix) {
    // Edition 812 gives 200812, or 300812 for "wta". An id of 100812 on another tour also gives
    // 300812, so a key identifies a note only together with its tour.
    return editionId + 200000 + (tourSuffix == u"wta" ? 100000 : 0);
}

// The background of a cell of the window's grids, by the grid's tag.
int cellBackground(int tag, int col, int row, const TColorSettings& colors) {
    // Colours are 0x00BBGGRR, with blue in the high byte, so 0x0000FF is red. In the striped grids
    // odd rows take the first colour and even rows, row 0 included, the second.
    switch (tag) {
    case 1:
    case 2:
        return row % 2 ? 0xFFFFE0 : 0xFACE87;
    case 4:
        return row % 2 ? 0xDCF8FF : 0xC4E4FF;
    case 5:
        return row % 2 ? 0xE1E4FF : 0xCBC0FF;
    // The points grid: row 0 is the header with its own corner colour, column 0 carries the colour
    // of each round, and the values stand on white.
    case 3: {
        if (row == 0)
            return col == 0 ? 0x008000 : 0x808000;
        if (col != 0)
            return 0xFFFFFF;
        // Indexed by grid row, so the order has to stay that of PointsColumnNames: 1 the winner, 2
        // the finalist, on to 12. Entry 0 only fills the place of the header row, which has
        // already returned above.
        const int colours[] = {0,
                               0x0000FF,
                               colors.FCol,
                               colors.F2Col,
                               colors.F4Col,
                               colors.FourthCol,
                               colors.ThirdCol,
                               colors.SecondCol,
                               colors.FirstCol,
                               0x808080,
                               colors.QCol,
                               colors.Q2Col,
                               colors.Q1Col};
        return row < 13 ? colours[row] : 0xFFFFFF;
    }
    default:
        return 0xFFFFFF;
    }
}

// Paints in layers: background, cursor fill, text, cursor frame. The settings are read at every
// paint, so a changed colour shows at the next repaint without rebuilding the grid.
void drawTourCell(TStringGrid* grid, Canvas& canvas, int col, int row, const QRect& rect,
                  TGridDrawState state) {
    const TSettingsValues& values = services().Values();
    const QColor cursor = ColorFromTColor(values.Colors.CursorCol);
    QColor text = Qt::black;
    canvas.fillRect(rect, ColorFromTColor(cellBackground(grid->Tag, col, row, values.Colors)));
    // Fixed cells are left out, so the header row and the label column of the points grid never
    // look selected.
    const bool selected = state.testFlag(gdSelected) && !state.testFlag(gdFixed);
    if (selected && values.ContrCursor) {
        canvas.fillRect(rect, cursor);
        text = Qt::white;
    }
    const QString cell = grid->Cells(col, row);
    const QFont font = grid->font();
    // Values of the points grid end 2 pixels before the right edge so that their digits line up.
    // In a cell whose right edge is 99, a text 30 pixels wide starts at 67. Headers and round
    // labels stay on the left.
    if (grid->Tag == 3 && col > 0 && row > 0) {
        const int width = canvas.textWidth(cell, font);
        canvas.drawText(QPoint(rect.right() - 2 - width, rect.top() + 2), cell, font, text);
    } else {
        canvas.drawText(QPoint(rect.left() + 2, rect.top() + 2), cell, font, text);
    }
    // Drawn last so that neither fill nor text covers it. With ContrCursor off this frame is the
    // only sign of the selection.
    if (selected)
        canvas.frameRect(rect, cursor);
}

// The hint of a command whose window this version does not have.
const QString NotYetHint = QStringLiteral("Not available in this version");

QString yearText(const QString& year) {
    return year;
}

} // namespace

// ---- Construction ------------------------------------------------------------------

TTourDetForm::TTourDetForm(int tourId, QWidget* Owner) : QDialog(Owner), TourId(tourId) {
    setObjectName(QStringLiteral("TourDetForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    const int L = services().Large();
    // With L at 1 the window is 813 by 536 instead of 753 by 496. The size must be set before the
    // placing below, which centres the window by its own rectangle, and before the tabs, which
    // take their size from it.
    setFixedSize(753 + 60 * L, 496 + 40 * L);

    // Window place: the stored one, or the middle of the screen.
    const TWindowPlace place =
        ReadWindowPlace(QStringLiteral("TourDet"), services().Values().Save_WP, false);
    if (place.Position)
        RestoreWindowPlace(this, place.Position);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Picking a player on the record tab replaces the program's current player name; this copy
    // lets done() put the old one back.
    SavedPlayerName = services().PlayerName ? services().PlayerName() : QString();
    // Must be set before FillCard, which runs its queries on this connection. The two datasets are
    // separate because both can stay open: ADODataSet1 holds the chosen player's matches,
    // ADODataSet4 the match list behind the chart.
    ADOConnection1.ConnectionString = services().Connection();
    ADODataSet1.Connection = &ADOConnection1;
    ADODataSet4.Connection = &ADOConnection1;

    NamePanel = make<QFrame>(this, "NamePanel", QRect(5, 8, width() - 13, 41));
    NamePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FlagImage = make<QLabel>(NamePanel, "FlagImage", QRect(8, 11, 24, 18));
    // Leaves 40 pixels on the left for the flag and 60 on the right for the surface picture.
    NameLabel = make<QLabel>(NamePanel, "NameLabel", QRect(40, 8, NamePanel->width() - 100, 24));
    NameLabel->setTextFormat(Qt::PlainText);
    NameLabel->setAlignment(Qt::AlignCenter);
    QFont nameFont(QStringLiteral("Liberation Sans"));
    nameFont.setPixelSize(19);
    nameFont.setBold(true);
    NameLabel->setFont(nameFont);
    SetFixedTextColor(NameLabel, Qt::blue);
    SurfImage = make<QLabel>(NamePanel, "SurfImage", QRect(NamePanel->width() - 44, 6, 32, 28));

    PageControl1 =
        make<QTabWidget>(this, "PageControl1", QRect(8, 56, width() - 16, height() - 63));
    const char* const sheets[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    QWidget** const pages[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
    // The tabs get empty titles here; FormShow names them in the language in use.
    for (int i = 0; i < 4; ++i) {
        *pages[i] = new QWidget(PageControl1);
        (*pages[i])->setObjectName(QLatin1String(sheets[i]));
        PageControl1->addTab(*pages[i], QString());
    }
    // Connected after the pages are added: adding the first page already changes the current tab,
    // and the handler should not run while the tabs are being set up.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // The order matters. FillCard writes to widgets of several tabs, so every Build method has to
    // come first. FormShow comes last because it places the values beside their captions and hides
    // captions whose value is empty.
    BuildCard();
    BuildPoints();
    BuildChart();
    BuildRecord();
    FillCard();
    FormShow();
}

TTourDetForm::~TTourDetForm() {
    // Clears the global only if it still names this form, so destroying one form cannot wipe the
    // pointer to another.
    if (TourDetForm == this)
        TourDetForm = nullptr;
}

void TTourDetForm::BuildCard() {
    QWidget* tab = TabSheet1;
    Image = make<QLabel>(tab, "Image", QRect(4, 8, 205, 193));
    Image->setAlignment(Qt::AlignCenter);
    struct Pair {
        QLabel** Caption;
        const char* CaptionName;
        QLabel** Value;
        const char* ValueName;
        int Top;
    };
    // Each entry points to the form's two label members, so one loop can create both and store
    // them. The value's left edge of 328 is provisional: FormShow moves it next to its caption
    // once that has a text.
    const Pair pairs[] = {{&Label7, "Label7", &RankLabel, "RankLabel", 8},
                          {&Label6, "Label6", &CountryLabel, "CountryLabel", 32},
                          {&Label3, "Label3", &DateLabel, "DateLabel", 56},
                          {&Label5, "Label5", &SurfLabel, "SurfLabel", 80},
                          {&Label4, "Label4", &PrizeLabel, "PrizeLabel", 104},
                          {&Label8, "Label8", &TierLabel, "TierLabel", 128}};
    for (const Pair& p : pairs) {
        *p.Caption = caption(tab, p.CaptionName, 224, p.Top, true);
        *p.Value = caption(tab, p.ValueName, 328, p.Top, false);
        (*p.Value)->setTextFormat(Qt::PlainText);
    }
    // Link labels: blue, underlined, a hand cursor; a click runs the handler.
    const auto link = [&](const char* name, int top, void (TTourDetForm::*handler)(QObject*)) {
        QLabel* label = caption(tab, name, 224, top, false);
        // A QLabel emits linkActivated for an anchor in rich text, so the click works only with
        // the <a> element FormShow puts into the text.
        label->setTextFormat(Qt::RichText);
        // The link's blue, on the light face it reads on.
        SetFixedTextColor(label, Qt::blue);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &QLabel::linkActivated, this,
                [this, handler] { (this->*handler)(nullptr); });
        return label;
    };
    OfSiteLabel = link("OfSiteLabel", 160, &TTourDetForm::OfSiteLabelClick);
    FedPageLabel = link("FedPageLabel", 184, &TTourDetForm::FedPageLabelClick);
    // Hidden until FillCard finds that the tournament has a page address.
    FedPageLabel->hide();

    Label9 = caption(tab, "Label9", 546, 2, true);
    StringGrid = makeGrid(tab, "StringGrid", QRect(546, 17, 176, 193), 3, 10, 4);
    Label1 = caption(tab, "Label1", 4, 210, true);
    SinglesWinnerGrid = makeGrid(tab, "SinglesWinnerGrid", QRect(4, 227, 253, 174), 3, 7, 1);
    Label2 = caption(tab, "Label2", 268, 210, true);
    DoublesWinnerGrid = makeGrid(tab, "DoublesWinnerGrid", QRect(268, 227, 351, 174), 3, 7, 2);
    // Rows are 18 pixels high, or 22 with L at 1. The other grids of the window use the same rule.
    const int rowHeight = 18 + 4 * services().Large();
    for (TStringGrid* grid : {StringGrid, SinglesWinnerGrid, DoublesWinnerGrid}) {
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        grid->SetDefaultColWidth(150);
        grid->SetDefaultRowHeight(rowHeight);
        // Long names widen the columns past the grid: it scrolls sideways then.
        grid->SetScrollBars(ssBoth);
        // Adds to the grid's present options rather than replacing them: a click marks the whole
        // row, and the columns can be dragged wider.
        grid->SetOptions(grid->Options() | goRowSelect | goColSizing);
        grid->OnDrawCell = drawTourCell;
    }

    // Holds the map button. FillCard hides the whole frame when the card has no longitude.
    Panel6 = make<QFrame>(tab, "Panel6", QRect(644, 284, 62, 62));
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SpeedButton5 = flatButton(Panel6, "SpeedButton5", QRect(2, 2, 58, 58));
    SpeedButton5->setIconSize(QSize(40, 40));
    SpeedButton5->setIcon(CommandPicture(ProgramCommand::WorldMap));
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
}

void TTourDetForm::BuildPoints() {
    QWidget* tab = TabSheet2;
    const int L = services().Large();
    Label10 = caption(tab, "Label10", 4, 4, true);
    // Five columns by thirteen rows: the labels and headers in column 0 and row 0, then four value
    // columns by twelve rounds. The size here is a start; FillCard fits the width and moves the
    // note beside it.
    PointsGrid = makeGrid(tab, "PointsGrid", QRect(4, 20, 310 + 60 * L, 250 + 40 * L), 5, 13, 3);
    PointsGrid->SetFixedCols(1);
    PointsGrid->SetFixedRows(1);
    PointsGrid->SetDefaultRowHeight(18 + 4 * L);
    PointsGrid->SetScrollBars(ssNone);
    PointsGrid->OnDrawCell = drawTourCell;
    Label11 = caption(tab, "Label11", 320 + 60 * L, 4, true);
    DBRichEdit1 = make<QTextBrowser>(tab, "DBRichEdit1", QRect(320 + 60 * L, 20, 401, 325));
    SealDocument(DBRichEdit1);
    DBRichEdit1->setReadOnly(true);
    // Keeps the browser from following a link itself and replacing the note with the target;
    // anchorClicked is still emitted.
    DBRichEdit1->setOpenLinks(false);
    DBRichEdit1->setLineWrapMode(services().Values().NotesWrap ? QTextEdit::WidgetWidth
                                                               : QTextEdit::NoWrap);
    DBRichEdit1->setStyleSheet(QStringLiteral("background: palette(button);"));
    // Links in a note open through the program's address opener, unchanged.
    connect(DBRichEdit1, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (services().OpenURL)
            services().OpenURL(url.toString(), false);
    });
    // The left edge of the note and its buttons, each button 48 pixels after the last. FillCard
    // moves them all by the same steps once the real width of the points grid is known.
    const int x = 320 + 60 * L;
    PrevButton = flatButton(tab, "PrevButton", QRect(x, 356, 38, 38));
    NextButton = flatButton(tab, "NextButton", QRect(x + 48, 356, 38, 38));
    EditButton = flatButton(tab, "EditButton", QRect(x + 96, 356, 38, 38));
    PrevButton->setIcon(CommandPicture(ProgramCommand::PreviousEdition));
    NextButton->setIcon(CommandPicture(ProgramCommand::NextEdition));
    EditButton->setIcon(CommandPicture(ProgramCommand::Note));
    for (QToolButton* b : {PrevButton, NextButton, EditButton})
        b->setIconSize(QSize(26, 26));
    connect(PrevButton, &QToolButton::clicked, this, [this] { PrevButtonClick(); });
    connect(NextButton, &QToolButton::clicked, this, [this] { NextButtonClick(); });
    connect(EditButton, &QToolButton::clicked, this, [this] { EditButtonClick(); });
    auto* panel = make<QFrame>(tab, "Panel1", QRect(x + 144, 354, 257, 41));
    SetFixedColors(panel, Qt::white, QColor(0, 128, 128));
    // A child of the panel, which has no member of its own: FillCard reaches the panel through
    // this label's parent to resize both.
    TourLabel = make<QLabel>(panel, "TourLabel", panel->rect());
    TourLabel->setAlignment(Qt::AlignCenter);
    TourLabel->setWordWrap(true);
    TourLabel->setTextFormat(Qt::PlainText);
    NoteTimer = new QTimer(this);
    NoteTimer->setObjectName(QStringLiteral("NoteTimer"));
    NoteTimer->setSingleShot(true);
    NoteTimer->setInterval(4000);
    // The index is read when the timer fires, not when it starts. If the person has moved to
    // another edition within the 4 seconds, the note read is that of the edition then shown.
    connect(NoteTimer, &QTimer::timeout, this, [this] { ReadNote(EditionIndex); });
}

void TTourDetForm::BuildChart() {
    QWidget* tab = TabSheet3;
    Label12 = caption(tab, "Label12", 4, 10, true);
    ComboBox1 = make<QComboBox>(tab, "ComboBox1", QRect(60, 6, 90, 24));
    RadioButton1 = make<QRadioButton>(tab, "RadioButton1", QRect(160, 8, 90, 20));
    RadioButton2 = make<QRadioButton>(tab, "RadioButton2", QRect(260, 8, 90, 20));
    RadioButton1->setChecked(true);
    // This signal also fires when code changes the box, so FillCard blocks it while filling.
    // Series4, which the handler uses, is created further down; until then the box is empty and
    // nothing sets it off.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // clicked comes once, from the button pressed. toggled would come from both buttons at every
    // switch and run the queries twice.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { ComboBox1Change(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { ComboBox1Change(); });
    auto* tool = make<QFrame>(tab, "Tool", QRect(PageControl1->width() - 56, 0, 44, 42));
    ExcelSpeedButton = flatButton(tool, "ExcelSpeedButton", QRect(2, 2, 38, 38));
    ExcelSpeedButton->setIcon(CommandPicture(ProgramCommand::ExportWorkbook));
    ExcelSpeedButton->setIconSize(QSize(26, 26));
    connect(ExcelSpeedButton, &QToolButton::clicked, this, [this] { ExcelSpeedButtonClick(); });
    Chart2 = make<TChart>(tab, "Chart2",
                          QRect(4, 44, PageControl1->width() - 16, PageControl1->height() - 80));
    Chart2->SetLegendVisible(false);
    Chart2->SetAxesVisible(false);
    Chart2->SetGradient(Qt::white, QColor(192, 192, 192));
    Chart2->SetPlotBackground(QColor());
    Chart2->SetDecimalSeparator(services().Decimal());
    Series4 = Chart2->AddSeries(TSeriesKind::Bar, QStringLiteral("Series4"));
    Series4->SetBarWidthPercent(98);
    Series4->SetMarksVisible(true);
    Series4->SetMarksStyle(TMarksStyle::LabelValue);
    // Captured by value, so the marks keep the separator in force when the window was built. A
    // mean of 21.333 shows as 21.33, and 20 shows without decimals.
    const QChar separator = services().Decimal();
    Series4->SetValueFormat(
        [separator](double v) { return FormatFloat(QStringLiteral("#,##0.##"), v, separator); });
}

// Builds the search field with its screen keyboard, the list of found players, the result boards
// and the match list. They stay empty until a player is double-clicked, which fills them all in
// ListBox1DblClick.
void TTourDetForm::BuildRecord() {
    QWidget* tab = TabSheet4;
    const int L = services().Large();
    Label01 = caption(tab, "Label01", 4, 4, true);
    ListBox1 = make<QListWidget>(tab, "ListBox1", QRect(4, 20, 145, 201));
    ListBox1->setSortingEnabled(true);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    Label02 = caption(tab, "Label02", 160 + 40 * L, 4, true);
    Edit = make<QLineEdit>(tab, "Edit", QRect(160 + 40 * L, 22, 177, 24));
    // Fires for every change of the text, by typing or by code, so the screen keys and the edit
    // buttons get a new search just by setting the text.
    connect(Edit, &QLineEdit::textChanged, this, [this] { SearchPlayers(); });
    SpeedButton1 = flatButton(tab, "SpeedButton1", QRect(340 + 40 * L, 23, 23, 22));
    SpeedButton2 = flatButton(tab, "SpeedButton2", QRect(364 + 40 * L, 23, 23, 22));
    SpeedButton3 = flatButton(tab, "SpeedButton3", QRect(388 + 40 * L, 23, 23, 22));
    SpeedButton1->setIcon(CommandPicture(ProgramCommand::ClearSearch));
    SpeedButton2->setIcon(CommandPicture(ProgramCommand::RemoveLastLetter));
    SpeedButton3->setIcon(CommandPicture(ProgramCommand::Paste));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // Fourteen keys to a row. With L at 0, key 30 is in column 2 of row 2 and so stands at 202,
    // 102. The step of 21 is one less than the key's width, so neighbouring keys share an edge.
    for (int i = 0; i < KeyboardKeyCount; ++i) {
        QToolButton* key = flatButton(
            tab, "", QRect(160 + 40 * L + 21 * (i % 14), 60 + 10 * L + 21 * (i / 14), 22, 22));
        key->setObjectName(QStringLiteral("KeyButton%1").arg(i));
        // KeyButtonClick reads this number back to find the key's text, so it must be the index
        // the picture is taken with.
        key->setProperty("Tag", i);
        key->setIcon(QIcon(KeyboardKeyPicture(i, L)));
        key->setIconSize(QSize(20, 20));
        connect(key, &QToolButton::clicked, this, [this, key] { KeyButtonClick(key); });
        KeyButtons[size_t(i)] = key;
    }
    // The boards stand 60 pixels apart, or 70 with L at 1, and move down with the keyboard above
    // them, which L also shifts.
    const int boardTop = 140 + 40 * L;
    const TColorSettings& c = services().Values().Colors;
    AllBoard = new TBoard(tab, 160 + 50 * L, boardTop, c.AllCol, QStringLiteral("All"), 3, true);
    FinalsBoard =
        new TBoard(tab, 220 + 60 * L, boardTop, c.FinalCol, QStringLiteral("Finals"), 3, true);
    TieBreakBoard =
        new TBoard(tab, 280 + 70 * L, boardTop, c.TieCol,
                   L ? QStringLiteral("Tie Brk") : QStringLiteral("Tiebreaks"), 3, true);
    SetsBoard = new TBoard(tab, 340 + 80 * L, boardTop, 13688896, QStringLiteral("Sets"), 3, true);
    GamesBoard =
        new TBoard(tab, 400 + 90 * L, boardTop, 15658671, QStringLiteral("Games"), 4, true);
    // Same order as the list of boards in the loop below; a board added to one has to be added to
    // the other at the same place.
    const char* const boardNames[] = {"AllBoard", "FinalsBoard", "TieBreakBoard", "SetsBoard",
                                      "GamesBoard"};
    int b = 0;
    for (TBoard* board : {AllBoard, FinalsBoard, TieBreakBoard, SetsBoard, GamesBoard}) {
        board->setObjectName(QLatin1String(boardNames[b++]));
        board->show();
    }
    Image1 = make<QLabel>(tab, "Image1", QRect(PageControl1->width() - 192, 4, 180, 200));
    Image1->setAlignment(Qt::AlignCenter);
    SetGrid = makeGrid(tab, "SetGrid", QRect(PageControl1->width() - 262, 4, 60, 193), 3, 10, 5);
    SetGrid->SetFixedCols(0);
    SetGrid->SetFixedRows(0);
    SetGrid->SetDefaultRowHeight(18 + 4 * L);
    SetGrid->SetColWidths(0, 20 + 5 * L);
    SetGrid->SetColWidths(1, 27 + 8 * L);
    // Width 0 hides the third column, and fitColumns then leaves it alone.
    SetGrid->SetColWidths(2, 0);
    SetGrid->SetScrollBars(ssNone);
    SetGrid->OnDrawCell = drawTourCell;
    const QStringList labels = SetScoreLabels();
    // The "000" is there for measuring only: it makes the count column wide enough for three
    // digits before any player is chosen.
    for (int r = 0; r < 10; ++r) {
        SetGrid->SetCell(0, r, labels[r]);
        SetGrid->SetCell(1, r, QStringLiteral("000"));
    }
    fitColumns(SetGrid);
    // Clearing removes the labels along with the "000", so the labels are written a second time.
    SetGrid->ClearCells();
    for (int r = 0; r < 10; ++r)
        SetGrid->SetCell(0, r, labels[r]);
    // The grid takes its measured width first and is then placed 8 pixels left of the photo, since
    // its left edge depends on that width.
    SetGrid->resize(gridWidth(SetGrid), SetGrid->height());
    SetGrid->move(Image1->x() - SetGrid->width() - 8, 4);
    Button1 = make<QPushButton>(tab, "Button1", QRect(4, 226, 145, 25));
    // Shown by ListBox1DblClick, so it cannot be pressed before RecordPlayerId names a player.
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    StringGrid1 =
        makeGrid(tab, "StringGrid1",
                 QRect(4, 256, PageControl1->width() - 16, PageControl1->height() - 290), 10, 1, 1);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(0);
    StringGrid1->SetDefaultRowHeight(18 + 4 * L);
    StringGrid1->SetOptions(StringGrid1->Options() | goRowSelect);
    SizeMatchListGrid(*StringGrid1, L);
    // Uses the match list's own painter instead of drawTourCell. IsSubjectCell finds the chosen
    // player's cells from RecordRowIds, so entry r of that list must belong to grid row r.
    StringGrid1->OnDrawCell = [this](TStringGrid* grid, Canvas& canvas, int col, int row,
                                     const QRect& rect, TGridDrawState state) {
        const TSettingsValues& v = services().Values();
        DrawMatchListCell(grid, canvas, col, row, rect, state, v.Colors, v.ContrCursor,
                          IsSubjectCell(RecordRowIds, col, row, {RecordPlayerId}));
    };
}

// ---- Card, editions, champions ---------------------------------------------------------

void TTourDetForm::FillCard() {
    // Runs once per form, from the constructor: the edition box is filled by appending, and the
    // layout starts from the places the Build methods gave.
    const QString tour = services().Tour();
    const int L = services().Large();
    Card = ReadTourCard(ADOConnection1, tour, TourId);
    NameLabel->setText(Card.Name);
    DateLabel->setText(Card.Date);
    PrizeLabel->setText(Card.Prize);
    TierLabel->setText(Card.Tier);
    RankLabel->setText(CategoryName(Card.Rank, tour));
    SiteUrl = Card.SiteUrl;
    const QString countryName = services().Country(Card.Country);
    // The leading :: calls the free function rather than naming the member of the same name.
    // Card.FedPageUrl goes in as the `reserve_char_t` code, not as a finished address; the address
    // built from it goes into the member.
    FedPageUrl = ::FedPageUrl(tour, Card.Name, countryName, Card.Rank, Card.FedPageUrl, [&] {
        TADODataSet site;
        site.Connection = &ADOConnection1;
        // A table name cannot be a bound parameter, so the tour suffix is put into the text, while
        // the id is bound.
        site.SetCommandText(QStringLiteral("select site_t from tours_%1 where id_t=:1").arg(tour));
        site.Parameters()[0].Value = TourId;
        site.Open();
        // No row gives an empty text, so the address is still worked out from the other values.
        return site.IsEmpty() ? QString() : site.Fields(0)->AsString();
    }());
    // A longitude of exactly 0 counts as having no position, and the map button is then hidden.
    Panel6->setVisible(Card.Longitude != 0);
    // An address of 2 characters or fewer counts as none, so a lone dash or blank in the data does
    // not bring up a link.
    OfSiteLabel->setVisible(SiteUrl.size() > 2);
    FedPageLabel->setVisible(FedPageUrl.size() > 2);
    OfSiteLabel->setToolTip(SiteUrl);
    FedPageLabel->setToolTip(FedPageUrl);

    FlagImage->setPixmap(FlagPixmap(Card.Country));
    FlagImage->setToolTip(countryName);
    CountryLabel->setText(countryName);
    // A surface without a picture leaves the image empty; the window still opens, and the surface
    // name is shown as text and hint.
    try {
        const TSurfaceImage surface = SurfaceImage(QString::number(Card.Surface));
        SurfImage->setPixmap(FittedPixmap(surface.Picture, SurfImage->size(), PictureRatio(this)));
    } catch (const EResNotFound&) {
    }
    SurfImage->setToolTip(SurfaceName(Card.Surface));
    SurfLabel->setText(SurfaceName(Card.Surface));

    // The picture: "tours/<tour>/" and the id, four digits below 10000; only
    // that one name is tried, and a placeholder stands in when it is missing.
    const QPixmap picture = QPixmap::fromImage(
        ReadPixelPicture(TourPictureFolder(services().Folder()) + tour + u'/' +
                         QString::asprintf(TourId >= 10000 ? "%05d.jpg" : "%04d.jpg", TourId)));
    // File names are padded with zeros: id 812 looks for 0812.jpg, id 12345 for 12345.jpg.
    Image->setPixmap(picture.isNull() ? TourPicturePlaceholder(Image->size())
                                      : FittedPixmap(picture, Image->size(), PictureRatio(this)));

    // Editions.
    Editions = EditionChain(ADOConnection1, tour, TourId);
    // Kept for the life of the window: the champions use it below, and each player chosen later is
    // looked up in these same editions.
    EditionIdList = ::EditionIdList(Editions);
    {
        // The first item added would change the current index and run ComboBox1Change, with its
        // queries, in the middle of filling.
        const QSignalBlocker block(ComboBox1);
        for (const TEdition& edition : Editions)
            ComboBox1->addItem(yearText(edition.Year));
    }
    // The opened edition is entry 0 and is already on the card, so the grid starts from entry 1: a
    // chain of three gives two rows. With no earlier edition one blank row remains.
    const int earlier = int(Editions.size()) - 1;
    StringGrid->SetRowCount(std::max(1, earlier));
    for (int i = 1; i < Editions.size(); ++i)
        StringGrid->SetRowTexts(i - 1,
                                {Editions[i].Date, Editions[i].Prize, Editions[i].SurfaceName});
    StringGrid->SetColWidths(0, 10 * L + 59);
    StringGrid->SetColWidths(1, 10 * L + 52);
    // From 11 rows on, the column starts 16 pixels narrower at L 0, which leaves room for a
    // vertical scroll bar.
    StringGrid->SetColWidths(2, StringGrid->RowCount() < 11 ? 20 * L + 58 : 16 * L + 42);
    fitColumns(StringGrid);
    // Grows to the measured columns plus 18 pixels for a scroll bar, but never below the width it
    // was built with.
    StringGrid->resize(std::max(StringGrid->width(), gridWidth(StringGrid) + 18),
                       StringGrid->height());
    const int tabWidth = PageControl1->width() - 6;
    // A grid that has grown moves left so that it ends 4 pixels inside the tab. With L at 0
    // tabWidth is 731: a grid 200 wide moves from 546 to 527, while one of 176 stays.
    StringGrid->move(std::min(StringGrid->x(), tabWidth - StringGrid->width() - 4),
                     StringGrid->y());
    Label9->move(StringGrid->x(), Label9->y());

    // Points and prize money.
    const TPointsTable points = PointsTable(ADOConnection1, Card, services().Decimal());
    const QStringList rowLabels = PointsRowLabels();
    for (int col = 1; col <= 4; ++col) {
        PointsGrid->SetCell(col, 0, points.Headers[size_t(col)]);
        for (int row = 1; row <= 12; ++row)
            PointsGrid->SetCell(col, row, points.Cells[size_t(col)][size_t(row)]);
    }
    // The labels are read at 1 to 12, so the list needs an entry 0 even though it is not shown.
    for (int row = 1; row <= 12; ++row)
        PointsGrid->SetCell(0, row, rowLabels[row]);
    PointsGrid->SetColWidths(0, 23 * L + 50);
    for (int col = 1; col <= 4; ++col)
        PointsGrid->SetColWidths(col, (col <= 2 ? 14 : 10) * L + 63);
    // After the cells and least widths are set, before the resize: the note on the right is placed
    // from the edge this gives.
    fitColumns(PointsGrid);
    PointsGrid->resize(gridWidth(PointsGrid), PointsGrid->height());
    // The note stands right of the points, up to the tab's edge.
    const int noteLeft = PointsGrid->geometry().right() + 8;
    // The note gets what the points grid leaves. If the grid's right edge is at 313, the note
    // starts at 321 and, with tabWidth 731, is 406 wide.
    const int noteWidth = tabWidth - 4 - noteLeft;
    Label11->move(noteLeft, Label11->y());
    DBRichEdit1->setGeometry(noteLeft, 20, noteWidth, DBRichEdit1->height());
    PrevButton->move(noteLeft, PrevButton->y());
    NextButton->move(noteLeft + 48, NextButton->y());
    EditButton->move(noteLeft + 96, EditButton->y());
    QWidget* notePanel = TourLabel->parentWidget();
    notePanel->setGeometry(noteLeft + 144, notePanel->y(), noteWidth - 144, notePanel->height());
    TourLabel->setGeometry(notePanel->rect().adjusted(4, 0, -4, 0));

    // Champions.
    const QList<TChampion> singles = Champions(ADOConnection1, tour, EditionIdList, false);
    const QList<TChampion> doubles = Champions(ADOConnection1, tour, EditionIdList, true);
    const auto fill = [](TStringGrid* grid, const QList<TChampion>& rows) {
        // An edition chain without finals still leaves one row, which stays blank.
        grid->SetRowCount(std::max<int>(1, int(rows.size())));
        for (int r = 0; r < rows.size(); ++r)
            grid->SetRowTexts(r, {rows[r].Year, rows[r].Text});
    };
    fill(SinglesWinnerGrid, singles);
    fill(DoublesWinnerGrid, doubles);
    SinglesWinnerGrid->SetColWidths(0, 8 * L + 30);
    // The same trade as in the editions grid: from 10 rows on, the names column starts narrower to
    // make room for a scroll bar.
    SinglesWinnerGrid->SetColWidths(1, SinglesWinnerGrid->RowCount() < 10 ? 52 * L + 216
                                                                          : 45 * L + 200);
    DoublesWinnerGrid->SetColWidths(0, 8 * L + 30);
    DoublesWinnerGrid->SetColWidths(1, DoublesWinnerGrid->RowCount() < 10 ? 72 * L + 316
                                                                          : 68 * L + 300);
    fitColumns(SinglesWinnerGrid);
    fitColumns(DoublesWinnerGrid);

    // The chart and the notes tab.
    if (ComboBox1->count() > 0) {
        // Blocked so that the chart is drawn exactly once, by the direct call below, whether or
        // not index 0 was already current.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change();
    // 0 is the opened edition. The note and its title must both be set from the same index, as the
    // two buttons do.
    EditionIndex = 0;
    ReadNote(0);
    ShowNoteEdition();
}

// Called by the constructor and again at every show, so it must be repeatable: each position is
// worked out afresh from the neighbouring widget, never added to the last one.
void TTourDetForm::FormShow(QObject*) {
    const TourServices& s = services();
    setWindowTitle(s.Text(642));
    // The bars are the average number of games of a match in each round.
    Chart2->SetTitle(s.Text(732));
    // The "#" only makes the text a link; the real address is in SiteUrl or FedPageUrl. The text
    // is escaped because the label reads it as HTML.
    const auto linkText = [](const QString& text) {
        return QStringLiteral("<a href=\"#\" style=\"color:blue\">%1</a>")
            .arg(text.toHtmlEscaped());
    };
    OfSiteLabel->setText(linkText(s.Text(670)));
    OfSiteLabel->adjustSize();
    FedPageLabel->setText(linkText(s.Text(671)));
    FedPageLabel->adjustSize();
    // Each label with the number of its entry in the program's texts; the labels are sized as they
    // are set, which the placing below relies on.
    const std::pair<QLabel*, int> captions[] = {
        {Label7, 155},  {Label6, 159},  {Label3, 157}, {Label5, 156}, {Label4, 158},
        {Label8, 682},  {Label9, 684},  {Label1, 679}, {Label2, 680}, {Label10, 685},
        {Label12, 411}, {Label01, 136}, {Label02, 126}};
    for (const auto& [label, entry] : captions)
        setCaption(label, s.Text(entry));
    setCaption(Label11, s.Text(645) + u':');
    SpeedButton5->setToolTip(s.Text(681));
    const int tabs[] = {234, 686, 683, 174};
    for (int i = 0; i < 4; ++i)
        PageControl1->setTabText(i, s.Text(tabs[i]));
    PrevButton->setToolTip(s.Text(687));
    NextButton->setToolTip(s.Text(688));
    EditButton->setToolTip(s.Text(621));
    RadioButton1->setText(s.Text(676));
    RadioButton1->adjustSize();
    RadioButton2->setText(s.Text(677));
    RadioButton2->adjustSize();
    SpeedButton1->setToolTip(s.Text(137));
    SpeedButton2->setToolTip(s.Text(138));
    SpeedButton3->setToolTip(s.Text(304));
    Button1->setText(s.Text(652));

    // Values stand 4 pixels right of their captions, in the widths of the language in use.
    const std::pair<QLabel*, QLabel*> pairs[] = {{Label8, TierLabel},    {Label3, DateLabel},
                                                 {Label4, PrizeLabel},   {Label5, SurfLabel},
                                                 {Label6, CountryLabel}, {Label7, RankLabel}};
    for (const auto& [captionLabel, value] : pairs) {
        value->move(captionLabel->x() + captionLabel->width() + 4, captionLabel->y());
        value->adjustSize();
    }
    // Tier and prize can be missing, and a caption alone would look like a mistake. The other
    // captions stay even without a value.
    Label8->setVisible(!TierLabel->text().isEmpty());
    Label4->setVisible(!PrizeLabel->text().isEmpty());
    // Left to right, each placed from the width of the one before, so these lines cannot change
    // places.
    ComboBox1->move(Label12->x() + Label12->width() + 4, ComboBox1->y());
    RadioButton1->move(ComboBox1->x() + ComboBox1->width() + 16, RadioButton1->y());
    RadioButton2->move(RadioButton1->x() + RadioButton1->width() + 8, RadioButton2->y());

    // Commands whose windows the program does not have yet say so.
    const bool notes = bool(s.OpenNotes);
    EditButton->setEnabled(notes);
    // Replaces the plain hint set above, so this has to come after it.
    if (!notes)
        EditButton->setToolTip(s.Text(621) + QStringLiteral(" - ") + NotYetHint);
    if (!s.OpenPlayStat) {
        Button1->setEnabled(false);
        Button1->setToolTip(NotYetHint);
    }
}

void TTourDetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Repeats the texts and the layout after the base class has handled the event, so each showing
    // has the current language.
    FormShow();
}

// ---- Notes ------------------------------------------------------------------------------

int TTourDetForm::ShownNoteKey() const {
    // 0 means no edition. It cannot be mistaken for a real key, since positive ids give keys above
    // 200000.
    if (EditionIndex < 0 || EditionIndex >= Editions.size())
        return 0;
    return noteKey(Editions[EditionIndex].Id, services().Tour());
}

void TTourDetForm::ReadNote(int editionIndex) {
    // Cleared before anything can return early, so an edition without a note never shows the note
    // of the one before.
    DBRichEdit1->clear();
    if (editionIndex < 0 || editionIndex >= Editions.size())
        return;
    // Through the notes store, by key and tour: another tour's note under the
    // same key is not this edition's. A missing or damaged file shows no note.
    const QString tour = services().Tour();
    const QString note = ReadNoteQuietly(
        services().Folder(), TNoteKey::Person(noteKey(Editions[editionIndex].Id, tour), tour));
    if (!note.isEmpty())
        DBRichEdit1->setHtml(note);
}

void TTourDetForm::ShowNoteEdition() {
    if (EditionIndex < 0 || EditionIndex >= Editions.size())
        return;
    const TEdition& edition = Editions[EditionIndex];
    // EditButtonClick passes this text on to the notes editor, so it must match EditionIndex when
    // the button is pressed.
    TourLabel->setText(edition.Name + QStringLiteral(" (") + edition.Date + u')');
}

void TTourDetForm::PrevButtonClick(QObject*) {
    // The chain runs from the opened edition back in time, so "previous" raises the index: with
    // three editions it goes 0, 1, 2 and stops.
    if (EditionIndex + 1 >= Editions.size())
        return;
    ReadNote(EditionIndex + 1);
    ++EditionIndex;
    ShowNoteEdition();
}

void TTourDetForm::NextButtonClick(QObject*) {
    // The links lead backwards only, so nothing later than the opened edition is in the chain and
    // index 0 is the end.
    if (EditionIndex == 0)
        return;
    ReadNote(EditionIndex - 1);
    --EditionIndex;
    ShowNoteEdition();
}

void TTourDetForm::EditButtonClick(QObject*) {
    const TourServices& s = services();
    if (!s.OpenNotes)
        return;
    s.OpenNotes(this, ShownNoteKey(), TourLabel->text());
    // The editor stores the note itself; the view reads it again a moment later.
    DBRichEdit1->clear();
    // Pressing the button again while the timer runs starts the 4 seconds anew, so there is one
    // reading after the last press.
    NoteTimer->start();
}

// ---- Chart and export ----------------------------------------------------------------------

void TTourDetForm::ComboBox1Change(QObject*) {
    const int index = ComboBox1->currentIndex();
    // The bars and the list are dropped first, so an index outside the chain leaves an empty chart
    // and a closed dataset, which also turns the export away.
    Series4->Clear();
    ADODataSet4.Close();
    if (index < 0 || index >= Editions.size())
        return;
    const QString tour = services().Tour();
    // Whatever is not singles is doubles; the choice applies both to the list and to the bars.
    const bool doubles = !RadioButton1->isChecked();
    const int edition = Editions[index].Id;
    ADODataSet4.SetCommandText(EditionStatsCommand(tour, edition, doubles));
    // Stays open after this method: it is the list the export writes, so chart and export show the
    // same edition and the same choice of singles or doubles.
    ADODataSet4.Open();
    for (const TChartBar& bar :
         EditionChartBars(ADOConnection1, tour, edition, doubles, services().Values().Colors))
        Series4->Add(bar.Value, bar.Label, ColorFromTColor(bar.Color));
}

void TTourDetForm::ExcelSpeedButtonClick(QObject*) {
    // Nothing to write when no edition is chosen or the edition has no matches.
    if (!ADODataSet4.Active() || ADODataSet4.RecordCount() == 0)
        return;
    // The list cannot change under the export: its selectors wait until it is done.
    const QPointer<TTourDetForm> self(this);
    // Touches the form's widgets, so after the export it may be called only while `self` still
    // names a living form.
    const auto enableSelectors = [this](bool enabled) {
        for (QWidget* w :
             {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(RadioButton1),
              static_cast<QWidget*>(RadioButton2), static_cast<QWidget*>(ExcelSpeedButton)})
            w->setEnabled(enabled);
    };
    enableSelectors(false);
    try {
        WriteStatsWorkbook(self);
    } catch (...) {
        // A failed export gives the selectors back; its error is shown by the
        // application's guard.
        if (self)
            enableSelectors(true);
        // Passed on after the clean-up, so the failure is still reported.
        throw;
    }
    if (self)
        enableSelectors(true);
}

// The guard comes in by reference, so the test inside the loop sees the form's destruction as it
// happens.
void TTourDetForm::WriteStatsWorkbook(const QPointer<TTourDetForm>& self) {
    RunExcelExport(this, StatsExcelMessages(), [this, &self](ExcelApplication& excel) {
        ExcelWorksheet& sheet = OpenStatsWorkbook(excel);
        // The current row is kept and set again at the end, because the export walks the same
        // dataset that the window holds.
        const int shown = ADODataSet4.RecNo();
        const int count = ADODataSet4.RecordCount();
        ADODataSet4.First();
        for (int i = 0; i < count; ++i) {
            StatsMatch match = ReadStatsMatch(ADODataSet4);
            // The name is not part of what the row gives: it is looked up from the surface code
            // before the cells are made.
            match.SurfaceName = SurfaceName(match.SurfaceCode);
            // Each match takes a block of StatsBlockStep sheet rows, counted from 1: the first
            // begins at row 1, the third at 2 * StatsBlockStep + 1.
            const int row = StatsBlockStep * i + 1;
            for (const StatsExportCell& cell : StatsExportCells(match))
                sheet.Cells(row + cell.RowOffset, cell.Column).SetValue(cell.Text);
            ADODataSet4.Next();
            // Keeps the window alive during a long export, but any event may run here, even one
            // that destroys the form. Hence the test right after it, before the dataset or any
            // other member is used again.
            QCoreApplication::processEvents();
            if (!self)
                return;
        }
        ADODataSet4.SetRecNo(shown);
    });
}

// ---- Links and the map ----------------------------------------------------------------------

void TTourDetForm::OfSiteLabelClick(QObject*) {
    if (services().OpenURL)
        services().OpenURL(SiteUrl, false);
}

void TTourDetForm::FedPageLabelClick(QObject*) {
    if (services().OpenURL)
        services().OpenURL(FedPageUrl, true);
}

void TTourDetForm::SpeedButton5Click(QObject*) {
    OpenMapForm(this, false, TourId);
}

void TTourDetForm::PageControl1Change(QObject*) {
    // Lets the person type a name at once on reaching the record tab.
    if (PageControl1->currentWidget() == TabSheet4)
        Edit->setFocus();
}

// ---- A player's record ---------------------------------------------------------------------

void TTourDetForm::SearchPlayers() {
    // The :: picks the free function that queries the database; the method of the same name only
    // shows its result.
    FillFoundPlayerList(ListBox1, ::SearchPlayers(ADOConnection1, services().Tour(), Edit->text()));
    // The first player found is made current, so the list has a selection whenever it is not
    // empty.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TTourDetForm::KeyButtonClick(QObject* Sender) {
    // A call without a sender becomes -1 and is dropped by the range test.
    const int tag = Sender ? Sender->property("Tag").toInt() : -1;
    if (tag < 0 || tag >= KeyboardKeyCount)
        return;
    // Adds at the end, wherever the cursor stands; the change of text starts the search.
    Edit->setText(Edit->text() + KeyboardKeyText(tag));
}

void TTourDetForm::SpeedButton1Click(QObject*) {
    Edit->clear();
    // Clearing an already empty field sends no change signal, so the list is refreshed directly
    // here.
    SearchPlayers();
}

void TTourDetForm::SpeedButton2Click(QObject*) {
    QString text = Edit->text();
    if (!text.isEmpty()) {
        text.chop(1);
        Edit->setText(text);
    }
}

void TTourDetForm::SpeedButton3Click(QObject*) {
    // Replaces the whole text instead of inserting at the cursor, and the change starts a search.
    Edit->setText(QGuiApplication::clipboard()->text());
}

// Loads everything the record tab shows for the chosen player: photo, boards, set scores and match
// rows, all from one query over EditionIdList. The id is kept for the painter and for the
// statistics button.
void TTourDetForm::ListBox1DblClick(QObject*) {
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const QString name = FoundPlayerName(item);
    const QString tour = services().Tour();
    RecordPlayerId = FoundPlayerId(item);
    const QPixmap photo = LoadPlayerPhoto(services().Folder(), tour, RecordPlayerId);
    Image1->setPixmap(photo.isNull() ? PhotoPlaceholder(Image1->size())
                                     : FittedPixmap(photo, Image1->size(), PictureRatio(this)));
    Image1->setToolTip(name);
    // Makes this player the program's current one for as long as the window is open; done()
    // restores the earlier name.
    if (services().SetPlayerName)
        services().SetPlayerName(name);

    // Closed first, as the dataset may still be open on the player chosen before.
    ADODataSet1.Close();
    ADODataSet1.SetCommandText(PlayerRecordCommand(tour, RecordPlayerId, EditionIdList));
    ADODataSet1.Open();
    const TPlayerRecord record = BuildPlayerRecord(ADODataSet1, RecordPlayerId);
    // One row stays even for a player without matches here; clearing the cells then makes sure it
    // does not show an earlier player's match.
    StringGrid1->SetRowCount(std::max<int>(1, int(record.Rows.size())));
    StringGrid1->ClearCells();
    for (int r = 0; r < record.Rows.size(); ++r)
        StringGrid1->SetRowTexts(r, record.Rows[r]);
    // Replaced together with the rows, since the painter looks up the ids by grid row.
    RecordRowIds = record.RowIds;
    AllBoard->SetValue(record.Matches.Won, record.Matches.Lost);
    TieBreakBoard->SetValue(record.Tiebreaks.Won, record.Tiebreaks.Lost);
    FinalsBoard->SetValue(record.Finals.Won, record.Finals.Lost);
    SetsBoard->SetValue(record.Sets.Won, record.Sets.Lost);
    GamesBoard->SetValue(record.Games.Won, record.Games.Lost);
    // SetScores and SetScoreLabels share one order, from 3-0 to 0-2, so count r belongs beside the
    // label BuildRecord wrote in row r.
    for (int r = 0; r < 10; ++r)
        SetGrid->SetCell(1, r, QString::number(record.SetScores[size_t(r)]));
    Button1->show();
    // The cells were written before the new ids were stored, so the list is painted again to mark
    // the right player.
    StringGrid1->viewport()->update();
}

void TTourDetForm::Button1Click(QObject*) {
    if (services().OpenPlayStat)
        services().OpenPlayStat(this, RecordPlayerId);
}

// ---- Closing ---------------------------------------------------------------------------------

void TTourDetForm::done(int result) {
    // Escape, the close box and closeEvent all lead here, possibly more than once; the flag lets
    // the position be saved and the name restored a single time.
    if (!m_closed) {
        m_closed = true;
        // A pending reading of the note must not fire once the window has closed.
        NoteTimer->stop();
        SavePosition(QStringLiteral("TourDet"), x(), y());
        if (services().SetPlayerName)
            services().SetPlayerName(SavedPlayerName);
    }
    QDialog::done(result);
}

void TTourDetForm::closeEvent(QCloseEvent* event) {
    // Does not call the base handler: done() hides the dialog and ends its modal loop, so the
    // close box gets the same saving as any other way out.
    done(QDialog::Rejected);
    event->accept();
}

void OpenTourDetForm(QWidget* owner, int tourId) {
    // For the tour "mxt" no window opens.
    if (tourServices().Tour() == u"mxt")
        return;
    TourDetForm = new TTourDetForm(tourId, owner);
    ExecModal(TourDetForm, owner);
    // ExecModal returns once the window is closed, and the form is then deleted here. Its
    // destructor nulls the global, so if the form was already destroyed while open, this deletes a
    // null pointer, which does nothing.
    delete TourDetForm;
    TourDetForm = nullptr;
}
