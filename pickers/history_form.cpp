/*
 * Shows a modal window with two searchable name lists and hands the chosen names and surface back
 * through the shared picker state. RunPairPicker creates the form; its constructor builds the
 * controls, restores the window's place, fills the choice boxes and starts a timer whose tick
 * loads both lists. After that, a change of search text, whether typed, pasted or made with the
 * on-screen keys, ends in LoadList for its side. LoadList can also switch the filter box, which
 * both sides share. Button1Click stores the result, and hiding the window saves its place.
 */
#include "pickers/history_form.h"

#include "core/command_pictures.h"
#include "core/help_topic.h"
#include "core/picker_pictures.h"
#include "pickers/onscreen_keyboard.h"
#include "pickers/pair_list.h"
#include "pickers/picker_services.h"
#include "platform/settings/registry.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/window_place.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

THistoryForm* HistoryForm = nullptr;

namespace {

// A list of side 1 scrolls to its remembered name from index 12 on, side 2's from 13.
constexpr int kScrollFromIndex[2] = {12, 13};

QLabel* namedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    // Plain text keeps Qt from reading a caption that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QToolButton* speedButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    // Without a focus policy a click leaves the focus in the search field, so typing can go on
    // there.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(24, 22);
    return button;
}

} // namespace

// The order counts: ReadPlace and FormCreate work on the widgets BuildControls makes, and
// FormCreate sets the connection string that the timer's loads use. The picker state is
// dereferenced at once, so it must exist before the form is created; RunPairPicker checks that.
THistoryForm::THistoryForm(QWidget* owner) : QDialog(owner), m_main(*pickerServices().Main()) {
    setObjectName(QStringLiteral("HistoryForm"));
    SetHelpTopic(this, 4);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    setFont(font);
    // Naming the window hints one by one leaves the title bar without minimise and maximise
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    BuildControls();
    pickerServices().ProgramDirCurrent();
    ReadPlace();
    FormCreate(this);
    Timer1->start();
}

void THistoryForm::BuildControls() {
    const int L = pickerServices().Large();

    Label1 = namedLabel(this, "Label1");
    Label2 = namedLabel(this, "Label2");
    Label3 = namedLabel(this, "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    SetFixedTextColor(Label3, Qt::red);
    Image1 = namedLabel(this, "Image1");
    Image1->setPixmap(PickerPicture(QStringLiteral("versus")));
    Image1->setAlignment(Qt::AlignCenter);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    for (QListWidget* list : {ListBox1, ListBox2}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumWidth(150);
    }
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { ListBox1DblClick(ListBox1); });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this,
            [this] { ListBox2DblClick(ListBox2); });

    Label4 = namedLabel(this, "Label4");
    Label5 = namedLabel(this, "Label5");
    Player1ComboBox = new QComboBox(this);
    Player1ComboBox->setObjectName(QStringLiteral("Player1ComboBox"));
    Player2ComboBox = new QComboBox(this);
    Player2ComboBox->setObjectName(QStringLiteral("Player2ComboBox"));
    for (QComboBox* search : {Player1ComboBox, Player2ComboBox}) {
        search->setEditable(true);
        // Enter would otherwise add the typed text to the recent players in the drop-down.
        search->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo box completes typed text by default, and each completion would change
        // the search text and so the list.
        search->setCompleter(nullptr);
    }
    // Fires on each edit of the text, so the list is reloaded with every typed character. Code
    // that sets the text itself blocks this signal.
    connect(Player1ComboBox, &QComboBox::editTextChanged, this,
            [this] { Player1ComboBoxChange(Player1ComboBox); });
    connect(Player2ComboBox, &QComboBox::editTextChanged, this,
            [this] { Player2ComboBoxChange(Player2ComboBox); });

    SpeedButton1 = speedButton(this, "SpeedButton1", QStringLiteral("\u2715"));
    SpeedButton2 = speedButton(this, "SpeedButton2", QStringLiteral("\u232B"));
    SpeedButton5 = speedButton(this, "SpeedButton5", QString());
    SpeedButton5->setIcon(CommandPicture(ProgramCommand::Paste));
    SpeedButton3 = speedButton(this, "SpeedButton3", QStringLiteral("\u2715"));
    SpeedButton4 = speedButton(this, "SpeedButton4", QStringLiteral("\u232B"));
    SpeedButton6 = speedButton(this, "SpeedButton6", QString());
    SpeedButton6->setIcon(CommandPicture(ProgramCommand::Paste));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton2); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(SpeedButton4); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(SpeedButton5); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(SpeedButton6); });
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();

    ShowLabel = namedLabel(this, "ShowLabel");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label6 = namedLabel(this, "Label6");
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Only the user's choices rebuild; the program's own index changes do not.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(ComboBox1); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox1Change(ComboBox2); });
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    KeyPanel = new QFrame(this);
    KeyPanel->setObjectName(QStringLiteral("KeyPanel"));
    // Room for two rows of fourteen keys at a pitch of 21: thirteen steps and one key across, with
    // 70 + 50 * L free on either side. A third row of keys would need more height.
    KeyPanel->setFixedSize(2 * (70 + 50 * L) + 13 * 21 + KeyboardKeySize,
                           2 + 2 * L + 21 + KeyboardKeySize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick is enough: it loads both lists once the event loop runs, so the window need not
    // wait for the database to appear.
    Timer1->setSingleShot(true);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

    // Both lists grow with the window; the column between them keeps its width.
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(Image1);
    middle->addSpacing(8);
    middle->addWidget(ShowLabel);
    middle->addWidget(ComboBox1);
    middle->addSpacing(6);
    middle->addWidget(Label6);
    middle->addWidget(ComboBox2);
    middle->addStretch();
    middle->addWidget(Button1);
    auto buttons = [](QToolButton* a, QToolButton* b, QToolButton* c) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        row->addStretch();
        row->addWidget(a);
        row->addWidget(b);
        row->addWidget(c);
        return row;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(ListBox1, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(ListBox2, 1, 2);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(Label5, 2, 2);
    grid->addWidget(Player1ComboBox, 3, 0);
    grid->addWidget(Player2ComboBox, 3, 2);
    grid->addLayout(buttons(SpeedButton1, SpeedButton2, SpeedButton5), 4, 0);
    grid->addLayout(buttons(SpeedButton3, SpeedButton4, SpeedButton6), 4, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addLayout(grid, 1);
    layout->addWidget(Bevel1);
    layout->addWidget(KeyPanel, 0, Qt::AlignHCenter);

    // This also bounds sizes set later, such as the one ReadPlace restores: 530 by 404 with L 0,
    // 630 by 530 with L 1.
    setMinimumSize(530 + 100 * L, 404 + 126 * L);
}

void THistoryForm::CreateKeys() {
    const int L = pickerServices().Large();
    for (int i = 0; i < KeyboardKeyCount; ++i) {
        auto* key = new QToolButton(KeyPanel);
        key->setObjectName(QStringLiteral("Key") + QString::number(i));
        // KeyClick finds the key's text by this index, the same one that chose the picture.
        key->setProperty("Tag", i);
        key->setAutoRaise(true);
        // The keys must not take the focus: KeyClick asks FocusedSide which search field is meant,
        // and a focused key would belong to neither side.
        key->setFocusPolicy(Qt::NoFocus);
        const QPixmap glyph = KeyboardKeyPicture(i, L);
        key->setIcon(glyph);
        key->setIconSize(LogicalSize(glyph));
        // Fourteen keys to a row. With L 0, key 13 sits at x 343, y 1, and key 14 starts the
        // second row at x 70, y 22.
        key->setGeometry(70 + 50 * L + (i % 14) * 21, 1 + 2 * L + (i / 14) * 21, KeyboardKeySize,
                         KeyboardKeySize);
        connect(key, &QToolButton::clicked, this, [this, key] { KeyClick(key); });
        Keys.append(key);
    }
}

void THistoryForm::ReadPlace() {
    // The first value missing ends the reading; the window then gets its design size.
    TRegistry reg;
    reg.OpenKey(pickerServices().Text(LangKeySlot), true);
    try {
        // Stays empty when places are not saved; the window is then centred on the primary screen
        // and only its size is read back.
        std::optional<QPoint> position;
        if (pickerServices().SavePlaces())
            position = QPoint(reg.ReadInteger(QStringLiteral("HistoryX0")),
                              reg.ReadInteger(QStringLiteral("HistoryY0")));
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        RestoreWindowPlace(this, position,
                           QSize(reg.ReadInteger(QStringLiteral("HistoryX")),
                                 reg.ReadInteger(QStringLiteral("HistoryY"))));
    } catch (const ERegistryException&) {
        resize(451, 349);
    }
}

// With hints switched off the tooltip is emptied, so an earlier text does not linger.
void THistoryForm::SetHint(QWidget* widget, const QString& text) {
    widget->setToolTip(pickerServices().Values().ShowHints ? text : QString());
}

void THistoryForm::FormCreate(QObject*) {
    ADOConnection1.ConnectionString = pickerServices().Connection();
    // The keyboard layout of the search fields stays the desktop's own.
    CreateKeys();
    // Cleared for each new form, so names left from an earlier choice cannot pass for this one's.
    // They stay empty unless Button1Click finds a current item in both lists.
    m_main.PickedH2HName1.clear();
    m_main.PickedH2HName2.clear();

    // The index in the box is itself the filter value handed to the loader, so the language
    // entries from 520 on must follow the order of the kPairFilter constants.
    for (int entry = 520; entry < 520 + kPairFilterCount; ++entry)
        ComboBox1->addItem(pickerServices().Text(entry));
    ComboBox1->setCurrentIndex(kPairFilterRanked);

    // The recent players of the tour offered in both search fields, which
    // themselves start empty.
    const TRecentPlayerList& recent = pickerServices().Values().RecentPlayers[size_t(
        RecentPlayerListIndex(pickerServices().Tour()))];
    for (QComboBox* search : {Player1ComboBox, Player2ComboBox}) {
        // The first item added to an editable combo box becomes current and fills its text, which
        // would start a load before the timer does.
        const QSignalBlocker quiet(search);
        for (const QString& name : recent)
            if (!name.isEmpty())
                search->addItem(name);
        search->setCurrentIndex(-1);
        search->clearEditText();
    }

    // For this tour the lists start with pairs, and the filter is hidden so that the user cannot
    // change it.
    if (pickerServices().Tour() == QStringLiteral("mxt")) {
        ComboBox1->setCurrentIndex(kPairFilterPairs);
        ComboBox1->hide();
        ShowLabel->hide();
    }

    // Button1Click passes on the index and not the text, so the order of these entries is part of
    // the result: 0 is All, 2 is Clay.
    ComboBox2->addItems({QStringLiteral("All"), QStringLiteral("Hard"), QStringLiteral("Clay"),
                         QStringLiteral("I.hard"), QStringLiteral("Carpet"),
                         QStringLiteral("Grass"), QStringLiteral("Acrylic")});
    ComboBox2->setCurrentIndex(0);
}

void THistoryForm::FormShow(QObject*) {
    const TLangTable& t = *pickerServices().Strings();
    setWindowTitle(t[127]);
    Label1->setText(t[40] + u':');
    Label2->setText(t[41] + u':');
    Label3->setText(t[128]);
    Label4->setText(t[126]);
    Label5->setText(t[126]);
    ShowLabel->setText(t[143]);
    Label6->setText(t[156]);
    SetHint(SpeedButton1, t[129] + QStringLiteral(" 1"));
    SetHint(SpeedButton3, t[129] + QStringLiteral(" 2"));
    SetHint(SpeedButton2, t[130] + QStringLiteral(" 1"));
    SetHint(SpeedButton4, t[130] + QStringLiteral(" 2"));
    SetHint(SpeedButton5, t[310] + QStringLiteral(" 1"));
    SetHint(SpeedButton6, t[310] + QStringLiteral(" 2"));
}

void THistoryForm::showEvent(QShowEvent* event) {
    FormShow(this);
    // The on-screen keys therefore write to the first player's field until the user moves the
    // focus.
    Player1ComboBox->setFocus();
    QDialog::showEvent(event);
}

void THistoryForm::Timer1Timer(QObject*) {
    Timer1->stop();
    LoadList1();
    LoadList2();
}

void THistoryForm::LoadList1() {
    LoadList(0);
}

void THistoryForm::LoadList2() {
    LoadList(1);
}

// Loads one side, 0 or 1, from its search text and the shared filter. The current row is the first
// one, or the name last seen in the head-to-head view if it is listed. A database error is
// reported here and goes no further, so callers carry on after a failed load.
void THistoryForm::LoadList(int side) {
    QComboBox* search = side == 0 ? Player1ComboBox : Player2ComboBox;
    QListWidget* list = side == 0 ? ListBox1 : ListBox2;
    const QString text = search->currentText();

    // A "/" in the text asks for pairs: both lists change to them, the other
    // first. Should the other side find no pair and fall back to single players,
    // this side still lists pairs, and the filter shows them.
    const int wanted = PairFilterForText(text, ComboBox1->currentIndex());
    if (wanted != ComboBox1->currentIndex()) {
        ComboBox1->setCurrentIndex(wanted);
        // The box is set before this nested call, so the other side starts from the new filter.
        // Setting it from code does not emit activated, so ComboBox1Change does not run as well.
        LoadList(1 - side);
    }

    TPairList names;
    try {
        // The filter is worked out afresh, as the nested load may have moved the box in the
        // meantime.
        names = LoadPairList(ADOConnection1, pickerServices().Tour(), text,
                             PairFilterForText(text, ComboBox1->currentIndex()));
    } catch (const EDatabaseError& e) {
        // The list keeps its items.
        ShowMessageBox(this, e.Message, pickerServices().Text(1), QMessageBox::Critical);
        return;
    }
    // The loader may answer with another filter than the one asked for; the box then follows what
    // the list really holds.
    if (names.Filter != ComboBox1->currentIndex())
        ComboBox1->setCurrentIndex(names.Filter);

    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(names.Names);
    // A list that is not empty always gets a current row, so OK can pick without a click.
    if (list->count() > 0)
        list->setCurrentRow(0);
    // The player of the head-to-head view shown last, when listed.
    const QString& last = side == 0 ? m_main.H2HName1 : m_main.H2HName2;
    if (!last.isEmpty()) {
        // MatchFixedString compares the whole text and ignores case.
        const QList<QListWidgetItem*> found = list->findItems(last, Qt::MatchFixedString);
        if (!found.isEmpty()) {
            const int index = list->row(found.first());
            list->setCurrentRow(index);
            // Puts the row five above the name at the top, so the name shows with some context:
            // index 12 on side 1 scrolls to row 7. The threshold also keeps index - 5 from going
            // below 0.
            if (index >= kScrollFromIndex[side])
                list->scrollToItem(list->item(index - 5), QAbstractItemView::PositionAtTop);
        }
    }
    list->setUpdatesEnabled(true);
}

// With the signal blocked the list is loaded exactly once, by the call at the end, and also when
// the new text equals the old one.
void THistoryForm::SetSearchText(int side, const QString& text) {
    QComboBox* search = side == 0 ? Player1ComboBox : Player2ComboBox;
    {
        const QSignalBlocker quiet(search);
        search->setEditText(text);
    }
    LoadList(side);
}

// Returns 0 or 1 for the side whose search field or list has the focus, and -1 for anything else.
// A focused child of one of these boxes counts as the box itself.
int THistoryForm::FocusedSide() const {
    const QWidget* focus = focusWidget();
    auto within = [focus](const QWidget* w) {
        return focus && (focus == w || w->isAncestorOf(focus));
    };
    if (within(Player1ComboBox) || within(ListBox1))
        return 0;
    if (within(Player2ComboBox) || within(ListBox2))
        return 1;
    return -1;
}

void THistoryForm::Player1ComboBoxChange(QObject*) {
    LoadList1();
}

void THistoryForm::Player2ComboBoxChange(QObject*) {
    LoadList2();
}

void THistoryForm::ComboBox1Change(QObject*) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the loads block the event loop.
    QCoreApplication::processEvents();
    LoadList1();
    LoadList2();
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
}

// The window closes as accepted even if one list has no current item. The names are then still
// empty from FormCreate and the surface is not written, so a caller should look at the names and
// not only at the result.
void THistoryForm::Button1Click(QObject*) {
    QListWidgetItem* first = ListBox1->currentItem();
    QListWidgetItem* second = ListBox2->currentItem();
    if (first && second) {
        m_main.PickedH2HName1 = first->text();
        m_main.PickedH2HName2 = second->text();
        m_main.PickedH2HSurface = ComboBox2->currentIndex();
    }
    accept();
}

void THistoryForm::ListBox1DblClick(QObject*) {
    // The double-clicked item is current in its own list, so only the other side has to be
    // checked.
    if (ListBox2->currentItem())
        Button1Click(ListBox1);
}

void THistoryForm::ListBox2DblClick(QObject*) {
    if (ListBox1->currentItem())
        Button1Click(ListBox2);
}

void THistoryForm::SpeedButton1Click(QObject*) {
    SetSearchText(0, QString());
}

void THistoryForm::SpeedButton3Click(QObject*) {
    SetSearchText(1, QString());
}

void THistoryForm::SpeedButton2Click(QObject*) {
    // The count is 0 for an empty text because chopped must not be asked for more characters than
    // there are. "Nad" becomes "Na", and an empty field is just searched again.
    SetSearchText(0, Player1ComboBox->currentText().chopped(
                         Player1ComboBox->currentText().isEmpty() ? 0 : 1));
}

void THistoryForm::SpeedButton4Click(QObject*) {
    SetSearchText(1, Player2ComboBox->currentText().chopped(
                         Player2ComboBox->currentText().isEmpty() ? 0 : 1));
}

void THistoryForm::SpeedButton5Click(QObject*) {
    // The clipboard goes through a hidden line edit, which makes one line of it. Clearing first
    // matters, since paste inserts into what is there; a clipboard without text thus empties the
    // search.
    Edit1->clear();
    Edit1->paste();
    SetSearchText(0, Edit1->text());
}

void THistoryForm::SpeedButton6Click(QObject*) {
    Edit1->clear();
    Edit1->paste();
    SetSearchText(1, Edit1->text());
}

// Appends at the end of the text, wherever the cursor stands. With the focus outside both sides
// the key does nothing.
void THistoryForm::KeyClick(QObject* Sender) {
    const int side = FocusedSide();
    if (side < 0 || !Sender)
        return;
    const QString append = KeyboardKeyText(Sender->property("Tag").toInt());
    QComboBox* search = side == 0 ? Player1ComboBox : Player2ComboBox;
    SetSearchText(side, search->currentText() + append);
}

void THistoryForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        pickerServices().Help(HelpTopic(this));
        return;
    }
    // Esc closes as the dialog's own key.
    QDialog::keyPressEvent(event);
}

void THistoryForm::FormClose(QObject*) {
    // A window can be hidden more than once, but its place is saved only the first time.
    if (m_closed)
        return;
    m_closed = true;
    ::SaveWindowPos(QStringLiteral("History"), x(), y(), width(), height());
}

// OK, Esc and the close button all end in hiding the dialog, so saving here covers each of them.
void THistoryForm::hideEvent(QHideEvent* event) {
    FormClose(this);
    QDialog::hideEvent(event);
}

// True only when the dialog was accepted. Without a picker state the && stops before the form is
// created, which its constructor relies on.
bool RunPairPicker(QWidget& opener) {
    TPickerState* main = pickerServices().Main();
    return main &&
           OpenModalKept(*main, HistoryForm, new THistoryForm(), &opener) == QDialog::Accepted;
}
