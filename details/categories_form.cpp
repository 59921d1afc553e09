/*
 * Runs the window in which players found on the left are put into the category chosen on the
 * right, or taken out of it again. The constructor builds and connects the widgets and fills both
 * lists, while most captions are set by FormShow when the window appears. Both lists are read from
 * the working copy through ADOConnection1, but the categories shown for the selected player come
 * from the master through CatConnection. Adding and removing write to both, then call RefreshCat
 * and PlListBoxClick so that the display follows the stored state. Database work goes through
 * Guarded, which turns an exception into a message box.
 */
#include "details/categories_form.h"

#include "core/command_pictures.h"
#include "details/categories.h"
#include "details/details_services.h"
#include "pickers/found_player_list.h"
#include "platform/ui/message_box.h"
#include "platform/ui/question.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Neither the constructor nor the destructor touches this pointer, so the code that creates and
// deletes the window has to keep it up to date.
TCategoriesForm* CategoriesForm = nullptr;

namespace {

// The parent owns the button, so it is deleted along with the window.
QToolButton* smallButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TCategoriesForm::TCategoriesForm(QWidget* owner, const QString& playerName, int categoryIndex)
    : QDialog(owner) {
    setObjectName(QStringLiteral("CategoriesForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const DetailsServices& services = detailsServices();
    m_tour = services.Tour();
    ADOConnection1.ConnectionString = services.Connection();
    // This callback is optional and is tested before the call, as is CategoryNames further down.
    CatConnection.ConnectionString =
        services.CategoriesConnection ? services.CategoriesConnection() : QString();

    auto* layout = new QHBoxLayout(this);
    // Left: the search and the players found.
    auto* left = new QVBoxLayout;
    Label1 = new QLabel(this);
    // Plain text keeps Qt from reading a caption that looks like markup as rich text.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    left->addWidget(Label1);
    auto* search = new QHBoxLayout;
    PlayerEdit = new QLineEdit(this);
    PlayerEdit->setObjectName(QStringLiteral("PlayerEdit"));
    SpeedButton1 = smallButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("C"));
    SpeedButton2 = smallButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("<-"));
    SpeedButton3 = smallButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("V"));
    // Clear, delete the last letter, paste: pictures that say so (the letters
    // stay as the buttons' names for screen readers).
    const struct {
        QToolButton* Button;
        ProgramCommand Command;
    } pictures[] = {{SpeedButton1, ProgramCommand::ClearSearch},
                    {SpeedButton2, ProgramCommand::RemoveLastLetter},
                    {SpeedButton3, ProgramCommand::Paste}};
    for (const auto& p : pictures) {
        p.Button->setIcon(CommandPicture(p.Command));
        p.Button->setIconSize(QSize(16, 16));
        p.Button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        p.Button->setAccessibleName(p.Button->text());
    }
    search->addWidget(PlayerEdit, 1);
    search->addWidget(SpeedButton1);
    search->addWidget(SpeedButton2);
    search->addWidget(SpeedButton3);
    left->addLayout(search);
    PlListBox = new QListWidget(this);
    PlListBox->setObjectName(QStringLiteral("PlListBox"));
    // The list orders itself by text, so a row number says nothing about the place in the query
    // result. Handlers take the player's id from the item instead.
    PlListBox->setSortingEnabled(true);
    left->addWidget(PlListBox, 1);
    // The on-screen keyboard: a to z, a blank and "/", fourteen keys a row.
    auto* keys = new QGridLayout;
    keys->setSpacing(1);
    // The tag gives both the key and its place: tag 15 is "P", in row 1, column 1, both counted
    // from 0. It is captured by value because the loop variable is gone when the key is clicked.
    for (int tag = 0; tag < 28; ++tag) {
        const QString text = tag < 26    ? QString(QChar(u'A' + tag))
                             : tag == 26 ? QString()
                                         : QStringLiteral("/");
        QToolButton* key = smallButton(this, QStringLiteral("ScreenKey%1").arg(tag), text);
        key->setFixedSize(22, 22);
        connect(key, &QToolButton::clicked, this, [this, tag] { ScreenKeyClick(tag); });
        keys->addWidget(key, tag / 14, tag % 14);
        ScreenKeys << key;
    }
    left->addLayout(keys);
    layout->addLayout(left, 1);

    Button1 = new QPushButton(QStringLiteral(">>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(Button1, 0, Qt::AlignVCenter);

    // Right: the category, its members and the selected player's categories.
    auto* right = new QVBoxLayout;
    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setObjectName(QStringLiteral("Label2"));
    right->addWidget(Label2);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMaxVisibleItems(30);
    // Without the callback the box still gets 30 entries, with blank names. That matters because
    // the handlers take the entry's index plus 1 as the category number.
    const std::array<QString, 30> names =
        services.CategoryNames ? services.CategoryNames() : std::array<QString, 30>{};
    for (const QString& name : names)
        ComboBox1->addItem(name);
    right->addWidget(ComboBox1);
    CatListBox = new QListWidget(this);
    CatListBox->setObjectName(QStringLiteral("CatListBox"));
    CatListBox->setSortingEnabled(true);
    right->addWidget(CatListBox, 1);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    right->addWidget(Button2, 0, Qt::AlignLeft);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ScrollBox1 = new QScrollArea(GroupBox1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Lets the label follow the width of the visible area, so that its word wrap works and only
    // long lists need scrolling.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFocusPolicy(Qt::NoFocus); // a container, not a stop of its own
    // Created without a parent because setWidget below hands it over to the scroll area.
    Label = new QLabel;
    Label->setTextFormat(Qt::PlainText);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Label);
    (new QVBoxLayout(GroupBox1))->addWidget(ScrollBox1);
    GroupBox1->setMinimumHeight(140);
    right->addWidget(GroupBox1, 1);
    layout->addLayout(right, 1);
    setMinimumSize(536, 507);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // Follows the current row rather than the mouse, so moving through the list with the arrow
    // keys updates the categories as well.
    connect(PlListBox, &QListWidget::currentRowChanged, this, [this] { PlListBoxClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });

    {
        // The change signal is already connected, so without the blocker setting the index could
        // fill the member list here and then again in RefreshCat below.
        const QSignalBlocker block(ComboBox1);
        // Keeps the index on an existing entry: -1 becomes 0 and 30 becomes 29.
        ComboBox1->setCurrentIndex(std::clamp(categoryIndex, 0, 29));
    }
    {
        const QSignalBlocker block(PlayerEdit);
        PlayerEdit->setText(playerName == QLatin1String("0") ? QString() : playerName);
    }
    // Connected only after the initial text is in place, so the first search is the one RefreshPl
    // makes below.
    connect(PlayerEdit, &QLineEdit::textChanged, this, [this] { PlayerEditChange(); });
    // A database error in these two calls is shown as a message box and does not leave the
    // constructor as an exception.
    RefreshCat();
    RefreshPl();
}

TCategoriesForm::~TCategoriesForm() = default;

// Catches what derives from std::exception and then returns normally, so the handler carries on
// with its next step, such as reloading the lists after a failed write. A return inside the work
// leaves only the work, not the handler that passed it.
template <typename Work> void TCategoriesForm::Guarded(Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
    }
}

// Texts and hints are fetched anew each time, so a changed language or hint setting takes effect
// at the next show. An empty tooltip switches the hint off.
void TCategoriesForm::FormShow() {
    const DetailsServices& services = detailsServices();
    setWindowTitle(services.Text(709));
    Label1->setText(services.Text(136));
    Label2->setText(services.Text(86) + u':');
    Button2->setText(services.Text(710));
    const bool hints = services.Hints();
    SpeedButton1->setToolTip(hints ? services.Text(137) : QString());
    SpeedButton2->setToolTip(hints ? services.Text(138) : QString());
    SpeedButton3->setToolTip(hints ? services.Text(304) : QString());
}

void TCategoriesForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TCategoriesForm::ComboBox1Change() {
    RefreshCat();
}

// Runs for every change of the text, whether typed, pasted or made by the small buttons and screen
// keys. Those handlers therefore only set the text and start no search themselves.
void TCategoriesForm::PlayerEditChange() {
    RefreshPl();
}

void TCategoriesForm::RefreshCat() {
    Guarded([this] {
        FillFoundPlayerList(CatListBox,
                            CategoryMembers(ADOConnection1, m_tour, ComboBox1->currentIndex() + 1));
        // Selects a first member so that Button2 has someone to act on. With an empty list there
        // is no current item and Button2Click returns at once.
        if (CatListBox->count() > 0)
            CatListBox->setCurrentRow(0);
    });
}

void TCategoriesForm::RefreshPl() {
    Guarded([this] {
        // The query runs before the list is touched, so a failed search leaves the players found
        // earlier in place.
        const QList<TFoundPlayer> players =
            FindSinglesPlayers(ADOConnection1, m_tour, PlayerEdit->text());
        // Filling the list and choosing a row would each report a row change and start a read of
        // the flags. With the signals held back, the single call after the guarded block does it
        // once, and also covers an empty result.
        const QSignalBlocker block(PlListBox);
        FillFoundPlayerList(PlListBox, players);
        if (PlListBox->count() > 0)
            PlListBox->setCurrentRow(0);
    });
    PlListBoxClick();
}

void TCategoriesForm::PlListBoxClick() {
    QListWidgetItem* item = PlListBox->currentItem();
    if (!item) {
        GroupBox1->setTitle(QString());
        Label->clear();
        return;
    }
    GroupBox1->setTitle(item->text() + u':');
    // Cleared before the read, so that a failed read or a player without a row does not leave the
    // previous player's categories under the new name.
    Label->clear();
    const int id = FoundPlayerId(item);
    Guarded([this, id] {
        const std::optional<TCategoryFlags> flags = ReadCategoryFlags(CatConnection, m_tour, id);
        if (!flags)
            return;
        // Names and flags share one index: flags 0 and 3 set give the first and the fourth name,
        // each on its own line.
        const std::array<QString, 30> names = detailsServices().CategoryNames
                                                  ? detailsServices().CategoryNames()
                                                  : std::array<QString, 30>{};
        QString text;
        for (int k = 0; k < 30; ++k)
            if ((*flags)[size_t(k)])
                text += names[size_t(k)] + u'\n';
        Label->setText(text);
    });
}

void TCategoriesForm::Button1Click() {
    QListWidgetItem* item = PlListBox->currentItem();
    if (!item)
        return;
    const int id = FoundPlayerId(item);
    Guarded([this, id] {
        // The master comes first and the working copy second. Both have the same type, so the
        // compiler would not notice a swap. Adding a player who is already a member just sets the
        // same flag again.
        SetCategoryFlag(CatConnection, ADOConnection1, m_tour, id, ComboBox1->currentIndex() + 1,
                        true);
    });
    RefreshCat();
    PlListBoxClick();
}

// Acts on the member selected on the right, whatever is selected in the search list. Nothing is
// written unless the question is confirmed.
void TCategoriesForm::Button2Click() {
    QListWidgetItem* item = CatListBox->currentItem();
    if (!item)
        return;
    const DetailsServices& services = detailsServices();
    const QString name = item->text();
    const QString question = name + u' ' + services.Text(711) + QStringLiteral(" \"") +
                             ComboBox1->currentText() + QStringLiteral("\"!\n") +
                             services.Text(886);
    if (!AskBeforeDestroying(this, question, services.Text(347)))
        return;
    const int id = FoundPlayerId(item);
    Guarded([this, id] {
        SetCategoryFlag(CatConnection, ADOConnection1, m_tour, id, ComboBox1->currentIndex() + 1,
                        false);
    });
    RefreshCat();
    // The removed member may be the player selected on the left, so his categories are read again.
    PlListBoxClick();
}

void TCategoriesForm::SpeedButton1Click() {
    PlayerEdit->clear();
}

void TCategoriesForm::SpeedButton2Click() {
    QString text = PlayerEdit->text();
    // With no text left there is nothing to remove, and no new search is started.
    if (!text.isEmpty()) {
        text.chop(1);
        PlayerEdit->setText(text);
    }
}

void TCategoriesForm::SpeedButton3Click() {
    // Replaces the whole search text instead of inserting at the cursor.
    PlayerEdit->setText(QApplication::clipboard()->text());
}

// Adds the character at the end of the text, wherever the cursor stands. The keys show capitals
// but type small letters: tag 2 shows "C" and adds "c". A tag outside 0 to 27 adds nothing.
void TCategoriesForm::ScreenKeyClick(int tag) {
    QString key;
    if (tag >= 0 && tag < 26)
        key = QChar(u'a' + tag);
    else if (tag == 26)
        key = QStringLiteral(" ");
    else if (tag == 27)
        key = QStringLiteral("/");
    PlayerEdit->setText(PlayerEdit->text() + key);
}
