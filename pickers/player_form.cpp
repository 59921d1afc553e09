/*
 * Lets the user search for a player or pair, see a card for the selected entry and confirm the
 * choice in a modal dialog. Typed, pasted and clicked letters all lead to RefreshPlayerList, which
 * runs the query, fills the list and selects its first row; ListBox1Click then reads that entry's
 * card. The constructor builds the controls, restores the window's place and runs FormCreate,
 * while captions and the sizes that depend on them wait for FormShow. PlayerFormLayout supplies
 * both the minimum size and the positions, so the two stay in step.
 */
#include "pickers/player_form.h"

#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/picker_pictures.h"
#include "core/program_context.h"
#include "core/program_pictures.h"
#include "pickers/onscreen_keyboard.h"
#include "pickers/picker_services.h"
#include "pickers/player_filter_panel.h"
#include "pickers/player_list_kinds.h"
#include "platform/format/number_format.h"
#include "platform/settings/registry.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

// The form's destructor sets this back to null when it still points at that form.
TPlayerForm* PlayerForm = nullptr;

namespace {

// The window rules count the window's frame; the client area is this much smaller.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 34;
// The window's design size, used when no size is stored.
constexpr int kFallbackWidth = 344;
constexpr int kFallbackHeight = 509;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kMaroon(0x80, 0x00, 0x00);

// Gives the index of a tour's list in RecentPlayers: 1 for "wta", 2 for "mxt" and 0 for any other
// suffix, including an empty one.
int tourListIndex(const QString& tourSuffix) {
    if (tourSuffix == QLatin1String("wta"))
        return 1;
    return tourSuffix == QLatin1String("mxt") ? 2 : 0;
}

// Plain text format keeps names and countries from the database from being read as markup. The
// parent widget owns the label and deletes it.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

// font() hands out a copy, so the change takes effect only when it is set back on the label.
void makeBold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

// The sums run on the outer window size: the client size is raised to the minimum, then the frame
// is added. With largeFonts, win7, win8 and cardExtra at 0 and a 466 by 351 panel, a client size
// of 0 by 0 gives a minimum of 482 by 531, the panel at 7, 179, a list of 247 by 160 and the
// button at 368. Callers that want only the minimum therefore pass 0 for the client size.
TPlayerFormLayout PlayerFormLayout(int clientWidth, int clientHeight, int panelWidth,
                                   int panelHeight, int largeFonts, int win7, int win8,
                                   int cardExtra) {
    const int L = largeFonts, W7 = win7, W8 = win8;
    TPlayerFormLayout layout;
    // At least as wide as the filter panel with a margin either side.
    layout.MinWidth =
        qMax(490 + 100 * L + cardExtra, panelWidth + 24) + 12 * W7 + 12 * W8 - kFrameWidth;
    layout.MinHeight = 565 + 110 * L + 6 * W7 + 6 * W8 - kFrameHeight;
    const int width = qMax(clientWidth, layout.MinWidth) + kFrameWidth;
    const int height = qMax(clientHeight, layout.MinHeight) + kFrameHeight;
    layout.PanelLeft = (width - panelWidth) / 2 - 2 * L - 5;
    layout.PanelTop = height - panelHeight - 2 * L - 6 * W7 - 6 * W8 - 35;
    // The card's extra width comes off the list here and is added to MinWidth above. With normal
    // fonts and a 466 wide panel, a cardExtra of 20 makes the smallest outer width 510, and the
    // list is still 510 - 243 - 20 = 247 wide.
    layout.ListWidth = width - 44 * L - 8 * W7 - 8 * W8 - 243 - cardExtra;
    layout.ListHeight = height - 88 * L - 6 * W7 - 6 * W8 - 405;
    layout.ButtonLeft = width - 20 * L - 8 * W7 - 8 * W8 - 122 - cardExtra;
    // Keeps the picture beside the middle of the list: half of what the list gains over 160 goes
    // above the picture, so a list 260 high puts it at 54.
    layout.ImageTop = (layout.ListHeight - 160) / 2 + 4;
    return layout;
}

// The order of the steps matters. The two builders create the controls that the later steps fill,
// PlaceWindow reads ProfileName before an empty name is replaced, and FormCreate passes the final
// name to FillPresets.
TPlayerForm::TPlayerForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("PlayerForm"));
    SetHelpTopic(this, 2);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);
    // The data sets and the command point at connections inside this same object. Members are
    // destroyed in reverse order of declaration, so keeping each connection declared before its
    // users means it outlives them.
    ADODataSet1.Connection = &ADOConnection1;
    ADODataSet2.Connection = &ADOConnection2;
    ADOCommand1.Connection = &ADOConnection2;
    if (pickerServices().Main()) {
        ADOConnection1.ConnectionString = pickerServices().Connection();
        ADOConnection2.ConnectionString = pickerServices().DataConnection();
    }
    BuildWindow();
    BuildFilterPanel();

    const QDate today = QDate::currentDate();
    // The date boxes exist only after BuildFilterPanel. The range starts exactly 365 days back,
    // which is one day short of a calendar year when a leap day lies in between.
    DateTimePicker2->setDate(today);
    DateTimePicker1->setDate(today.addDays(-365));

    PlaceWindow();
    // The name is still empty here when reading the settings failed in PlaceWindow.
    if (ProfileName.isEmpty())
        ProfileName = QStringLiteral("Default");
    FormCreate(this);
}

TPlayerForm::~TPlayerForm() {
    // The global may point at another form by now, so it is cleared only when it still points at
    // this one.
    if (PlayerForm == this)
        PlayerForm = nullptr;
}

// Some places given here are provisional: FormResize later sets the list's size, the panel's
// position and the x of OK and the card. The y of OK and of the card stays as set here.
void TPlayerForm::BuildWindow() {
    Image1 = makeLabel(this, "Image1", QRect(2, 4, 105, 175), Qt::AlignCenter);
    Image1->setPixmap(ProgramPicture(QSize(96, 96)));
    Label1 = makeLabel(this, "Label1", QRect(112, 2, 249, 14));
    SetFixedTextColor(Label1, kNavy);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(112, 17, 249, 160);
    ListBox1->setUniformItemSizes(true);
    // This signal also follows the arrow keys, so the card changes with the keyboard as well as
    // with the mouse.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(ListBox1); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(ListBox1); });

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(392, 18, 105, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    PlayerGroupBox = new QGroupBox(this);
    PlayerGroupBox->setObjectName(QStringLiteral("PlayerGroupBox"));
    PlayerGroupBox->setGeometry(368, 48, 105, 129);
    PlayerGroupBox->hide();
    const Qt::Alignment centred = Qt::AlignCenter;
    Flag1Image = makeLabel(PlayerGroupBox, "Flag1Image", QRect(12, 8, 18, 13), centred);
    Flag2Image = makeLabel(PlayerGroupBox, "Flag2Image", QRect(68, 8, 18, 13), centred);
    Nat1Label = makeLabel(PlayerGroupBox, "Nat1Label", QRect(10, 26, 29, 13), centred);
    Nat2Label = makeLabel(PlayerGroupBox, "Nat2Label", QRect(66, 26, 29, 13), centred);
    BirthLabel = makeLabel(PlayerGroupBox, "BirthLabel", QRect(4, 40, 95, 13), centred);
    Date1Label = makeLabel(PlayerGroupBox, "Date1Label", QRect(4, 54, 95, 13), centred);
    // Some labels share a row on purpose: Date2Label and RankLabel at 70, PrizeLabel and Label4 at
    // 100. ListBox1Click keeps them apart. For a pair it moves RankLabel down and hides
    // PrizeLabel; for one player it hides Date2Label and Label4.
    Date2Label = makeLabel(PlayerGroupBox, "Date2Label", QRect(4, 70, 95, 13), centred);
    RankLabel = makeLabel(PlayerGroupBox, "RankLabel", QRect(4, 70, 95, 13), centred);
    Rank1ValueLabel = makeLabel(PlayerGroupBox, "Rank1ValueLabel", QRect(4, 84, 95, 13), centred);
    PrizeLabel = makeLabel(PlayerGroupBox, "PrizeLabel", QRect(4, 100, 95, 13), centred);
    Label4 = makeLabel(PlayerGroupBox, "Label4", QRect(4, 100, 95, 13), centred);
    PrizeValueLabel = makeLabel(PlayerGroupBox, "PrizeValueLabel", QRect(4, 114, 95, 13), centred);
    for (QLabel* label :
         {Nat1Label, Nat2Label, Date1Label, Date2Label, Rank1ValueLabel, PrizeValueLabel, Label4})
        makeBold(label);
    for (QLabel* label : {BirthLabel, RankLabel, PrizeLabel})
        SetFixedTextColor(label, kMaroon);

    MainPanel = new QFrame(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    const int L = pickerServices().Main() ? pickerServices().Large() : 0;
    // The keyboard moves right and down with large fonts; the panel grows with it.
    MainPanel->setGeometry(0, 178, 466 + 60 * L, 351 + 72 * L);

    Label2 = makeLabel(MainPanel, "Label2", QRect(4, 1, 197, 14));
    SetFixedTextColor(Label2, kNavy);
    PlayerComboBox = new QComboBox(MainPanel);
    PlayerComboBox->setObjectName(QStringLiteral("PlayerComboBox"));
    PlayerComboBox->setEditable(true);
    // The box gets its line edit and default completer from setEditable(true), so this has to come
    // after it. Without this call Qt would complete the typed text from the recent players.
    PlayerComboBox->setCompleter(nullptr);
    // Keeps Enter from adding the typed text to the drop-down of recent players.
    PlayerComboBox->setInsertPolicy(QComboBox::NoInsert);
    PlayerComboBox->setGeometry(4, 16, 197, 22);
    connect(PlayerComboBox, &QComboBox::editTextChanged, this,
            [this] { PlayerComboBoxChange(PlayerComboBox); });

    const std::pair<QToolButton**, const char*> tools[] = {{&SpeedButton1, "SpeedButton1"},
                                                           {&SpeedButton2, "SpeedButton2"},
                                                           {&SpeedButton3, "SpeedButton3"}};
    // Clear, delete the last letter and paste, with their pictures in every window.
    const ProgramCommand commands[] = {ProgramCommand::ClearSearch,
                                       ProgramCommand::RemoveLastLetter, ProgramCommand::Paste};
    // Buttons and commands are matched by index, so both tables must keep the same order. The
    // buttons start at 205, 228 and 251 and end at 274, just before the kind box at 280.
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = new QToolButton(MainPanel);
        *tools[i].first = button;
        button->setObjectName(QString::fromLatin1(tools[i].second));
        button->setAutoRaise(true);
        button->setIcon(CommandPicture(commands[i]));
        button->setGeometry(205 + 23 * i, 15, 23, 22);
    }
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton2); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });
    Edit1 = new QLineEdit(MainPanel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();

    Label3 = makeLabel(MainPanel, "Label3", QRect(280, 1, 120, 14));
    SetFixedTextColor(Label3, kNavy);
    ComboBox1 = new QComboBox(MainPanel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(280, 16, 185, 22);
    ComboBox1->setMaxVisibleItems(20);
    // activated comes only from a choice by the user. RefreshPlayerList can therefore call
    // setCurrentIndex on this box without starting itself again.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(ComboBox1); });
    Label7 =
        makeLabel(MainPanel, "Label7", QRect(400, 1, 56, 14), Qt::AlignRight | Qt::AlignVCenter);
    SetFixedTextColor(Label7, kNavy);

    // A first minimum, worked out before the captions are known and so without extra card width.
    // FormShow replaces it once the card has been measured.
    const TPlayerFormLayout least =
        PlayerFormLayout(0, 0, MainPanel->width(), MainPanel->height(), L,
                         pickerServices().Main() && pickerServices().IsWin7,
                         pickerServices().Main() && pickerServices().IsWin8);
    setMinimumSize(least.MinWidth, least.MinHeight);
}

void TPlayerForm::PlaceWindow() {
    // The preset chosen last and the window's place.
    try {
        // A settings error leaves ProfileName as it was and does not keep the window from opening.
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        ProfileName = reg.ReadString(QStringLiteral("PlayerProfile"));
    } catch (const ERegistryException&) {
    }
    const bool withPosition = pickerServices().Main() && pickerServices().SavePlaces();
    const TWindowPlace place = ReadWindowPlace(QStringLiteral("Player"), withPosition, true);
    // A stored size without the position that was asked for counts as nothing stored, so the two
    // are restored together or not at all.
    if (!place.Size || (withPosition && !place.Position)) {
        // Qt raises this to the minimum size set in BuildWindow, so with normal fonts the window
        // opens larger than these two values.
        resize(kFallbackWidth, kFallbackHeight);
        return;
    }
    RestoreWindowPlace(this, place.Position, place.Size);
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !place.Position) {
        // For a window, move() takes the corner of the frame, so the centring is worked out on the
        // frame's rectangle and not on the client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Runs once, from the constructor, and needs the controls of both builders. It fills what does not
// depend on measured captions: the keyboard, the list kinds, the recent players and the presets.
void TPlayerForm::FormCreate(QObject*) {
    const TLangTable* t = pickerServices().Strings();
    if (t)
        Button2->setText((*t)[32]);
    // Switching the keyboard layout has no counterpart here.
    if (pickerServices().Main())
        pickerServices().ProgramDirCurrent();
    const int L = pickerServices().Main() ? pickerServices().Large() : 0;
    // FormResize later keeps this x and sets y anew, adding the same 20 for large fonts.
    if (L)
        Image1->move(Image1->x() + 14, Image1->y() + 20);

    // KeyButtons has 28 places, so KeyboardKeyCount must not be larger than that.
    for (int i = 0; i < KeyboardKeyCount; ++i) {
        auto* key = new QToolButton(MainPanel);
        key->setObjectName(QStringLiteral("KeyButton%1").arg(i));
        // KeyButtonClick reads this number back to find out which key was pressed.
        key->setProperty("Tag", i);
        key->setAutoRaise(true);
        // A click on a key leaves the focus in the search box, so the user can go on typing or
        // press Enter.
        key->setFocusPolicy(Qt::NoFocus);
        key->setGeometry(KeyboardKeyRect(i, L));
        key->setIconSize(QSize(KeyboardKeySize, KeyboardKeySize));
        key->setIcon(QIcon(KeyboardKeyPicture(i, L)));
        key->setToolTip(KeyboardKeyLabel(i));
        connect(key, &QToolButton::clicked, this, [this, key] { KeyButtonClick(key); });
        KeyButtons[size_t(i)] = key;
    }

    // The list kinds.
    ComboBox1->clear();
    if (t) {
        // The kinds are added in number order because RefreshPlayerList uses the box's index as
        // the kind itself.
        for (int kind = 0; kind < PlayerListKindCount; ++kind)
            ComboBox1->addItem(PlayerListKindText(kind, *t, pickerServices().CategoryNames()));
    }
    for (QComboBox* box : {ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        box->setCurrentIndex(0);

    if (pickerServices().Main()) {
        // The last choice is wiped before the window is shown, so closing without OK cannot pass
        // on a player from an earlier run.
        pickerServices().Main()->PickedPlayerName.clear();
        pickerServices().Main()->PickedPlayerId = 0;
        // Recent players of the tour, newest first.
        PlayerComboBox->blockSignals(true);
        for (const QString& name : pickerServices().Values().RecentPlayers[size_t(
                 tourListIndex(pickerServices().Tour()))])
            if (!name.isEmpty())
                PlayerComboBox->addItem(name);
        // Qt selects the first item added to an empty box and copies its text into the edit field.
        // Clearing it while signals are still blocked lets the form open with an empty search and
        // without running a query from here.
        PlayerComboBox->setEditText(QString());
        PlayerComboBox->blockSignals(false);
    }
    FillPresets(ProfileName);
}

// Texts come first because ArrangeCard measures them. The minimum size comes last, since it needs
// the panel's final size and m_cardExtra.
void TPlayerForm::FormShow(QObject*) {
    if (!pickerServices().Main())
        return;
    // Main() being set must imply that a string table exists, because the pointer is used here
    // without a test.
    const TLangTable& t = *pickerServices().Strings();
    setWindowTitle(t[135]);
    Label1->setText(t[136]);
    Label2->setText(t[126]);
    Label3->setText(t[143]);
    SpeedButton1->setToolTip(t[137]);
    SpeedButton2->setToolTip(t[138]);
    SpeedButton3->setToolTip(t[304]);
    BirthLabel->setText(t[39]);
    RankLabel->setText(t[190]);
    PrizeLabel->setText(t[410]);
    BeginLabel->setText(t[160]);
    EndLabel->setText(t[161]);
    SpeedButton4->setToolTip(t[599]);
    SpeedButton5->setToolTip(t[598]);
    for (QAction* item : {Inv1, Inv2, Inv3})
        item->setText(t[650]);
    ANDRadioButton->setText(t[694]);
    ORRadioButton->setText(t[695]);
    No1Label->setText(t[881]);
    No2Label->setText(t[881]);
    // The number is the category code handed to CategoryName. It belongs to its box, so reordering
    // the rows is harmless but renumbering them is not.
    const std::pair<QCheckBox*, int> categories[] = {
        {CheckBoxFS, 0}, {CheckBoxCS, 1},  {CheckBoxWS, 2}, {CheckBoxMS, 3},
        {CheckBoxGS, 4}, {CheckBoxCup, 5}, {CheckBoxNon, 6}};
    for (auto [box, code] : categories)
        box->setText(pickerServices().CategoryName(code));
    YearsCheckBox->setText(t[824]);

    ArrangeFilterGroups();
    ArrangeCard();
    const int L = pickerServices().Large();
    const TPlayerFormLayout least =
        PlayerFormLayout(0, 0, MainPanel->width(), MainPanel->height(), L, pickerServices().IsWin7,
                         pickerServices().IsWin8, m_cardExtra);
    setMinimumSize(least.MinWidth, least.MinHeight);
    // A window that is already large enough gets no resize event, although the panel or the card
    // may have changed size. FormResize is then called directly to place everything.
    if (width() < least.MinWidth || height() < least.MinHeight)
        resize(size().expandedTo(minimumSize()));
    else
        FormResize(this);
}

// Widens the card to its longest caption plus 10, and never below 105. A caption 115 wide gives a
// card of 125 and an m_cardExtra of 20, so the flags move 10 to the right, to 22 and 78.
void TPlayerForm::ArrangeCard() {
    // The card is as wide as its longest caption needs; OK keeps its width.
    const int designed = 105;
    int least = designed;
    for (QLabel* label : {BirthLabel, RankLabel, PrizeLabel})
        least = qMax(least, label->sizeHint().width() + 10);
    // Measured against the fixed design width and not the current one, so running again at the
    // next show gives the same result instead of adding up.
    m_cardExtra = least - designed;
    PlayerGroupBox->resize(least, PlayerGroupBox->height());
    // OK gets the card's width as well; both share the same left edge, so their right edges line
    // up too.
    Button1->resize(least, Button1->height());
    for (QLabel* label : {BirthLabel, Date1Label, Date2Label, RankLabel, Rank1ValueLabel,
                          PrizeLabel, Label4, PrizeValueLabel})
        label->setGeometry(4, label->y(), least - 10, label->height());
    // The flags and countries keep their places around the card's middle.
    const int shift = m_cardExtra / 2;
    Flag1Image->move(12 + shift, Flag1Image->y());
    Flag2Image->move(68 + shift, Flag2Image->y());
    Nat1Label->move(10 + shift, Nat1Label->y());
    Nat2Label->move(66 + shift, Nat2Label->y());
}

void TPlayerForm::showEvent(QShowEvent* event) {
    FormShow(this);
    // The person starts by typing a name: the search box has the focus, so
    // Enter takes the first player the typed text lists.
    PlayerComboBox->setFocus();
    QDialog::showEvent(event);
}

// Runs on every resize event and from FormShow. A window below the minimum is first enlarged, and
// the controls are placed in the pass that follows.
void TPlayerForm::FormResize(QObject*) {
    const int L = pickerServices().Main() ? pickerServices().Large() : 0;
    const int W7 = pickerServices().Main() && pickerServices().IsWin7,
              W8 = pickerServices().Main() && pickerServices().IsWin8;
    const TPlayerFormLayout layout = PlayerFormLayout(width(), height(), MainPanel->width(),
                                                      MainPanel->height(), L, W7, W8, m_cardExtra);
    if (width() < layout.MinWidth || height() < layout.MinHeight) {
        resize(qMax(width(), layout.MinWidth), qMax(height(), layout.MinHeight));
        return; // the resize comes back here
    }
    MainPanel->move(layout.PanelLeft, layout.PanelTop);
    ListBox1->resize(layout.ListWidth, layout.ListHeight);
    Button1->move(layout.ButtonLeft, Button1->y());
    PlayerGroupBox->move(layout.ButtonLeft, PlayerGroupBox->y());
    Image1->move(Image1->x(), layout.ImageTop + (L ? 20 : 0));
}

void TPlayerForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize(this);
}

// Setting Key to 0 tells keyPressEvent that the key was used up. F1 without MainForm stays
// unhandled here and goes on to QDialog, as do all other keys.
void TPlayerForm::FormKeyDown(int& Key) {
    if (Key == Qt::Key_Escape) {
        Key = 0;
        reject();
    } else if (Key == Qt::Key_F1 && pickerServices().Main()) {
        Key = 0;
        pickerServices().Help(HelpTopic(this));
    }
}

void TPlayerForm::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    FormKeyDown(key);
    if (key == 0)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

void TPlayerForm::FormClose(QObject*) {
    if (pickerServices().Main())
        ::SaveWindowPos(QStringLiteral("Player"), x(), y(), width(), height());
}

// Accepting and rejecting the dialog both pass through here, so the window's place is saved
// whichever way it closes. The flag is set before saving, so a second call neither saves again nor
// retries after a failure.
void TPlayerForm::done(int result) {
    if (!m_closed) {
        m_closed = true;
        try {
            FormClose(this);
        } catch (const ERegistryException&) {
            // An unwritable settings file costs the window place only.
        }
    }
    QDialog::done(result);
}

// ---- Search text ----------------------------------------------------------

void TPlayerForm::SetSearchText(const QString& text) {
    // Blocking the signal keeps editTextChanged from starting a query. Each caller follows with
    // RefreshPlayerList, so one change runs one query.
    PlayerComboBox->blockSignals(true);
    PlayerComboBox->setEditText(text);
    PlayerComboBox->blockSignals(false);
}

void TPlayerForm::PlayerComboBoxChange(QObject*) {
    RefreshPlayerList();
}

void TPlayerForm::ComboBox1Change(QObject*) {
    RefreshPlayerList();
}

void TPlayerForm::SpeedButton1Click(QObject*) {
    SetSearchText(QString());
    RefreshPlayerList();
}

void TPlayerForm::SpeedButton2Click(QObject*) {
    // chopped() must not be asked for more characters than the text has, so an empty text is cut
    // by 0.
    SetSearchText(
        PlayerComboBox->currentText().chopped(PlayerComboBox->currentText().isEmpty() ? 0 : 1));
    RefreshPlayerList();
}

void TPlayerForm::SpeedButton3Click(QObject*) {
    Edit1->clear();
    // A clipboard without text gives an empty string, which clears the search.
    Edit1->setText(QGuiApplication::clipboard()->text());
    SetSearchText(Edit1->text());
    RefreshPlayerList();
}

void TPlayerForm::KeyButtonClick(QToolButton* Sender) {
    // A null sender gives key -1, so KeyboardKeyText has to accept that. The key's text is added
    // at the end, wherever the cursor stands.
    const int key = Sender ? Sender->property("Tag").toInt() : -1;
    SetSearchText(PlayerComboBox->currentText() + KeyboardKeyText(key));
    RefreshPlayerList();
}

// Settles the list kind first, then the singles and doubles buttons, then runs the query and
// rebuilds the list. It ends with the card of the first row. Without MainForm it does nothing.
void TPlayerForm::RefreshPlayerList() {
    if (!pickerServices().Main())
        return;
    const QString tour = pickerServices().Tour();
    const QString text = PlayerComboBox->currentText();
    // The typed text can call for another kind than the one chosen, in which case the box is
    // changed to match.
    int kind = PlayerListKindFor(text, ComboBox1->currentIndex());
    if (kind != ComboBox1->currentIndex())
        ComboBox1->setCurrentIndex(kind);

    // A list of pairs leaves one choice of match type: mixed when the tour is "mxt", otherwise
    // doubles. The singles buttons are switched off until another kind is listed.
    if (kind == PairsKind) {
        const bool mixed = tour == QLatin1String("mxt");
        DRadio->setEnabled(!mixed);
        MRadio->setEnabled(mixed);
        (mixed ? MRadio : DRadio)->setChecked(true);
        SRadio->setEnabled(false);
        SDRadio->setEnabled(false);
        // setChecked() does not emit clicked, so the handler is called by hand.
        SRadioClick(mixed ? MRadio : DRadio);
    } else {
        SRadio->setEnabled(true);
        SDRadio->setEnabled(true);
    }

    TPlayerList list;
    try {
        // If the query throws, list stays empty and the rows of the previous search are cleared
        // below. Its Kind is then set by hand, so the check that follows leaves the kind box
        // alone.
        list = RunPlayerList(ADODataSet1, tour, text, kind);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), pickerServices().Text(1),
                       QMessageBox::Critical);
        list.Kind = kind;
    }
    // The query may report another kind than the one asked for, and the box then shows what was
    // really listed.
    if (list.Kind != ComboBox1->currentIndex())
        ComboBox1->setCurrentIndex(list.Kind);

    PlayerGroupBox->setVisible(!list.Names.isEmpty());
    ListBox1->setUpdatesEnabled(false);
    // Clearing, filling and selecting would each be able to emit currentRowChanged, and every such
    // signal reads a card from the database. With signals blocked, the single call at the end does
    // it once.
    ListBox1->blockSignals(true);
    ListBox1->clear();
    for (qsizetype i = 0; i < list.Names.size(); ++i) {
        // Names decides the number of rows. A missing label falls back to the name, and a missing
        // id to a default value. Passing ListBox1 as parent adds the item and gives the list
        // ownership.
        auto* item = new QListWidgetItem(list.Labels.value(i, list.Names[i]), ListBox1);
        item->setData(PlayerNameRole, list.Names[i]);
        item->setData(PlayerIdRole, list.Ids.value(i));
    }
    if (!list.Names.isEmpty())
        ListBox1->setCurrentRow(0);
    ListBox1->blockSignals(false);
    ListBox1->setUpdatesEnabled(true);
    Label7->setText(u'[' + QString::number(list.Names.size()) + u']');
    ListBox1Click(ListBox1);
}

// Falls back to the visible text for an item without a stored name. The item must not be null.
QString ListEntryName(const QListWidgetItem* item) {
    const QVariant name = item->data(PlayerNameRole);
    return name.isValid() ? name.toString() : item->text();
}

// ---- The card -------------------------------------------------------------

void TPlayerForm::ListBox1Click(QObject*) {
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !pickerServices().Main())
        return;
    const QString entry = ListEntryName(item);
    const QString tour = pickerServices().Tour();
    const int L = pickerServices().Large();
    try {
        QString first, second;
        if (!SplitPairEntry(entry, first, second)) {
            // The id goes along with the name to tell apart players who share one. This lookup
            // reuses ADODataSet1, the data set of the list query, so the list's rows must already
            // have been copied into items.
            const TCardPlayer player =
                ReadCardPlayer(ADODataSet1, tour, entry, item->data(PlayerIdRole).toInt());
            pickerServices().SetFlag(Flag1Image, player.Country);
            Nat1Label->setText(player.Country);
            Date1Label->setText(CardBirthText(player.BirthDate));
            Rank1ValueLabel->setText(CardRankText(player.Rank, player.DoublesRank));
            PrizeValueLabel->setText(MoneyTextOf(player.Prize, programContext().Decimal()));
            PrizeValueLabel->setVisible(!player.Prize.isEmpty());
            PrizeLabel->setVisible(!player.Prize.isEmpty());
            for (QWidget* w :
                 std::initializer_list<QWidget*>{Flag2Image, Nat2Label, Date2Label, Label4})
                w->hide();
            Rank1ValueLabel->show();
            const int shift = m_cardExtra / 2;
            // A lone flag moves towards the middle of the card, from 12 to 40 with normal fonts.
            // The pair layout below has to put it back, because either layout can follow the
            // other.
            Flag1Image->move(40 + 12 * L + shift, Flag1Image->y());
            Nat1Label->move(38 + 10 * L + shift, Nat1Label->y());
            RankLabel->move(RankLabel->x(), 70 + 16 * L);
        } else {
            // Each partner is looked up in their own tour, which matters in mixed doubles. Both
            // are read before any label changes, so a failed read leaves the card's old contents
            // in place.
            const TCardPlayer a = ReadCardPlayer(ADODataSet1, FirstPartnerTour(tour), first);
            const TCardPlayer b = ReadCardPlayer(ADODataSet1, SecondPartnerTour(tour), second);
            pickerServices().SetFlag(Flag1Image, a.Country);
            Nat1Label->setText(a.Country);
            Date1Label->setText(CardBirthText(a.BirthDate));
            pickerServices().SetFlag(Flag2Image, b.Country);
            Nat2Label->setText(b.Country);
            Date2Label->setText(CardBirthText(b.BirthDate));
            // For a pair, Label4 holds the first partner's doubles ranking and PrizeValueLabel the
            // second's. PrizeValueLabel must be shown explicitly, since a single player without
            // prize money hides it.
            Label4->setText(CardDoublesText(a.DoublesRank, a.DoublesProgress));
            PrizeValueLabel->setText(CardDoublesText(b.DoublesRank, b.DoublesProgress));
            PrizeValueLabel->show();
            Rank1ValueLabel->hide();
            PrizeLabel->hide();
            for (QWidget* w :
                 std::initializer_list<QWidget*>{Label4, Flag2Image, Nat2Label, Date2Label})
                w->show();
            // The caption moves from 70 to 86 with normal fonts, making room for the second birth
            // date at 70.
            RankLabel->move(RankLabel->x(), 86 + 20 * L);
            const int shift = m_cardExtra / 2;
            Nat1Label->move(10 + 10 * L + shift, Nat1Label->y());
            Nat2Label->move(66 + 10 * L + shift, Nat2Label->y());
            Flag1Image->move(12 + 12 * L + shift, Flag1Image->y());
            Flag2Image->move(68 + 12 * L + shift, Flag2Image->y());
        }
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), pickerServices().Text(1),
                       QMessageBox::Critical);
    }
    PlayerGroupBox->show();
}

// ---- Opening --------------------------------------------------------------

bool ShowPlayerPicker() {
    // Without MainForm there is nowhere to hand the choice back, so no form is created and the
    // result is the same as for a cancelled dialog.
    if (!pickerServices().Main())
        return false;
    return OpenModalKept(*pickerServices().Main(), PlayerForm, new TPlayerForm(),
                         pickerServices().MainWindow()) == QDialog::Accepted;
}
