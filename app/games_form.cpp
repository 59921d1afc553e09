/*
 * Shows a floating panel that edits the main form's match filter. LoadFromMain copies
 * MainForm->MatchFilter into the controls; Button1Click checks the input, writes it back and has
 * the main form show the player again, so until then changes stay in the panel. Presets fill the
 * same controls through ShowPreset. The place and the two opponents are held as codes in
 * PlaceCode, Opponent1Code and Opponent2Code, and the flag images only display them, so a change
 * of code is followed by ShowCode. Applying does nothing while Loading is set, and LoadFromMain
 * clears it.
 */
#include "app/games_form.h"

#include "app/main_form.h"
#include "core/help_topic.h"
#include "core/settings_values.h"
#include "pickers/player_filter_panel.h"
#include "pickers/player_form.h"
#include "pickers/player_presets.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/window_place.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TGamesForm* GamesForm = nullptr;

// Creates the panel at the first request. Later calls return the same window, because closing it
// only hides it.
TGamesForm* EnsureGamesForm() {
    if (!GamesForm)
        GamesForm = new TGamesForm();
    return GamesForm;
}

// Steps through the codes in a circle: with three codes, next from index 2 gives index 0, and
// previous from index 0 gives index 2. An empty list returns the code unchanged.
QString StepCode(const QStringList& codes, const QString& code, bool next) {
    const int n = int(codes.size());
    if (n == 0)
        return code;
    int i = int(codes.indexOf(code));
    // An unknown code counts as standing just past the end. With n = 3, next then gives index 0
    // and previous gives index 2, the last code.
    if (i < 0)
        i = n;
    if (next)
        return codes[i + 1 >= n ? 0 : i + 1];
    return codes[i == 0 ? n - 1 : i - 1];
}

namespace {

// Returns an empty text without a main form, so that the window can still be built.
QString entry(int n) {
    return MainForm ? MainForm->LangTable[n] : QString();
}

QChar decimalSeparator() {
    return MainForm ? MainForm->DecimalSeparator : QChar(u',');
}

// Returns the widget with its own type, so a new expression can be named and assigned in one
// statement.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A raised group of the panel with its controls in a grid.
QFrame* group(QWidget* parent, const char* name, QGridLayout*& grid) {
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // This replaces the caller's pointer. BuildWindow passes the same variable for each group, so
    // there grid means the group made last.
    grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    return frame;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption, bool on = true) {
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setChecked(on);
    return box;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    return named(new QRadioButton(caption, parent), name);
}

QToolButton* stepButton(QWidget* parent, const char* name, Qt::ArrowType arrow) {
    auto* button = named(new QToolButton(parent), name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFixedSize(18, 18);
    return button;
}

// The lambda keeps the menu pointer it is given here, so the menu must exist before the image.
// BuildWindow therefore makes the code menus ahead of the opponent and place groups.
QLabel* flagImage(QWidget* parent, const char* name, QMenu* menu) {
    auto* image = named(new QLabel(parent), name);
    image->setTextFormat(Qt::PlainText);
    image->setFixedSize(24, 16);
    image->setAlignment(Qt::AlignCenter);
    image->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(image, &QWidget::customContextMenuRequested, image,
                     [image, menu](const QPoint& at) { menu->popup(image->mapToGlobal(at)); });
    return image;
}

// A right click on a check box inside the area opens the menu too, since the box leaves the event
// unhandled and Qt passes it to the parent. The point arrives in the area's coordinates, while
// popup needs screen coordinates.
void popupOn(QWidget* area, QMenu* menu) {
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(area, &QWidget::customContextMenuRequested, area,
                     [area, menu](const QPoint& at) { menu->popup(area->mapToGlobal(at)); });
}

void invert(std::initializer_list<QCheckBox*> boxes) {
    for (QCheckBox* box : boxes)
        box->setChecked(!box->isChecked());
}

} // namespace

TGamesForm::TGamesForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("GamesForm"));
    // FormKeyDown reads this topic back when F1 is pressed.
    SetHelpTopic(this, 12);
    // The main window's hint switch governs the panel's hints too.
    setProperty("FollowsMainHints", true);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);
    ADODataSet1.Connection = &ADOConnection1;
    ADODataSet2.Connection = &ADOConnection2;
    BuildWindow();
    PlaceWindow();
    if (MainForm) {
        // The panel has connections of its own and takes only the connection strings. Pair ids are
        // read through the first one, presets through the second.
        ADOConnection1.ConnectionString = MainForm->ADOConnection1.ConnectionString;
        ADOConnection2.ConnectionString = MainForm->DataADOConnection.ConnectionString;
    }
}

// Builds the groups from top to bottom. Most captions left empty here get their text in FormShow,
// so this runs once while the texts can change later.
void TGamesForm::BuildWindow() {
    const TLangTable* t = MainForm ? &MainForm->LangTable : nullptr;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    Panel1 = named(new QFrame(this), "Panel1");
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(3);
    outer->addWidget(Panel1);

    QGridLayout* grid = nullptr;

    // Surfaces.
    QFrame* courts = group(Panel1, "Panel5", grid);
    HardCourt = check(courts, "HardCourt", QStringLiteral("Hard"));
    ClayCourt = check(courts, "ClayCourt", QStringLiteral("Clay"));
    CarpetCourt = check(courts, "CarpetCourt", QStringLiteral("Carpet"));
    IhardCourt = check(courts, "IhardCourt", QStringLiteral("I.hard"));
    GrassCourt = check(courts, "GrassCourt", QStringLiteral("Grass"));
    AcrylicCourt = check(courts, "AcrylicCourt", QStringLiteral("Acrylic"));
    // This is the order on the panel, three boxes to a row: index 4, GrassCourt, goes to row 1,
    // column 1. The filter's Surfaces use another order.
    const QCheckBox* const courtOrder[] = {HardCourt,  ClayCourt,  CarpetCourt,
                                           IhardCourt, GrassCourt, AcrylicCourt};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(const_cast<QCheckBox*>(courtOrder[i]), i / 3, i % 3);
    PopupMenu3 = named(new QMenu(this), "PopupMenu3");
    Inv1 = named(PopupMenu3->addAction(QString()), "Inv1");
    connect(Inv1, &QAction::triggered, this, [this] { Inv1Click(Inv1); });
    popupOn(courts, PopupMenu3);
    panel->addWidget(courts);

    // Years, or a date range.
    QFrame* years = group(Panel1, "Panel6", grid);
    const int yearCount = YearBoxCount();
    for (int i = 0; i < yearCount; ++i) {
        // The box at index 0 starts unchecked and the others checked; LoadFromMain later replaces
        // this with the filter's years.
        QCheckBox* box = check(years, "", YearBoxCaption(i), i != 0);
        box->setObjectName(YearBoxName(i));
        grid->addWidget(box, i / 4, i % 4);
        YearBoxes.append(box);
    }
    // Rounds up to the first row below the year boxes: 10 boxes fill rows 0 to 2, and (10 + 3) / 4
    // gives 3.
    const int dateRow = (yearCount + 3) / 4;
    BeginLabel = named(new QLabel(years), "BeginLabel");
    BeginLabel->setTextFormat(Qt::PlainText);
    EndLabel = named(new QLabel(years), "EndLabel");
    EndLabel->setTextFormat(Qt::PlainText);
    MaskEdit1 = named(new QLineEdit(years), "MaskEdit1");
    MaskEdit2 = named(new QLineEdit(years), "MaskEdit2");
    for (QLineEdit* edit : {MaskEdit1, MaskEdit2}) {
        // The mask admits only digits and shows an open place as an underscore. Whether the digits
        // form a date is checked in Button1Click.
        edit->setInputMask(QStringLiteral("99.99.9999;_"));
        edit->setMaxLength(10);
    }
    YearsCheckBox = check(years, "YearsCheckBox", QString(), false);
    grid->addWidget(BeginLabel, dateRow, 0);
    grid->addWidget(MaskEdit1, dateRow, 1, 1, 3);
    grid->addWidget(EndLabel, dateRow + 1, 0);
    grid->addWidget(MaskEdit2, dateRow + 1, 1, 1, 3);
    grid->addWidget(YearsCheckBox, dateRow + 2, 0, 1, 4);
    // The panel starts with the year boxes; SetDatesMode exchanges them for these controls and
    // back.
    for (QWidget* w :
         std::initializer_list<QWidget*>{BeginLabel, EndLabel, MaskEdit1, MaskEdit2, YearsCheckBox})
        w->hide();
    PopupMenu4 = named(new QMenu(this), "PopupMenu4");
    Inv2 = named(PopupMenu4->addAction(QString()), "Inv2");
    connect(Inv2, &QAction::triggered, this, [this] { Inv2Click(Inv2); });
    popupOn(years, PopupMenu4);
    panel->addWidget(years);

    // Tournament categories.
    QFrame* tours = group(Panel1, "Panel3", grid);
    CheckBoxGS = check(tours, "CheckBoxGS", QString());
    CheckBoxMS = check(tours, "CheckBoxMS", QString());
    CheckBoxWS = check(tours, "CheckBoxWS", QString());
    CheckBoxCS = check(tours, "CheckBoxCS", QString());
    CheckBoxCup = check(tours, "CheckBoxCup", QString());
    // This caption is fixed here, while the other category boxes get theirs in FormShow.
    CheckBoxQ = check(tours, "CheckBoxQ", QStringLiteral("Qualifications"));
    CheckBoxFS = check(tours, "CheckBoxFS", QString());
    CheckBoxNon = check(tours, "CheckBoxNon", QString());
    QCheckBox* const categoryOrder[] = {CheckBoxGS,  CheckBoxMS, CheckBoxWS, CheckBoxCS,
                                        CheckBoxCup, CheckBoxQ,  CheckBoxFS, CheckBoxNon};
    // Two boxes to a row: index 5, CheckBoxQ, goes to row 2, column 1.
    for (int i = 0; i < 8; ++i)
        grid->addWidget(categoryOrder[i], i / 2, i % 2);
    PopupMenu5 = named(new QMenu(this), "PopupMenu5");
    Inv3 = named(PopupMenu5->addAction(QString()), "Inv3");
    connect(Inv3, &QAction::triggered, this, [this] { Inv3Click(Inv3); });
    popupOn(tours, PopupMenu5);
    panel->addWidget(tours);

    // Result.
    QFrame* results = group(Panel1, "Panel8", grid);
    // Radio buttons exclude each other within one parent, so each group's frame keeps its choice
    // separate from the other groups.
    RadioButton1 = radio(results, "RadioButton1", QStringLiteral("All"));
    RadioButton2 = radio(results, "RadioButton2", QStringLiteral("Win"));
    RadioButton4 = radio(results, "RadioButton4", QStringLiteral("Loss"));
    // The doubled ampersand shows as a single one; one alone would mark a shortcut key.
    RadioButton3 = radio(results, "RadioButton3", QStringLiteral("ret.&&w/o"));
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(RadioButton2, 0, 1);
    grid->addWidget(RadioButton4, 1, 0);
    grid->addWidget(RadioButton3, 1, 1);
    RadioButton1->setChecked(true);
    panel->addWidget(results);

    // The code menus: item i carries i and the caption of the picker's item i.
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    PopupMenu6 = named(new QMenu(this), "PopupMenu6");
    // Both opponents get the same items, each in a menu of its own. The click handlers turn the
    // index kept in data() back into a code.
    for (int i = 0; i < OpponentCodes().size(); ++i) {
        // Without a main form there are no translated captions, so the codes themselves are shown.
        const QString caption =
            t ? OpponentItemText(i, *t, MainForm->CategoryNames()) : OpponentCodes()[i];
        QAction* item = PopupMenu2->addAction(caption);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, item] { PopupMenu2ItemClick(item); });
        QAction* copy = PopupMenu6->addAction(item->text());
        copy->setData(i);
        connect(copy, &QAction::triggered, this, [this, copy] { PopupMenu6ItemClick(copy); });
    }
    for (int i = 0; i < PlaceCodes().size(); ++i) {
        QAction* item = PopupMenu1->addAction(t ? PlaceItemText(i, *t) : PlaceCodes()[i]);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, item] { PopupMenu1ItemClick(item); });
    }
    // A menu taller than the screen scrolls instead of spreading over several columns.
    for (QMenu* menu : {PopupMenu1, PopupMenu2, PopupMenu6})
        menu->setStyleSheet(QStringLiteral("QMenu { menu-scrollable: 1; }"));

    // The two opponent conditions and how they join.
    QFrame* opponents = group(Panel1, "OpponentPanel", grid);
    Label2 = named(new QLabel(opponents), "Label2");
    Label2->setTextFormat(Qt::PlainText);
    Flag2Image = flagImage(opponents, "Flag2Image", PopupMenu2);
    SpeedButton1 = stepButton(opponents, "SpeedButton1", Qt::LeftArrow);
    SpeedButton2 = stepButton(opponents, "SpeedButton2", Qt::RightArrow);
    NoCheckBox1 = check(opponents, "NoCheckBox1", entry(881), false);
    // A parent of their own makes the two join buttons one exclusive pair and lets them share a
    // single grid row.
    auto* joins = named(new QWidget(opponents), "JoinPanel");
    auto* joinRow = new QHBoxLayout(joins);
    joinRow->setContentsMargins(0, 0, 0, 0);
    ANDRadioButton = radio(joins, "ANDRadioButton", QString());
    ORRadioButton = radio(joins, "ORRadioButton", QString());
    ANDRadioButton->setChecked(true);
    joinRow->addWidget(ANDRadioButton);
    joinRow->addWidget(ORRadioButton);
    joinRow->addStretch();
    Flag3Image = flagImage(opponents, "Flag3Image", PopupMenu6);
    SpeedButton5 = stepButton(opponents, "SpeedButton5", Qt::LeftArrow);
    SpeedButton6 = stepButton(opponents, "SpeedButton6", Qt::RightArrow);
    NoCheckBox2 = check(opponents, "NoCheckBox2", entry(881), false);
    grid->addWidget(Label2, 0, 0, 1, 5);
    grid->addWidget(SpeedButton1, 1, 0);
    grid->addWidget(Flag2Image, 1, 1);
    grid->addWidget(SpeedButton2, 1, 2);
    grid->addWidget(NoCheckBox1, 1, 3);
    grid->addWidget(joins, 2, 0, 1, 5);
    grid->addWidget(SpeedButton5, 3, 0);
    grid->addWidget(Flag3Image, 3, 1);
    grid->addWidget(SpeedButton6, 3, 2);
    grid->addWidget(NoCheckBox2, 3, 3);
    // The last column holds no control of its own and takes the spare width, which keeps the flag
    // and its arrows together at the left.
    grid->setColumnStretch(4, 1);
    panel->addWidget(opponents);

    // Singles or doubles.
    QFrame* kinds = group(Panel1, "Panel2", grid);
    SRadio = radio(kinds, "SRadio", QStringLiteral("Singles"));
    DRadio = radio(kinds, "DRadio", QStringLiteral("Doubles"));
    SDRadio = radio(kinds, "SDRadio", QStringLiteral("S+D"));
    MRadio = radio(kinds, "MRadio", QStringLiteral("Mixed"));
    grid->addWidget(SRadio, 0, 0);
    grid->addWidget(DRadio, 0, 1);
    grid->addWidget(SDRadio, 1, 0);
    grid->addWidget(MRadio, 1, 1);
    SRadio->setChecked(true);
    panel->addWidget(kinds);

    // Place of the tournament.
    QFrame* place = group(Panel1, "PlacePanel", grid);
    Label1 = named(new QLabel(place), "Label1");
    Label1->setTextFormat(Qt::PlainText);
    Flag1Image = flagImage(place, "Flag1Image", PopupMenu1);
    SpeedButton3 = stepButton(place, "SpeedButton3", Qt::LeftArrow);
    SpeedButton4 = stepButton(place, "SpeedButton4", Qt::RightArrow);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(SpeedButton3, 0, 1);
    grid->addWidget(Flag1Image, 0, 2);
    grid->addWidget(SpeedButton4, 0, 3);
    // Here the label's column takes the spare width, so the arrows and the flag move to the right
    // edge.
    grid->setColumnStretch(0, 1);
    panel->addWidget(place);

    // Odds, round and first set on one row.
    QFrame* odds = group(Panel1, "Panel4", grid);
    Label5 = named(new QLabel(QStringLiteral(">"), odds), "Label5");
    Label5->setTextFormat(Qt::PlainText);
    Label6 = named(new QLabel(QStringLiteral("<"), odds), "Label6");
    Label6->setTextFormat(Qt::PlainText);
    // BolEdit, after the ">" sign, holds the filter's OddsAbove, and MenEdit, after the "<" sign,
    // holds OddsBelow.
    BolEdit = named(new QLineEdit(QStringLiteral("0"), odds), "BolEdit");
    MenEdit = named(new QLineEdit(QStringLiteral("0"), odds), "MenEdit");
    UpDown1 =
        MakeUpDown(odds, "UpDown1", QRect(0, 0, 12, 20), [this](TUDBtnType b) { UpDown1Click(b); });
    UpDown2 =
        MakeUpDown(odds, "UpDown2", QRect(0, 0, 12, 20), [this](TUDBtnType b) { UpDown2Click(b); });
    // Without a fixed size the grid would be free to resize the arrows.
    for (QWidget* w : {UpDown1, UpDown2})
        w->setFixedSize(12, 20);
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(BolEdit, 0, 1);
    grid->addWidget(UpDown1, 0, 2);
    grid->addWidget(Label6, 0, 3);
    grid->addWidget(MenEdit, 0, 4);
    grid->addWidget(UpDown2, 0, 5);
    panel->addWidget(odds);

    QFrame* rounds = group(Panel1, "Panel7", grid);
    ComboBox1 = named(new QComboBox(rounds), "ComboBox1");
    ComboBox2 = named(new QComboBox(rounds), "ComboBox2");
    // Item 0 comes from the language table and the codes 1 to 12 follow it, so an item's index is
    // its round code. LoadFromMain and Button1Click use the index directly as f.Round, so nothing
    // may be inserted in between.
    ComboBox1->addItem(entry(861));
    for (int code = 1; code <= 12; ++code)
        ComboBox1->addItem(MainForm ? MainForm->RoundName(code) : QString::number(code));
    ComboBox2->addItems(FirstSetItems());
    for (QComboBox* box : {ComboBox1, ComboBox2}) {
        // Thirteen rows show the first item and the twelve rounds without scrolling.
        box->setMaxVisibleItems(13);
        box->setCurrentIndex(0);
    }
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    panel->addWidget(rounds);

    // Below the filter: presets and Apply.
    PresetComboBox = named(new QComboBox(this), "PresetComboBox");
    // The activated signal comes only from a choice by the user, so clearing and refilling the
    // list in LoadFromMain does not load a preset.
    connect(PresetComboBox, &QComboBox::activated, this,
            [this] { PresetComboBoxChange(PresetComboBox); });
    outer->addWidget(PresetComboBox);
    Button1 = named(new QPushButton(this), "Button1");
    // Only a QDialog presses its default button on Enter. This window is a plain QWidget, so
    // keyPressEvent does it.
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    outer->addWidget(Button1);
    outer->addStretch();

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton2); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(SpeedButton4); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(SpeedButton5); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(SpeedButton6); });

    PlaceCode.clear();
    Opponent1Code.clear();
    Opponent2Code.clear();
    resize(207, 494);
}

void TGamesForm::PlaceWindow() {
    // A starting place that stands unless one of the branches below moves the window.
    MoveFrameTo(this, QPoint(627, 129));
    const bool withPosition = MainForm && MainForm->Save_WP;
    if (withPosition) {
        // A place that cannot be read leaves the design place.
        const TWindowPlace place = ReadWindowPlace(QStringLiteral("Games"), true, false);
        RestoreWindowPlace(this, place.Position);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The screen's top right corner.
        const QRect area = screen->geometry();
        // right() is the last column inside the screen, hence the + 1. On a screen 1920 wide at
        // the origin, a frame 215 wide starts at 1919 + 1 - 215 = 1705.
        MoveFrameTo(this, QPoint(area.right() + 1 - ExpectedFrame(this).width(), area.top()));
    }
}

// Called from showEvent at each showing, so a language changed while the panel was hidden takes
// effect when it comes back.
void TGamesForm::FormShow(QObject*) {
    if (!MainForm)
        return;
    const TLangTable& t = MainForm->LangTable;
    setWindowTitle(t[400]);
    Label1->setText(t[159]);
    Label2->setText(t[165]);
    BeginLabel->setText(t[160]);
    EndLabel->setText(t[161]);
    Button1->setText(t[629]);
    for (QAction* item : {Inv1, Inv2, Inv3})
        item->setText(t[650]);
    ANDRadioButton->setText(t[694]);
    ORRadioButton->setText(t[695]);
    // The numbers are the codes CategoryName takes. They match neither the order on the panel nor
    // the positions in the filter's Categories.
    const std::pair<QCheckBox*, int> categories[] = {{CheckBoxFS, 0}, {CheckBoxCS, 1},
                                                     {CheckBoxWS, 2}, {CheckBoxMS, 3},
                                                     {CheckBoxGS, 4}, {CheckBoxCup, 5}};
    for (auto [box, code] : categories)
        box->setText(MainForm->CategoryName(code));
    // "Non ATP Events + Juniors" shows as "Non ATP Events ".
    const QString other = MainForm->CategoryName(6);
    // In that example the blank before the plus sign is at index 14, so left(15) keeps the blank
    // and drops the rest. A name without a plus sign is shown whole.
    const qsizetype plus = other.indexOf(QStringLiteral(" +"));
    CheckBoxNon->setText(plus < 0 ? other : other.left(plus + 1));
    YearsCheckBox->setText(t[824]);
    NoCheckBox1->setText(t[881]);
    NoCheckBox2->setText(t[881]);
    NoCheckBox1->setToolTip(t[881]);
    NoCheckBox2->setToolTip(t[881]);
}

void TGamesForm::showEvent(QShowEvent* event) {
    FormShow(this);
    QWidget::showEvent(event);
}

// Sets Key to 0 once it has dealt with the key; keyPressEvent then accepts the event instead of
// passing it to the base class.
void TGamesForm::FormKeyDown(int& Key) {
    if (Key == Qt::Key_Escape) {
        Key = 0;
        close();
    } else if (Key == Qt::Key_F1 && MainForm) {
        Key = 0;
        MainForm->ShowHelpTopic(HelpTopic(this), MainForm->LangTable[LangCodeSlot]);
    }
}

void TGamesForm::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // Enter applies the filter whenever the focused control has not used the key itself.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Button1->click();
        return;
    }
    FormKeyDown(key);
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TGamesForm::FormClose(QObject*) {
    try {
        SavePosition(QStringLiteral("Games"), x(), y());
    } catch (const ERegistryException&) {
        // An unwritable settings file costs the window place only.
    }
}

void TGamesForm::closeEvent(QCloseEvent* event) {
    // The place is taken before hide(), while the window still stands where the user left it.
    FormClose(this);
    // Hidden, not freed: the panel lives until the main window goes.
    hide();
    // With the event ignored, close() returns false although the panel has disappeared.
    event->ignore();
}

// ---- The live filter --------------------------------------------------------

void TGamesForm::SetDatesMode(bool on) {
    // Button1Click uses this flag to decide between reading the two dates and storing zeros.
    m_datesMode = on;
    // Hidden year boxes keep their ticks, and Button1Click writes them to the filter in either
    // mode.
    for (QCheckBox* box : YearBoxes)
        box->setVisible(!on);
    for (QWidget* w :
         std::initializer_list<QWidget*>{MaskEdit1, MaskEdit2, YearsCheckBox, BeginLabel, EndLabel})
        w->setVisible(on);
}

void TGamesForm::ShowCode(QLabel* image, const QString& code) {
    if (MainForm)
        MainForm->SetFlag(image, code);
    // Runs after SetFlag: a tooltip that is empty or "Unknown" becomes "All", and a real name
    // stays.
    if (image->toolTip() == QLatin1String("Unknown") || image->toolTip().isEmpty())
        image->setToolTip(QStringLiteral("All"));
}

// Brings the panel in line with the main form's filter, dropping changes that were not applied.
void TGamesForm::LoadFromMain() {
    if (!MainForm)
        return;
    const TMatchFilter& f = MainForm->MatchFilter;

    // The names are read again at each load, so presets added or removed meanwhile are taken into
    // account. No preset is selected afterwards, since the filter need not match one.
    PresetComboBox->clear();
    try {
        PresetComboBox->addItems(PlayerPresetNames(ADODataSet2));
    } catch (const std::exception&) {
        // Without the preset database the list stays empty; the filter still shows.
    }
    PresetComboBox->setCurrentIndex(-1);

    // Two fields carry three choices: no ids with Doubles off is singles, Doubles on is doubles,
    // and ids with Doubles off is both together.
    if (f.DoublesIds.isEmpty() && !f.Doubles)
        SRadio->setChecked(true);
    else if (f.Doubles)
        DRadio->setChecked(true);
    else
        SDRadio->setChecked(true);
    // A slash in the name means a pair of players. Singles and S+D are then blocked, and doubles
    // as well when the filter is for mixed.
    if (MainForm->PlayerName.contains(u'/')) {
        SRadio->setEnabled(false);
        SDRadio->setEnabled(false);
        DRadio->setChecked(true);
        DRadio->setEnabled(!f.Mixed);
    } else {
        for (QRadioButton* r : {SRadio, SDRadio, DRadio})
            r->setEnabled(true);
    }
    // Comes after the choices above, so that mixed wins over them.
    if (f.Mixed)
        MRadio->setChecked(true);

    Panel1->setVisible(MainForm->ViewMode == 1);
    // isVisibleTo tells whether Panel1 would show along with this window. isVisible would answer
    // false as long as the window itself is hidden.
    PresetComboBox->setVisible(Panel1->isVisibleTo(this));

    // This must stay the order of f.Surfaces as Button1Click writes it: Surfaces[4] is ClayCourt,
    // although that box comes second on the panel.
    QCheckBox* const surfaces[] = {HardCourt,  CarpetCourt, IhardCourt,
                                   GrassCourt, ClayCourt,   AcrylicCourt};
    for (size_t i = 0; i < f.Surfaces.size(); ++i)
        surfaces[i]->setChecked(f.Surfaces[i]);
    // A filter with fewer years than there are boxes leaves the remaining boxes unchecked.
    for (int i = 0; i < YearBoxes.size(); ++i)
        YearBoxes[i]->setChecked(f.Years.value(i, false));
    YearsCheckBox->setChecked(f.EveryYear);
    const QChar separator = decimalSeparator();
    BolEdit->setText(FormatFloat(QStringLiteral("###.###"), double(f.OddsAbove), separator));
    MenEdit->setText(FormatFloat(QStringLiteral("###.###"), double(f.OddsBelow), separator));
    // An index that does not fit the list falls back to item 0, so the box is not left blank.
    ComboBox1->setCurrentIndex(f.Round >= 0 && f.Round < ComboBox1->count() ? f.Round : 0);
    ComboBox2->setCurrentIndex(f.FirstSet >= 0 && f.FirstSet < ComboBox2->count() ? f.FirstSet : 0);

    // A DateFrom of 0 stands for no date range; Button1Click stores it when the year boxes are in
    // use.
    if (f.DateFrom != 0) {
        MaskEdit1->setText(DateText(f.DateFrom));
        MaskEdit2->setText(DateText(f.DateTo));
        SetDatesMode(true);
    } else {
        SetDatesMode(false);
    }

    // This is the order of f.Categories, also shared with Button1Click: Categories[1] is
    // CheckBoxGS, the first box on the panel.
    QCheckBox* const categories[] = {CheckBoxCS,  CheckBoxGS, CheckBoxMS, CheckBoxWS,
                                     CheckBoxCup, CheckBoxQ,  CheckBoxFS, CheckBoxNon};
    for (size_t i = 0; i < f.Categories.size(); ++i)
        categories[i]->setChecked(f.Categories[i]);
    const std::pair<QRadioButton*, bool> results[] = {{RadioButton1, f.ResultAll},
                                                      {RadioButton2, f.ResultWin},
                                                      {RadioButton4, f.ResultLoss},
                                                      {RadioButton3, f.ResultRetired}};
    // Only a flag that is set touches its button, and the exclusive group clears the others. When
    // no flag is set, the earlier choice stays.
    for (auto [button, on] : results)
        if (on)
            button->setChecked(true);
    ORRadioButton->setChecked(f.OrOpponents);
    ANDRadioButton->setChecked(!f.OrOpponents);
    NoCheckBox1->setChecked(f.NotOpponent1);
    NoCheckBox2->setChecked(f.NotOpponent2);

    // From here on Button1Click no longer returns at once.
    Loading = false;

    PlaceCode = f.PlaceCode;
    ShowCode(Flag1Image, PlaceCode);
    Opponent1Code = f.Opponent1Code;
    ShowCode(Flag2Image, Opponent1Code);
    Opponent2Code = f.Opponent2Code;
    ShowCode(Flag3Image, Opponent2Code);

    // The keys go to the panel's first control.
    if (Panel1->isVisible())
        if (QWidget* first = FirstStopIn(Panel1))
            first->setFocus(Qt::TabFocusReason);
}

// Takes the panel over in stages: odds, kind of match, dates, then the controls that need no
// check. A refusal returns before ShowPlayer, so the main form is not asked to show the player.
void TGamesForm::Button1Click(QObject*) {
    if (Loading || !MainForm)
        return;
    // A reference, so the assignments below change the main form's filter directly.
    TMatchFilter& f = MainForm->MatchFilter;
    const TLangTable& t = MainForm->LangTable;
    const QChar separator = decimalSeparator();
    // It returns void, so "return refuse(...)" shows the message and leaves the method in one
    // statement. With an edit given, its text is selected for retyping.
    const auto refuse = [&](int message, QLineEdit* edit) {
        ShowMessageBox(this, t[message], t[1], QMessageBox::Critical);
        if (edit) {
            edit->selectAll();
            edit->setFocus();
        }
    };

    if (!ReadOddsBound(BolEdit->text(), separator, f.OddsAbove))
        return refuse(797, BolEdit);
    if (!ReadOddsBound(MenEdit->text(), separator, f.OddsBelow))
        return refuse(797, MenEdit);

    if (SRadio->isChecked()) {
        // LoadFromMain reads an empty list with Doubles off as singles, so both fields must be
        // reset together.
        f.DoublesIds.clear();
        f.Doubles = false;
    } else {
        const QString name = MainForm->PlayerName;
        const bool pair = name.contains(u'/');
        QList<int> ids;
        if (!name.isEmpty()) {
            // The mixed pairs of a single player are looked up under "mxt". A name that is already
            // a pair keeps the main form's tour.
            const QString tour =
                !pair && MRadio->isChecked() ? QStringLiteral("mxt") : MainForm->TourSuffix;
            try {
                ids = PairIdsOf(ADODataSet1, tour, name);
            } catch (const std::exception& error) {
                ShowMessageBox(this, QString::fromUtf8(error.what()), t[1], QMessageBox::Critical);
                return;
            }
        }
        // A single player without pairs has nothing to list under doubles or mixed, so each is
        // refused with its own message. S+D is let through, because the singles remain.
        if (!name.isEmpty() && !pair && ids.isEmpty()) {
            if (DRadio->isChecked())
                return refuse(166, nullptr);
            if (MRadio->isChecked())
                return refuse(182, nullptr);
        }
        // Doubles is set for DRadio alone. S+D and mixed both leave it off, and the Mixed field
        // stored further down tells them apart.
        f.DoublesIds = DoublesIdsText(ids);
        f.Doubles = DRadio->isChecked();
    }

    if (m_datesMode) {
        // The dates are parsed into locals, so a text that cannot be read never reaches the
        // filter's dates.
        double from = 0, to = 0;
        if (!TryParseDateText(MaskEdit1->text(), from))
            return refuse(162, nullptr);
        f.DateFrom = from;
        if (!TryParseDateText(MaskEdit2->text(), to))
            return refuse(162, nullptr);
        f.DateTo = to;
        f.EveryYear = YearsCheckBox->isChecked();
    } else {
        // Zero dates make LoadFromMain show the year boxes again. EveryYear is not touched here
        // and keeps its last value.
        f.DateFrom = 0;
        f.DateTo = 0;
    }

    f.Mixed = MRadio->isChecked();
    f.Opponent1Code = Opponent1Code;
    f.Opponent2Code = Opponent2Code;
    f.PlaceCode = PlaceCode;
    // Surfaces and Categories are filled by position, in the order LoadFromMain reads them. A
    // change in only one of the two methods would tick the wrong boxes at the next load.
    f.Surfaces = {HardCourt->isChecked(),  CarpetCourt->isChecked(), IhardCourt->isChecked(),
                  GrassCourt->isChecked(), ClayCourt->isChecked(),   AcrylicCourt->isChecked()};
    // Years takes the present number of boxes first, which makes each index in the loop valid.
    f.Years.resize(YearBoxes.size());
    for (int i = 0; i < YearBoxes.size(); ++i)
        f.Years[i] = YearBoxes[i]->isChecked();
    f.Categories = {CheckBoxCS->isChecked(), CheckBoxGS->isChecked(),  CheckBoxMS->isChecked(),
                    CheckBoxWS->isChecked(), CheckBoxCup->isChecked(), CheckBoxQ->isChecked(),
                    CheckBoxFS->isChecked(), CheckBoxNon->isChecked()};
    f.ResultAll = RadioButton1->isChecked();
    f.ResultWin = RadioButton2->isChecked();
    f.ResultLoss = RadioButton4->isChecked();
    f.ResultRetired = RadioButton3->isChecked();
    f.OrOpponents = ORRadioButton->isChecked();
    // A box that ShowPreset has cleared reports -1, which is stored as 0.
    f.Round = qMax(ComboBox1->currentIndex(), 0);
    f.FirstSet = qMax(ComboBox2->currentIndex(), 0);
    f.NotOpponent1 = NoCheckBox1->isChecked();
    f.NotOpponent2 = NoCheckBox2->isChecked();

    // Comes last, when the whole filter has been written.
    MainForm->ShowPlayer(false);
}

// ---- Presets ------------------------------------------------------------------

void TGamesForm::PresetComboBoxChange(QObject*) {
    const QString name = PresetComboBox->currentText();
    if (name.isEmpty() || !MainForm)
        return;
    TPlayerPreset preset;
    // A loaded preset only fills the controls; the filter changes when the user applies it. If
    // loading fails, the panel stays as it was.
    if (LoadPlayerPreset(this, ADODataSet2, name, MainForm->LangTable, preset))
        ShowPreset(preset);
}

// Uses MainForm without a test, so a caller must have made sure of it, as PresetComboBoxChange
// does.
void TGamesForm::ShowPreset(const TPlayerPreset& p) {
    // The presets have a box order of their own: clay is second here but fifth in the filter's
    // Surfaces. The arrays of LoadFromMain cannot be reused for them.
    ShowPresetBoxes(p, {{HardCourt, ClayCourt, IhardCourt, CarpetCourt, GrassCourt, AcrylicCourt},
                        YearBoxes,
                        {CheckBoxGS, CheckBoxMS, CheckBoxWS, CheckBoxCS, CheckBoxQ, CheckBoxCup,
                         CheckBoxFS, CheckBoxNon}});

    // One preset text carries both the list kind and the first set; this panel needs only the
    // first set.
    int listKind = 0, firstSet = 0;
    SplitListKindText(p.ListKind, listKind, firstSet);
    // An index that does not fit clears the box, unlike in LoadFromMain, and Button1Click turns
    // the cleared box into 0.
    ComboBox2->setCurrentIndex(firstSet >= 0 && firstSet < ComboBox2->count() ? firstSet : -1);
    BolEdit->setText(MainForm->DotToDecimal(p.OddsAbove));
    MenEdit->setText(MainForm->DotToDecimal(p.OddsBelow));
    const int round = PresetIndex(p.Round);
    ComboBox1->setCurrentIndex(round >= 0 && round < ComboBox1->count() ? round : -1);

    if (p.InDateMode()) {
        MaskEdit1->setText(DateText(p.DateFrom));
        MaskEdit2->setText(DateText(p.DateTo));
        YearsCheckBox->setChecked(p.EveryYear);
        SetDatesMode(true);
    } else {
        SetDatesMode(false);
    }

    const std::pair<QRadioButton*, bool> kinds[] = {
        {SRadio, p.Singles}, {DRadio, p.Doubles}, {SDRadio, p.SinglesDoubles}, {MRadio, p.Mixed}};
    for (auto [button, on] : kinds)
        if (on)
            button->setChecked(true);
    // Runs after the preset's own kind has been set, so a pair of players ends up on doubles
    // whatever the preset says.
    if (MainForm->PlayerName.contains(u'/'))
        DRadio->setChecked(true);
    ORRadioButton->setChecked(p.OrOpponents);
    ANDRadioButton->setChecked(!p.OrOpponents);

    // An index outside its table stands for no condition.
    const QStringList& places = PlaceCodes();
    const QStringList& opponents = OpponentCodes();
    // The fallback is evaluated even for a good index, so both code tables need at least one
    // entry. An index of -1, for example, gives the first code.
    PlaceCode = places.value(p.Place, places[0]);
    Opponent1Code = opponents.value(p.Opponent1, opponents[0]);
    Opponent2Code = opponents.value(PresetIndex(p.Opponent2), opponents[0]);
    ShowCode(Flag1Image, PlaceCode);
    ShowCode(Flag2Image, Opponent1Code);
    ShowCode(Flag3Image, Opponent2Code);

    const std::pair<QRadioButton*, bool> results[] = {{RadioButton1, p.ResultAll},
                                                      {RadioButton2, p.ResultWin},
                                                      {RadioButton3, p.ResultRetired},
                                                      {RadioButton4, p.ResultLoss}};
    for (auto [button, on] : results)
        if (on)
            button->setChecked(true);
    // The default preset, matched without regard to case, clears both boxes whatever values it
    // carries.
    const bool keepNots = p.Name.compare(DefaultPlayerPreset, Qt::CaseInsensitive) != 0;
    NoCheckBox1->setChecked(keepNots && p.NotOpponent1);
    NoCheckBox2->setChecked(keepNots && p.NotOpponent2);
}

// ---- Codes, inversion and odds arrows -------------------------------------------

void TGamesForm::PopupMenu1ItemClick(QAction* Sender) {
    // The index was put into the action by BuildWindow; one outside the table gives the first
    // code.
    PlaceCode = PlaceCodes().value(Sender->data().toInt(), PlaceCodes()[0]);
    ShowCode(Flag1Image, PlaceCode);
}

void TGamesForm::PopupMenu2ItemClick(QAction* Sender) {
    Opponent1Code = OpponentCodes().value(Sender->data().toInt(), OpponentCodes()[0]);
    ShowCode(Flag2Image, Opponent1Code);
}

// The second opponent's menu carries the same indices as the first one's, so the same table serves
// both.
void TGamesForm::PopupMenu6ItemClick(QAction* Sender) {
    Opponent2Code = OpponentCodes().value(Sender->data().toInt(), OpponentCodes()[0]);
    ShowCode(Flag3Image, Opponent2Code);
}

// Like the other arrows, this wraps round at the ends and changes only the panel's code, not the
// filter.
void TGamesForm::SpeedButton1Click(QObject*) {
    Opponent1Code = StepCode(OpponentCodes(), Opponent1Code, false);
    ShowCode(Flag2Image, Opponent1Code);
}

void TGamesForm::SpeedButton2Click(QObject*) {
    Opponent1Code = StepCode(OpponentCodes(), Opponent1Code, true);
    ShowCode(Flag2Image, Opponent1Code);
}

void TGamesForm::SpeedButton3Click(QObject*) {
    PlaceCode = StepCode(PlaceCodes(), PlaceCode, false);
    ShowCode(Flag1Image, PlaceCode);
}

void TGamesForm::SpeedButton4Click(QObject*) {
    PlaceCode = StepCode(PlaceCodes(), PlaceCode, true);
    ShowCode(Flag1Image, PlaceCode);
}

void TGamesForm::SpeedButton5Click(QObject*) {
    Opponent2Code = StepCode(OpponentCodes(), Opponent2Code, false);
    ShowCode(Flag3Image, Opponent2Code);
}

void TGamesForm::SpeedButton6Click(QObject*) {
    Opponent2Code = StepCode(OpponentCodes(), Opponent2Code, true);
    ShowCode(Flag3Image, Opponent2Code);
}

void TGamesForm::Inv1Click(QObject*) {
    // Each box is flipped on its own, so the order does not matter. With only clay ticked, the
    // other five end up ticked and clay clear.
    invert({HardCourt, ClayCourt, IhardCourt, CarpetCourt, GrassCourt, AcrylicCourt});
}

void TGamesForm::Inv2Click(QObject*) {
    // The number of year boxes is known only at run time, so they cannot be listed for invert as
    // the other groups are.
    for (QCheckBox* box : YearBoxes)
        box->setChecked(!box->isChecked());
}

void TGamesForm::Inv3Click(QObject*) {
    invert({CheckBoxGS, CheckBoxMS, CheckBoxWS, CheckBoxCS, CheckBoxCup, CheckBoxQ, CheckBoxNon,
            CheckBoxFS});
}

// The step starts from the text now in the edit, so a typed value is carried on from. Any button
// other than btNext steps down.
void TGamesForm::UpDown1Click(TUDBtnType Button) {
    BolEdit->setText(Button == TUDBtnType::btNext
                         ? OddsStepUp(BolEdit->text(), decimalSeparator())
                         : OddsStepDown(BolEdit->text(), decimalSeparator()));
}

// Steps MenEdit alone and leaves the other bound as it is.
void TGamesForm::UpDown2Click(TUDBtnType Button) {
    MenEdit->setText(Button == TUDBtnType::btNext
                         ? OddsStepUp(MenEdit->text(), decimalSeparator())
                         : OddsStepDown(MenEdit->text(), decimalSeparator()));
}
