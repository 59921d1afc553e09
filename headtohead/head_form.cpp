/*
 * Builds and fills the dialog that compares two players or two doubles teams. The constructor
 * first creates the controls, then RunSequence fills them in a fixed order of named steps, where
 * later steps rely on what earlier ones stored, such as the doubles flag, the tournament and the
 * player ids. RunStep catches a step's exception so that the rest still load, and showEvent
 * reports the collected failures once the window appears. ADODataSet1 is shared by several steps,
 * which reopen it with their own query. Closing goes through done, which stores the window's place
 * and takes back a tournament the window set itself.
 */
#include "headtohead/head_form.h"

#include "browser/tour_view.h"
#include "core/code_tables.h"
#include "core/grid_draw.h"
#include "core/help_topic.h"
#include "core/player_age.h"
#include "core/player_names.h"
#include "core/rank_services.h"
#include "core/settings_values.h"
#include "data/notes_store.h"
#include "details/note_view.h"
#include "headtohead/head_career.h"
#include "headtohead/head_event.h"
#include "headtohead/head_profile.h"
#include "headtohead/head_services.h"
#include "headtohead/head_widgets.h"
#include "platform/chart/chart.h"
#include "platform/db/db_check.h"
#include "platform/format/number_format.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The destructor resets this pointer when it still names the window being destroyed, so it does
// not dangle.
THeadForm* HeadForm = nullptr;

namespace {

// The size the window takes when no size is stored.
constexpr int kDefaultWidth = 790;
// Width and height also serve as the base of the least size that RunSequence enforces after
// loading.
constexpr int kDefaultHeight = 584;

// Sets the text by the control's real type, so one table of captions can mix labels, group boxes
// and buttons. A control of another type is left as it is.
void setCaption(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

} // namespace

// Loading happens inside the constructor, so the window is filled before it can be shown. The
// Build methods must all come before RunSequence, because its steps write to the controls without
// checking that they exist.
THeadForm::THeadForm(QWidget* owner, const THeadSubject& subject)
    : QDialog(owner), Subject(subject) {
    // Step 1: the controls, every member empty.
    setObjectName(QStringLiteral("HeadForm"));
    SetHelpTopic(this, 7);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    // The season vectors get their full length here, so they can be indexed even when the career
    // step fails and never replaces them.
    const size_t seasons = size_t(SeasonSlotCount(QDate::currentDate().year()));
    YearWins1.assign(seasons, 0);
    YearWins2.assign(seasons, 0);
    YearLosses1.assign(seasons, 0);
    YearLosses2.assign(seasons, 0);
    // 0 means that there is no coming match. The event step may then still find a tournament for
    // the pair, and the round is only asked for when there is a tournament.
    EventTourId = headServices().ComingTour();
    EventRound = EventTourId ? headServices().ComingRound() : 0;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    BuildHead();
    auto* head = new QHBoxLayout;
    head->addWidget(Panel1, 1);
    head->addWidget(Panel2, 1);
    layout->addLayout(head);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    // Without scroll buttons the tab bar cannot move hidden tabs into view, so RunSequence later
    // gives the tab control a least width that holds all captions.
    PageControl1->setUsesScrollButtons(false);
    layout->addWidget(PageControl1, 1);
    // The table holds references to the member pointers, so the loop below fills the members
    // themselves. Its order is the order of the tabs on screen, which does not follow the numbers
    // in their names.
    const struct {
        QWidget*& Tab;
        const char* Name;
    } tabs[] = {{TabSheet1, "TabSheet1"}, {TabSheet2, "TabSheet2"}, {TabSheet11, "TabSheet11"},
                {TabSheet7, "TabSheet7"}, {TabSheet3, "TabSheet3"}, {TabSheet5, "TabSheet5"},
                {TabSheet4, "TabSheet4"}, {TabSheet6, "TabSheet6"}, {TabSheet9, "TabSheet9"},
                {TabSheet8, "TabSheet8"}};
    for (const auto& tab : tabs) {
        tab.Tab = new QWidget;
        tab.Tab->setObjectName(QLatin1String(tab.Name));
        // The tabs start without a caption; ShowCards sets the texts and finds the tabs by their
        // widget.
        PageControl1->addTab(tab.Tab, QString());
    }
    BuildProfileTab();
    BuildSummaryTab();
    BuildPartnersTab();
    BuildRecentTab();
    BuildEventTab();
    BuildTitlesTab();
    BuildBioTab();
    BuildNotesTab();
    BuildStatsTab();
    BuildPredictTab();
    auto* bottom = new QHBoxLayout;
    ProgressLabel = MakeHeadLabel(this, "ProgressLabel");
    ProgressLabel->hide();
    bottom->addWidget(ProgressLabel, 1);
    Button1 = MakeHeadButton(this, "Button1");
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    bottom->addWidget(Button1);
    layout->addLayout(bottom);

    RunSequence();
}

THeadForm::~THeadForm() {
    // Another window may have taken over the global pointer by now, so it is cleared only when it
    // still names this one.
    if (HeadForm == this)
        HeadForm = nullptr;
}

// Runs the loading steps one after the other, then settles the least size. A step may only use
// what steps above it have prepared: the connections come before the tournament search, the
// doubles flag before the steps that hide controls by it, and the profiles before the careers,
// which query by the ids the profiles store.
void THeadForm::RunSequence() {
    const HeadServices& services = headServices();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"place", [this] { ReadWindowPlace(); }},
        {"doubles", [this] { Doubles = Subject.Label2.contains(u'/'); }},
        {"connections",
         [this, &services] {
             // The first two data sets share one connection, and the seventh reads through the
             // other. This has to happen before the event step, the first one to open a query.
             ADOConnection1.ConnectionString = services.Connection();
             ADODataSet1.Connection = &ADOConnection1;
             ADODataSet2.Connection = &ADOConnection1;
             ADOConnection2.ConnectionString = services.DataConnection();
             ADODataSet7.Connection = &ADOConnection2;
         }},
        {"event", [this] { FindEventTournament(); }},
        {"tabs", [this] { ApplyDoublesFlag(); }},
        {"links", [this] { InstallNoteLinks(); }},
        {"painters", [this] { AssignTitleDrawHandlers(); }},
        {"surfaces", [this] { ColourSurfacePanels(); }},
        {"wrap",
         [this, &services] {
             // The note panes were built with wrapping off; the user's setting is applied here,
             // before the notes step fills them.
             DBRichEdit1->SetWordWrap(services.Wrap());
             DBRichEdit2->SetWordWrap(services.Wrap());
         }},
        {"captions", [this] { SetFixedCaptions(); }},
        {"rows", [this] { SetRowHeights(); }},
        {"notes", [this] { LoadNotes(); }},
        {"flags", [this] { ShowFlags(); }},
        {"coming match", [this] { ShowComingMatchControls(); }},
        {"cards", [this] { ShowCards(); }},
        {"profiles", [this] { LoadProfiles(); }},
        {"careers", [this] { LoadCareers(); }},
        {"pair", [this] { LoadPairMatches(); }},
        {"boards", [this] { CreateBoards(); }},
        {"tournament",
         [this] {
             // Tested when the step runs, not when the list is made, so a tournament that the
             // event step has just found counts too.
             if (EventTourId != 0)
                 LoadEventTournament();
         }},
        {"biorhythm",
         [this] {
             // Teams have no biorhythm, and their tab is hidden by ApplyDoublesFlag. The two calls
             // cover the two players.
             if (!Doubles) {
                 ShowBiorhythm(false);
                 ShowBiorhythm(true);
             }
         }},
        {"record widths", [this] { CopyRecordWidths(); }},
        {"records",
         [this] {
             // The records need a tournament, just as the tournament step does, and are skipped
             // without one.
             if (EventTourId != 0)
                 LoadRecords();
         }},
        {"zodiac", [this] { ShowZodiac(); }},
        {"form captions", [this] { SetFormCaptions(); }},
        {"credits", [this] { ShowCopyrights(); }},
        {"photos", [this] { LoadPhotos(); }},
        {"statistics", [this] { CreateStatsPanels(); }},
        {"recent form", [this] { FillRecentFormChoices(); }},
        {"set heads", [this] { SetSetGridHeads(); }},
        {"titles", [this] { SizeTitleGrids(); }},
        {"preset", [this] { ChoosePreset(); }},
    };
    const int count = int(steps.size());
    for (int i = 0; i < count; ++i) {
        // Progress is optional. It is told the index of the step about to start, from 0 to count -
        // 1, so it never receives count itself.
        if (services.Progress)
            services.Progress(i, count);
        RunStep(QLatin1String(steps[size_t(i)].first), steps[size_t(i)].second);
    }
    // Called after the last step even when some steps failed, since RunStep keeps their standard
    // exceptions from leaving the loop.
    if (services.EndProgress)
        services.EndProgress();
    // From here on eventFilter refits the titles grids on a resize. Before this point their
    // contents and widths are still being set up.
    Ready = true;
    const int large = services.Large();
    // The least size; the layouts may ask for more, which the window keeps.
    const QSize least(kDefaultWidth + 166 * large, kDefaultHeight + 130 * large);
    // Every tab's caption whole.
    PageControl1->setMinimumWidth(
        std::max(least.width() - 8, PageControl1->tabBar()->sizeHint().width() + 4));
    // Only grows the window: a stored size above both minimums stays, and a smaller one is raised
    // in the direction that falls short.
    resize(size().expandedTo(least).expandedTo(minimumSizeHint()));
    FormResize();
}

// Runs one step and turns a standard exception into a recorded message. Nothing is undone, so a
// step that stops halfway leaves whatever it had already written.
void THeadForm::RunStep(const QString& name, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        // The step's controls stay as far as it got; the others still load.
        const QString message = QString::fromUtf8(error.what());
        // Damage is the file's, not the step's: told in its own words, as every
        // window tells it, so the message box shows it once however many fail on it.
        if (message.contains(DamagedDatabaseMark)) {
            // Only the first damage text is kept; later steps that fail on the same mark are
            // dropped without an entry in StepFailures.
            if (StepDamage.isEmpty())
                StepDamage = message;
            return;
        }
        // The step's name goes in front, so the joined message tells which part of the window is
        // incomplete.
        StepFailures << name + QStringLiteral(": ") + message;
    }
}

// Prepares the window on each showing but reports loading failures only on the first. The flag is
// set before the boxes are queued, so showing the window again does not queue them twice.
void THeadForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    if ((!StepFailures.isEmpty() || !StepDamage.isEmpty()) && !m_failuresShown) {
        m_failuresShown = true;
        // Shown once the window is on screen, so the box stands over it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Damage is told first in a box of its own. The other failures follow in a single
                // box, one line for each step.
                if (!StepDamage.isEmpty())
                    ShowMessageBox(this, StepDamage, headServices().Text(1), QMessageBox::Critical);
                if (!StepFailures.isEmpty())
                    ShowMessageBox(this, StepFailures.join(u'\n'), headServices().Text(1),
                                   QMessageBox::Critical);
            },
            Qt::QueuedConnection);
    }
}

void THeadForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

// Accepting, rejecting and closing the dialog all lead here, which makes it the one place for the
// farewell work. The flag keeps a second call from saving the place or clearing the tournament
// again.
void THeadForm::done(int result) {
    if (!m_placeSaved) {
        m_placeSaved = true;
        try {
            SaveWindowPos(QStringLiteral("Head"), x(), y(), width(), height());
        } catch (const std::exception&) {
            // A settings file that cannot be written keeps the old place.
        }
        // A tournament this window found for the pair is its own: the main
        // window's coming match is cleared again.
        if (EventTourFound && headServices().SetEventTourId)
            headServices().SetEventTourId(0);
    }
    // The base call hides the dialog and announces its end, so it comes after the place has been
    // read and the coming match cleared.
    QDialog::done(result);
}

// ---- Controls -------------------------------------------------------------------

void THeadForm::BuildHead() {
    // Each entry lists the left and right flag of its panel. The D label is on the left for side 1
    // and on the right for side 2, so with single players the two visible flags both face the
    // middle of the window.
    const struct {
        QFrame*& Panel;
        const char* PanelName;
        QLabel*& Caption;
        const char* CaptionName;
        QLabel*& Left;
        const char* LeftName;
        QLabel*& Right;
        const char* RightName;
    } panels[] = {{Panel1, "Panel1", Panel1Caption, "Panel1Caption", Flag1ImageD, "Flag1ImageD",
                   Flag1Image, "Flag1Image"},
                  {Panel2, "Panel2", Panel2Caption, "Panel2Caption", Flag2Image, "Flag2Image",
                   Flag2ImageD, "Flag2ImageD"}};
    for (const auto& side : panels) {
        // The panel has to be made first, because the labels below take it as their parent.
        side.Panel = MakeHeadPanel(this, side.PanelName);
        side.Panel->setFrameShape(QFrame::Panel);
        auto* row = new QHBoxLayout(side.Panel);
        row->setContentsMargins(6, 2, 6, 2);
        side.Left = MakeHeadLabel(side.Panel, side.LeftName);
        side.Right = MakeHeadLabel(side.Panel, side.RightName);
        side.Caption = MakeHeadLabel(side.Panel, side.CaptionName, true);
        QFont font = side.Caption->font();
        font.setPointSize(font.pointSize() + 3);
        side.Caption->setFont(font);
        side.Caption->setAlignment(Qt::AlignCenter);
        SetFixedTextColor(side.Caption, Qt::blue);
        row->addWidget(side.Left);
        row->addWidget(side.Caption, 1);
        row->addWidget(side.Right);
    }
    // The outer flags belong to teams; ShowFlags shows them when there are two members to name.
    Flag1ImageD->hide();
    Flag2ImageD->hide();
}

// Creates both player cards with their match and retirement lists from one table, so the two sides
// cannot drift apart in layout. Texts come later, from ShowCards, LoadProfiles and LoadCareers.
void THeadForm::BuildProfileTab() {
    auto* layout = new QGridLayout(TabSheet1);
    layout->setContentsMargins(4, 4, 4, 4);
    struct CardRow {
        QLabel *&Caption, *&Value;
        const char *CaptionName, *ValueName;
    };
    // The entries hold references to the members, so creating a control through an entry sets the
    // member itself. A control added for one side needs its counterpart in the second entry.
    const struct {
        QFrame*& Card;
        const char* CardName;
        std::array<CardRow, 7> Rows;
        QLabel *&NameZodiak, *&DateZodiak;
        const char *NameZodiakName, *DateZodiakName;
        QGroupBox *&Cats, *&CatsD;
        const char *CatsName, *CatsDName;
        QLabel *&CatLabel, *&CatLabelD;
        const char *CatLabelName, *CatLabelDName;
        QGroupBox*& Ranks;
        const char* RanksName;
        std::array<QLabel**, 5> Surfaces;
        std::array<const char*, 5> SurfaceNames;
        QLabel*& Head;
        const char* HeadName;
        TStringGrid*& List;
        const char* ListName;
        QLabel*& RetHead;
        const char* RetHeadName;
        TStringGrid*& Ret;
        const char* RetName;
        int Tag;
    } sides[] = {
        {Parent1Panel1,
         "Parent1Panel1",
         {CardRow{Birthdate1Label, Birthdate1, "Birthdate1Label", "Birthdate1"},
          CardRow{Age1Label, Age1, "Age1Label", "Age1"},
          CardRow{Day1Label, Day1, "Day1Label", "Day1"},
          CardRow{Country1Label, Country1, "Country1Label", "Country1"},
          CardRow{Rank1Label, Rank1, "Rank1Label", "Rank1"},
          CardRow{Point1Label, PointValue1Label, "Point1Label", "PointValue1Label"},
          CardRow{Prize1Label, PrizeValue1Label, "Prize1Label", "PrizeValue1Label"}},
         NameZodiak1,
         DateZodiak1,
         "NameZodiak1",
         "DateZodiak1",
         CatGroupBox1,
         CatGroupBox1D,
         "CatGroupBox1",
         "CatGroupBox1D",
         Cat1Label,
         Label16,
         "Cat1Label",
         "Label16",
         RBSGroupBox1,
         "RBSGroupBox1",
         {&HardPanel1, &ClayPanel1, &IhardPanel1, &CarpetPanel1, &GrassPanel1},
         {"HardPanel1", "ClayPanel1", "IhardPanel1", "CarpetPanel1", "GrassPanel1"},
         Label1,
         "Label1",
         Grid1,
         "Grid1",
         RetLabel1,
         "RetLabel1",
         Ret1Grid,
         "Ret1Grid",
         1},
        {Parent2Panel1,
         "Parent2Panel1",
         {CardRow{Birthdate2Label, Birthdate2, "Birthdate2Label", "Birthdate2"},
          CardRow{Age2Label, Age2, "Age2Label", "Age2"},
          CardRow{Day2Label, Day2, "Day2Label", "Day2"},
          CardRow{Country2Label, Country2, "Country2Label", "Country2"},
          CardRow{Rank2Label, Rank2, "Rank2Label", "Rank2"},
          CardRow{Point2Label, PointValue2Label, "Point2Label", "PointValue2Label"},
          CardRow{Prize2Label, PrizeValue2Label, "Prize2Label", "PrizeValue2Label"}},
         NameZodiak2,
         DateZodiak2,
         "NameZodiak2",
         "DateZodiak2",
         CatGroupBox2,
         CatGroupBox2D,
         "CatGroupBox2",
         "CatGroupBox2D",
         Cat2Label,
         Label17,
         "Cat2Label",
         "Label17",
         RBSGroupBox2,
         "RBSGroupBox2",
         {&HardPanel2, &ClayPanel2, &IhardPanel2, &CarpetPanel2, &GrassPanel2},
         {"HardPanel2", "ClayPanel2", "IhardPanel2", "CarpetPanel2", "GrassPanel2"},
         Label2,
         "Label2",
         Grid2,
         "Grid2",
         RetLabel2,
         "RetLabel2",
         Ret2Grid,
         "Ret2Grid",
         2},
    };
    for (const auto& side : sides) {
        // Tag 1 or 2 also goes to the grids; here it becomes layout column 0 or 1.
        const int col = side.Tag - 1;
        side.Card = MakeHeadPanel(TabSheet1, side.CardName);
        auto* card = new QGridLayout(side.Card);
        card->setContentsMargins(6, 4, 6, 4);
        card->setVerticalSpacing(2);
        int row = 0;
        for (const CardRow& field : side.Rows) {
            field.Caption = MakeHeadLabel(side.Card, field.CaptionName, true);
            field.Value = MakeHeadLabel(side.Card, field.ValueName);
            card->addWidget(field.Caption, row, 0);
            card->addWidget(field.Value, row, 1);
            ++row;
        }
        // Shown by the profile step when the player's age is known or the prize set.
        for (int hidden : {1, 2, 6}) {
            // The indexes 1, 2 and 6 are the positions of age, day and prize in Rows. Inserting or
            // moving a row above means changing them.
            side.Rows[size_t(hidden)].Caption->hide();
            side.Rows[size_t(hidden)].Value->hide();
        }
        // The zodiac labels stay hidden unless ShowSingleAge finds a birth date on the card.
        side.NameZodiak = MakeHeadLabel(side.Card, side.NameZodiakName, true);
        side.DateZodiak = MakeHeadLabel(side.Card, side.DateZodiakName);
        side.NameZodiak->hide();
        side.DateZodiak->hide();
        // After the loop row is 7, so the zodiac line takes row 7 and the boxes below take row 8
        // across both columns.
        card->addWidget(side.NameZodiak, row, 0);
        card->addWidget(side.DateZodiak, row, 1);
        card->setColumnStretch(1, 1);
        // Below the fields: surface ranks, then the categories (a team's two members').
        auto* boxes = new QHBoxLayout;
        side.Cats = MakeHeadGroupBox(side.Card, side.CatsName);
        side.CatLabel = MakeHeadLabel(side.Cats, side.CatLabelName);
        side.CatLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        (new QVBoxLayout(side.Cats))->addWidget(side.CatLabel, 1);
        side.CatsD = MakeHeadGroupBox(side.Card, side.CatsDName);
        side.CatLabelD = MakeHeadLabel(side.CatsD, side.CatLabelDName);
        side.CatLabelD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        (new QVBoxLayout(side.CatsD))->addWidget(side.CatLabelD, 1);
        side.Cats->setMinimumWidth(90);
        side.CatsD->setMinimumWidth(90);
        side.Ranks = MakeHeadGroupBox(side.Card, side.RanksName);
        auto* ranks = new QVBoxLayout(side.Ranks);
        ranks->setSpacing(1);
        // The five labels follow the order of the surface codes 1 to 5, and ColourSurfacePanels
        // relies on the same order when it colours them.
        for (size_t i = 0; i < 5; ++i) {
            *side.Surfaces[i] = MakeHeadLabel(side.Ranks, side.SurfaceNames[i]);
            (*side.Surfaces[i])->setAutoFillBackground(true);
            (*side.Surfaces[i])->setMargin(1);
            ranks->addWidget(*side.Surfaces[i]);
        }
        ranks->addStretch(1);
        boxes->addWidget(side.Ranks);
        boxes->addWidget(side.Cats, 1);
        boxes->addWidget(side.CatsD, 1);
        card->addLayout(boxes, row + 1, 0, 1, 2);
        layout->addWidget(side.Card, 0, col);

        side.Head = MakeHeadLabel(TabSheet1, side.HeadName, true);
        layout->addWidget(side.Head, 1, col);
        // LoadCareers writes into this grid without setting its row count, so the 100 rows must
        // match kCareerListRows and the 12 columns the texts of a list row.
        side.List = MakeHeadGrid(TabSheet1, side.ListName, 12, 100, side.Tag);
        layout->addWidget(side.List, 2, col);
        side.RetHead = MakeHeadLabel(TabSheet1, side.RetHeadName, true);
        layout->addWidget(side.RetHead, 3, col);
        side.Ret = MakeHeadGrid(TabSheet1, side.RetName, 7, 4, side.Tag);
        // A first height of 4 * 17 + 6 = 74; SetRowHeights replaces it once the font setting is
        // known.
        side.Ret->setFixedHeight(4 * 17 + 6);
        // Four rows in view; a longer list scrolls.
        side.Ret->SetScrollBars(ssBoth);
        layout->addWidget(side.Ret, 4, col);
        // The match list and the retirement list share their painter and mouse handler, which
        // works because the first seven columns mean the same in both.
        for (TStringGrid* grid : {side.List, side.Ret}) {
            grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int cl, int rw, const QRect& r,
                                      TGridDrawState s) { Grid1DrawCell(g, c, cl, rw, r, s); };
            grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
                Grid1MouseMove(g, m, x, y);
            };
        }
    }
    // The match list in row 2 takes the spare height, while the cards and the retirement list keep
    // theirs.
    layout->setRowStretch(2, 1);
}

// Creates, for each side, the titles list, its total and the Grand Slam table in one column of the
// tab. The grids start almost empty, and LoadCareers sets the number of title rows.
void THeadForm::BuildTitlesTab() {
    auto* layout = new QGridLayout(TabSheet5);
    const struct {
        QLabel*& Titles;
        const char* TitlesName;
        TStringGrid*& TitlesGrid;
        const char* TitlesGridName;
        QLabel *&Total, *&TotalValue;
        const char *TotalName, *TotalValueName;
        QLabel*& Grand;
        const char* GrandName;
        TStringGrid*& GrandGrid;
        const char* GrandGridName;
        int Col;
    } sides[] = {
        {Titles1Label, "Titles1Label", Titles1Grid, "Titles1Grid", Total1Label, Total1Value,
         "Total1Label", "Total1Value", Grand1Label, "Grand1Label", Grand1Grid, "Grand1Grid", 0},
        {Titles2Label, "Titles2Label", Titles2Grid, "Titles2Grid", Total2Label, Total2Value,
         "Total2Label", "Total2Value", Grand2Label, "Grand2Label", Grand2Grid, "Grand2Grid", 1}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        side.Titles = MakeHeadLabel(TabSheet5, side.TitlesName, true);
        column->addWidget(side.Titles);
        side.TitlesGrid = MakeHeadGrid(TabSheet5, side.TitlesGridName, 3, 1, 0);
        side.TitlesGrid->SetScrollBars(ssBoth);
        side.TitlesGrid->SetDefaultColWidth(150);
        // Room for ten rows of 19 plus 4, which makes 194; FitTitlesGrid passes the same ten rows
        // to SizeTitlesGrid.
        side.TitlesGrid->setMinimumHeight(10 * 19 + 4);
        // Lets eventFilter see the grid's resizes, so the columns can be fitted to the new width.
        side.TitlesGrid->installEventFilter(this);
        side.TitlesGrid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x,
                                              int y) { Titles1GridMouseMove(g, m, x, y); };
        column->addWidget(side.TitlesGrid, 1);
        auto* total = new QHBoxLayout;
        side.Total = MakeHeadLabel(TabSheet5, side.TotalName, true);
        side.TotalValue = MakeHeadLabel(TabSheet5, side.TotalValueName, true);
        total->addWidget(side.Total);
        total->addWidget(side.TotalValue, 1);
        column->addLayout(total);
        side.Grand = MakeHeadLabel(TabSheet5, side.GrandName, true);
        column->addWidget(side.Grand);
        side.GrandGrid = new TStringGrid(TabSheet5);
        side.GrandGrid->setObjectName(QLatin1String(side.GrandGridName));
        // Column 0 holds the year and columns 1 to 4 the four events, as LoadCareers fills them.
        // Row 0 is the heading.
        side.GrandGrid->SetColCount(5);
        side.GrandGrid->SetFixedCols(0);
        side.GrandGrid->SetFixedRows(1);
        side.GrandGrid->SetScrollBars(ssBoth); // widened names scroll sideways
        column->addWidget(side.GrandGrid, 2);
        layout->addLayout(column, 0, side.Col);
    }
}

// Creates four panes: the user's notes on top and the shipped information below, with a heading
// row between them. The information panes and their headings are hidden for teams by
// ApplyDoublesFlag.
void THeadForm::BuildNotesTab() {
    auto* layout = new QGridLayout(TabSheet6);
    const struct {
        TNoteView*& View;
        const char* Name;
        bool Rewrite;
        int Row, Col;
    } views[] = {{DBRichEdit1, "DBRichEdit1", false, 0, 0},
                 {DBRichEdit2, "DBRichEdit2", false, 0, 1},
                 {DBRichEdit3, "DBRichEdit3", true, 2, 0},
                 {DBRichEdit4, "DBRichEdit4", true, 2, 1}};
    for (const auto& view : views) {
        // The user's notes open their links as written, the shipped information
        // with the address rewriting on.
        view.View = new TNoteView(TabSheet6, view.Rewrite);
        view.View->setObjectName(QLatin1String(view.Name));
        view.View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.View->SetWordWrap(false);
        layout->addWidget(view.View, view.Row, view.Col);
    }
    ExtraLabel1 = MakeHeadLabel(TabSheet6, "ExtraLabel1", true);
    ExtraLabel2 = MakeHeadLabel(TabSheet6, "ExtraLabel2", true);
    layout->addWidget(ExtraLabel1, 1, 0);
    layout->addWidget(ExtraLabel2, 1, 1);
    // Spare height is shared three to two between the notes and the information; the heading row
    // takes none of it.
    layout->setRowStretch(0, 3);
    layout->setRowStretch(2, 2);
    // Mouse events in a scrolling pane arrive at its viewport, so watching the pane alone would
    // miss a double click on the text. Both objects are watched.
    DBRichEdit1->installEventFilter(this);
    DBRichEdit2->installEventFilter(this);
    DBRichEdit1->viewport()->installEventFilter(this);
    DBRichEdit2->viewport()->installEventFilter(this);
}

// Handles resizes of the titles grids and of the year buttons' parent, and double clicks on the
// user's notes. Resizes return false so the control still processes them; double clicks return
// true so the pane does not also select a word.
bool THeadForm::eventFilter(QObject* watched, QEvent* event) {
    // The titles grids' first column takes the width the others leave.
    if (event->type() == QEvent::Resize && Ready &&
        (watched == Titles1Grid || watched == Titles2Grid)) {
        // The cast holds because the condition above lets only the two titles grids through.
        FitTitlesGrid(static_cast<TStringGrid*>(watched));
        return false;
    }
    // Events can reach this filter before RadioGroup1 has been made, so the pointer is tested
    // before its parent is asked for.
    if (event->type() == QEvent::Resize && RadioGroup1 && watched == RadioGroup1->parentWidget()) {
        FlowYearRadios(static_cast<QWidget*>(watched)->width());
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == DBRichEdit1 || watched == DBRichEdit1->viewport()) {
            DBRichEdit1DblClick();
            return true;
        }
        if (watched == DBRichEdit2 || watched == DBRichEdit2->viewport()) {
            DBRichEdit2DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Construction steps ---------------------------------------------------------------

void THeadForm::ReadWindowPlace() {
    // The stored size, else the fallback; the stored position when places are
    // kept (a missing size leaves a stored position standing), else the window
    // opens centred over its opener.
    const TWindowPlace place =
        ::ReadWindowPlace(QStringLiteral("Head"), headServices().SavePlaces(), true);
    // Without a stored size the default applies. RunSequence later raises either one to the least
    // size for the current font.
    resize(place.Size.value_or(QSize(kDefaultWidth, kDefaultHeight)));
    RestoreWindowPlace(this, place.Position, place.Size);
}

// Searches the current draws for a tournament of the pair when no coming match has given one. Each
// player's tournaments are collected with the same query, then ChooseEventTournament picks one or
// none.
void THeadForm::FindEventTournament() {
    if (EventTourId != 0)
        return;
    const QString tour = headServices().Tour();
    const int offset = TourIdOffset(tour);
    std::array<QList<int>, 2> found;
    // The subject's ids carry an offset for the tour, while the tour's own tables hold plain ids,
    // so it is taken off before the query.
    const int ids[] = {Subject.H2HId1 - offset, Subject.H2HId2 - offset};
    for (int side = 0; side < 2; ++side) {
        ADODataSet1.Close();
        // A player can stand on either side of a draw row, so the same id is bound to both
        // parameters. The distinct keeps several rows of one tournament from counting as several
        // tournaments, which would spoil the limit of two.
        ADODataSet1.SetCommandText(QStringLiteral("select distinct tour.id_t from tours_") + tour +
                                   QStringLiteral(" as tour, today_") + tour +
                                   QStringLiteral(" as today where tour.id_t=today.tour and "
                                                  "(today.id1=:1 or today.id2=:2)"));
        ADODataSet1.Parameters()[0].Value = ids[side];
        ADODataSet1.Parameters()[1].Value = ids[side];
        ADODataSet1.Open();
        for (ADODataSet1.First(); !ADODataSet1.Eof(); ADODataSet1.Next())
            found[size_t(side)] << ADODataSet1.Fields(0)->AsInteger();
        ADODataSet1.Close();
    }
    // With 5 for the first player and 5 and 9 for the second, the shared 5 is chosen. With nothing
    // for the first and 5 and 9 for the second, it is 5 as well, the second player's first.
    const int chosen = ChooseEventTournament(found[0], found[1]);
    if (chosen == 0)
        return;
    // A tournament found here has no round of its own.
    EventTourId = chosen;
    EventRound = 0;
    // Remembers that the tournament came from this search, so done clears it in the main window.
    // One that came with a coming match is left alone.
    EventTourFound = true;
    if (headServices().SetEventTourId)
        headServices().SetEventTourId(chosen);
}

// Shows the parts that suit the kind of subject: TabSheet8, TabSheet4, the category choices and
// the information panes for single players, TabSheet11 for teams. Tabs are hidden and not removed,
// so indexOf still finds them for the caption and visibility calls that follow.
void THeadForm::ApplyDoublesFlag() {
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet8), !Doubles);
    for (QWidget* control :
         {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label8),
          static_cast<QWidget*>(Cat1ComboBox), static_cast<QWidget*>(Cat2ComboBox),
          static_cast<QWidget*>(CatGrid1), static_cast<QWidget*>(CatGrid2)})
        control->setVisible(!Doubles);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), !Doubles);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet11), Doubles);
    for (QWidget* control :
         {static_cast<QWidget*>(DBRichEdit3), static_cast<QWidget*>(DBRichEdit4),
          static_cast<QWidget*>(ExtraLabel1), static_cast<QWidget*>(ExtraLabel2)})
        control->setVisible(!Doubles);
}

void THeadForm::InstallNoteLinks() {
    // The note panes detect addresses themselves and open a clicked link
    // through the main window's opener (http, https and mailto only); the
    // rewriting was chosen when the panes were made.
}

// The painters capture copies of the colours and the contrast setting, so they need no service
// while drawing. A colour changed later does not reach these grids while the window is open.
void THeadForm::AssignTitleDrawHandlers() {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    const bool contrast = services.Contrast();
    for (TStringGrid* grid : {Grand1Grid, Grand2Grid})
        grid->OnDrawCell = [colors](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                    TGridDrawState s) {
            DrawGrandSlamCell(g, c, col, row, r, s, colors);
        };
    for (TStringGrid* grid : {Titles1Grid, Titles2Grid})
        grid->OnDrawCell = [colors, contrast](TStringGrid* g, Canvas& c, int col, int row,
                                              const QRect& r, TGridDrawState s) {
            DrawTitlesCell(g, c, col, row, r, s, colors, contrast);
        };
}

// Gives the rank labels of both cards the colours of their surfaces and titles their boxes. The
// boxes are hidden for teams.
void THeadForm::ColourSurfacePanels() {
    const TColorSettings colors = headServices().ColorSet();
    const std::array<QLabel*, 5> first = {HardPanel1, ClayPanel1, IhardPanel1, CarpetPanel1,
                                          GrassPanel1};
    const std::array<QLabel*, 5> second = {HardPanel2, ClayPanel2, IhardPanel2, CarpetPanel2,
                                           GrassPanel2};
    for (size_t i = 0; i < 5; ++i) {
        // Surface codes start at 1, so element 0, the hard court label, takes code 1 and element
        // 4, grass, takes code 5.
        const QColor color = ColorFromTColor(SurfaceColor(int(i) + 1, colors));
        SetFixedFill(first[i], color);
        SetFixedFill(second[i], color);
    }
    const QString caption = headServices().Text(723);
    RBSGroupBox1->setTitle(caption);
    RBSGroupBox2->setTitle(caption);
    RBSGroupBox1->setVisible(!Doubles);
    RBSGroupBox2->setVisible(!Doubles);
}

// Sets captions that do not depend on the players. setCaption picks the right call, as the table
// mixes different kinds of control.
void THeadForm::SetFixedCaptions() {
    const HeadServices& services = headServices();
    const struct {
        QWidget* Control;
        int Entry;
    } captions[] = {{TunePredict, 451}, {WarningLabel, 497}, {PredictSpeedButton, 457},
                    {Bio1Button, 416},  {TodayBio1Label, 5}, {TodayBio2Label, 5},
                    {Label7, 623},      {Label8, 623}};
    for (const auto& caption : captions)
        setCaption(caption.Control, services.Text(caption.Entry));
}

// Sets one row height for the lists and a slightly larger one for the titles and Grand Slam grids,
// then fits the retirement lists to the result.
void THeadForm::SetRowHeights() {
    const int large = headServices().Large();
    for (TStringGrid* grid :
         {Grid1,      Grid2,     Grid3,        Ret1Grid,     Ret2Grid, Court1Grid, Court2Grid,
          Tour1Grid,  Tour2Grid, Country1Grid, Country2Grid, Tot1Grid, Tot2Grid,   Odd1Grid,
          Odd2Grid,   Set1Grid,  Set2Grid,     PredictGrid,  Bio1Grid, Bio2Grid,   BioAn1Grid,
          BioAn2Grid, CatGrid1,  CatGrid2,     P1D1Grid,     P2D1Grid, P1D2Grid,   P2D2Grid})
        grid->SetDefaultRowHeight(16 + 4 * large);
    // These rows are 18 high, or 22 with large fonts set to 1, against 16 or 20 in the other
    // lists.
    for (TStringGrid* grid : {Titles1Grid, Titles2Grid, Grand1Grid, Grand2Grid})
        grid->SetDefaultRowHeight(18 + 4 * large);
    // Four rows of 16 plus 1 for the line make 68, or 84 with large fonts set to 1. The frame and
    // the horizontal scroll bar are added so that neither covers part of the fourth row.
    const int retHeight = 4 * (16 + 4 * large + 1) + 2 * Ret1Grid->frameWidth() +
                          Ret1Grid->horizontalScrollBar()->sizeHint().height();
    Ret1Grid->setFixedHeight(retHeight);
    Ret2Grid->setFixedHeight(retHeight);
}

void THeadForm::LoadNotes() {
    // Each pane is read on its own; a missing or unreadable notes database
    // leaves that pane empty.
    const HeadServices& services = headServices();
    const QString folder = services.Folder();
    const QString tour = services.Tour();
    // The user's notes are keyed by id and tour, the shipped information by id alone. The ids keep
    // their tour offset here, unlike in the queries.
    DBRichEdit1->ShowNote(ReadNoteQuietly(folder, TNoteKey::Person(Subject.H2HId1, tour)));
    DBRichEdit2->ShowNote(ReadNoteQuietly(folder, TNoteKey::Person(Subject.H2HId2, tour)));
    DBRichEdit3->ShowNote(ReadInfoNote(folder, Subject.H2HId1));
    DBRichEdit4->ShowNote(ReadInfoNote(folder, Subject.H2HId2));
}

// Shows one flag for each single player and two for each team. For single players it also hides
// the second category box, which exists for the second member of a team.
void THeadForm::ShowFlags() {
    const auto show = [](QLabel* image, const QPixmap& flag, const QString& hint) {
        image->setPixmap(flag);
        image->setToolTip(hint);
        image->show();
    };
    if (!Doubles) {
        show(Flag1Image, Subject.Flag1Image, Subject.Flag1Hint);
        show(Flag2Image, Subject.Flag2Image, Subject.Flag2Hint);
        Flag1ImageD->hide();
        Flag2ImageD->hide();
        CatGroupBox1D->hide();
        CatGroupBox2D->hide();
        return;
    }
    // Each team shows its first member's flag left of its second member's.
    show(Flag1ImageD, Subject.Flag1Image, Subject.Flag1Hint);
    show(Flag1Image, Subject.Flag1pImage, Subject.Flag1pHint);
    show(Flag2Image, Subject.Flag2Image, Subject.Flag2Hint);
    show(Flag2ImageD, Subject.Flag2pImage, Subject.Flag2pHint);
}

void THeadForm::ShowComingMatchControls() {
    // Both biorhythm dates start at today, before the step that draws the curves.
    BioDate1 = QDate::currentDate();
    BioDate2 = BioDate1;
    PageControl1->setCurrentWidget(TabSheet1);
    // The tab and the button concern the tournament, so they appear only when there is one. The
    // event step has to run first, as it may still set EventTourId.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), EventTourId != 0);
    Button1->setVisible(EventTourId != 0);
}

// Writes the names, captions and the card texts the subject brings along, then prepares the Grand
// Slam tables. Values that need the database follow in LoadProfiles, which appends to some of
// these labels or overwrites them.
void THeadForm::ShowCards() {
    const HeadServices& services = headServices();
    const auto text = [&services](int entry) { return services.Text(entry); };
    Panel1Caption->setText(Subject.Label2);
    Panel2Caption->setText(Subject.Label8);
    // The biorhythm headings have an entry of their own (86 names the categories).
    Bio1Label->setText(text(348) + u':');
    Bio2Label->setText(text(348) + u':');
    // This array and tabEntries below are read in parallel, so an entry added to one needs its
    // partner at the same place in the other. The order differs from that on screen, which is why
    // each tab's index is looked up.
    QWidget* const tabs[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5,
                             TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet11};
    const int tabEntries[] = {361, 235, 236, 237, 329, 346, 142, 415, 362, 743};
    for (size_t i = 0; i < std::size(tabs); ++i)
        PageControl1->setTabText(PageControl1->indexOf(tabs[i]), text(tabEntries[i]));
    // Colon is set for entries that get a colon appended here.
    const struct {
        QLabel* Label;
        int Entry;
        bool Colon;
    } captions[] = {
        {Titles1Label, 198, false},   {Titles2Label, 198, false}, {Total1Label, 231, true},
        {Total2Label, 231, true},     {Grand1Label, 330, false},  {Grand2Label, 330, false},
        {Prize1Label, 410, false},    {Prize2Label, 410, false},  {Birthdate1Label, 39, false},
        {Birthdate2Label, 39, false}, {Point1Label, 181, true},   {Point2Label, 181, true},
        {Age1Label, 195, false},      {Age2Label, 195, false},    {Day1Label, 197, false},
        {Day2Label, 197, false},      {RetLabel1, 232, false},    {RetLabel2, 232, false}};
    for (const auto& caption : captions)
        caption.Label->setText(text(caption.Entry) + (caption.Colon ? QStringLiteral(":") : ""));
    if (Doubles) {
        // A team's rank caption comes from the text table, a single player's from the card texts
        // below.
        Rank1Label->setText(text(190));
        Rank2Label->setText(text(190));
    }

    // Side 1 from the view's card labels.
    const THeadCardTexts card = HeadCardTexts(Subject, Doubles);
    Birthdate1->setText(card.Birthdate1);
    Country1Label->setText(card.CountryCaption);
    Country1->setText(card.Country1);
    if (!Doubles) {
        Rank1Label->setText(card.RankCaption1);
        Rank1->setText(card.Rank1);
    } else {
        // Teams show these rows whatever the values are, since LoadProfiles fills them with the
        // figures of the two members.
        for (QWidget* control :
             {static_cast<QWidget*>(Prize1Label), static_cast<QWidget*>(Prize2Label),
              static_cast<QWidget*>(PrizeValue1Label), static_cast<QWidget*>(PrizeValue2Label),
              static_cast<QWidget*>(Age1Label), static_cast<QWidget*>(Age2Label),
              static_cast<QWidget*>(Age1), static_cast<QWidget*>(Age2),
              static_cast<QWidget*>(Day1Label), static_cast<QWidget*>(Day2Label),
              static_cast<QWidget*>(Day1), static_cast<QWidget*>(Day2)})
            control->show();
    }
    // ShowSingleAge works from the text of the birth label, so the label must be filled first. The
    // same holds for side 2 below.
    ShowSingleAge(Birthdate1, Age1Label, Age1, Day1Label, Day1, NameZodiak1, DateZodiak1);
    // Side 2.
    Birthdate2->setText(card.Birthdate2);
    Country2Label->setText(card.CountryCaption);
    Country2->setText(card.Country2);
    if (!Doubles) {
        Rank2Label->setText(card.RankCaption2);
        Rank2->setText(card.Rank2);
    }
    ShowSingleAge(Birthdate2, Age2Label, Age2, Day2Label, Day2, NameZodiak2, DateZodiak2);
    const int large = services.Large();
    for (TStringGrid* grid : {Grand1Grid, Grand2Grid}) {
        // This sets the starting widths that the loop then widens. Column 0 is measured by its
        // text in row 1, the first year, and the other columns by their headings in row 0.
        InitGrandSlamGrid(*grid, large);
        // Widened where a year or an event's name would not fit the font.
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->SetColWidths(col, std::max(grid->ColWidths(col),
                                             grid->TextWidth(grid->Cells(col, col ? 0 : 1)) + 8));
    }
}

// Reveals the age, day and zodiac labels of a single player and has ShowAge fill them from the
// birth text. The last argument of ShowAge is false for the only or first person and true for a
// team's second member, as LoadProfiles uses it.
void THeadForm::ShowSingleAge(QLabel* birth, QLabel* ageCaption, QLabel* age, QLabel* dayCaption,
                              QLabel* day, QLabel* zodiacName, QLabel* zodiacDates) {
    // "N/A" stands for an unknown birth date; the labels then stay hidden as they were built.
    // Teams leave here too, because LoadProfiles handles their two members.
    if (Doubles || birth->text() == QLatin1String("N/A"))
        return;
    for (QLabel* label : {zodiacName, zodiacDates, ageCaption, age, dayCaption, day})
        label->show();
    ::ShowAge(birth->text(), age, day, birth, false);
}

// Reads each side's profile and fills points, surface ranks, categories and prize. For teams it
// then reads the two members by name and replaces the rank, prize and points with texts made from
// both.
void THeadForm::LoadProfiles() {
    const HeadServices& services = headServices();
    const QString tour = services.Tour();
    const int offset = TourIdOffset(tour);
    const std::array<QString, 30> names = services.Categories();
    // Gathers what one side needs so that the same loop serves both. Id is a reference, so the
    // loop stores straight into Player1Id and Player2Id.
    const struct Side {
        int Key;
        int& Id;
        QLabel *Points, *Prize, *PrizeCaption, *Cats, *Rank, *Age, *Day, *Birth;
        std::array<QLabel*, 5> Surfaces;
        QComboBox* Offers; // the opponent's category choice
        // Team members: the category label, the category box and the partners tab's heading.
        std::array<QLabel*, 2> MemberCats;
        std::array<QGroupBox*, 2> MemberBoxes;
        std::array<QLabel*, 2> MemberHeads;
    } sides[] = {{Subject.H2HId1,
                  Player1Id,
                  PointValue1Label,
                  PrizeValue1Label,
                  Prize1Label,
                  Cat1Label,
                  Rank1,
                  Age1,
                  Day1,
                  Birthdate1,
                  {HardPanel1, ClayPanel1, IhardPanel1, CarpetPanel1, GrassPanel1},
                  Cat2ComboBox,
                  {Cat1Label, Label16},
                  {CatGroupBox1, CatGroupBox1D},
                  {P1D1Label, P2D1Label}},
                 {Subject.H2HId2,
                  Player2Id,
                  PointValue2Label,
                  PrizeValue2Label,
                  Prize2Label,
                  Cat2Label,
                  Rank2,
                  Age2,
                  Day2,
                  Birthdate2,
                  {HardPanel2, ClayPanel2, IhardPanel2, CarpetPanel2, GrassPanel2},
                  Cat1ComboBox,
                  {Label17, Cat2Label},
                  {CatGroupBox2D, CatGroupBox2},
                  {P1D2Label, P2D2Label}}};
    for (const Side& side : sides) {
        // The player or team by the id the view gave.
        const THeadProfileRow row = ReadProfileById(ADODataSet1, tour, side.Key - offset);
        // LoadCareers queries by this id, so a profile step that fails before this line leaves the
        // careers without the right player.
        side.Id = row.Id;
        // Zero points count as unknown and show as "N/A".
        side.Points->setText(row.Points == 0 ? QStringLiteral("N/A") : QString::number(row.Points));
        ShowSurfaceRanks(ADOConnection1, tour, row.Id, side.Surfaces[0], side.Surfaces[1],
                         side.Surfaces[2], side.Surfaces[3], side.Surfaces[4]);
        // The lines are added to the label's present text, so running this step a second time
        // would list the categories twice.
        side.Cats->setText(side.Cats->text() + CategoryLines(row.Categories, names));
        // The prize labels were hidden when built; a single player's are shown only for a prize of
        // at least 1.
        if (row.Prize >= 1 && !Doubles) {
            side.PrizeCaption->show();
            side.Prize->show();
            side.Prize->setText(MoneyText(row.Prize, services.Decimal()));
        }
        // A side's categories go into the other side's box, so a player's box offers the
        // categories the opponent belongs to.
        side.Offers->addItems(CategoryNameList(row.Categories, names));
        if (!Doubles)
            continue;
        // The team's two members by the names its stored name joins.
        QString first, second;
        // The stored team name is the only link to the members used here: it is split in two and
        // each half is looked up as a name.
        SplitPair(row.Name, first, second);
        const std::array<THeadProfileRow, 2> members = {
            ReadProfileByName(ADODataSet1, tour, first),
            ReadProfileByName(ADODataSet1, tour, second)};
        const THeadMemberTexts texts = MemberTexts(members[0], members[1], tour);
        for (size_t m = 0; m < 2; ++m) {
            QLabel* cats = side.MemberCats[m];
            // One of these labels is also the side's Cats label, so its member's lines are added
            // below those of the team row.
            cats->setText(cats->text() + CategoryLines(members[m].Categories, names));
            side.MemberBoxes[m]->setTitle(members[m].Name + u':');
            side.MemberHeads[m]->setText(members[m].Name + u':');
        }
        // Overwrites the points set from the team's own row above with the text made from both
        // members.
        side.Rank->setText(texts.Rank);
        side.Prize->setText(texts.Prize);
        side.Points->setText(texts.Points);
        ::ShowAge(members[0].BirthDate, side.Age, side.Day, side.Birth, false);
        ::ShowAge(members[1].BirthDate, side.Age, side.Day, side.Birth, true);
    }
    Label1->setText(services.Text(233));
    Label2->setText(services.Text(233));
}

// Reads each side's matches, has BuildHeadCareer condense them and spreads the result over the
// lists, the Grand Slam table, the streaks, the season counts and the pie. Afterwards both match
// lists get one common set of column widths.
void THeadForm::LoadCareers() {
    const HeadServices& services = headServices();
    const QString tour = services.Tour();
    const int bookie = services.Bookmaker();
    const int large = services.Large();
    const TColorSettings colors = services.ColorSet();
    const int lastYear = QDate::currentDate().year();
    const struct {
        int Id;
        TStringGrid *List, *Ret, *Titles, *Grand;
        QLabel *Total, *Win, *Lose, *Current;
        TChartSeries* Pie;
        std::vector<int>&Wins, &Losses;
    } sides[] = {{Player1Id, Grid1, Ret1Grid, Titles1Grid, Grand1Grid, Total1Value, Win1Panel,
                  Lose1Panel, Current1Panel, PieSeries1, YearWins1, YearLosses1},
                 {Player2Id, Grid2, Ret2Grid, Titles2Grid, Grand2Grid, Total2Value, Win2Panel,
                  Lose2Panel, Current2Panel, PieSeries2, YearWins2, YearLosses2}};
    for (const auto& side : sides) {
        // The data set is shared with other steps, so it is closed before it takes a new query
        // text.
        ADODataSet1.Close();
        ADODataSet1.SetCommandText(CareerQueryText(tour));
        // The parameters go by position: the bookmaker for both price joins, then the player as
        // either side of the match.
        ADODataSet1.Parameters()[0].Value = bookie;
        ADODataSet1.Parameters()[1].Value = bookie;
        ADODataSet1.Parameters()[2].Value = side.Id;
        ADODataSet1.Parameters()[3].Value = side.Id;
        ADODataSet1.Open();
        const std::vector<THeadCareerMatch> matches = ReadHeadCareerMatches(ADODataSet1);
        // The matches have been copied into the vector, so the data set can be closed and is free
        // for the other side.
        ADODataSet1.Close();
        // The address comparison tells which side the loop is at: 0 for the first entry, 1 for the
        // second.
        FormMatches[&side == &sides[0] ? 0 : 1] = FormMatchesOf(matches); // the recent form
        const THeadCareer career =
            BuildHeadCareer(matches, side.Id, Doubles, lastYear, services.Decimal());
        side.List->ClearCells();
        for (int r = 0; r < int(career.ListRows.size()); ++r)
            side.List->SetRowTexts(r, career.ListRows[size_t(r)]);
        // The ids are filed under the grid itself and line up with its rows, so they must be
        // replaced whenever the rows are. Rows beyond the end of the vector are empty and have no
        // ids.
        m_rowIds[side.List] = career.ListIds;
        // Every retirement and walkover has its row.
        side.Ret->ClearCells();
        // At least four rows remain, as many as the fixed height shows, even when there are fewer
        // retirements.
        side.Ret->SetRowCount(std::max<int>(4, int(career.RetirementRows.size())));
        for (int r = 0; r < int(career.RetirementRows.size()); ++r)
            side.Ret->SetRowTexts(r, career.RetirementRows[size_t(r)]);
        m_rowIds[side.Ret] = career.RetirementIds;
        side.Titles->ClearCells();
        // One empty row stays when there are no titles.
        side.Titles->SetRowCount(std::max<int>(1, int(career.TitleRows.size())));
        for (int r = 0; r < int(career.TitleRows.size()); ++r)
            side.Titles->SetRowTexts(r, career.TitleRows[size_t(r)]);
        // Counts the titles and not the grid's rows, so a player without titles shows 0 despite
        // the empty row.
        side.Total->setText(QString::number(career.TitleRows.size()));
        // A year for which GrandSlamYearRow gives no row above 0 is skipped, which also protects
        // the headings in row 0. Column 0 is the year, hence e + 1 for the events.
        for (int year = TGrandSlamResults::FirstYear; year <= lastYear; ++year)
            if (const int row = GrandSlamYearRow(year, lastYear); row > 0)
                for (int e = 0; e < 4; ++e)
                    side.Grand->SetCell(e + 1, row, career.GrandSlams.Cell(year, e));
        side.Win->setText(QString::number(career.LongestWin));
        side.Lose->setText(QString::number(career.LongestLoss));
        side.Current->setText(career.CurrentStreak);
        // The counts replace the zeros from the constructor. Each side grows by its own later
        // seasons, so the two players' vectors can differ in length.
        side.Wins = career.YearWins;
        side.Losses = career.YearLosses;
        // Emptied first, then filled only with surfaces that have matches, so the pie gets no
        // empty slices.
        side.Pie->Clear();
        for (int code = 1; code <= 5; ++code)
            if (const int count = career.BySurface[size_t(code - 1)])
                side.Pie->Add(count, SurfaceName(code),
                              ColorFromTColor(SurfaceColor(code, colors)));
    }
    // The stated widths, widened where a date, round or surface would not fit
    // the installed font.
    const QString widest[12] = {{},
                                {},
                                QStringLiteral("00.00.0000"),
                                QStringLiteral("Qualifying"),
                                QStringLiteral("Acrylic")};
    for (int col = 0; col < 12; ++col) {
        // Columns 2 to 4 are measured with a long sample text plus 6 of padding. The remaining
        // entries of widest are empty and leave the stated width alone.
        const int width = std::max(CareerColumnWidth(col, large),
                                   widest[col].isEmpty() ? 0 : Grid1->TextWidth(widest[col]) + 6);
        Grid1->SetColWidths(col, width);
        Grid2->SetColWidths(col, width);
    }
    // Long names, tournaments and prices show whole; both lists keep one set
    // of widths.
    QList<int> all;
    for (int col = 0; col < 12; ++col)
        all << col;
    // Each list is first fitted to its own texts. The loop below then gives both the larger width
    // of each column, so the same column looks alike on both sides.
    Grid1->FitColsToTexts(all);
    Grid2->FitColsToTexts(all);
    for (int col : all) {
        const int width = std::max(Grid1->ColWidths(col), Grid2->ColWidths(col));
        Grid1->SetColWidths(col, width);
        Grid2->SetColWidths(col, width);
    }
}

// Runs after the careers step, because the fit depends on the titles already being in the grids.
void THeadForm::SizeTitleGrids() {
    FitTitlesGrid(Titles1Grid);
    FitTitlesGrid(Titles2Grid);
}

// Divides the grid's width among name, date and surface. It is called once while loading and again
// from eventFilter on later resizes, so it starts from SizeTitlesGrid each time and does not build
// on earlier widenings.
void THeadForm::FitTitlesGrid(TStringGrid* grid) {
    SizeTitlesGrid(*grid, 10, headServices().Large());
    // The date column takes from the name column what a date needs in the font.
    const int missing = grid->TextWidth(QStringLiteral("00.00.0000")) + 6 - grid->ColWidths(1);
    // If a date needs 80 and the column has 70, the date column gains 10 and the name column gives
    // up 10. The sum stays the same unless the name column reaches its lower limit of 0.
    if (missing > 0) {
        grid->SetColWidths(1, grid->ColWidths(1) + missing);
        grid->SetColWidths(0, std::max(0, grid->ColWidths(0) - missing));
    }
    // The fit to the texts comes last, so it works from the shifted widths; a sum beyond the
    // grid's width is reached by its scroll bar.
    grid->FitColsToTexts({0, 1, 2});
}
