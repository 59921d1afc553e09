/*
 * Builds and fills the details window of one player, with a tab each for the card, career lists,
 * cross-tables, statistics, charts and the like. The constructor runs the Build methods, which
 * create the controls and keep them in members, then the Fill methods, which load data into them,
 * so a Fill must not run before its Build. Captions stay empty until showEvent calls FormShow,
 * which takes them from the language entries. FillBestRank and FillCategories share ADODataSet1
 * and run one after the other. Two parts wait: Timer2 fires after construction, and the season
 * charts are drawn when their tab first comes forward.
 */
#include "details/detail_form.h"

#include "core/code_tables.h"
#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/photo_files.h"
#include "core/program_pictures.h"
#include "core/settings_values.h"
#include "data/notes_store.h"
#include "details/details_services.h"
#include "details/note_view.h"
#include "details/notepad_form.h"
#include "details/player_card.h"
#include "panels/stats_panel.h"
#include "platform/chart/chart.h"
#include "platform/ui/click_filter.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/string_grid.h"
#include "platform/ui/window_place.h"
#include "tournament/map_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TDetailForm* DetailForm = nullptr;

namespace {

constexpr QSize kPhotoSize(180, 200);

// Makes a named label owned by its parent. Plain text format shows a text containing < or & as
// typed instead of reading it as markup. Bold is set on a copy of the label's font, which keeps
// the inherited family and size.
QLabel* makeLabel(QWidget* parent, const char* name, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QFrame* loweredPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

TStringGrid* makeGrid(QWidget* parent, const char* name, int cols) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetColCount(cols);
    grid->SetRowCount(2);
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    return grid;
}

TChart* makeChart(QWidget* parent, const char* name) {
    auto* chart = new TChart(parent);
    chart->setObjectName(QLatin1String(name));
    chart->setMinimumSize(160, 120);
    return chart;
}

// Places a value label 4 pixels right of its caption, both sized to their text.
void placeRightOf(QLabel* caption, QLabel* value) {
    // Sizes come first because the caption's width is read next: a caption at x = 8 that measures
    // 100 pixels puts its value at x = 112. The value takes the caption's y, so one placed label
    // can serve as the caption of the next.
    caption->adjustSize();
    value->adjustSize();
    value->move(caption->x() + caption->width() + 4, caption->y());
}

} // namespace

// The order of the steps matters: the connection is set before the first query, PageControl1
// exists before the Build methods add tabs to it, and the colours and SetUpGrids follow once the
// controls have been created. TodayYear must be set before BuildChartTabs, which makes year
// buttons up to it.
TDetailForm::TDetailForm(QWidget* owner, const TDetailSubject& subject)
    : QDialog(owner), Subject(subject), PlayerId(subject.PlayerId) {
    setObjectName(QStringLiteral("DetailForm"));
    SetHelpTopic(this, 6);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const DetailsServices& services = detailsServices();
    const QDate today = QDate::currentDate();
    TodayYear = quint16(today.year());
    TodayMonth = quint16(today.month());
    TodayDay = quint16(today.day());
    ChosenDate = today;
    SeasonStartDay.fill(1);
    SeasonStartMonth.fill(1);
    ADOConnection1.ConnectionString = services.Connection();
    ADODataSet1.Connection = &ADOConnection1;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    BuildNamePanel();
    layout->addWidget(NamePanel);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(false); // every tab's caption whole
    layout->addWidget(PageControl1, 1);
    BuildCardTab();
    BuildCareerTabs();
    BuildStatsTab();
    BuildChartTabs();
    PageControl1->setCurrentWidget(TabSheet1); // always opens on the card
    SetUpGrids();
    const TColorSettings colors = services.ColorSet();
    for (QLabel* won : {Win1Panel, Win2Panel, TieWinPanel, Panel3})
        SetFixedFill(won, ColorFromTColor(colors.WinCol));
    for (QLabel* lost : {Lose1Panel, Lose2Panel, TieLosePanel, Panel4})
        SetFixedFill(lost, ColorFromTColor(colors.LoseCol));

    FillCard();
    FillBestRank();
    if (services.ShowSurfaceRanks)
        services.ShowSurfaceRanks(PlayerId, HardPanel, ClayPanel, IhardPanel, CarpetPanel,
                                  GrassPanel);
    FillCategories();
    FillPhoto();
    LoadNote();
    // The info note is looked up by NoteKey alone, whereas the key in LoadNote also takes the
    // tour.
    DBRichEdit3->ShowNote(ReadInfoNote(services.Folder(), Subject.NoteKey));

    ShowBiorhythm();
    // The cross-tables of a copy of the main window's match list.
    if (services.CurrentMatches)
        m_crossMatches = services.CurrentMatches();
    // Language entries 216 to 224 give nine choices at indexes 0 to 8, as many as kCrossViewCount;
    // entry 219, for example, lands at index 3. Adding or reordering entries shifts which index a
    // caption stands for.
    for (int entry = 216; entry <= 224; ++entry)
        ComboBox1->addItem(services.Text(entry));
    ComboBox1->setCurrentIndex(0);
    // Called by hand because the signal is connected only afterwards. Connecting earlier would run
    // the handler as soon as addItem put the first entry into the empty box.
    ComboBox1Change();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    // The career lists fill once the window runs, so it shows with its card first.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(10);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    Timer2->start();

    // The stored place when places are kept; otherwise centred over the opener.
    if (services.SavePlaces()) {
        // The name "Detail" is also the one done() saves under, so the two must stay alike.
        const TWindowPlace place = ReadWindowPlace(QStringLiteral("Detail"), true, false);
        RestoreWindowPlace(this, place.Position);
    }
}

TDetailForm::~TDetailForm() = default;

void TDetailForm::BuildNamePanel() {
    NamePanel = loweredPanel(this, "NamePanel");
    NamePanel->setMinimumHeight(41);
    auto* row = new QHBoxLayout(NamePanel);
    row->setContentsMargins(8, 2, 8, 2);
    Flag1Image = makeLabel(NamePanel, "Flag1Image");
    NameLabel = makeLabel(NamePanel, "NameLabel", true);
    QFont big(QStringLiteral("Liberation Sans"));
    big.setBold(true);
    big.setPixelSize(19);
    NameLabel->setFont(big);
    SetFixedTextColor(NameLabel, Qt::blue);
    Label21 = makeLabel(NamePanel, "Label21", true);
    Label22 = makeLabel(NamePanel, "Label22");
    SetFixedTextColor(Label22, QColor(0, 0x80, 0));
    Label21->setAlignment(Qt::AlignRight);
    Label22->setAlignment(Qt::AlignRight);
    auto* ranks = new QVBoxLayout;
    ranks->setSpacing(0);
    ranks->addWidget(Label21);
    ranks->addWidget(Label22);
    row->addWidget(Flag1Image);
    row->addWidget(NameLabel, 1);
    row->addLayout(ranks);
}

void TDetailForm::BuildCardTab() {
    const DetailsServices& services = detailsServices();
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The controls are placed by fixed positions, and without a layout the tab reports no size of
    // its own. The minimum must therefore cover the outermost controls: DBRichEdit3 ends at 520 +
    // 198 = 718 across and Button5 at 373 + 27 = 400 down. Moving a control past 722 by 402 means
    // raising it too.
    TabSheet1->setMinimumSize(722, 402);
    PageControl1->addTab(TabSheet1, QString());

    // Caption and Value are references to the form's members, so assigning through a row fills
    // Label1, Label2 and the rest, even though the table itself is const.
    const struct {
        QLabel*& Caption;
        const char* CaptionName;
        QLabel*& Value;
        const char* ValueName;
        int Top;
    } rows[] = {{Label1, "Label1", Label2, "Label2", 8},
                {Label3, "Label3", Label4, "Label4", 28},
                {Label8, "Label8", Label9, "Label9", 48},
                {Label42, "Label42", Label43, "Label43", 68}};
    for (const auto& row : rows) {
        row.Caption = makeLabel(TabSheet1, row.CaptionName, true);
        row.Caption->move(8, row.Top);
        row.Value = makeLabel(TabSheet1, row.ValueName);
        // A provisional x: FormShow moves the value next to its caption once the caption has its
        // text and width.
        row.Value->move(120, row.Top);
    }
    Label5 = makeLabel(TabSheet1, "Label5");

    Panel11 = loweredPanel(TabSheet1, "Panel11");
    Panel11->setGeometry(412, 6, 99, 105);
    Label31 = makeLabel(Panel11, "Label31", true);
    QFont question = Label31->font();
    question.setPixelSize(32);
    Label31->setFont(question);
    Label31->setText(QStringLiteral("?"));
    Label31->setAlignment(Qt::AlignCenter);
    // The same rectangle as Image2 below: FillCard shows one of the two, depending on whether the
    // birth date is known. It ends at 6 + 64 = 70, just above Label29 at 71.
    Label31->setGeometry(2, 6, 95, 64);
    Image2 = makeLabel(Panel11, "Image2");
    Image2->setGeometry(2, 6, 95, 64);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setCursor(Qt::PointingHandCursor);
    OnClick(Image2, [this] { Image2Click(); });
    Label29 = makeLabel(Panel11, "Label29", true);
    Label30 = makeLabel(Panel11, "Label30");
    Label29->setGeometry(5, 71, 89, 16);
    Label30->setGeometry(5, 87, 89, 16);
    Label29->setAlignment(Qt::AlignCenter);
    Label30->setAlignment(Qt::AlignCenter);

    Panel6 = new QFrame(TabSheet1);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setGeometry(342, 50, 58, 58);
    SpeedButton5 = new QToolButton(Panel6);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setGeometry(0, 0, 58, 58);
    SpeedButton5->setAutoRaise(true);
    SpeedButton5->setIcon(CommandPicture(ProgramCommand::WorldMap));
    SpeedButton5->setIconSize(QSize(40, 40));
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });

    Image1 = makeLabel(TabSheet1, "Image1");
    Image1->setGeometry(528, 5, kPhotoSize.width(), kPhotoSize.height());
    Image1->setAlignment(Qt::AlignCenter);
    // The "not available" note lies on the photo's place, inside it.
    Panel1 = loweredPanel(Image1, "Panel1");
    // Panel1 is a child of Image1, so the photo label's own origin, 528 and 5, is subtracted from
    // the tab's coordinates. The note starts at 18, 135 and ends at 160, 185, within the 180 by
    // 200 photo.
    Panel1->setGeometry(546 - 528, 140 - 5, 142, 50);
    SetFixedFill(Panel1, QColor(255, 255, 255, 220));
    auto* noPhoto = new QLabel(QStringLiteral("Photo not available"), Panel1);
    noPhoto->setTextFormat(Qt::PlainText);
    noPhoto->setAlignment(Qt::AlignCenter);
    noPhoto->setWordWrap(true);
    (new QVBoxLayout(Panel1))->addWidget(noPhoto);

    Label32 = makeLabel(TabSheet1, "Label32", true);
    Label32->move(4, 104);
    DBRichEdit1 = new TNoteView(TabSheet1, true);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit1->setGeometry(2, 122, 511, 247);
    DBRichEdit1->SetWordWrap(services.Wrap());
    DBRichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Button5 = new QPushButton(TabSheet1);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setGeometry(180, 373, 152, 27);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    DBRichEdit3 = new TNoteView(TabSheet1, true);
    DBRichEdit3->setObjectName(QStringLiteral("DBRichEdit3"));
    DBRichEdit3->setGeometry(520, 211, 198, 182);
    DBRichEdit3->setFrameShape(QFrame::NoFrame);
    DBRichEdit3->SetWordWrap(false);
    DBRichEdit3->viewport()->setAutoFillBackground(false);
    DBRichEdit3->setStyleSheet(QStringLiteral("background: transparent"));
}

void TDetailForm::BuildCareerTabs() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QString());
    auto* lists = new QVBoxLayout(TabSheet2);
    Label7 = makeLabel(TabSheet2, "Label7", true);
    StringGrid1 = makeGrid(TabSheet2, "StringGrid1", 10);
    Label6 = makeLabel(TabSheet2, "Label6", true);
    StringGrid2 = makeGrid(TabSheet2, "StringGrid2", 10);
    Label44 = makeLabel(TabSheet2, "Label44", true);
    // The two grids share the spare height through a stretch of 1. For the labels the cast yields
    // null, which gives them 0, so they keep the height of their text.
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(StringGrid1),
                       static_cast<QWidget*>(Label6), static_cast<QWidget*>(StringGrid2),
                       static_cast<QWidget*>(Label44)})
        lists->addWidget(w, qobject_cast<TStringGrid*>(w) ? 1 : 0);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QString());
    auto* titles = new QGridLayout(TabSheet3);
    Label12 = makeLabel(TabSheet3, "Label12", true);
    Label10 = makeLabel(TabSheet3, "Label10", true);
    Label14 = makeLabel(TabSheet3, "Label14", true);
    Label13 = makeLabel(TabSheet3, "Label13", true);
    Grid1 = makeGrid(TabSheet3, "Grid1", 3);
    Grid2 = makeGrid(TabSheet3, "Grid2", 3);
    GrandGridSingles = makeGrid(TabSheet3, "GrandGridSingles", 5);
    GrandGridDoubles = makeGrid(TabSheet3, "GrandGridDoubles", 5);
    titles->addWidget(Label12, 0, 0);
    titles->addWidget(Grid1, 1, 0);
    titles->addWidget(Label10, 2, 0);
    titles->addWidget(Grid2, 3, 0);
    titles->addWidget(Label14, 0, 1);
    titles->addWidget(GrandGridSingles, 1, 1);
    titles->addWidget(Label13, 2, 1);
    titles->addWidget(GrandGridDoubles, 3, 1);
    // In place of the doubles grids while doubles are switched off.
    Label45 = makeLabel(TabSheet3, "Label45", true);
    Label46 = makeLabel(TabSheet3, "Label46", true);
    // The same cell as Grid2, just as Label46 shares one with GrandGridDoubles. A grid layout puts
    // widgets of one cell on top of each other, so a label and its grid must not be visible
    // together.
    titles->addWidget(Label45, 3, 0, Qt::AlignTop);
    titles->addWidget(Label46, 3, 1, Qt::AlignTop);
    titles->setRowStretch(1, 1);
    titles->setRowStretch(3, 1);
    for (QLabel* off : {Label44, Label45, Label46})
        off->hide();

    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(TabSheet4, QString());
    auto* cross = new QGridLayout(TabSheet4);
    Label20 = makeLabel(TabSheet4, "Label20", true);
    ComboBox1 = new QComboBox(TabSheet4);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    MainGrid = makeGrid(TabSheet4, "MainGrid", 8);
    auto* selector = new QHBoxLayout;
    selector->addWidget(Label20);
    selector->addWidget(ComboBox1, 1);
    cross->addLayout(selector, 0, 0, 1, 3);
    cross->addWidget(MainGrid, 1, 0, 1, 3);
    Label24 = makeLabel(TabSheet4, "Label24", true);
    Label11 = makeLabel(TabSheet4, "Label11", true);
    Chart3 = makeChart(TabSheet4, "Chart3");
    Chart4 = makeChart(TabSheet4, "Chart4");
    PieSeries2 = Chart3->AddSeries(TSeriesKind::Pie, QStringLiteral("PieSeries2"));
    PieSeries3 = Chart4->AddSeries(TSeriesKind::Pie, QStringLiteral("PieSeries3"));
    for (TChartSeries* pie : {PieSeries2, PieSeries3}) {
        pie->SetMarksVisible(true);
        pie->SetMarksStyle(TMarksStyle::Percent);
        // The formatter works on a fraction of 1 and rounds to whole percent, halves upwards: 0.25
        // gives "25%" and 0.625 gives "63%".
        pie->SetValueFormat(
            [](double share) { return QString::number(qRound(share * 100)) + u'%'; });
    }
    Chart3->SetLegendVisible(false);
    Chart4->SetLegendVisible(false);
    RadioButton7 = new QRadioButton(TabSheet4);
    RadioButton7->setObjectName(QStringLiteral("RadioButton7"));
    RadioButton8 = new QRadioButton(TabSheet4);
    RadioButton8->setObjectName(QStringLiteral("RadioButton8"));
    RadioButton7->setChecked(true);
    // The two radios share a parent, so Qt keeps them exclusive and choosing RadioButton8 switches
    // this one off. Its toggled signal therefore reports either choice, and one connection is
    // enough. Connecting after setChecked keeps the handler from running during the build.
    connect(RadioButton7, &QRadioButton::toggled, this, [this] { RadioButton7Click(); });
    auto* pies = new QGridLayout;
    pies->addWidget(Label24, 0, 0);
    pies->addWidget(Label11, 0, 1);
    pies->addWidget(Chart3, 1, 0);
    pies->addWidget(Chart4, 1, 1);
    pies->addWidget(RadioButton7, 2, 0);
    pies->addWidget(RadioButton8, 2, 1);
    cross->addLayout(pies, 2, 0);
    // Streak panels: longest winning run, losing run and current run, each a
    // caption with its value.
    const auto streakPanel =
        [this](QFrame*& panel, const char* name, QLabel*& heading, const char* headingName,
               std::array<std::tuple<QLabel**, const char*, QLabel**, const char*>, 3> lines) {
            // The panel and heading parameters are references and the tuples hold the addresses of
            // members, so this one lambda fills the members of both streak panels.
            panel = loweredPanel(TabSheet4, name);
            auto* column = new QGridLayout(panel);
            heading = makeLabel(panel, headingName, true);
            column->addWidget(heading, 0, 0, 1, 2);
            int line = 1;
            for (auto [caption, captionName, value, valueName] : lines) {
                *caption = makeLabel(panel, captionName);
                *value = makeLabel(panel, valueName, true);
                (*value)->setMinimumWidth(56);
                (*value)->setAlignment(Qt::AlignCenter);
                (*value)->setAutoFillBackground(true);
                column->addWidget(*caption, line, 0);
                column->addWidget(*value, line++, 1);
            }
            // The heading took row 0 and the three lines rows 1 to 3, so line is now 4: an empty
            // row that takes up the spare height and keeps the lines together at the top.
            column->setRowStretch(line, 1);
            column->setColumnStretch(0, 1);
            return panel;
        };
    cross->addWidget(streakPanel(Panel5, "Panel5", Label16, "Label16",
                                 {{{&Label17, "Label17", &Win1Panel, "Win1Panel"},
                                   {&Label18, "Label18", &Lose1Panel, "Lose1Panel"},
                                   {&Label15, "Label15", &Current1Panel, "Current1Panel"}}}),
                     2, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(streakPanel(Panel12, "Panel12", Label37, "Label37",
                                 {{{&Label39, "Label39", &Win2Panel, "Win2Panel"},
                                   {&Label38, "Label38", &Lose2Panel, "Lose2Panel"},
                                   {&Label40, "Label40", &Current2Panel, "Current2Panel"}}}));
    Panel7 = new QFrame(TabSheet4);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto* ranks = new QVBoxLayout(Panel7);
    ranks->setSpacing(1);
    ranks->setContentsMargins(0, 0, 0, 0);
    RBSPanel = makeLabel(Panel7, "RBSPanel", true);
    SetFixedFill(RBSPanel, Qt::white);
    ranks->addWidget(RBSPanel);
    // A label's position in this table is its surface code less one: HardPanel at 0 is coloured by
    // SurfaceColor(1), GrassPanel at 4 by SurfaceColor(5). The names below run in the same order,
    // so both tables must change together.
    QLabel** const surfaces[] = {&HardPanel, &ClayPanel, &IhardPanel, &CarpetPanel, &GrassPanel};
    const char* const surfaceNames[] = {"HardPanel", "ClayPanel", "IhardPanel", "CarpetPanel",
                                        "GrassPanel"};
    for (int i = 0; i < 5; ++i) {
        QLabel* label = makeLabel(Panel7, surfaceNames[i], true);
        const DetailsServices& services = detailsServices();
        SetFixedColors(label, QColor(0x80, 0, 0),
                       services.SurfaceColor ? services.SurfaceColor(i + 1) : Qt::white);
        label->setMargin(2);
        *surfaces[i] = label;
        ranks->addWidget(label);
    }
    right->addWidget(Panel7);
    cross->addLayout(right, 2, 2);
    // A larger window grows the cross-table and, by a third of the room, the
    // pies, the streaks and the surface ranks below it; the pies' two boxes
    // take half the width the row gains, so each pie grows with its box.
    cross->setRowStretch(1, 2);
    cross->setRowStretch(2, 1);
    cross->setColumnStretch(0, 2);
    cross->setColumnStretch(1, 1);
    cross->setColumnStretch(2, 1);
}

void TDetailForm::BuildStatsTab() {
    const DetailsServices& services = detailsServices();
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    PageControl1->addTab(TabSheet5, QString());
    auto* row = new QHBoxLayout(TabSheet5);
    auto* left = new QVBoxLayout;
    ScrollBox1 = new QScrollArea(TabSheet5);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFocusPolicy(Qt::NoFocus); // a container, not a stop of its own
    auto* boxes = new QWidget;
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    // Without the service the array holds thirty empty names. The boxes are still created, so
    // FillCategories can index them, but they carry no text.
    const std::array<QString, 30> names =
        services.CategoryNames ? services.CategoryNames() : std::array<QString, 30>{};
    for (int i = 0; i < 30; ++i) {
        auto* box = new QCheckBox(names[size_t(i)], boxes);
        // Names count from 1, as the cat1 to cat30 columns do, while CategoryBoxes counts from 0.
        // With i = 16 the box is Category17, is stored at index 16 and stands at row 1, column 1
        // of the layout, both counted from 0.
        box->setObjectName(QStringLiteral("Category%1").arg(i + 1));
        CategoryBoxes[size_t(i)] = box;
        grid->addWidget(box, i % 15, i / 15); // two columns of fifteen
    }
    ScrollBox1->setWidget(boxes);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setMinimumWidth(340);
    left->addWidget(ScrollBox1, 1);
    Button1 = new QPushButton(TabSheet5);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    left->addWidget(Button1, 0, Qt::AlignLeft);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    Stats = new TStats(TabSheet5, 0, 0, PlayerId, 0, Subject.Tour, services.Connection(),
                       logicalDpiY(), true);
    Stats->setObjectName(QStringLiteral("Stats"));
    // childrenRect() begins at the leftmost and topmost child, not at the panel's corner, so it is
    // joined with a one-pixel rectangle at the origin to count that offset too. Children that
    // start at 10, 5 and cover 100 by 50 need 110 by 55. A panel without children gets 1 by 1.
    Stats->setMinimumSize(Stats->childrenRect().united(QRect(0, 0, 1, 1)).size());
    right->addWidget(Stats, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* weeks = new QGridLayout;
    const struct {
        QLabel*& Caption;
        const char* CaptionName;
        QFrame*& Panel;
        const char* PanelName;
    } adjacent[] = {{PrevCapPanel, "PrevCapPanel", PrevPanel, "PrevPanel"},
                    {CurrCapPanel, "CurrCapPanel", CurrPanel, "CurrPanel"},
                    {NextCapPanel, "NextCapPanel", NextPanel, "NextPanel"}};
    int column = 0;
    for (const auto& week : adjacent) {
        week.Caption = makeLabel(TabSheet5, week.CaptionName, true);
        week.Panel = loweredPanel(TabSheet5, week.PanelName);
        week.Panel->setMinimumSize(100, 60);
        // The question mark stays until a value is set. The label goes into the member that
        // belongs to this panel, found by comparing week.Panel, assigned just above, with
        // PrevPanel and then CurrPanel; a panel that is neither must be NextPanel.
        auto* value = new QLabel(QStringLiteral("?"), week.Panel);
        value->setTextFormat(Qt::PlainText);
        value->setObjectName(QString::fromLatin1(week.PanelName)
                                 .replace(QLatin1String("Panel"), QLatin1String("ValPanel")));
        value->setAlignment(Qt::AlignCenter);
        value->setWordWrap(true);
        (new QVBoxLayout(week.Panel))->addWidget(value);
        (week.Panel == PrevPanel   ? PrevValPanel
         : week.Panel == CurrPanel ? CurrValPanel
                                   : NextValPanel) = value;
        weeks->addWidget(week.Caption, 0, column);
        weeks->addWidget(week.Panel, 1, column++);
    }
    right->addLayout(weeks);
    Button3 = new QPushButton(TabSheet5);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    right->addWidget(Button3, 0, Qt::AlignLeft);
    right->addStretch();
    row->addLayout(right, 1);
}

// Builds the last two tabs: the season charts with their choices, and the biorhythm with the
// tie-break panels and two grids. Radio buttons get their default choice before their signals are
// connected, so building the tabs starts no drawing and no counting.
void TDetailForm::BuildChartTabs() {
    TabSheet6 = new QWidget;
    TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    PageControl1->addTab(TabSheet6, QString());
    auto* charts = new QVBoxLayout(TabSheet6);
    charts->setSpacing(2);
    // Four season charts one above the other; the ranking curve uses the first two.
    const struct {
        TChart*& Chart;
        const char* Name;
        int Tag;
        TChartSeries*& Bars;
        const char* BarsName;
        TChartSeries** Line;
        const char* LineName;
    } seasonCharts[] = {{Chart2, "Chart2", 0, Series4, "Series4", &Series5, "Series5"},
                        {Chart1, "Chart1", 1, BarSeries1, "BarSeries1", &Series6, "Series6"},
                        {Chart5, "Chart5", 2, BarSeries2, "BarSeries2", nullptr, nullptr},
                        {Chart6, "Chart6", 3, BarSeries3, "BarSeries3", nullptr, nullptr}};
    for (const auto& c : seasonCharts) {
        c.Chart = makeChart(TabSheet6, c.Name);
        // Replaces the 120-pixel minimum height from makeChart, so that four charts need 4 * 70 =
        // 280 pixels plus spacing instead of 480.
        c.Chart->setMinimumSize(200, 70);
        c.Chart->setProperty("Tag", c.Tag);
        c.Chart->SetLegendVisible(false);
        c.Chart->SetAxesVisible(false); // the season bars show their counts as marks
        c.Bars = c.Chart->AddSeries(TSeriesKind::Bar, QLatin1String(c.BarsName));
        c.Bars->SetMarksVisible(true);
        if (c.Line) {
            *c.Line = c.Chart->AddSeries(TSeriesKind::Line, QLatin1String(c.LineName));
            (*c.Line)->SetColor(Qt::red);
            (*c.Line)->SetMarksVisible(true);
            (*c.Line)->SetPointsVisible(true);
            (*c.Line)->SetPointSize(2);
        }
        // The handlers outlive seasonCharts, a table local to this method, so they capture a copy
        // of the chart pointer rather than c.
        TChart* chart = c.Chart;
        chart->OnAfterDraw = [this, chart](QPainter& painter) { Chart2AfterDraw(chart, painter); };
        chart->OnMouseMove = [this, chart](const QPoint& position) {
            Chart6MouseMove(chart, position);
        };
        charts->addWidget(c.Chart, 1);
    }
    auto* controls = new QHBoxLayout;
    Label41 = makeLabel(TabSheet6, "Label41", true);
    WeekRadioButton = new QRadioButton(TabSheet6);
    WeekRadioButton->setObjectName(QStringLiteral("WeekRadioButton"));
    TourRadioButton = new QRadioButton(TabSheet6);
    TourRadioButton->setObjectName(QStringLiteral("TourRadioButton"));
    // The season start and the ranking year are two choices: each its own group.
    auto* seasonStart = new QButtonGroup(TabSheet6);
    // The year buttons made below have the same parent as these two, and Qt would treat them as a
    // single exclusive set: picking a year would clear the season start. The two button groups
    // keep them apart.
    seasonStart->addButton(WeekRadioButton);
    seasonStart->addButton(TourRadioButton);
    WeekRadioButton->setChecked(true);
    Button8 = new QPushButton(TabSheet6);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button2 = new QPushButton(TabSheet6);
    Button2->setObjectName(QStringLiteral("Button2"));
    controls->addWidget(Label41);
    controls->addWidget(WeekRadioButton);
    controls->addWidget(TourRadioButton);
    controls->addStretch();
    controls->addWidget(Button8);
    controls->addWidget(Button2);
    charts->addLayout(controls);
    // The seasons from 2003 to this year, twelve a row.
    auto* years = new QGridLayout;
    auto* rankingYear = new QButtonGroup(TabSheet6);
    for (int year = 2003; year <= TodayYear; ++year) {
        auto* radio = new QRadioButton(QString::number(year), TabSheet6);
        radio->setObjectName(QStringLiteral("Radio%1").arg(year));
        rankingYear->addButton(radio);
        // The year 2003 goes to row 0, column 0. 2015 is 12 years on and opens row 1; 2016 is 13
        // years on and lands at row 13 / 12 = 1, column 13 % 12 = 1.
        years->addWidget(radio, (year - 2003) / 12, (year - 2003) % 12);
        YearRadios << radio;
    }
    // The current year starts selected. The list is empty if the clock gives a year before 2003,
    // and last() must not be called on an empty list.
    if (!YearRadios.isEmpty())
        YearRadios.last()->setChecked(true);
    charts->addLayout(years);
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(TourRadioButton, &QRadioButton::toggled, this, [this] { TourRadioButtonClick(); });
    // Runs the handler of Button8 when the chart tab comes forward, as if the button had been
    // pressed, until ChartsDrawn is true; later visits leave the charts alone. showEvent silences
    // this signal while it steps through the tabs, which would otherwise count as a visit.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet6 && !ChartsDrawn)
            Button8Click();
    });

    TabSheet7 = new QWidget;
    TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    PageControl1->addTab(TabSheet7, QString());
    auto* bio = new QGridLayout(TabSheet7);
    Panel9 = loweredPanel(TabSheet7, "Panel9");
    auto* bioColumn = new QVBoxLayout(Panel9);
    auto* readout = new QHBoxLayout;
    const auto dateButton = [this](QToolButton*& button, const char* name, const char* text) {
        button = new QToolButton(Panel9);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(text));
        button->setAutoRaise(true);
        return button;
    };
    Label19 = makeLabel(Panel9, "Label19", true);
    readout->addWidget(Label19);
    readout->addWidget(dateButton(SpeedButton2, "SpeedButton2", "<<"));
    readout->addWidget(dateButton(SpeedButton1, "SpeedButton1", "<"));
    BioDate = makeLabel(Panel9, "BioDate", true);
    PhysicLabel = makeLabel(Panel9, "PhysicLabel", true);
    EmotLabel = makeLabel(Panel9, "EmotLabel", true);
    IntelLabel = makeLabel(Panel9, "IntelLabel", true);
    SetFixedTextColor(PhysicLabel, Qt::red);
    SetFixedTextColor(EmotLabel, QColor(0, 0x80, 0));
    SetFixedTextColor(IntelLabel, Qt::blue);
    readout->addWidget(BioDate);
    for (QLabel* value : {PhysicLabel, EmotLabel, IntelLabel}) {
        // Reserves the width of "-100 %" plus 8 pixels, so that changing percentages do not push
        // the buttons on their right to and fro.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-100 %")) +
                               8);
        readout->addWidget(value);
    }
    readout->addWidget(dateButton(SpeedButton4, "SpeedButton4", ">"));
    readout->addWidget(dateButton(SpeedButton3, "SpeedButton3", ">>"));
    readout->addStretch();
    bioColumn->addLayout(readout);
    BioChart = makeChart(Panel9, "Chart");
    Series1 = BioChart->AddSeries(TSeriesKind::Line, QStringLiteral("Series1"));
    Series2 = BioChart->AddSeries(TSeriesKind::Line, QStringLiteral("Series2"));
    Series3 = BioChart->AddSeries(TSeriesKind::Line, QStringLiteral("Series3"));
    // The curves take the colours of the readout labels: red for PhysicLabel, green for EmotLabel,
    // blue for IntelLabel. A colour changed on one side has to change on the other, or a curve no
    // longer matches its figure.
    Series1->SetColor(Qt::red);
    Series2->SetColor(QColor(0, 0x80, 0));
    Series3->SetColor(Qt::blue);
    // The left axis is fixed at the full swing from -100 to 100, so the curves keep one scale
    // whatever the date. Its labels are off; the exact figures belong to the readout above the
    // chart.
    BioChart->LeftAxis().SetMinMax(-100, 100);
    BioChart->LeftAxis().SetLabelsVisible(false);
    BioChart->BottomAxis().SetMinMax(0, 14);
    BioChart->OnMouseMove = [this](const QPoint& position) { ChartMouseMove(position); };
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    bioColumn->addWidget(BioChart, 1);
    bio->addWidget(Panel9, 0, 0, 1, 2);

    Panel10 = loweredPanel(TabSheet7, "Panel10");
    Panel2 = loweredPanel(TabSheet7, "Panel2");
    // The number after the radio array sets the object names: 1 gives RadioButton1 to RadioButton6
    // here, and 9 gives RadioButton9 to RadioButton14 below. Numbers 7 and 8 are taken by the pair
    // made in BuildCareerTabs.
    BuildTieBreakPanel(Panel10, Label25, "Label25", SinglesTieRadios, 1, Label26, "Label26",
                       TieWinPanel, "TieWinPanel", Label27, "Label27", TieLosePanel,
                       "TieLosePanel");
    BuildTieBreakPanel(Panel2, Label34, "Label34", DoublesTieRadios, 9, Label35, "Label35", Panel3,
                       "Panel3", Label36, "Label36", Panel4, "Panel4");
    bio->addWidget(Panel10, 1, 0);
    bio->addWidget(Panel2, 1, 1);
    Label23 = makeLabel(TabSheet7, "Label23", true);
    Label33 = makeLabel(TabSheet7, "Label33", true);
    RetSGrid = makeGrid(TabSheet7, "RetSGrid", 3);
    RetDGrid = makeGrid(TabSheet7, "RetDGrid", 3);
    bio->addWidget(Label23, 2, 0);
    bio->addWidget(Label33, 2, 1);
    bio->addWidget(RetSGrid, 3, 0);
    bio->addWidget(RetDGrid, 3, 1);
    bio->setRowStretch(0, 3);
    bio->setRowStretch(3, 1);
}

// Builds one tie-break panel and is called once for singles and once for doubles. The controls go
// back through the reference parameters, so each call fills its own set of members. The six radios
// are children of the panel, which makes them exclusive within it and independent of the other
// panel.
void TDetailForm::BuildTieBreakPanel(QFrame* panel, QLabel*& heading, const char* headingName,
                                     std::array<QRadioButton*, 6>& radios, int firstRadio,
                                     QLabel*& wonCaption, const char* wonName, QLabel*& wonValue,
                                     const char* wonValueName, QLabel*& lostCaption,
                                     const char* lostName, QLabel*& lostValue,
                                     const char* lostValueName) {
    auto* grid = new QGridLayout(panel);
    heading = makeLabel(panel, headingName, true);
    grid->addWidget(heading, 0, 0, 1, 4);
    auto* choice = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        radios[size_t(i)] = new QRadioButton(panel);
        radios[size_t(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(firstRadio + i));
        choice->addWidget(radios[size_t(i)]);
    }
    // Checked before the connections are made, so that ShowTieBreaks does not run while the value
    // labels are still to be created.
    radios[0]->setChecked(true);
    for (QRadioButton* radio : radios)
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // One change of choice sends toggled twice, from the radio going off and from the one
            // going on. Acting on the second alone refreshes the figures once.
            if (on)
                ShowTieBreaks();
        });
    choice->addStretch();
    grid->addLayout(choice, 1, 0, 1, 4);
    wonCaption = makeLabel(panel, wonName);
    lostCaption = makeLabel(panel, lostName);
    wonValue = makeLabel(panel, wonValueName, true);
    lostValue = makeLabel(panel, lostValueName, true);
    for (QLabel* value : {wonValue, lostValue}) {
        value->setMinimumWidth(60);
        value->setAlignment(Qt::AlignCenter);
        value->setAutoFillBackground(true);
    }
    grid->addWidget(wonCaption, 2, 0);
    grid->addWidget(wonValue, 2, 1);
    grid->addWidget(lostCaption, 2, 2);
    grid->addWidget(lostValue, 2, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

// Fills the name bar and the card from Subject. CardTexts composes the texts, and its BirthKnown
// flag decides what is visible: without a birth date the age, day count, weekday and the dates of
// the sign are hidden. ZodiacIndex is kept for Image2Click, which does nothing while it is
// negative.
void TDetailForm::FillCard() {
    const DetailsServices& services = detailsServices();
    const TCardTexts card = CardTexts(Subject.Name, Subject.Country, Subject.BirthDate,
                                      [&services](int entry) { return services.Text(entry); });
    NameLabel->setText(card.NameLine);
    Flag1Image->setPixmap(Subject.Flag);
    Flag1Image->setToolTip(Subject.FlagHint);
    Label22->setText(Subject.RankText);
    Label2->setText(card.BirthDate);
    ZodiacIndex = card.ZodiacIndex;
    for (QLabel* label : {Label3, Label4, Label5, Label8, Label9})
        label->setVisible(card.BirthKnown);
    Label4->setText(card.Age);
    Label9->setText(card.Days);
    Label5->setText(card.Weekday);
    if (card.Birthday) {
        SetFixedTextColor(Label2, Qt::red);
        SetFixedTextColor(Label9, Qt::red);
    }
    Label29->setText(card.ZodiacName);
    Label30->setText(card.ZodiacDates);
    Label30->setVisible(card.BirthKnown);
    Image2->setVisible(card.BirthKnown);
    Label31->setVisible(!card.BirthKnown); // the "?" stands in for the sign's picture
    if (card.BirthKnown)
        Image2->setPixmap(ZodiacPicture(card.ZodiacIndex));
}

// Finds the best rank and the first week it was held, in two steps: the smallest pos_r, then the
// dates with that pos_r in ascending order, of which the first row is taken. Ranks of 12, 5, 9 and
// 5 give 5 and the date of the earlier 5.
void TDetailForm::FillBestRank() {
    const QString table = QStringLiteral("ratings_") + Subject.Tour;
    QString best, firstWeek;
    try {
        ADODataSet1.Close();
        ADODataSet1.SetCommandText(QStringLiteral("select min(pos_r) from ") + table +
                                   QStringLiteral(" where id_p_r=:1"));
        ADODataSet1.Parameters()[0].Value = PlayerId;
        ADODataSet1.Open();
        best = ADODataSet1.IsEmpty() ? QString() : ADODataSet1.Fields(0)->AsString();
        // An aggregate such as min() returns a row even when no ranking matches the player, so
        // IsEmpty alone cannot tell that there is no rank. The test on the text does, and it skips
        // the second query.
        if (!best.isEmpty()) {
            ADODataSet1.Close();
            ADODataSet1.SetCommandText(QStringLiteral("select date_r from ") + table +
                                       QStringLiteral(" where id_p_r=:1 and pos_r=:2 order by "
                                                      "date_r"));
            ADODataSet1.Parameters()[0].Value = PlayerId;
            ADODataSet1.Parameters()[1].Value = best.toInt();
            ADODataSet1.Open();
            if (!ADODataSet1.IsEmpty())
                firstWeek = ADODataSet1.Fields(0)->AsString();
        }
        ADODataSet1.Close();
    } catch (const EDatabaseError&) {
        // A ranking table that cannot be read shows the player as unranked.
        best.clear();
    }
    Label43->setText(BestRankText(best, firstWeek));
}

// Ticks the category boxes from the player's row in the tour's table: column cat1 goes to box
// index 0, cat30 to index 29. A column the table does not have leaves its box untouched. A
// database error is swallowed, so the window still opens. BuildStatsTab must have created the
// boxes before.
void TDetailForm::FillCategories() {
    try {
        ADODataSet1.Close();
        ADODataSet1.SetCommandText(QStringLiteral("select * from categories_") + Subject.Tour +
                                   QStringLiteral(" where id_p=:1"));
        ADODataSet1.Parameters()[0].Value = PlayerId;
        ADODataSet1.Open();
        // Only a single row is trusted; none, or several, leave every box clear.
        if (ADODataSet1.RecordCount() == 1)
            for (int i = 0; i < 30; ++i)
                if (TField* flag = ADODataSet1.FindField(QStringLiteral("cat%1").arg(i + 1)))
                    CategoryBoxes[size_t(i)]->setChecked(flag->AsBoolean());
        ADODataSet1.Close();
    } catch (const EDatabaseError&) {
    }
}

void TDetailForm::FillPhoto() {
    const DetailsServices& services = detailsServices();
    const QPixmap photo = LoadPlayerPhoto(services.Folder(), Subject.Tour, PlayerId);
    if (photo.isNull()) {
        Image1->setPixmap(PhotoPlaceholder(kPhotoSize));
        Panel1->show();
        return;
    }
    Image1->setPixmap(FittedPixmap(photo, kPhotoSize, PictureRatio(this)));
    Image1->setToolTip(services.DataCopyright ? services.DataCopyright() : QString());
    Panel1->hide();
}

// Called by the constructor and again by Button5Click after editing, so it has to replace a note
// already shown. The key joins NoteKey and tour and must stay the same as the one the editor is
// opened with.
void TDetailForm::LoadNote() {
    DBRichEdit1->ShowNote(ReadNoteQuietly(detailsServices().Folder(),
                                          TNoteKey::Person(Subject.NoteKey, Subject.Tour)));
}

// Sets the captions and then places the card's labels. It runs at each show event, so its steps
// must bear repeating. Placing comes last because it depends on the caption widths; the value
// texts are already there from FillCard.
void TDetailForm::FormShow() {
    const DetailsServices& services = detailsServices();
    const auto text = [&services](int entry) { return services.Text(entry); };
    setWindowTitle(text(52));
    // The two arrays run in parallel, so a tab and its entry must keep the same position. The tab
    // index is looked up by widget, which keeps the captions right if the tabs are reordered.
    QWidget* const tabs[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4,
                             TabSheet5, TabSheet6, TabSheet7};
    const int tabEntries[] = {570, 571, 572, 573, 574, 575, 587};
    for (int i = 0; i < 7; ++i)
        PageControl1->setTabText(PageControl1->indexOf(tabs[i]), text(tabEntries[i]));
    const struct {
        QWidget* Control;
        int Entry;
    } captions[] = {
        {Button1, 333},         {Button2, 737},         {Button8, 738},      {Label41, 594},
        {WeekRadioButton, 595}, {TourRadioButton, 596}, {Label7, 576},       {Label6, 577},
        {Label12, 578},         {Label10, 579},         {Label14, 580},      {Label13, 581},
        {Label24, 583},         {Label11, 584},         {RadioButton7, 585}, {RadioButton8, 586},
        {Label16, 590},         {Label37, 591},         {Label25, 592},      {Label34, 593},
        {Label23, 588},         {Label33, 589},         {Label32, 582},      {Button5, 621},
        {PrevCapPanel, 819},    {CurrCapPanel, 820},    {NextCapPanel, 821}, {Button3, 822},
        {Label1, 39},           {Label3, 195},          {Label8, 197},       {Label42, 862},
        {Label21, 190},         {RBSPanel, 723},        {Label17, 209},      {Label39, 209},
        {Label18, 210},         {Label38, 210},         {Label15, 211},      {Label40, 211},
        {Label20, 230},         {Label26, 239},         {Label35, 239},      {Label27, 240},
        {Label36, 240}};
    // QWidget itself has no setText, so the cast picks the branch for each control.
    // QAbstractButton covers push buttons and radio buttons alike; a widget of another kind added
    // to the table would be passed over.
    for (const auto& caption : captions) {
        if (auto* label = qobject_cast<QLabel*>(caption.Control))
            label->setText(text(caption.Entry));
        else if (auto* button = qobject_cast<QAbstractButton*>(caption.Control))
            button->setText(text(caption.Entry));
    }
    Label19->setText(text(348) + u':'); // the biorhythm's own heading
    // Tie-break surface choice: all surfaces, then surfaces 1 to 5.
    for (const auto* radios : {&SinglesTieRadios, &DoublesTieRadios}) {
        (*radios)[0]->setText(QStringLiteral("All"));
        // The radio's index is the surface code itself, since index 0 is taken by "All". The
        // surface labels in BuildCareerTabs count from 0 and need one added.
        for (int surface = 1; surface <= 5; ++surface)
            (*radios)[size_t(surface)]->setText(SurfaceName(surface));
    }
    SpeedButton5->setToolTip(services.Hints() ? text(630) : QString());
    // Each value stands 4 pixels right of its caption.
    placeRightOf(Label1, Label2);
    // Label5 follows Label2 rather than a caption, so Label2 must already have its final place and
    // width. Run before the line above, this would put the weekday beside the old position.
    placeRightOf(Label2, Label5);
    placeRightOf(Label3, Label4);
    placeRightOf(Label8, Label9);
    placeRightOf(Label42, Label43);
    // A label outside a layout does not grow with its text, so without this a longer caption would
    // be cut off.
    Label32->adjustSize();
}

// FormShow goes first, so that the captions are in place before the base class handles the event
// and the tabs are measured.
void TDetailForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    // Each tab is brought forward once before the window is first painted, so
    // that the sizes of its controls (laid out only when shown) count from the
    // start and the window does not widen when the person changes tabs.
    if (!m_tabsMeasured) {
        m_tabsMeasured = true;
        // Silences the tab widget's own currentChanged, so the walk does not reach the handler
        // that draws the charts. The pages still change, because the tab bar inside the widget is
        // not blocked.
        const QSignalBlocker quiet(PageControl1);
        const int current = PageControl1->currentIndex();
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->setCurrentIndex(i);
        PageControl1->setCurrentIndex(current);
        if (QLayout* whole = layout())
            whole->activate();
    }
}

// F1 ends here whether or not a help service is set; the topic is the one the constructor attached
// with SetHelpTopic. Other keys go on to QDialog, which among other things closes on Escape.
void TDetailForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (detailsServices().ShowHelp)
            detailsServices().ShowHelp(HelpTopic(this));
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog leads accept, reject and the window's close button through done, so saving the place
// here covers each of them. The position is read before the base class hides the window. The flag
// is set before the attempt, so a failed save is not tried again.
void TDetailForm::done(int result) {
    if (!m_placeSaved) {
        m_placeSaved = true;
        try {
            SavePosition(QStringLiteral("Detail"), x(), y());
        } catch (const std::exception&) {
            // A settings file that cannot be written keeps the old place.
        }
    }
    QDialog::done(result);
}

void TDetailForm::Image2Click() {
    if (ZodiacIndex >= 0 && detailsServices().OpenZodiacPage)
        detailsServices().OpenZodiacPage(ZodiacIndex);
}

void TDetailForm::Button5Click() {
    try {
        // If the constructor throws, the assignment does not happen and NotepadForm keeps its
        // former value. The person sees the error text, and the details window stays open.
        NotepadForm =
            new TNotepadForm(this, Subject.Name, TNoteKey::Person(Subject.NoteKey, Subject.Tour));
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
        return;
    }
    ExecModal(NotepadForm, this);
    // As a child of this window the editor would otherwise live on until the details close, one
    // more for each click. The pointer is then cleared so that nothing reaches the deleted form
    // through it.
    delete NotepadForm;
    NotepadForm = nullptr;
    // The pane shows the note as the editor left it.
    LoadNote();
}

void TDetailForm::SpeedButton5Click() {
    // The world map of the player's tournaments of a season.
    OpenMapForm(this, true, Subject.PlayerId);
}

// Switches the chart tab's two buttons, the season start choice and the year buttons together; the
// tabs and the rest of the window stay usable. The year buttons are walked as a list because their
// number depends on the current year.
void TDetailForm::SetEnabled(bool Value) {
    for (QWidget* control :
         {static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button8),
          static_cast<QWidget*>(WeekRadioButton), static_cast<QWidget*>(TourRadioButton)})
        control->setEnabled(Value);
    for (QRadioButton* radio : YearRadios)
        radio->setEnabled(Value);
}
