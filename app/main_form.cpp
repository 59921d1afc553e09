#include "app/main_form.h"
#include "app/statistics_openers.h"

#include "app/hint_window.h"
#include "app/splash_form.h"
#include "app/startup.h"
#include "core/code_tables.h"
#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/program_pictures.h"
#include "data/tennis_schema.h"
#include "data/user_schema.h"
#include "panels/display_board.h"
#include "platform/db/db_check.h"
#include "platform/settings/registry.h"
#include "platform/ui/click_filter.h"
#include "platform/ui/color.h"
#include "platform/ui/command_icon.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/line_breaks.h"
#include "platform/ui/menu_keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_place.h"
#include "platform/ui/wrapped_label.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TMainForm* MainForm = nullptr;

namespace {

QToolButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    return panel;
}

QAction* makeAction(QMenu* menu, const char* name) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The splash window's life during start-up: turns the event loop until it has closed.
void waitForSplash(const TMainForm& form) {
    while (!form.SplashDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A record the start keeps for itself under the program's settings key (what
// was checked, and how); empty when it cannot be read, which only costs a
// check.
QString readStartRecord(const QString& keyPath, const QString& name) {
    TRegistry reg;
    try {
        if (reg.OpenKey(keyPath, false))
            return reg.ReadString(name);
    } catch (const ERegistryException&) {
    }
    return QString();
}

// Keeps a start record when it changed; a record that cannot be written is
// dropped, and the next start checks again.
void keepStartRecord(const QString& keyPath, const QString& name, const QString& record,
                     const QString& recorded) {
    if (record == recorded)
        return;
    try {
        TRegistry reg;
        reg.OpenKey(keyPath, true);
        reg.WriteString(name, record);
        reg.CloseKey();
    } catch (const ERegistryException&) {
    }
}

} // namespace

TMainForm::TMainForm(QWidget* owner) : QMainWindow(owner) {
    setObjectName(QStringLiteral("MainForm"));
    SetHelpTopic(this, 1);
    setWindowTitle(QStringLiteral("Vantero"));
    ADODataSet1.Connection = &ADOConnection1;
    ADODataSet2.Connection = &ADOConnection1;
    CatADODataSet.Connection = &CatADOConnection;
    BuildLayout();
    BuildMenus();
    WirePickerServices();
    WireTodayHandOver();

    Timer10 = new QTimer(this);
    Timer10->setObjectName(QStringLiteral("Timer10"));
    Timer10->setSingleShot(true);
    Timer10->setInterval(500);
    connect(Timer10, &QTimer::timeout, this, [this] { Timer10Timer(Timer10); });
    Timer11 = new QTimer(this);
    Timer11->setObjectName(QStringLiteral("Timer11"));
    Timer11->setSingleShot(true);
    Timer11->setInterval(500);
    connect(Timer11, &QTimer::timeout, this, [this] { Timer11Timer(Timer11); });
}

TMainForm::~TMainForm() {
    DestroyOnDemandWindows();
    FormDestroy();
    if (m_hintFilter)
        qApp->removeEventFilter(m_hintFilter);
    qApp->removeEventFilter(this);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::BuildLayout() {
    // The client area scrolls when the window is smaller than it can be.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("ClientScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // A container: Tab goes to the controls in it, never to the area itself.
    scroller->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scroller);
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("MainPanel"));
    scroller->setWidget(central);
    MainPanel = central;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The top toolbar: twelve flat buttons, glyph above the caption.
    ToolPanel = new QFrame(central);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->setFrameShape(QFrame::Panel);
    ToolPanel->setFrameShadow(QFrame::Sunken);
    ToolPanel->setFixedHeight(73);
    SetFixedFill(ToolPanel, ColorFromTColor(16693396));
    auto* row = new QHBoxLayout(ToolPanel);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(0);
    struct Spec {
        QToolButton* TMainForm::*member;
        const char* name;
        void (TMainForm::*handler)(QObject*);
        ProgramCommand command; // whose picture the button shows
    };
    const Spec buttons[] = {
        {&TMainForm::PlayerSpeedButton, "PlayerSpeedButton", &TMainForm::PlayerSpeedButtonClick,
         ProgramCommand::PickPlayer},
        {&TMainForm::TourSpeedButton, "TourSpeedButton", &TMainForm::TourSpeedButtonClick,
         ProgramCommand::PickTournament},
        {&TMainForm::HistorySpeedButton, "HistorySpeedButton", &TMainForm::HistorySpeedButtonClick,
         ProgramCommand::HeadToHead},
        {&TMainForm::TodaySpeedButton, "TodaySpeedButton", &TMainForm::TodaySpeedButtonClick,
         ProgramCommand::TodaysMatches},
        {&TMainForm::LiveSpeedButton, "LiveSpeedButton", &TMainForm::LiveSpeedButtonClick,
         ProgramCommand::LiveScores},
        {&TMainForm::UpdateSpeedButton, "UpdateSpeedButton", &TMainForm::UpdateSpeedButtonClick,
         ProgramCommand::Update},
        {&TMainForm::RatingsSpeedButton, "RatingsSpeedButton", &TMainForm::RatingsSpeedButtonClick,
         ProgramCommand::Rankings},
        {&TMainForm::OptionsSpeedButton, "OptionsSpeedButton", &TMainForm::OptionsSpeedButtonClick,
         ProgramCommand::Options},
        {&TMainForm::LinksSpeedButton, "LinksSpeedButton", &TMainForm::LinksSpeedButtonClick,
         ProgramCommand::Links},
        {&TMainForm::HelpSpeedButton, "HelpSpeedButton", &TMainForm::HelpSpeedButtonClick,
         ProgramCommand::Help},
        {&TMainForm::AboutSpeedButton, "AboutSpeedButton", &TMainForm::AboutSpeedButtonClick,
         ProgramCommand::About},
        {&TMainForm::ExitSpeedButton, "ExitSpeedButton", &TMainForm::ExitSpeedButtonClick,
         ProgramCommand::Exit},
    };
    for (const Spec& spec : buttons) {
        QToolButton* button = makeButton(ToolPanel, spec.name);
        // At least the classic 64 x 69; wider where a caption needs it.
        button->setMinimumSize(64, 69);
        button->setFixedHeight(69);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Single-colour pictures in the ink that reads on the toolbar's fill.
        button->setIcon(
            IconOnFill(CommandPicture(spec.command), ToolPanel->palette().color(QPalette::Window)));
        button->setIconSize(QSize(32, 32));
        this->*spec.member = button;
        const auto handler = spec.handler;
        connect(button, &QToolButton::clicked, this,
                [this, handler, button] { (this->*handler)(button); });
        row->addWidget(button);
    }
    row->addStretch();
    column->addWidget(ToolPanel);

    // The view area. The match browser fills, places and shows these controls;
    // until a view is opened they stay hidden.
    auto* body = new QWidget(central);
    body->setObjectName(QStringLiteral("ViewArea"));
    column->addWidget(body, 1);
    StartHint = new TWrappedLabel(body);
    StartHint->setObjectName(QStringLiteral("StartHint"));
    // Its texts come from the language file and name the database's path:
    // shown as they are, never read as markup (which would load what it names).
    StartHint->setTextFormat(Qt::PlainText);
    StartHint->setAlignment(Qt::AlignCenter);
    auto* hintPlace = new QVBoxLayout(body);
    hintPlace->addWidget(StartHint, 0, Qt::AlignCenter);

    ATPPanel = makePanel(body, "ATPPanel");
    WTAPanel = makePanel(body, "WTAPanel");
    MxtPanel = makePanel(body, "MxtPanel");
    ATPPanel->setGeometry(8, 8, 60, 24);
    WTAPanel->setGeometry(72, 8, 60, 24);
    MxtPanel->setGeometry(136, 8, 60, 24);
    SetFixedFill(ATPPanel, ColorFromTColor(0xFF00FF)); // the men's tour is current
    for (auto [panel, text] :
         {std::pair{ATPPanel, "ATP"}, std::pair{WTAPanel, "WTA"}, std::pair{MxtPanel, "MXT"}}) {
        auto* caption = new QLabel(QString::fromLatin1(text), panel);
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(0, 0, 60, 24);
    }

    Tool = new QWidget(body);
    Tool->setObjectName(QStringLiteral("Tool"));
    Tool->hide();
    auto* toolRow = new QHBoxLayout(Tool);
    toolRow->setContentsMargins(0, 0, 0, 0);
    for (auto [member, name] :
         std::initializer_list<std::pair<QToolButton * TMainForm::*, const char*>>{
             {&TMainForm::BackButton, "BackButton"},
             {&TMainForm::ForwButton, "ForwButton"},
             {&TMainForm::Player1Button, "Player1Button"},
             {&TMainForm::Player2Button, "Player2Button"},
             {&TMainForm::OtherButton, "OtherButton"},
             {&TMainForm::TourButton, "TourButton"},
             {&TMainForm::HistoryButton, "HistoryButton"},
             {&TMainForm::PrevButton, "PrevButton"},
             {&TMainForm::DetailButton, "DetailButton"},
             {&TMainForm::Detail2Button, "Detail2Button"},
             {&TMainForm::TourDetButton, "TourDetButton"},
             {&TMainForm::DrawButton, "DrawButton"},
             {&TMainForm::QButton, "QButton"},
             {&TMainForm::NoteButton, "NoteButton"},
             {&TMainForm::FiltersButton, "FiltersButton"},
             {&TMainForm::ExcelButton, "ExcelButton"},
             {&TMainForm::SearchButton, "SearchButton"},
         }) {
        QToolButton* button = makeButton(Tool, name);
        button->hide();
        this->*member = button;
        toolRow->addWidget(button);
    }
    BackButton->setEnabled(false);
    ForwButton->setEnabled(false);

    // The player card's links: small picture buttons right of the name, each
    // hinting at the address it opens.
    int kind = 0;
    for (auto [member, name] :
         std::initializer_list<std::pair<QToolButton * TMainForm::*, const char*>>{
             {&TMainForm::TwitterSpeedButton, "TwitterSpeedButton"},
             {&TMainForm::FacebookSpeedButton, "FacebookSpeedButton"},
             {&TMainForm::InstaSpeedButton, "InstaSpeedButton"}}) {
        QToolButton* button = makeButton(body, name);
        // The buttons show only for a player with pages of his own: their
        // pictures (drawn with a bold font of their own) wait until then.
        button->setIcon(DeferredIcon([kind] { return QIcon(SocialLinkPicture(kind)); },
                                     QStringLiteral("social-link-%1").arg(kind)));
        ++kind;
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(20, 20);
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        this->*member = button;
        connect(button, &QToolButton::clicked, this,
                [this, button] { TwitterSpeedButtonClick(button); });
    }

    IndicatorPanel = makePanel(body, "IndicatorPanel");
    IndicatorPanel->hide();
    for (auto [member, name] : std::initializer_list<std::pair<QLabel * TMainForm::*, const char*>>{
             {&TMainForm::MFImage, "MFImage"}, {&TMainForm::P1Image, "P1Image"},
             {&TMainForm::P2Image, "P2Image"}, {&TMainForm::NTImage, "NTImage"},
             {&TMainForm::NMImage, "NMImage"}, {&TMainForm::C1Image, "C1Image"},
             {&TMainForm::C2Image, "C2Image"}, {&TMainForm::A1Image, "A1Image"},
             {&TMainForm::OImage, "OImage"},   {&TMainForm::ATImage, "ATImage"},
             {&TMainForm::CSImage, "CSImage"}, {&TMainForm::SIImage, "SIImage"},
             {&TMainForm::DOImage, "DOImage"}, {&TMainForm::MFLabel, "MFLabel"},
             {&TMainForm::N1Label, "N1Label"}, {&TMainForm::N2Label, "N2Label"},
             {&TMainForm::NTLabel, "NTLabel"}, {&TMainForm::NMLabel, "NMLabel"},
             {&TMainForm::C1Label, "C1Label"}, {&TMainForm::C2Label, "C2Label"},
             {&TMainForm::A1Label, "A1Label"}, {&TMainForm::OLabel, "OLabel"},
             {&TMainForm::SILabel, "SILabel"}, {&TMainForm::DOLabel, "DOLabel"},
             {&TMainForm::ATLabel, "ATLabel"}, {&TMainForm::CSLabel, "CSLabel"}})
        this->*member = makeLabel(IndicatorPanel, name);
    C1Image->setProperty("tag", 1);
    C2Image->setProperty("tag", 2);
    ConnectViewControls();
    SetViewToolbarIcons();

    // The client has the least size the views need, and the window the least
    // size that shows the whole client (FormResize keeps both).
    central->setMinimumSize(792, 575 - menuBar()->sizeHint().height());
    setMinimumSize(792, 575);
    resize(1024, 700);
    OnResize(central, [this] {
        if (isVisible())
            FormResize();
    });
}

void TMainForm::SetMenuTexts() {
    PopupMenu1->setTitle(LangTable[311]);
    SystemAboutItem->setText(LangTable[60]);
    GetPopup->setText(LangTable[312]);
    AddPopup->setText(LangTable[313]);
    LocalPath->setText(LangTable[27]);
    SetAccessKeys(menuBar());
}

void TMainForm::BuildMenus() {
    // What the system menu offered: the database submenu and the About entry.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    GetPopup = makeAction(PopupMenu1, "GetPopup");
    LocalPath = makeAction(PopupMenu1, "LocalPath");
    AddPopup = makeAction(PopupMenu1, "AddPopup");
    connect(GetPopup, &QAction::triggered, this, [this] { GetPopupClick(GetPopup); });
    connect(LocalPath, &QAction::triggered, this, [this] { LocalPathClick(); });
    connect(AddPopup, &QAction::triggered, this, [this] { AddToDatabaseExecute(AddPopup); });
    menuBar()->setObjectName(QStringLiteral("SystemMenu"));
    menuBar()->addMenu(PopupMenu1);
    SystemAboutItem = menuBar()->addAction(QString());
    SystemAboutItem->setObjectName(QStringLiteral("SystemAboutItem"));
    connect(SystemAboutItem, &QAction::triggered, this,
            [this] { AboutSpeedButtonClick(SystemAboutItem); });
    // F10 takes the keys to the menu bar, on its first menu.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuBarKey"));
    menuKey->setShortcut(Qt::Key_F10);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(PopupMenu1->menuAction()); });

    // The tray menu: the toolbar's openers, restore, help and exit.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N1 = makeAction(PopupMenu2, "N1");
    PopupMenu2->setDefaultAction(N1);
    PopupMenu2->addSeparator()->setObjectName(QStringLiteral("N2"));
    N3 = makeAction(PopupMenu2, "N3");
    N4 = makeAction(PopupMenu2, "N4");
    N5 = makeAction(PopupMenu2, "N5");
    PopupMenu2->addSeparator()->setObjectName(QStringLiteral("N6"));
    N7 = makeAction(PopupMenu2, "N7");
    N8 = makeAction(PopupMenu2, "N8");
    N9 = makeAction(PopupMenu2, "N9");
    N10 = makeAction(PopupMenu2, "N10");
    PopupMenu2->addSeparator()->setObjectName(QStringLiteral("N11"));
    N12 = makeAction(PopupMenu2, "N12");
    N13 = makeAction(PopupMenu2, "N13");
    N14 = makeAction(PopupMenu2, "N14");
    N15 = makeAction(PopupMenu2, "N15");
    PopupMenu2->addSeparator()->setObjectName(QStringLiteral("N16"));
    N17 = makeAction(PopupMenu2, "N17");
    const std::pair<QAction*, void (TMainForm::*)(QObject*)> items[] = {
        {N1, &TMainForm::N1Click},
        {N3, &TMainForm::PlayerSpeedButtonClick},
        {N4, &TMainForm::TourSpeedButtonClick},
        {N5, &TMainForm::HistorySpeedButtonClick},
        {N7, &TMainForm::TodaySpeedButtonClick},
        {N8, &TMainForm::LiveSpeedButtonClick},
        {N9, &TMainForm::UpdateSpeedButtonClick},
        {N10, &TMainForm::RatingsSpeedButtonClick},
        {N12, &TMainForm::OptionsSpeedButtonClick},
        {N13, &TMainForm::LinksSpeedButtonClick},
        {N14, &TMainForm::HelpSpeedButtonClick},
        {N15, &TMainForm::AboutSpeedButtonClick},
        {N17, &TMainForm::N17Click},
    };
    for (auto [action, handler] : items)
        connect(action, &QAction::triggered, this,
                [this, action, handler] { (this->*handler)(action); });
    connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { PopupMenu2Popup(PopupMenu2); });
}

void TMainForm::FormCreate(QObject*) {
    ProgramVersion = QStringLiteral("6.9.0");
    IsWin7 = false;
    IsWin8 = false;
    LangTable[LangKeySlot] = SettingsKeyPath();
    LargeFonts = logicalDpiX() / 120 != 0 ? 1 : 0;
    BoardsAT = true;
    LastSelectedRow = -1;
    TourDialogTourId = 0;
    TourDialogYear = QDate::currentDate().year();
    if (ProgramDir.isEmpty())
        ProgramDir = ProgramFolder();

    const TIniValues ini = ReadIniValues(ProgramDir + QStringLiteral("vantero.ini"));
    NoName = ini.NoName;
    AboutURL = ini.AboutURL;
    VisibleURL = ini.VisibleURL;
    AboutMail = ini.AboutMail;
    IniNotice = ini.Notice;

    UnattendedUpdate = false;
    bool updateSwitch = false;
    for (const QString& argument : CommandLine) {
        const QString lower = argument.toLower();
        if (lower == QStringLiteral("-update") || lower == QStringLiteral("-update_force_exit"))
            updateSwitch = true;
        if (lower == QStringLiteral("-update_force_exit"))
            UnattendedUpdate = true;
    }
    UpdateSwitch = updateSwitch;
    if (!updateSwitch) {
        SplashDone = false;
        SplashForm = new TSplashForm(nullptr, SplashInterval);
        SplashForm->show();
    } else {
        SplashDone = true;
    }
    QCoreApplication::processEvents();

    m_hintFilter = new THintFilter(this);
    qApp->installEventFilter(m_hintFilter);
    qApp->installEventFilter(this); // the window sees every key first
    TourSuffix = QStringLiteral("atp");
    SetProgramDir();

    try {
        ReadStartupSettings();
        // A program folder (or a database in it) that cannot be written is
        // browsed without changes. A reason set before the start stays.
        if (DatabasesReadOnlyReason().isEmpty())
            SetDatabasesReadOnly(ReadOnlyDataReason(
                ProgramDir,
                {QStringLiteral("Vantero.mdb"), QString::fromLatin1(MyDataFileName),
                 QString::fromLatin1(MyCategoriesFileName), QString::fromLatin1(MyNotesFileName),
                 QString::fromLatin1(InfoFileName), QString::fromLatin1(MyMatchesFileName),
                 QString::fromLatin1(MyLinksFileName)}));
        LangTable[LangNameSlot] = LangId;
        LangTable[LangCodeSlot] = LanguageCode(LangId);
        LoadLanguage();
        ApplyLanguage();
        OpenMainConnection();
        ReadVersionAndUrls();
        m_hintFilter->SetHintsShown(ShowHints);
        WireProgramContext();
        WirePanelServices();
        WireTodayServices();
        WireOnlineServices();
        WireTourServices();
        WireExportServices();
        WireStatsServices();
        WireStatisticsWindows();
        const TFileServerBases bases = FileServerBases(UseAltUpdateURL);
        LiveScoreBase = bases.LiveScoreBase;
        OddsBase = bases.OddsBase;
        CreateScoreBoards();
        ChooseStartingTour();
        PlaceWindow();

        MatchFilter = StartupMatchFilter();
        TourSingles = false;
        TourDoubles = false;
        TourQualifying = true;

        // The keyboard layout switch has no counterpart here.
        SetMenuTexts();

        OpenUserDatabases();
        // The program keeps its own date and number formats and never changes the
        // desktop's, so there is nothing to warn about.
        RefreshRanks(QStringLiteral("atp"));
        RefreshRanks(QStringLiteral("wta"));
        UpdateStartHint();
    } catch (const std::exception& error) {
        // The program does not go on with a half-working window: the message is
        // shown and the start ends.
        StartupFailed = true;
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
        waitForSplash(*this);
        return;
    }
    waitForSplash(*this);
    const QString readOnly = DatabasesReadOnlyReason();
    if (!readOnly.isEmpty() && !UnattendedUpdate)
        ShowMessageBox(this, readOnly, QStringLiteral("Vantero"), QMessageBox::Information);
    // Damaged databases of the person's own were replaced, shipped ones need
    // restoring: said once, naming each file.
    if (!UserDatabaseNotices.isEmpty() && !UnattendedUpdate)
        ShowMessageBox(this, UserDatabaseNotices.join(QStringLiteral("\n\n")),
                       QStringLiteral("Vantero"), QMessageBox::Warning);

    if (updateSwitch)
        Timer10->start();
    // Nothing can be updated in read-only data; the person was told above.
    if (AutoUpdate && !Timer10->isActive() && readOnly.isEmpty())
        Timer11->start();
}

void TMainForm::OpenMainConnection() {
    ADOConnection1.Close();
    ADOConnection1.ConnectionString =
        ConnectionStringFor(QStringLiteral("Vantero.mdb"), TennisDatabasePassword());
    // A damaged file is told in words here, instead of failing every query later.
    // The integrity check reads the whole file (seconds on a full database), so
    // it runs when the file changed since its last check passed; otherwise a
    // look at its header is enough.
    const QString file = ADOConnection1.FileName();
    const QString stampKey = QStringLiteral("CheckedDatabase");
    // An unreadable stamp: the whole file is checked.
    const QString recorded = readStartRecord(LangTable[LangKeySlot], stampKey);
    const TCheckedStamp checked = ParseCheckedStamp(recorded);
    const QString stamp = DatabaseFileStamp(file);
    const bool unchanged = !stamp.isEmpty() && checked.Stamp == stamp;
    // Read before this program opens the file and its log.
    const bool logHoldsChanges = unchanged && DatabaseLogHoldsChanges(file);
    if (unchanged) {
        // The header look goes through the connection that uses the file, which
        // opens it once instead of twice. A file that another program holds is
        // in use, not damaged: the message says which and leaves it alone.
        const TDatabaseLook look = OpenDatabaseLook(ADOConnection1);
        if (look.Verdict != DatabaseVerdict::Sound) {
            ADOConnection1.Close();
            throw EDatabaseError(DatabaseLookMessage(file, look));
        }
    } else if (const QString message = DatabaseFileMessage(file, DatabaseCheck::Deep);
               !message.isEmpty()) {
        throw EDatabaseError(message);
    }
    // The schema pass runs on a file this program's schema code has not seen as
    // it is now: new, changed by anything since, or brought to another version.
    // Read-only data is browsed as it is: no schema is added, nothing migrated.
    TennisSchemaCurrent =
        unchanged && checked.SchemaVersion == TennisSchemaVersion && !logHoldsChanges;
    if (!TennisSchemaCurrent && DatabasesReadOnlyReason().isEmpty()) {
        // The pass runs on the file alone: closing its connection writes the log
        // back into the file, so the stamp kept below is the file's own.
        ADOConnection1.Close();
        EnsureTennisDatabase(ADOConnection1.ConnectionString);
        TennisSchemaCurrent = true;
    }
    ADOConnection1.Open();
    // What the schema code itself adds is kept as checked too. Nothing is
    // written when the record stays as it was.
    const QString record =
        CheckedStampText(DatabaseFileStamp(file), TennisSchemaCurrent ? TennisSchemaVersion : 0);
    keepStartRecord(LangTable[LangKeySlot], stampKey, record, recorded);
}

void TMainForm::RecordDatabaseChecked() {
    try {
        // The program's own writes keep the schema the file had.
        const QString stamp = CommittedFileStamp(ADOConnection1);
        TRegistry reg;
        reg.OpenKey(LangTable[LangKeySlot], true);
        reg.WriteString(QStringLiteral("CheckedDatabase"),
                        CheckedStampText(stamp, TennisSchemaCurrent ? TennisSchemaVersion : 0));
        reg.CloseKey();
    } catch (const std::exception&) {
        // Not kept: the next start checks the whole file, as after any change.
    }
}

void TMainForm::ReadVersionAndUrls() {
    struct UrlRow {
        int id;
        QString* target;
    };
    while (UrlSubstFrom.size() < 4)
        UrlSubstFrom.append(QString());
    while (UrlSubstTo.size() < 4)
        UrlSubstTo.append(QString());
    const UrlRow rows[] = {
        {0, &SearchURL[0]},     {1, &SearchURL[1]},    {2, &ZodiacURL[0]},     {3, &ZodiacURL[1]},
        {14, &UrlSubstFrom[0]}, {15, &UrlSubstTo[0]},  {16, &UrlSubstFrom[1]}, {17, &UrlSubstTo[1]},
        {20, &LinkPageURL[0]},  {21, &LinkPageURL[1]}, {22, &UrlSubstFrom[2]}, {23, &UrlSubstTo[2]},
        {24, &UrlSubstFrom[3]}, {25, &UrlSubstTo[3]},
    };
    try {
        ADODataSet1.Close();
        ADODataSet1.SetCommandText(QStringLiteral("select * from version"));
        ADODataSet1.Open();
        if (!ADODataSet1.IsEmpty()) {
            DbVersion = ADODataSet1.FieldByName(QStringLiteral("ver"))->AsString();
            DbDate = ADODataSet1.FieldByName(QStringLiteral("dat"))->AsString();
        }
        // The addresses in one read; the first row of an id gives its address.
        ADODataSet1.Close();
        ADODataSet1.SetCommandText(
            QStringLiteral("select id_url, link_url from url where id_url between :1 and :2"));
        ADODataSet1.Parameters()[0].Value = 0;
        ADODataSet1.Parameters()[1].Value = 25;
        ADODataSet1.Open();
        QHash<int, QString> links;
        for (; !ADODataSet1.Eof(); ADODataSet1.Next()) {
            const int id = ADODataSet1.FieldByName(QStringLiteral("id_url"))->AsInteger();
            if (!links.contains(id))
                links.insert(id, ADODataSet1.FieldByName(QStringLiteral("link_url"))->AsString());
        }
        for (const UrlRow& row : rows)
            *row.target = links.value(row.id);
        ADODataSet1.Close();
    } catch (const std::exception&) {
        ADODataSet1.Close();
        ShowMessageBox(this, LangTable[104], LangTable[1], QMessageBox::Critical);
    }
}

void TMainForm::CreateScoreBoards() {
    struct BoardSpec {
        TBoard* TMainForm::*member;
        int left;
        int color;
        QString caption;
        int digits;
    };
    const BoardSpec boards[] = {
        {&TMainForm::AllBoard, 24, Colors.AllCol, QStringLiteral("All matches"), 4},
        {&TMainForm::HardBoard, 112, Colors.HardCol, SurfaceName(1), 3},
        {&TMainForm::ClayBoard, 177, Colors.ClayCol, SurfaceName(2), 3},
        {&TMainForm::IhardBoard, 242, Colors.IhardCol, SurfaceName(3), 3},
        {&TMainForm::CarpetBoard, 307, Colors.CarpetCol, SurfaceName(4), 3},
        {&TMainForm::GrassBoard, 372, Colors.GrassCol, SurfaceName(5), 3},
        {&TMainForm::FinalBoard, 445, Colors.FinalCol, QStringLiteral("Finals"), 3},
        {&TMainForm::SemiBoard, 510, Colors.SemiCol, QStringLiteral("Semifinals"), 3},
        {&TMainForm::TieBoard, 583, Colors.TieCol, QStringLiteral("Tiebreaks"), 3},
        {&TMainForm::Set3Board, 656, Colors.Set3Col, QStringLiteral("Best of 3"), 3},
        {&TMainForm::Set5Board, 721, Colors.Set5Col, QStringLiteral("Best of 5"), 3},
    };
    QWidget* parent = MainPanel;
    for (const BoardSpec& spec : boards) {
        delete (this->*spec.member);
        auto* board =
            new TBoard(parent, spec.left, 461, spec.color, spec.caption, spec.digits, true);
        board->setObjectName(QString(spec.caption).remove(u' ') + QStringLiteral("Board"));
        if (LargeFonts) {
            QFont font = board->font();
            font.setPointSize(7);
            board->setFont(font);
        }
        this->*spec.member = board;
    }
    struct SmallSpec {
        TSmallBoard* TMainForm::*member;
        const char* name;
        int left;
        int color;
        int entry;
        int digits;
    };
    const SmallSpec smallBoards[] = {
        {&TMainForm::GamesBoard, "GamesBoard", 460, 11920639, 404, 3},
        {&TMainForm::SetsBoard, "SetsBoard", 350, 11920639, 402, 3},
        {&TMainForm::GamesDiffBoard, "GamesDiffBoard", 380, 11920639, 403, 3},
        {&TMainForm::MatchCountBoard, "MatchCountBoard", 420, 4163021, 622, 4},
    };
    for (const SmallSpec& spec : smallBoards) {
        delete (this->*spec.member);
        auto* board = new TSmallBoard(parent, spec.left, 114, spec.color, LangTable[spec.entry],
                                      logicalDpiX(), spec.digits);
        board->setObjectName(QString::fromLatin1(spec.name));
        this->*spec.member = board;
    }
}

void TMainForm::ChooseStartingTour() {
    if (DefDB == 1 || (DefDB == 2 && !AtpWta)) {
        TourSuffix = QStringLiteral("wta");
        SetFixedFill(WTAPanel, ColorFromTColor(0xFF00FF));
        SetPaletteFill(ATPPanel, QPalette::Button);
    }
}

void TMainForm::PlaceWindow() {
    const TWindowPlace place = ReadWindowPlace(QStringLiteral("Main"), Save_WP, true);
    RestoreWindowPlace(this, place.Position, place.Size);
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !place.Position) {
        QRect frame = ExpectedFrame(this);
        frame.moveCenter(screen->availableGeometry().center());
        MoveFrameTo(this, frame.topLeft());
    }
}

void TMainForm::OpenUserDatabases() {
    const bool readOnly = !DatabasesReadOnlyReason().isEmpty();
    if (!readOnly) {
        // Files unchanged since the pass that brought them to the current schema
        // are left alone; the record of that pass lives in the settings.
        const QString recordKey = QStringLiteral("CheckedUserDatabases");
        // An unreadable record: every file gets the pass.
        const QString recorded = readStartRecord(LangTable[LangKeySlot], recordKey);
        const TUserDatabasesPass pass = EnsureChangedUserDatabases(ProgramDir, recorded);
        UserDatabaseNotices = pass.Notices;
        keepStartRecord(LangTable[LangKeySlot], recordKey, pass.Record, recorded);
    }
    DataADOConnection.Close();
    DataADOConnection.ConnectionString = ConnectionStringFor(QString::fromLatin1(MyDataFileName));
    CatADOConnection.Close();
    CatADOConnection.ConnectionString =
        ConnectionStringFor(QString::fromLatin1(MyCategoriesFileName));
    // The names are read when a window first asks for them.
    m_categoryNames.Forget();
}

void TMainForm::LoadLanguage() {
    const QString notice = ::LoadLanguage(ProgramDir, LangTable[LangNameSlot], LangTable);
    if (!notice.isEmpty())
        ShowMessageBox(this, notice, QStringLiteral("Vantero"), QMessageBox::Warning);
}

void TMainForm::ApplyLanguage() {
    const TLangTable& t = LangTable;
    setWindowTitle(t[0]);
    const std::pair<QToolButton*, int> captions[] = {
        {PlayerSpeedButton, 2}, {TourSpeedButton, 3},      {HistorySpeedButton, 4},
        {TodaySpeedButton, 5},  {UpdateSpeedButton, 6},    {OptionsSpeedButton, 7},
        {LiveSpeedButton, 8},   {RatingsSpeedButton, 560}, {HelpSpeedButton, 9},
        {AboutSpeedButton, 10}, {LinksSpeedButton, 11},    {ExitSpeedButton, 12},
    };
    for (auto [button, entry] : captions)
        button->setText(t[entry]);
    const std::pair<QWidget*, int> hints[] = {
        {PlayerSpeedButton, 13},
        {TourSpeedButton, 14},
        {HistorySpeedButton, 15},
        {UpdateSpeedButton, 17},
        {OptionsSpeedButton, 18},
        {RatingsSpeedButton, 561},
        {LiveSpeedButton, 19},
        {HelpSpeedButton, 20},
        {TodaySpeedButton, 16},
        {AboutSpeedButton, 21},
        {LinksSpeedButton, 22},
        {ExitSpeedButton, 23},
        {OtherButton, 48},
        {TourButton, 49},
        {HistoryButton, 50},
        {ExcelButton, 51},
        {DrawButton, 54},
        {QButton, 641},
        {SearchButton, 55},
        {Player1Button, 56},
        {Player2Button, 57},
        {PrevButton, 58},
        {BackButton, 191},
        {ForwButton, 192},
        {DetailButton, 193},
        {Detail2Button, 194},
        {NoteButton, 345},
        {ATPPanel, 302},
        {WTAPanel, 303},
        {MxtPanel, 301},
        {FiltersButton, 401},
        {TourDetButton, 634},
        {MFImage, 643},
        {P1Image, 712},
        {P2Image, 713},
        {NTImage, 645},
        {NMImage, 647},
        {C1Image, 714},
        {C2Image, 715},
        {A1Image, 716},
        {OImage, 787},
        {ATImage, 718},
        {CSImage, 719},
        {SIImage, 720},
        {DOImage, 721},
    };
    for (auto [widget, entry] : hints)
        widget->setToolTip(t[entry]);
    const std::pair<QAction*, int> trayItems[] = {
        {N1, 568},  {N3, 2},  {N4, 3},   {N5, 4},  {N7, 5},   {N8, 8},   {N9, 6},
        {N10, 560}, {N12, 7}, {N13, 11}, {N14, 9}, {N15, 10}, {N17, 12},
    };
    for (auto [action, entry] : trayItems)
        action->setText(t[entry]);
    const std::pair<QLabel*, int> labels[] = {
        {MFLabel, 750}, {N1Label, 751}, {N2Label, 752}, {NTLabel, 753}, {NMLabel, 754},
        {C1Label, 755}, {C2Label, 756}, {A1Label, 757}, {OLabel, 758},  {SILabel, 759},
        {DOLabel, 760}, {ATLabel, 761}, {CSLabel, 762},
    };
    for (auto [label, entry] : labels)
        label->setText(t[entry]);
    UpdateStartHint();
}

bool TMainForm::HoldsTennisResults() {
    if (!ADOConnection1.Connected())
        return true; // nothing known yet: no word about missing data
    try {
        // One row is enough: a whole count would read the full tables at every start.
        for (const char* tour : {"atp", "wta"}) {
            TADODataSet any;
            any.Connection = &ADOConnection1;
            any.SetCommandText(QStringLiteral("select top 1 id1_g from games_") +
                               QLatin1String(tour));
            any.Open();
            if (!any.IsEmpty())
                return true;
        }
        return false;
    } catch (const std::exception&) {
        return true; // an unreadable database is told about where it is read
    }
}

void TMainForm::UpdateStartHint() {
    if (HoldsTennisResults()) {
        StartHint->setText(LangTable[438]);
        return;
    }
    // The command and the path it names never break across lines.
    StartHint->setText(WithWordsKeptWhole(
        LangTable[884].arg(QDir::toNativeSeparators(ADOConnection1.FileName()))));
}
