/*
 * Runs the today window: a tournament list under filters, a card on the chosen tournament, a grid
 * of its open matches, a search line and commands on the selected match. A filter change goes to
 * LoadTournaments, which ends in ListBox1Click; that loads the matches, fills the card, sets the
 * commands and repeats the search. Tours matches the list row for row, and Matches matches both
 * the top grid rows and the records of ADODataSet1, which the commands rely on. Settings are read
 * before the handlers are connected. Commands that leave for another view store the position
 * through HandOver, and closing goes through done.
 */
#include "today/today_form.h"

#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/picker_pictures.h"
#include "core/settings_saving.h"
#include "core/settings_values.h"
#include "data/result_form.h"
#include "export/exporter_form.h"
#include "online/contact_form.h"
#include "online/live_res_form.h"
#include "online/notify_form.h"
#include "pickers/onscreen_keyboard.h"
#include "pickers/picker_services.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_filter.h"
#include "platform/ui/color.h"
#include "platform/ui/command_icon.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/window_place.h"
#include "stats/rating_form.h"
#include "today/grid_form.h"
#include "today/odds_form.h"
#include "today/today_services.h"
#include "tournament/tour_det_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TTodayForm* TodayForm = nullptr;

namespace {

// The least size at which every control keeps its text whole.
constexpr int MinimumWidth = 566;
constexpr int MinimumHeight = 554;

// Asked of the services at each call and not kept, so the queries and the "mxt" tests read the
// same source.
QString tour() {
    return todayServices().Tour();
}

QString text(int entry) {
    return todayServices().Text(entry);
}

// Without a colour the panel keeps the normal background; RangPanel is made that way because
// FillCard paints it by category.
QLabel* cardPanel(QWidget* parent, const QString& name, const QColor& color = QColor()) {
    auto* panel = NamedWidget<QLabel>(parent, name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumHeight(24);
    if (color.isValid())
        SetFixedFill(panel, color);
    return panel;
}

QToolButton* toolButton(QWidget* parent, const QString& name, ProgramCommand command) {
    auto* button = NamedWidget<QToolButton>(parent, name);
    button->setAutoRaise(true);
    // A black-and-white picture looks the same in grey: a button that is off
    // shows its picture faded, so that it does not look usable. The faded
    // picture is made when the button is first drawn, and the icon keeps the
    // command picture's name.
    // On a panel with a fill of the window's own, single-colour pictures take
    // the ink that reads on it.
    const QIcon icon =
        parent->autoFillBackground()
            ? IconOnFill(CommandPicture(command), parent->palette().color(parent->backgroundRole()))
            : CommandPicture(command);
    // The lambda holds its own copy of the icon, since it may run long after this function has
    // returned.
    button->setIcon(DeferredIcon(
        [icon] {
            const QPixmap normal = icon.pixmap(QSize(24, 24));
            QPixmap faded(normal.size());
            // The size above is in device pixels. With the same ratio set on the copy, drawing at
            // 0, 0 covers it exactly on a scaled screen too.
            faded.setDevicePixelRatio(normal.devicePixelRatio());
            faded.fill(Qt::transparent);
            {
                // The painter has a block of its own so that it has finished with the pixmap
                // before the pixmap goes into the icon.
                QPainter painter(&faded);
                painter.setOpacity(0.3);
                painter.drawPixmap(0, 0, normal);
            }
            QIcon picture(normal);
            picture.addPixmap(faded, QIcon::Disabled);
            return picture;
        },
        icon.name()));
    button->setIconSize(QSize(24, 24));
    return button;
}

// The keys' pictures, drawn once for the run.
QIcon KeyIcon(int key, int large) {
    static std::array<std::array<QIcon, KeyboardKeyCount>, 2> icons;
    // Any large value other than 0 uses the second set, so the two sizes never share a picture.
    QIcon& icon = icons[size_t(large != 0)][size_t(key)];
    if (icon.isNull())
        icon = QIcon(KeyboardKeyPicture(key, large));
    return icon;
}

} // namespace

// ---- Construction ----------------------------------------------------------------

TTodayForm::TTodayForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TodayForm"));
    SetHelpTopic(this, 5);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Comes first because the settings, the texts and the connections below all need the controls
    // to exist.
    BuildLayout();

    // Takes index 0, so that the index of a later entry is the category number LoadCategoryPlayers
    // expects. The entries must be in before ReadSettings picks one of them.
    ComboBox->addItem(QStringLiteral("No player category"));
    if (todayServices().Main())
        for (const QString& name : todayServices().CategoryNames())
            ComboBox->addItem(name);
    ReadSettings();

    // Both data sets share one connection, which the loading methods open when they first need it.
    ADOConnection1.ConnectionString = todayServices().Connection();
    ADODataSet1.Connection = &ADOConnection1;
    ADODataSet2.Connection = &ADOConnection1;

    if (todayServices().Main()) {
        // Cleared at the start, so that it is true afterwards only if this window was left through
        // the comparison.
        todayServices().Main()->TodayCompare = false;
        todayServices().ProgramDirCurrent();
    }
    TodayPanel->setText(DateText(::Today()));
    const bool atp = tour() == u"atp";
    CheckBox2->setText(atp ? QStringLiteral("Challengers") : QStringLiteral("ITF>$15K+WTA125"));
    CheckBox6->setText(atp ? QStringLiteral("Futures") : QStringLiteral("ITF $10-15K"));
    CheckBox3->setText(atp ? QStringLiteral("Davis Cup") : QStringLiteral("BG Cup"));
    CheckBox4->setText(atp ? QStringLiteral("Non ATP + Juniors")
                           : QStringLiteral("Non WTA + Juniors"));
    SetTexts();

    // The states read from the settings are in place before the handlers are
    // connected, so no load runs until the first one below.
    FirstLoad = true;
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox6})
        connect(box, &QCheckBox::toggled, this, [this] { Safely([this] { CheckBox1Click(); }); });
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Moving from one radio button to another sends two signals, one off and one on;
            // taking only the second makes it one load.
            if (on)
                Safely([this] { CheckBox1Click(); });
        });
    connect(CheckBox5, &QCheckBox::toggled, this, [this] { Safely([this] { CheckBox5Click(); }); });
    connect(CheckBox, &QCheckBox::toggled, this, [this] { Safely([this] { CheckBoxClick(); }); });
    connect(ComboBox, &QComboBox::currentIndexChanged, this,
            [this] { Safely([this] { ComboBoxChange(); }); });

    if (tour() == u"mxt") {
        {
            // The mixed tour lists its doubles of the main tour only.
            const QSignalBlocker block(CheckBox1);
            // Blocked because the box is already connected and would start a load before the
            // window is ready.
            CheckBox1->setChecked(true);
        }
        CheckBox->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{CheckBox, CheckBox1, CheckBox2, CheckBox3,
                                                          CheckBox4, CheckBox6, OddsButton,
                                                          ResultButton, LiveResButton, ComboBox})
            w->hide();
    }
    // The category's players come before the first load, because the rows take their category mark
    // while they are filled. The list is still empty here, so no matches are read yet.
    ComboBoxChange();
    // Sets the list's layout and, through LoadTournaments, makes the first load of tournaments and
    // matches.
    CheckBox5Click();
    FormResize();
    // From here on Safely shows errors in a message and no longer passes them to the caller.
    m_constructed = true;
}

void TTodayForm::Safely(const std::function<void()>& work) {
    // A failing query while the window is built keeps it from opening (the
    // opener shows why); later it is shown here and the window stays.
    if (!m_constructed) {
        work();
        return;
    }
    try {
        work();
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), text(1), QMessageBox::Critical);
    }
}

TTodayForm::~TTodayForm() {
    // Stops the application's events from reaching eventFilter while this object is being taken
    // apart.
    qApp->removeEventFilter(this);
}

// Makes the controls, connects those that start no filter load, and then places them. The filter
// boxes, the radio buttons and the category list are connected later by the constructor, after
// ReadSettings has set them.
void TTodayForm::BuildLayout() {
    TodayPanel = NamedWidget<QLabel>(this, QStringLiteral("TodayPanel"));
    QFont dateFont(QStringLiteral("Liberation Sans"));
    dateFont.setPixelSize(23);
    dateFont.setBold(true);
    TodayPanel->setFont(dateFont);
    SetFixedTextColor(TodayPanel, QColor(128, 0, 0));
    RadioButton1 = NamedWidget<QRadioButton>(this, QStringLiteral("RadioButton1"));
    RadioButton2 = NamedWidget<QRadioButton>(this, QStringLiteral("RadioButton2"));
    RadioButton3 = NamedWidget<QRadioButton>(this, QStringLiteral("RadioButton3"));
    RadioButton1->setText(QStringLiteral("ALL"));
    RadioButton2->setText(QStringLiteral("CW"));
    RadioButton3->setText(QStringLiteral("NW"));
    RadioButton1->setChecked(true);

    Tool = NamedWidget<QFrame>(this, QStringLiteral("Tool"));
    // Filled before the buttons are made, because toolButton looks at its parent's fill and colour
    // to choose the ink of the pictures.
    SetFixedFill(Tool, QColor(148, 184, 254));
    // The commands the main window's view toolbar has too show its pictures.
    using C = ProgramCommand;
    const auto command = [this](const char* name, ProgramCommand picture) {
        return toolButton(Tool, QString::fromLatin1(name), picture);
    };
    Player1Button = command("Player1Button", C::Player1Matches);
    Player2Button = command("Player2Button", C::Player2Matches);
    TourButton = command("TourButton", C::TournamentMatches);
    TourDetButton = command("TourDetButton", C::TournamentDetails);
    CompareButton = command("CompareButton", C::HeadToHeadDetails);
    QButton = command("QButton", C::QualifyingDraw);
    DrawButton = command("DrawButton", C::Draw);
    Excel2SpeedButton = command("Excel2SpeedButton", C::ExportWorkbook);
    NotifySpeedButton = command("NotifySpeedButton", C::NotifyResult);
    RatingButton = command("RatingButton", C::Rankings);
    auto* toolLayout = new QHBoxLayout(Tool);
    toolLayout->setContentsMargins(4, 2, 4, 2);
    toolLayout->setSpacing(2);
    for (QToolButton* b : {Player1Button, Player2Button, CompareButton, TourButton, TourDetButton,
                           DrawButton, QButton, Excel2SpeedButton, RatingButton, NotifySpeedButton})
        toolLayout->addWidget(b);
    // Off until a load finds something to work on.
    for (QToolButton* b : {TourDetButton, CompareButton, QButton, DrawButton, Excel2SpeedButton})
        b->setEnabled(false);

    Label2 = NamedWidget<QLabel>(this, QStringLiteral("Label2"));
    ListBox1 = NamedWidget<QListWidget>(this, QStringLiteral("ListBox1"));
    QFont listFont = ListBox1->font();
    listFont.setBold(true);
    listFont.setPointSize(11);
    ListBox1->setFont(listFont);
    // The tournaments in blue, on the light base blue reads on.
    SetFixedTextColor(ListBox1, Qt::blue);
    CheckBox1 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->setText(QStringLiteral("Main Tour"));
    CheckBox2 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox2"));
    CheckBox6 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox6"));
    CheckBox3 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox3"));
    CheckBox4 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox4"));
    CheckBox5 = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox5"));

    RangPanel = cardPanel(this, QStringLiteral("RangPanel"));
    CountryPanel = NamedWidget<QFrame>(this, QStringLiteral("CountryPanel"));
    CountryPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Flag1Image = NamedWidget<QLabel>(CountryPanel, QStringLiteral("Flag1Image"));
    Label11 = NamedWidget<QLabel>(CountryPanel, QStringLiteral("Label11"));
    auto* countryLayout = new QHBoxLayout(CountryPanel);
    countryLayout->setContentsMargins(4, 2, 4, 2);
    countryLayout->addWidget(Flag1Image);
    countryLayout->addWidget(Label11, 1);
    CourtPanel = NamedWidget<QFrame>(this, QStringLiteral("CourtPanel"));
    CourtPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CourtPanel->setAutoFillBackground(true);
    SurfImage = NamedWidget<QLabel>(CourtPanel, QStringLiteral("SurfImage"));
    Label12 = NamedWidget<QLabel>(CourtPanel, QStringLiteral("Label12"));
    auto* courtLayout = new QHBoxLayout(CourtPanel);
    courtLayout->setContentsMargins(4, 2, 4, 2);
    courtLayout->addWidget(SurfImage);
    courtLayout->addWidget(Label12, 1);
    DatePanel = cardPanel(this, QStringLiteral("DatePanel"), QColor(222, 184, 135));
    MoneyPanel = cardPanel(this, QStringLiteral("MoneyPanel"), QColor(255, 215, 0));
    Panel1 = cardPanel(this, QStringLiteral("Panel1"));
    Panel1->setText(QStringLiteral("Go"));
    {
        // Underline and hand cursor make the panel look like a link; FillCard enables it only for
        // a tournament that has an address.
        QFont f = Panel1->font();
        f.setUnderline(true);
        Panel1->setFont(f);
    }
    Panel1->setCursor(Qt::PointingHandCursor);
    OnClick(Panel1, [this] { Panel1Click(); });
    Label4 = NamedWidget<QLabel>(this, QStringLiteral("Label4"));
    Label8 = NamedWidget<QLabel>(this, QStringLiteral("Label8"));
    Label5 = NamedWidget<QLabel>(this, QStringLiteral("Label5"));
    Label6 = NamedWidget<QLabel>(this, QStringLiteral("Label6"));
    Label7 = NamedWidget<QLabel>(this, QStringLiteral("Label7"));
    Label9 = NamedWidget<QLabel>(this, QStringLiteral("Label9"));

    Label3 = NamedWidget<QLabel>(this, QStringLiteral("Label3"));
    ComboBox = NamedWidget<QComboBox>(this, QStringLiteral("ComboBox"));
    ComboBox->setMaxVisibleItems(15);
    ComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox->setMinimumContentsLength(14);
    CheckBox = NamedWidget<QCheckBox>(this, QStringLiteral("CheckBox"));
    OddsButton = toolButton(this, QStringLiteral("OddsButton"), ProgramCommand::Odds);
    ResultButton = toolButton(this, QStringLiteral("ResultButton"), ProgramCommand::EnterResult);
    LiveResButton =
        toolButton(this, QStringLiteral("LiveResButton"), ProgramCommand::FollowLiveScore);

    MainGrid = NamedWidget<TStringGrid>(this, QStringLiteral("MainGrid"));
    // The five columns are the cells of TodayRowCells: time, names, round, odds and the category
    // mark, whose column FormResize keeps at width 0.
    MainGrid->SetColCount(5);
    MainGrid->SetRowCount(10);
    MainGrid->SetFixedCols(0);
    MainGrid->SetFixedRows(0);
    // Large 1 gives rows of 24 pixels, Large 0 rows of 20.
    MainGrid->SetDefaultRowHeight(20 + 4 * (todayServices().Large()));
    MainGrid->SetOptions(goVertLine | goHorzLine | goRowSelect | goThumbTracking);
    MainGrid->SetScrollBars(ssBoth);
    MainGrid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                  TGridDrawState s) { MainGridDrawCell(g, c, col, row, r, s); };
    MainGrid->OnClick = [this](TStringGrid*) { MainGridClick(); };
    // A double click goes straight to the handler and not through the button, which is why
    // CompareButtonClick checks the button's state itself.
    MainGrid->OnDblClick = [this](TStringGrid*) { CompareButtonClick(); };
    MainGrid->OnMouseDown = [this](TStringGrid*, Qt::MouseButton button, Qt::KeyboardModifiers,
                                   int x, int y) { MainGridMouseDown(button, x, y); };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    E1 = PopupMenu1->addAction(QString());
    E1->setObjectName(QStringLiteral("E1"));
    connect(E1, &QAction::triggered, this, [this] { E1Click(); });
    MainGrid->PopupMenu = PopupMenu1;

    SearchPanel = NamedWidget<QFrame>(this, QStringLiteral("SearchPanel"));
    Image1 = NamedWidget<QLabel>(SearchPanel, QStringLiteral("Image1"));
    Image1->setPixmap(StandardIcon(this, QStyle::SP_FileDialogContentsView).pixmap(24, 24));
    Label10 = NamedWidget<QLabel>(SearchPanel, QStringLiteral("Label10"));
    SearchEdit = NamedWidget<QLineEdit>(SearchPanel, QStringLiteral("SearchEdit"));
    SpeedButton3 = NamedWidget<QToolButton>(SearchPanel, QStringLiteral("SpeedButton3"));
    SpeedButton3->setIcon(CommandPicture(ProgramCommand::ClearSearch));
    SpeedButton4 = NamedWidget<QToolButton>(SearchPanel, QStringLiteral("SpeedButton4"));
    SpeedButton4->setIcon(CommandPicture(ProgramCommand::RemoveLastLetter));
    SpeedButton5 = NamedWidget<QToolButton>(SearchPanel, QStringLiteral("SpeedButton5"));
    SpeedButton5->setIcon(CommandPicture(ProgramCommand::Paste));
    for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5})
        b->setAutoRaise(true);
    auto* keys = new QGridLayout;
    keys->setSpacing(0);
    const int large = todayServices().Large();
    for (int i = 0; i < KeyboardKeyCount; ++i) {
        auto* key = NamedWidget<QToolButton>(SearchPanel, QStringLiteral("KeyButton%1").arg(i));
        key->setAutoRaise(true);
        key->setFixedSize(KeyboardKeySize, KeyboardKeySize);
        key->setIcon(KeyIcon(i, large));
        key->setIconSize(QSize(KeyboardKeySize - 2, KeyboardKeySize - 2));
        // Without this a click on a key would take the focus from the search line, and Up, Down
        // and Enter would stop working from there.
        key->setFocusPolicy(Qt::NoFocus);
        key->setProperty("Tag", i);
        connect(key, &QToolButton::clicked, this, [this, i] { KeyButtonClick(i); });
        KeyButtons[size_t(i)] = key;
        // Fourteen keys a row: key 15 lands in row 1, column 1.
        keys->addWidget(key, i / 14, i % 14);
    }
    auto* searchLayout = new QHBoxLayout(SearchPanel);
    searchLayout->setContentsMargins(4, 2, 4, 2);
    auto* searchColumn = new QGridLayout;
    searchColumn->addWidget(Label10, 0, 0, 1, 4);
    searchColumn->addWidget(SearchEdit, 1, 0);
    searchColumn->addWidget(SpeedButton3, 1, 1);
    searchColumn->addWidget(SpeedButton4, 1, 2);
    searchColumn->addWidget(SpeedButton5, 1, 3);
    searchLayout->addWidget(Image1);
    searchLayout->addLayout(searchColumn, 1);
    searchLayout->addLayout(keys);

    // Each change of the text starts the search, also one made by code, so the key and edit
    // buttons only need to set the text.
    connect(SearchEdit, &QLineEdit::textChanged, this, [this] { SearchEditChange(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
        // Clearing the list makes the current row -1, which must not load; after closing, no
        // change of row may start a query.
        if (!m_closed && ListBox1->count() > 0 && ListBox1->currentRow() >= 0)
            Safely([this] { ListBox1Click(); });
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { DrawButtonClick(); });

    // One table ties each button to its method, so the error handling in Safely wraps them all in
    // the same way.
    const std::pair<QToolButton*, void (TTodayForm::*)()> commands[] = {
        {Player1Button, &TTodayForm::Player1ButtonClick},
        {Player2Button, &TTodayForm::Player2ButtonClick},
        {CompareButton, &TTodayForm::CompareButtonClick},
        {TourButton, &TTodayForm::TourButtonClick},
        {TourDetButton, &TTodayForm::TourDetButtonClick},
        {DrawButton, &TTodayForm::DrawButtonClick},
        {QButton, &TTodayForm::QButtonClick},
        {Excel2SpeedButton, &TTodayForm::Excel2SpeedButtonClick},
        {RatingButton, &TTodayForm::RatingButtonClick},
        {NotifySpeedButton, &TTodayForm::NotifySpeedButtonClick},
        {OddsButton, &TTodayForm::OddsButtonClick},
        {ResultButton, &TTodayForm::ResultButtonClick},
        {LiveResButton, &TTodayForm::LiveResButtonClick},
    };
    // The method pointer is copied into the lambda, as the loop's own variable is gone by the time
    // of a click.
    for (const auto& [button, handler] : commands)
        connect(button, &QToolButton::clicked, this,
                [this, handler] { Safely([this, handler] { (this->*handler)(); }); });

    // ---- Placement ------------------------------------------------------------
    auto* top = new QHBoxLayout;
    top->addWidget(TodayPanel);
    top->addSpacing(8);
    top->addWidget(RadioButton1);
    top->addWidget(RadioButton2);
    top->addWidget(RadioButton3);
    top->addStretch();
    top->addWidget(Tool);

    auto* boxes = new QVBoxLayout;
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox6, CheckBox3, CheckBox4})
        boxes->addWidget(box);
    boxes->addSpacing(6);
    boxes->addWidget(CheckBox5);
    boxes->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ListBox1, 1);
    listRow->addLayout(boxes);

    auto* card = new QGridLayout;
    // Each pair is a caption above its panel; the last column, the link, keeps its natural width
    // while the other five share the spare room.
    const std::pair<QLabel*, QWidget*> cardCells[] = {{Label4, RangPanel},  {Label8, CountryPanel},
                                                      {Label5, CourtPanel}, {Label6, DatePanel},
                                                      {Label7, MoneyPanel}, {Label9, Panel1}};
    for (int c = 0; c < 6; ++c) {
        card->addWidget(cardCells[c].first, 0, c);
        card->addWidget(cardCells[c].second, 1, c);
        card->setColumnStretch(c, c == 5 ? 0 : 1);
    }

    auto* gridHead = new QHBoxLayout;
    gridHead->addWidget(Label3);
    gridHead->addStretch();
    gridHead->addWidget(ComboBox);
    gridHead->addWidget(CheckBox);
    gridHead->addWidget(OddsButton);
    gridHead->addWidget(ResultButton);
    gridHead->addWidget(LiveResButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(Label2);
    layout->addLayout(listRow, 1);
    layout->addLayout(card);
    layout->addLayout(gridHead);
    // The grid takes three parts of the spare height to the list's one.
    layout->addWidget(MainGrid, 3);
    layout->addWidget(SearchPanel);

    setMinimumSize(MinimumWidth, MinimumHeight);
    // Set on the application so that keys pressed in any child control are seen before the control
    // handles them; eventFilter then drops what belongs to other windows.
    qApp->installEventFilter(this);
}

void TTodayForm::ReadSettings() {
    // Each value that is missing or unreadable takes its own default; the rest
    // are read all the same.
    TRegistry reg;
    reg.OpenKey(text(LangKeySlot).isEmpty() ? QStringLiteral("Software\\Pelmarex\\Vantero")
                                            : text(LangKeySlot),
                true);
    // Each read has its own try, so one bad value costs only its own default and not the values
    // after it.
    const auto readBool = [&reg](const QString& name, bool fallback) {
        try {
            return reg.ReadBool(name);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    const auto readInt = [&reg](const QString& name, int fallback) {
        try {
            return reg.ReadInteger(name);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    const QString t = tour();
    // The category boxes are stored for each tour, as in "TodayRank1atp"; the columns box, the
    // player category and the week are shared by the tours.
    CheckBox1->setChecked(readBool(QStringLiteral("TodayRank1") + t, true));
    CheckBox2->setChecked(readBool(QStringLiteral("TodayRank2") + t, true));
    CheckBox3->setChecked(readBool(QStringLiteral("TodayRank3") + t, true));
    CheckBox4->setChecked(readBool(QStringLiteral("TodayRank4") + t, true));
    CheckBox5->setChecked(readBool(QStringLiteral("TodayColumns"), false));
    // The number in the stored name does not follow the box's name: TodayRank5 belongs to
    // CheckBox6. FormClose writes the same pairs, and the two must stay in step.
    CheckBox6->setChecked(readBool(QStringLiteral("TodayRank5") + t, true));
    const int category = readInt(QStringLiteral("TodayCat"), 0);
    // A stored number outside 0 to 30 falls back to no category.
    ComboBox->setCurrentIndex(category >= 0 && category <= 30 ? category : 0);
    const int week = readInt(QStringLiteral("TodayWeek"), 0);
    RadioButton2->setChecked(week == 1);
    RadioButton3->setChecked(week == 2);
    // Any stored week other than 1 and 2 means all weeks, so one of the three buttons is checked
    // in every case.
    RadioButton1->setChecked(week != 1 && week != 2);
    std::optional<QPoint> position;
    if (todayServices().SavePlaces()) {
        // INT_MIN marks a value that is not stored. A 0 or -1 could not serve, as a window on a
        // screen to the left has true negative coordinates.
        const int left = readInt(QStringLiteral("TodayX0"), INT_MIN);
        const int topEdge = readInt(QStringLiteral("TodayY0"), INT_MIN);
        if (left != INT_MIN && topEdge != INT_MIN)
            position = QPoint(left, topEdge);
    }
    // The stored size is raised to the minimum: with nothing stored, 513 by 498 becomes 566 by
    // 554.
    RestoreWindowPlace(this, position,
                       QSize(std::max(readInt(QStringLiteral("TodayX"), 513), MinimumWidth),
                             std::max(readInt(QStringLiteral("TodayY"), 498), MinimumHeight)));
    reg.CloseKey();
}

// Runs in the constructor and again at each show, so a window shown again takes its texts afresh
// from the services.
void TTodayForm::SetTexts() {
    setWindowTitle(text(152));
    Label3->setText(text(152) + u':');
    Label2->setText(text(154));
    Label4->setText(text(155));
    Label5->setText(text(156));
    Label6->setText(text(157));
    Label7->setText(text(158));
    Label8->setText(text(159));
    Label9->setText(text(603));
    Label10->setText(text(126));
    CheckBox->setText(text(331));
    CheckBox5->setText(text(697));
    E1->setText(text(857));
    TodayPanel->setToolTip(text(153));
    RadioButton1->setToolTip(text(946));
    RadioButton2->setToolTip(text(947));
    RadioButton3->setToolTip(text(948));
    const std::pair<QWidget*, int> hints[] = {
        {Player1Button, 56},  {Player2Button, 57}, {TourButton, 49},    {TourDetButton, 634},
        {CompareButton, 194}, {QButton, 641},      {DrawButton, 54},    {NotifySpeedButton, 982},
        {RatingButton, 560},  {OddsButton, 787},   {ResultButton, 805}, {LiveResButton, 949},
        {SpeedButton3, 137},  {SpeedButton4, 138}, {SpeedButton5, 304}};
    for (const auto& [widget, entry] : hints)
        widget->setToolTip(text(entry));
    Excel2SpeedButton->setToolTip(text(706) + QStringLiteral("  (Ctrl+P)"));
}

void TTodayForm::FormShow() {
    // Must come before the loop below: it sets the tool tips that the loop empties when hints are
    // turned off.
    SetTexts();
    if (todayServices().Main() && !todayServices().Values().ShowHints)
        for (QWidget* w : findChildren<QWidget*>())
            w->setToolTip(QString());
}

void TTodayForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    // Typing searches at once, and Up and Down in the search line move through the tournaments.
    SearchEdit->setFocus();
}

TTodayFilter TTodayForm::Filter() const {
    TTodayFilter f;
    f.MainTour = CheckBox1->isChecked();
    f.Challengers = CheckBox2->isChecked();
    f.Cups = CheckBox3->isChecked();
    f.Others = CheckBox4->isChecked();
    f.Futures = CheckBox6->isChecked();
    // The two week buttons exclude each other, and neither of them checked means all weeks.
    // FormClose stores this same number.
    f.Week = RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0;
    return f;
}

// ---- Tournament list ----------------------------------------------------------------

void TTodayForm::LoadTournaments() {
    {
        // Clearing would report a change of row while Tours still holds the old entries.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
    }
    Tours.clear();
    // Emptied before the query, so that the old matches do not stay on view if the new list is
    // empty or the query fails.
    for (int row = 0; row < MainGrid->RowCount(); ++row)
        for (int col = 0; col < 5; ++col)
            MainGrid->SetCell(col, row, QString());
    if (!ADOConnection1.Connected())
        ADOConnection1.Open();
    Tours = LoadTodayTournaments(ADOConnection1, tour(), Filter(), QDate::currentDate());
    {
        const QSignalBlocker block(ListBox1);
        // List row i is Tours[i]; the handlers use the current row as an index into Tours, so the
        // list must not be sorted or filtered on its own.
        for (const TTodayTour& t : Tours)
            ListBox1->addItem(t.Name);
    }
    // Nothing to choose: the matches go, the link turns grey and the commands go off. FirstLoad
    // stays set, so the remembered position waits for the first load that does find tournaments.
    if (Tours.isEmpty()) {
        Matches.clear();
        ADODataSet1.Close();
        MainGrid->Invalidate();
        Panel1->setEnabled(false);
        SetFixedTextColor(Panel1, Qt::gray);
        for (QToolButton* b : {DrawButton, QButton, TourDetButton, CompareButton, TourButton})
            b->setEnabled(false);
        SetCommandStates();
        return;
    }
    int index = 0;
    if (FirstLoad && todayServices().Main()) {
        // A remembered position past the end is ignored. With 7 stored and five tournaments row 0
        // is chosen, and LoadMatches, seeing 0 and not 7, forgets the remembered match as well.
        if (todayServices().Main()->TodayListIndex >= 0 &&
            todayServices().Main()->TodayListIndex < Tours.size())
            index = todayServices().Main()->TodayListIndex;
        {
            const QSignalBlocker block(ListBox1);
            ListBox1->setCurrentRow(index);
        }
        // CheckBoxClick would set TodayRecNo to 0, and LoadMatches still needs that number to find
        // the remembered match.
        RestoringDoubles = true;
        {
            // The remembered box comes back without a load of its own.
            const QSignalBlocker block(CheckBox);
            CheckBox->setChecked(todayServices().Main()->TodayDoubles || tour() == u"mxt");
        }
        RestoringDoubles = false;
    } else {
        // Blocked because ListBox1Click is called once below; the signal would load the same
        // matches twice.
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    FirstLoad = false;
    TourDetButton->setEnabled(tour() != u"mxt");
    // The single place where a new list leads on to the matches, for the restored row as for the
    // first one.
    ListBox1Click();
}

// Serves the five category boxes and the three week buttons alike; LoadTournaments reads their
// states anew through Filter.
void TTodayForm::CheckBox1Click() {
    LoadTournaments();
}

void TTodayForm::CheckBox5Click() {
    QFont f = ListBox1->font();
    if (CheckBox5->isChecked()) {
        // Top to bottom with wrapping makes several columns side by side, and Adjust lays them out
        // anew when the list changes its size.
        ListBox1->setFlow(QListView::TopToBottom);
        ListBox1->setWrapping(true);
        ListBox1->setResizeMode(QListView::Adjust);
        f.setPointSize(9);
    } else {
        ListBox1->setWrapping(false);
        f.setPointSize(11);
    }
    ListBox1->setFont(f);
    // The new layout is followed by a full reload, which chooses the first tournament again unless
    // this is the first load. The constructor counts on this call for that first load.
    LoadTournaments();
}

void TTodayForm::CheckBoxClick() {
    // The remembered number counts the rows of the singles or of the pairs; once the person
    // switches between them it would point at some other match.
    if (!RestoringDoubles && todayServices().Main())
        todayServices().Main()->TodayRecNo = 0;
    ListBox1Click();
}

void TTodayForm::ComboBoxChange() {
    // Emptied first, so that "No player category" or a failed query leaves no marks from the
    // category chosen before.
    CategoryPlayers = {};
    const int k = ComboBox->currentIndex();
    if (k > 0) {
        if (!ADOConnection1.Connected())
            ADOConnection1.Open();
        CategoryPlayers = LoadCategoryPlayers(ADOConnection1, tour(), k);
    }
    // The marks are part of the rows, so the matches are loaded again to take them.
    ListBox1Click();
}

QString TTodayForm::TourText() const {
    const int index = ListBox1->currentRow();
    return index >= 0 && index < ListBox1->count() ? ListBox1->item(index)->text() : QString();
}

// ---- Match list ---------------------------------------------------------------

void TTodayForm::ListBox1Click() {
    // Taken at each load, so a window left open over midnight colours the new day's matches after
    // the next choice. The form is the one TodayCellColor looks for in the time cells.
    TodayDate = QDate::currentDate().toString(QStringLiteral("dd.MM"));
    DrawButton->setEnabled(ListBox1->count() > 0);
    QButton->setEnabled(ListBox1->count() > 0 && tour() != u"mxt");
    const int index = ListBox1->currentRow();
    // Also the way out while the window is being built and the list is still empty.
    if (index < 0 || index >= Tours.size())
        return;
    // The order matters: the command states depend on the matches just read, the column widths on
    // their texts, and the windows that follow the selection on the row LoadMatches chose. The
    // search comes last, as it may move the selection.
    LoadMatches();
    FillCard(Tours[index].Id);
    SetCommandStates();
    FormResize();
    MainGridClick();
    SearchEdit->setFocus();
    SearchEditChange();
}

// Needs a chosen tournament: the index is used on Tours without a test here, and ListBox1Click
// makes that test.
void TTodayForm::LoadMatches() {
    const int index = ListBox1->currentRow();
    // Without the main window's services odds are shown and the bookmaker is number 1.
    const bool showOdds = todayServices().Main() ? todayServices().Values().ShowOdds : true;
    const int bookie = todayServices().Main() ? todayServices().Values().Bookie : 1;
    if (!ADOConnection1.Connected())
        ADOConnection1.Open();
    OpenTodayMatches(ADODataSet1, tour(), showOdds, CheckBox->isChecked(), Tours[index].Id, bookie);
    const bool mxt = tour() == u"mxt";
    Matches.clear();
    // Read in record order, so Matches[i] is record i + 1; SelectedMatch and MainGridClick count
    // on that.
    for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next())
        Matches.append(ReadTodayMatch(ADODataSet1, !mxt, showOdds && !mxt));
    ADODataSet1.First();

    // Three matches still give ten rows and twelve give twelve. Rows beyond the matches are
    // filling, which the handlers tell by comparing the row with the size of Matches.
    MainGrid->SetRowCount(std::max(int(Matches.size()), 10));
    const QChar separator = todayServices().Decimal();
    const auto timeText = [](double start) {
        return todayServices().Main() ? todayServices().MatchTimeText(start) : DateTimeText(start);
    };
    for (int row = 0; row < MainGrid->RowCount(); ++row) {
        const QStringList cells = row < Matches.size()
                                      ? TodayRowCells(Matches[row], showOdds && !mxt, separator,
                                                      CategoryPlayers, timeText)
                                      : QStringList(5);
        // The filling rows are written too, with five empty texts, so that nothing of a longer
        // earlier list shows through.
        MainGrid->SetRowTexts(row, cells);
    }

    // The remembered match counts only for the list position it was left at.
    int recNo = 0;
    if (todayServices().Main()) {
        // With list row 2 and record 5 remembered, choosing row 2 selects grid row 4, while
        // choosing row 3 forgets both and starts at the top.
        if (index != todayServices().Main()->TodayListIndex) {
            todayServices().Main()->TodayListIndex = 0;
            todayServices().Main()->TodayRecNo = 0;
        }
        recNo = todayServices().Main()->TodayRecNo;
    }
    // Records count from 1 and grid rows from 0. A number of 0 or one past the last match selects
    // the first row.
    const int row = recNo >= 1 && recNo - 1 < Matches.size() ? recNo - 1 : 0;
    MainGrid->SetRow(row);
    const int visible = MainGrid->VisibleRowCount();
    // Scrolls so that the selected row is in view near the bottom: with 8 rows visible and row 12
    // selected, the top row becomes 6.
    if (visible < row)
        MainGrid->SetTopRow(row - visible + 2);
    MainGrid->Invalidate();
}

// Uses a data set of its own, because ADODataSet1 must stay on the selected match.
void TTodayForm::FillCard(int tourId) {
    ADODataSet2.Close();
    ADODataSet2.SetCommandText(QStringLiteral("select * from tours_%1 where id_t=:1").arg(tour()));
    ADODataSet2.Parameters()[0].Value = tourId;
    ADODataSet2.Open();
    // Told to the main window even when the query below finds no row.
    if (todayServices().Main())
        todayServices().Main()->EventTourId = tourId;
    if (ADODataSet2.IsEmpty())
        return;
    const auto field = [this](const char* name) {
        return ADODataSet2.FieldByName(QString::fromLatin1(name));
    };
    TourRank = field("rank_t")->AsInteger();
    const int court = field("id_c_t")->AsInteger();
    const QString country = field("country_t")->AsString();
    // Names, colours and pictures come from the services and need the main window; the texts below
    // are filled without it.
    if (todayServices().Main()) {
        RangPanel->setText(todayServices().CategoryName(TourRank));
        SetFixedFill(RangPanel, ColorFromTColor(todayServices().CategoryColor(TourRank)));
        SetFixedFill(CourtPanel, ColorFromTColor(todayServices().SurfaceColor(court)));
        Label12->setText(todayServices().SurfaceName(court));
        todayServices().SetSurfaceImage(SurfImage, QString::number(court));
        todayServices().SetFlag(Flag1Image, country);
    }
    Label11->setText(country);
    DatePanel->setText(field("date_t")->AsString());
    const QString prize = field("prize_t")->AsString();
    MoneyPanel->setText(prize.isEmpty() ? QStringLiteral("N/A")
                                        : MoneyTextOf(prize, todayServices().Decimal()));
    TourURL = field("url_t")->AsString();
    Panel1->setToolTip(TourURL);
    // The panel's enabled state is what Panel1Click goes by, so an empty address opens nothing.
    Panel1->setEnabled(!TourURL.isEmpty());
    SetFixedTextColor(Panel1, TourURL.isEmpty() ? QColor(Qt::gray) : QColor(Qt::blue));
}

// Works from Matches and Tours as they stand, so it must run after they change; both
// LoadTournaments and ListBox1Click call it for that reason.
void TTodayForm::SetCommandStates() {
    const bool mxt = tour() == u"mxt";
    CompareButton->setEnabled(!Matches.isEmpty() && !mxt);
    Excel2SpeedButton->setEnabled(!Matches.isEmpty() && !mxt);
    // The player commands need a match row, the tournament a chosen entry.
    Player1Button->setEnabled(!Matches.isEmpty());
    Player2Button->setEnabled(!Matches.isEmpty());
    TourButton->setEnabled(ListBox1->currentRow() >= 0 && ListBox1->currentRow() < Tours.size());
    if (mxt) {
        QButton->setEnabled(false);
        TourDetButton->setEnabled(false);
    }
}

void TTodayForm::FormResize() {
    // A resize may arrive before BuildLayout has made the grid.
    if (!MainGrid)
        return;
    const bool odds =
        (todayServices().Main() ? todayServices().Values().ShowOdds : true) && tour() != u"mxt";
    // The fixed columns hold their longest texts in the grid's font; the names
    // take the rest of the grid's width.
    const int timeWidth = std::max(64, MainGrid->TextWidth(QStringLiteral("00.00 00:00")) + 8);
    const int roundWidth = std::max(60, MainGrid->TextWidth(QStringLiteral("Qualifying")) + 8);
    // Width 0 hides the odds column while it keeps its number, so the cells need not move.
    const int oddsWidth =
        odds ? std::max(80, MainGrid->TextWidth(QStringLiteral("10,25 - 1,065")) + 8) : 0;
    MainGrid->SetColWidths(0, timeWidth);
    MainGrid->SetColWidths(2, roundWidth);
    MainGrid->SetColWidths(3, oddsWidth);
    MainGrid->SetColWidths(4, 0);
    // Columns of width 0 are not counted. In a grid 600 wide with columns of 90, 70 and 90 and
    // lines of 1, the names get 600 - 250 - 4 = 346.
    const int lines = (odds ? 4 : 3) * MainGrid->GridLineWidth();
    const int rest = MainGrid->viewport()->width() - timeWidth - roundWidth - oddsWidth - lines;
    MainGrid->SetColWidths(1, std::max(rest, 120));
    // The pair of names shows whole; the grid scrolls sideways when it must.
    MainGrid->FitColsToTexts({1});
}

void TTodayForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TTodayForm::MainGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                  const QRect& Rect, TGridDrawState State) {
    // Fetched at each drawing, so changed colours show at the next repaint.
    const TColorSettings colors = todayServices().ColorSet();
    const QString cellText = Sender->Cells(ACol, ARow);
    const QColor brush = TodayCellColor(ACol, cellText, Sender->RowTexts(ARow), TodayDate, colors);
    const QColor cursor = ColorFromTColor(colors.CursorCol);
    const bool selected = State.testFlag(gdSelected);
    QColor font = Qt::black;
    canvas.fillRect(Rect, brush);
    // With ContrCursor on, the selected row is filled with the cursor colour and its text is
    // white; otherwise it keeps its own colours and gets only the frame.
    if (selected && todayServices().Main() && todayServices().Values().ContrCursor) {
        canvas.fillRect(Rect, cursor);
        font = Qt::white;
    }
    canvas.drawText(Rect.topLeft() + QPoint(2, 3), cellText, Sender->font(), font);
    // Drawn last, so that neither the fill nor the text covers the frame.
    if (selected)
        canvas.frameRect(Rect, cursor);
}

// A right click moves the selection to the row under the pointer, so that the menu's command works
// on that row and not on the one selected before.
void TTodayForm::MainGridMouseDown(Qt::MouseButton Button, int X, int Y) {
    if (Button != Qt::RightButton)
        return;
    int col = -1, row = -1;
    MainGrid->MouseToCell(X, Y, col, row);
    if (row >= 0 && row < MainGrid->RowCount())
        MainGrid->SetRow(row);
}

void TTodayForm::SearchEditChange() {
    QStringList names;
    for (int row = 0; row < MainGrid->RowCount(); ++row)
        names << MainGrid->Cells(1, row);
    const int row = TodaySearchRow(names, SearchEdit->text());
    // With no match, or an empty search text, the selection stays where it is.
    if (row >= 0)
        MainGrid->SetRow(row);
}

void TTodayForm::SpeedButton3Click() {
    SearchEdit->clear();
    // An empty text moves no selection, so going back to the top has to be done here.
    MainGrid->SetRow(0);
}

void TTodayForm::SpeedButton4Click() {
    QString t = SearchEdit->text();
    if (!t.isEmpty()) {
        t.chop(1);
        SearchEdit->setText(t);
    }
}

void TTodayForm::SpeedButton5Click() {
    // Clearing first makes the paste count as a change even when the clipboard holds the text
    // already there, so the search runs again.
    SearchEdit->clear();
    SearchEdit->setText(QApplication::clipboard()->text());
}

void TTodayForm::KeyButtonClick(int tag) {
    // The letter goes to the end of the text, wherever the cursor stands.
    SearchEdit->setText(SearchEdit->text() + KeyboardKeyText(tag));
}

void TTodayForm::Panel1Click() {
    if (todayServices().Main() && Panel1->isEnabled())
        todayServices().Open(TourURL, false);
}

// ---- Commands -------------------------------------------------------------------

std::optional<TTodayMatch> TTodayForm::SelectedMatch() {
    const int row = MainGrid->Row();
    // Filling rows have no entry in Matches. The record count must also agree, or row + 1 could
    // lead to a different match from Matches[row].
    if (row < 0 || row >= Matches.size() || ADODataSet1.RecordCount() != Matches.size())
        return std::nullopt;
    // Part of the result: HandOver reads the record number afterwards, and the odds window reads
    // the record itself.
    ADODataSet1.SetRecNo(row + 1);
    const TTodayMatch& match = Matches[row];
    if (match.Name1.isEmpty() || match.Name2.isEmpty())
        return std::nullopt;
    return match;
}

TLiveMatch TTodayForm::LiveMatch(const TTodayMatch& match) const {
    // The values are placed by position, so their order must follow the fields of TLiveMatch; the
    // ids and the round go over as text.
    return {QString::number(match.Id1),
            QString::number(match.Id2),
            match.Name1,
            match.Name2,
            QString::number(match.TourId),
            QString::number(match.Round),
            match.Country1,
            match.Country2};
}

// Keeps windows that are already open in step with the selection; it opens none. The record is
// moved in either case, so the data set follows the grid.
void TTodayForm::MainGridClick() {
    const int row = MainGrid->Row();
    if (row < 0 || row >= Matches.size() || MainGrid->Cells(1, row).isEmpty())
        return;
    ADODataSet1.SetRecNo(row + 1);
    if (OddsForm && OddsForm->isVisible())
        OddsForm->ShowMatchFromRecord(ADODataSet1, true, TourText());
    if (LiveResForm && LiveResForm->isVisible()) {
        LiveResForm->Follow(LiveMatch(Matches[row]));
        LiveResForm->RefreshScore();
    }
}

// Stores where the person was, so that the next today window can go back there, and then closes
// this one. Call it after SelectedMatch, which puts the data set on the record whose number is
// stored.
void TTodayForm::HandOver(bool toCompare) {
    if (!todayServices().Main())
        return;
    todayServices().Main()->TodayListIndex = ListBox1->currentRow();
    todayServices().Main()->TodayRecNo = ADODataSet1.RecNo();
    todayServices().Main()->TodayDoubles = CheckBox->isChecked();
    // Only sets the flag and never clears it; the constructor of the next window does that.
    if (toCompare)
        todayServices().Main()->TodayCompare = true;
    accept();
}

void TTodayForm::Player1ButtonClick() {
    if (const auto match = SelectedMatch())
        ShowPlayerView(match->Name1, match->Id1);
}

void TTodayForm::Player2ButtonClick() {
    if (const auto match = SelectedMatch())
        ShowPlayerView(match->Name2, match->Id2);
}

// The view is opened first and the window closed after it, since HandOver ends in accept. Without
// the main window there is no view to show, and this window stays.
void TTodayForm::ShowPlayerView(const QString& name, int id) {
    if (!todayServices().Main())
        return;
    if (OddsForm)
        OddsForm->hide();
    todayServices().ShowPlayer(name, id, tour());
    HandOver(false);
}

void TTodayForm::CompareButtonClick() {
    // Enter and a double click call this method directly, so a disabled button must stop them
    // here.
    if (!CompareButton->isEnabled())
        return;
    const auto match = SelectedMatch();
    if (!match || !todayServices().Main())
        return;
    if (OddsForm)
        OddsForm->hide();
    todayServices().ShowHeadToHead(match->Name1, match->Id1, match->Name2, match->Id2, match->Round,
                                   tour());
    HandOver(true);
}

void TTodayForm::TourButtonClick() {
    const int id = TourIds(ListBox1->currentRow());
    if (id < 1 || !todayServices().Main())
        return;
    if (OddsForm)
        OddsForm->hide();
    todayServices().ShowTour(id, CheckBox->isChecked(), tour());
    // Closes without HandOver, so the remembered list row and match stay as they were.
    accept();
}

void TTodayForm::DrawButtonClick() {
    const int index = ListBox1->currentRow();
    // The button's state is checked because a double click in the list comes here without the
    // button.
    if (index < 0 || index >= Tours.size() || !DrawButton->isEnabled())
        return;
    OpenGridForm(this, Tours[index].Id, true, false, CheckBox->isChecked());
}

void TTodayForm::QButtonClick() {
    const int index = ListBox1->currentRow();
    if (index < 0 || index >= Tours.size() || !QButton->isEnabled())
        return;
    // The same window as DrawButtonClick opens; only the fourth argument differs.
    OpenGridForm(this, Tours[index].Id, true, true, CheckBox->isChecked());
}

void TTodayForm::TourDetButtonClick() {
    const int index = ListBox1->currentRow();
    if (index < 0 || index >= Tours.size() || tour() == u"mxt")
        return;
    OpenTourDetForm(this, Tours[index].Id);
}

void TTodayForm::Excel2SpeedButtonClick() {
    OpenExporterForm(this);
}

// The rankings of the current tour, over today's window, which stays open.
void TTodayForm::RatingButtonClick() {
    OpenRatingForm(this);
}

void TTodayForm::OddsButtonClick() {
    // The call is needed for its effect as well as its answer: it puts ADODataSet1 on the record
    // that the odds window reads next.
    if (!SelectedMatch())
        return;
    TOddsForm* odds = EnsureOddsForm();
    odds->ShowMatchFromRecord(ADODataSet1, true, TourText());
    // The odds window keeps its own place (the screen's corner or the stored one).
    odds->show();
    odds->raise();
    odds->activateWindow();
}

void TTodayForm::LiveResButtonClick() {
    const auto match = SelectedMatch();
    if (!match)
        return;
    TLiveResForm* live = EnsureLiveResForm();
    // The match is set before the window is shown, and the score is asked for at the end, when the
    // window is up.
    live->Follow(LiveMatch(*match));
    // A window already shown stays where the person put it.
    if (!live->isVisible())
        PlaceOnOwner(live, this);
    live->show();
    live->raise();
    // The window that opens takes the keys (Esc closes it, not this window).
    live->activateWindow();
    live->RefreshScore();
}

void TTodayForm::ResultButtonClick() {
    const auto match = SelectedMatch();
    if (!match)
        return;
    // The names, the tournament text and the draw position are passed on, so the dialog needs
    // nothing from this window's data set.
    auto* form = new TResultForm(this, match->Id1, match->Id2, match->TourId, match->Round,
                                 match->Name1, match->Name2, TourText(), match->Draw);
    // The result dialog reloads this window's matches once it has stored one.
    form->OnStored = [this] { Safely([this] { ListBox1Click(); }); };
    if (TPickerState* main = pickerServices().Main())
        OpenModalKept(*main, ResultForm, form, this);
    else {
        // The global pointer is valid only while the dialog runs; it is cleared after the delete
        // so that nobody follows it to a form that is gone.
        ResultForm = form;
        ExecModal(form, this);
        delete form;
        ResultForm = nullptr;
    }
}

void TTodayForm::NotifySpeedButtonClick() {
    const auto match = SelectedMatch();
    if (!match)
        return;
    // Works on a copy of the match as text, so a reload of the list does not change what the
    // notify window was given.
    TNotifyMatch notify;
    notify.Player1Id = QString::number(match->Id1);
    notify.Player2Id = QString::number(match->Id2);
    notify.TourId = QString::number(match->TourId);
    notify.Round = QString::number(match->Round);
    notify.Player1Name = match->Name1;
    notify.Player2Name = match->Name2;
    notify.TourText = TourText();
    OpenNotifyForm(this, notify);
}

void TTodayForm::E1Click() {
    const int row = MainGrid->Row();
    // Only a match with a start time gets the contact window: column 0 is empty for matches
    // without one and for filling rows.
    if (row < 0 || MainGrid->Cells(0, row).isEmpty())
        return;
    auto* form = new TContactForm(this);
    form->SetContext(3, MainGrid->Cells(1, row), TourText());
    if (TPickerState* main = pickerServices().Main())
        OpenModalKept(*main, ContactForm, form, this);
    else {
        ExecModal(form, this);
        delete form;
    }
}

// ---- Keys ---------------------------------------------------------------------

void TTodayForm::RunIfUsable(QToolButton* button, void (TTodayForm::*handler)()) {
    // A shortcut does what its button would: nothing when the button is hidden, as several are for
    // "mxt", or disabled.
    if (button->isVisible() && button->isEnabled())
        (this->*handler)();
}

// Returns true when the key is used up, because the window has closed or the help was opened. With
// false, eventFilter lets the focused control have the key as well.
bool TTodayForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    // eventFilter names the control the key was sent to; a direct call falls back to the control
    // with the focus.
    QWidget* focus = m_keyTarget ? m_keyTarget.data() : QApplication::focusWidget();
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    const int count = ListBox1->count();
    const int index = ListBox1->currentRow();
    // Lets the person change the tournament from the search line. On the last of five entries
    // (index 4) nothing moves and the key goes on as usual.
    if (key == Qt::Key_Down && focus == SearchEdit && index >= 0 && index < count - 1) {
        ListBox1->setCurrentRow(index + 1);
        return false;
    }
    if (key == Qt::Key_Up && focus == SearchEdit && index > 0) {
        ListBox1->setCurrentRow(index - 1);
        return false;
    }
    if (key == Qt::Key_F1 && todayServices().Main()) {
        todayServices().Help(HelpTopic(this));
        return true; // taken: the page opens once
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if ((focus == MainGrid || focus == SearchEdit) && CompareButton->isEnabled()) {
            CompareButtonClick();
            // The comparison may end without closing the window, for instance on a filling row;
            // the dialog's result tells which it was.
            return result() == Accepted;
        }
        if (focus == ListBox1 && DrawButton->isVisible() && DrawButton->isEnabled()) {
            DrawButtonClick();
            return false;
        }
    }
    if (!ctrl)
        return false;
    const bool showOdds = todayServices().Main() ? todayServices().Values().ShowOdds : true;
    switch (key) {
    case Qt::Key_C:
        QApplication::clipboard()->setText(
            TodayRowClipboardText(MainGrid->RowTexts(MainGrid->Row()), showOdds));
        return false;
    case Qt::Key_A: {
        QStringList names;
        for (int row = 0; row < MainGrid->RowCount(); ++row)
            names << MainGrid->Cells(1, row);
        QApplication::clipboard()->setText(TodayAllNamesText(names));
        return false;
    }
    // The cases that leave by break run commands that may close this window, so the test after the
    // switch decides. Those that return false open something over it or only copy.
    case Qt::Key_1:
        RunIfUsable(Player1Button, &TTodayForm::Player1ButtonClick);
        break;
    case Qt::Key_2:
        RunIfUsable(Player2Button, &TTodayForm::Player2ButtonClick);
        break;
    case Qt::Key_M:
        RunIfUsable(CompareButton, &TTodayForm::CompareButtonClick);
        break;
    case Qt::Key_G:
        RunIfUsable(DrawButton, &TTodayForm::DrawButtonClick);
        return false;
    case Qt::Key_8:
        RunIfUsable(QButton, &TTodayForm::QButtonClick);
        return false;
    case Qt::Key_5:
        RunIfUsable(TourDetButton, &TTodayForm::TourDetButtonClick);
        return false;
    case Qt::Key_J:
        RunIfUsable(TourButton, &TTodayForm::TourButtonClick);
        break;
    case Qt::Key_P:
        RunIfUsable(Excel2SpeedButton, &TTodayForm::Excel2SpeedButtonClick);
        return false;
    // The odds window and the result entry answer their keys whatever their
    // buttons show: the mixed tour hides both buttons, and these keys are its
    // only way to them. The commands still need a match with both names.
    case Qt::Key_9:
        OddsButtonClick();
        return false;
    case Qt::Key_0:
        ResultButtonClick();
        return false;
    case Qt::Key_N:
        RunIfUsable(NotifySpeedButton, &TTodayForm::NotifySpeedButtonClick);
        return false;
    default:
        return false;
    }
    // True only if the command has really closed the window; the key then must not go on to a
    // control of a hidden window.
    return result() == Accepted && !isVisible();
}

bool TTodayForm::eventFilter(QObject* watched, QEvent* event) {
    // The names column takes the width the grid has once it is laid out.
    if (watched == MainGrid && event->type() == QEvent::Resize) {
        // Queued so that the grid has finished its own resize and its viewport has the new width
        // before the columns are measured.
        QMetaObject::invokeMethod(this, &TTodayForm::FormResize, Qt::QueuedConnection);
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // The filter sees the whole application's events; keys for other windows, such as the odds
    // window, are left alone.
    if (widget->window() != this || !isVisible())
        return QDialog::eventFilter(watched, event);
    // A key that the focused control leaves is offered to its parents as the
    // same event: the window previews it only once.
    if (event == m_lastKey && m_lastKeyTarget && widget != m_lastKeyTarget &&
        widget->isAncestorOf(m_lastKeyTarget))
        return QDialog::eventFilter(watched, event);
    // Only the address of the event is kept, and a later event may get the same one. That is why
    // the test above also asks for a parent of the last target: a new key to the same control is
    // still handled.
    m_lastKey = event;
    m_lastKeyTarget = widget;
    auto* key = static_cast<QKeyEvent*>(event);
    // The control the key was meant for is the one that has the focus.
    m_keyTarget = widget;
    const bool closed = FormKeyDown(key->key(), key->modifiers());
    // Cleared at once, so that a later direct call of FormKeyDown does not take an old target for
    // the current one.
    m_keyTarget = nullptr;
    if (closed)
        return true;
    return QDialog::eventFilter(watched, event);
}

// ---- Closing ------------------------------------------------------------------

void TTodayForm::done(int result) {
    // Both accept and reject come through here, and the place and the choices are stored before
    // the dialog is hidden.
    FormClose();
    QDialog::done(result);
}

void TTodayForm::FormClose() {
    if (m_closed)
        return;
    // Set before anything else: it makes a second call do nothing and keeps changes in the list
    // from starting a load.
    m_closed = true;
    SaveWindowPos(QStringLiteral("Today"), x(), y(), width(), height());
    // A settings file that cannot take the choices keeps the old ones, the
    // settings notice says so, and the window closes all the same.
    const QString t = tour();
    // Uses the same names as ReadSettings, the tour's name added to the category boxes only.
    SaveSettings([&](TRegistry& reg) {
        reg.WriteBool(QStringLiteral("TodayRank1") + t, CheckBox1->isChecked());
        reg.WriteBool(QStringLiteral("TodayRank2") + t, CheckBox2->isChecked());
        reg.WriteBool(QStringLiteral("TodayRank3") + t, CheckBox3->isChecked());
        reg.WriteBool(QStringLiteral("TodayRank4") + t, CheckBox4->isChecked());
        reg.WriteBool(QStringLiteral("TodayColumns"), CheckBox5->isChecked());
        reg.WriteBool(QStringLiteral("TodayRank5") + t, CheckBox6->isChecked());
        reg.WriteInteger(QStringLiteral("TodayCat"), ComboBox->currentIndex());
        reg.WriteInteger(QStringLiteral("TodayWeek"), Filter().Week);
    });
    // The odds window shows a match of this list, so it goes away with it.
    if (OddsForm)
        OddsForm->hide();
}
