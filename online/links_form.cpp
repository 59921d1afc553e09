/*
 * Lists links by category from two databases, opens or mails them, and lets the user add, edit and
 * delete the ones in the user's own database. FillCategories builds the folders and ends in
 * ListView1Change, which loads the chosen folder into LinkList; rows of ListView2 match LinkList
 * by index, and Edit1 holds the address of the current one. The User flag of an entry decides
 * whether it may be changed. Adding and editing share one panel: SetEditing locks the lists while
 * it is open, Editing tells SaveSpeedButtonClick whether to update or insert, and a successful
 * save or deletion refills the folders.
 */
#include "online/links_form.h"

#include "core/help_topic.h"
#include "core/language_table.h"
#include "core/settings_values.h"
#include "data/user_schema.h"
#include "online/online_services.h"
#include "platform/desktop/mail.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/question.h"
#include "platform/ui/read_only_notice.h"
#include "platform/ui/standard_icon.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

TLinksForm* LinksForm = nullptr;

namespace {

// A category's item: true when it holds links of the user's database, of the
// maker's, or (one folder of both) of both.
constexpr int UserRole = Qt::UserRole;
constexpr int MakerRole = Qt::UserRole + 1;

} // namespace

TLinksForm::TLinksForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("LinksForm"));
    SetHelpTopic(this, 13);
    auto* top = new QVBoxLayout(this);

    auto* lists = new QHBoxLayout;
    ListView1 = NamedWidget<QListWidget>(this, QStringLiteral("ListView1"));
    ListView1->setFixedWidth(160);
    ListView2 = NamedWidget<QListWidget>(this, QStringLiteral("ListView2"));
    SetFixedFill(ListView2, QColor(243, 249, 254));
    lists->addWidget(ListView1);
    lists->addWidget(ListView2, 1);
    top->addLayout(lists, 1);

    auto* address = new QHBoxLayout;
    Label1 = NamedWidget<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("URL:"));
    Edit1 = NamedWidget<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    address->addWidget(Label1);
    address->addWidget(Edit1, 1);
    top->addLayout(address);

    auto* buttons = new QHBoxLayout;
    GoSpeedButton = NamedWidget<QPushButton>(this, QStringLiteral("GoSpeedButton"));
    AddSpeedButton = NamedWidget<QPushButton>(this, QStringLiteral("AddSpeedButton"));
    EditSpeedButton = NamedWidget<QPushButton>(this, QStringLiteral("EditSpeedButton"));
    DeleteSpeedButton = NamedWidget<QPushButton>(this, QStringLiteral("DeleteSpeedButton"));
    MailSpeedButton = NamedWidget<QPushButton>(this, QStringLiteral("MailSpeedButton"));
    CloseSpeedButton = NamedWidget<QPushButton>(this, QStringLiteral("CloseSpeedButton"));
    for (QPushButton* b :
         {GoSpeedButton, AddSpeedButton, EditSpeedButton, DeleteSpeedButton, MailSpeedButton}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press
        // one of them. Turning this off leaves Enter to the Save button, which SetEditing makes
        // the default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    CloseSpeedButton->setAutoDefault(false);
    buttons->addWidget(CloseSpeedButton);
    top->addLayout(buttons);

    EditPanel = NamedWidget<QFrame>(this, QStringLiteral("Bevel1"));
    EditPanel->setFrameShape(QFrame::StyledPanel);
    auto* edit = new QGridLayout(EditPanel);
    Label2 = NamedWidget<QLabel>(EditPanel, QStringLiteral("Label2"));
    ComboBox1 = NamedWidget<QComboBox>(EditPanel, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->lineEdit()->setMaxLength(32);
    Label3 = NamedWidget<QLabel>(EditPanel, QStringLiteral("Label3"));
    Edit3 = NamedWidget<QLineEdit>(EditPanel, QStringLiteral("Edit3"));
    Edit3->setMaxLength(64);
    Label4 = NamedWidget<QLabel>(EditPanel, QStringLiteral("Label4"));
    Edit2 = NamedWidget<QLineEdit>(EditPanel, QStringLiteral("Edit2"));
    Edit2->setMaxLength(128);
    SaveSpeedButton = NamedWidget<QPushButton>(EditPanel, QStringLiteral("SaveSpeedButton"));
    CancelSpeedButton = NamedWidget<QPushButton>(EditPanel, QStringLiteral("CancelSpeedButton"));
    edit->addWidget(Label2, 0, 0);
    edit->addWidget(ComboBox1, 0, 1);
    edit->addWidget(Label3, 1, 0);
    edit->addWidget(Edit3, 1, 1);
    edit->addWidget(Label4, 2, 0);
    edit->addWidget(Edit2, 2, 1);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    editButtons->addWidget(SaveSpeedButton);
    editButtons->addWidget(CancelSpeedButton);
    edit->addLayout(editButtons, 3, 0, 1, 2);
    edit->setColumnStretch(1, 1);
    top->addWidget(EditPanel);

    connect(ListView1, &QListWidget::currentRowChanged, this, [this] { ListView1Change(); });
    // Both signals are needed: a click on the row that is already current changes no row, and
    // moving with the arrow keys is no click. ListView2Click only copies state, so running it
    // twice for one click does no harm.
    connect(ListView2, &QListWidget::itemClicked, this, [this] { ListView2Click(); });
    connect(ListView2, &QListWidget::currentRowChanged, this, [this] { ListView2Click(); });
    connect(ListView2, &QListWidget::itemDoubleClicked, this, [this] { ListView2DblClick(); });
    connect(GoSpeedButton, &QPushButton::clicked, this, [this] { GoSpeedButtonClick(); });
    connect(AddSpeedButton, &QPushButton::clicked, this, [this] { AddSpeedButtonClick(); });
    connect(EditSpeedButton, &QPushButton::clicked, this, [this] { EditSpeedButtonClick(); });
    connect(DeleteSpeedButton, &QPushButton::clicked, this, [this] { DeleteSpeedButtonClick(); });
    connect(MailSpeedButton, &QPushButton::clicked, this, [this] { MailSpeedButtonClick(); });
    connect(CloseSpeedButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(SaveSpeedButton, &QPushButton::clicked, this, [this] { SaveSpeedButtonClick(); });
    connect(CancelSpeedButton, &QPushButton::clicked, this, [this] { CancelSpeedButtonClick(); });
    // The list handles key presses before the dialog sees them, so the window's own keys are
    // caught in eventFilter.
    ListView2->installEventFilter(this);

    const OnlineServices& s = onlineServices();
    ADOConnection1.ConnectionString = s.Connection();
    ADOConnection2.ConnectionString =
        QStringLiteral("Data Source=") + QString::fromLatin1(MyLinksFileName);
    // An empty reason means that the data may be written. The table must exist before rows can be
    // numbered, and the numbering comes before the first listing so that LinkList holds usable
    // ids.
    if (DatabasesReadOnlyReason().isEmpty()) {
        OpenCreatingFile(ADOConnection2);
        CreateMyLinksSchema(ADOConnection2);
        NumberUserLinks(ADOConnection2);
    } else {
        // Read-only data: the person's links are listed as they are; a file
        // that is missing or unreadable lists none.
        try {
            ADOConnection2.Open();
        } catch (const EDatabaseError&) {
            // FillCategories then skips the user's database, and the form works with the maker's
            // links alone.
            UserLinksReadable = false;
        }
    }

    FormPaint();
    // "0" stands for no particular category, so the first folder is chosen.
    FillCategories(QStringLiteral("0"));
    SetEditing(false);
    EditPanel->hide();
    // Sets the opening width; SetEditing later changes only the height. With Large() at 1 the form
    // opens 535 high.
    resize(610, 435 + 100 * s.Large());

    const TWindowPlace place = ReadWindowPlace(QStringLiteral("Links"), s.SavePlaces(), false);
    if (place.Position)
        RestoreWindowPlace(this, place.Position);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Without a language function the code is empty, which LinksLanguage turns into 0.
int TLinksForm::Language() const {
    const OnlineServices& s = onlineServices();
    return LinksLanguage(s.LanguageCode ? s.LanguageCode() : QString());
}

// No current row gives -1, which the range check turns into false. Editing and deleting both
// depend on this answer.
bool TLinksForm::UserLinkChosen() const {
    const int row = ListView2->currentRow();
    return row >= 0 && row < LinkList.size() && LinkList[row].User;
}

// Rebuilds the folders from both databases and chooses the one called Wanted. The maker's
// categories come first, then those that only the person has, and each item carries flags for the
// kinds of links it holds. Call it after every change to the user's links, since it also discards
// LinkList.
void TLinksForm::FillCategories(const QString& Wanted) {
    // Clearing, filling and setting the row would each fire ListView1Change on a half-built list.
    // With signals blocked it runs once, by the call at the end.
    const QSignalBlocker block(ListView1);
    ListView1->clear();
    ListView2->clear();
    LinkList.clear();
    Edit1->clear();
    const QIcon mainIcon = StandardIcon(this, QStyle::SP_DirIcon);
    const QIcon userIcon = StandardIcon(this, QStyle::SP_FileDialogNewFolder);
    for (const QString& category : MainLinkCategories(ADOConnection1, Language())) {
        auto* item = new QListWidgetItem(mainIcon, category, ListView1);
        item->setData(MakerRole, true);
    }
    QStringList user;
    try {
        if (UserLinksReadable)
            user = UserLinkCategories(ADOConnection2);
    } catch (const EDatabaseError& e) {
        // The maker's folders are already in the list and stay in use; user is still empty, so no
        // folder of the person's is added.
        ShowError(e.Message);
    }
    // A category of the person's that the maker's list holds too is one folder
    // with both kinds of links, never a second folder of the same name.
    const int makers = ListView1->count();
    // Searches only the first count rows. The merge below passes the number of the maker's
    // folders, so a name of the person's is compared with those and not with the person's own
    // folders added before it.
    const auto itemNamed = [this](const QString& name, int count) -> QListWidgetItem* {
        for (int i = 0; i < count; ++i)
            if (ListView1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
                return ListView1->item(i);
        return nullptr;
    };
    for (const QString& category : user) {
        QListWidgetItem* item = itemNamed(category, makers);
        if (!item)
            item = new QListWidgetItem(userIcon, category, ListView1);
        item->setData(UserRole, true);
    }
    // The first folder is the fallback. A wanted category that no longer exists, for instance
    // after its last link was deleted, gives way to the first folder with links of the person's.
    int chosen = 0;
    if (Wanted != QStringLiteral("0") && !user.isEmpty()) {
        QListWidgetItem* wanted = itemNamed(Wanted, ListView1->count());
        if (!wanted || !wanted->data(UserRole).toBool())
            for (int i = 0; i < ListView1->count() && !wanted; ++i)
                if (ListView1->item(i)->data(UserRole).toBool())
                    wanted = ListView1->item(i);
        chosen = wanted ? ListView1->row(wanted) : 0;
    }
    if (ListView1->count() > 0)
        ListView1->setCurrentRow(chosen);
    ListView1Change();
}

// Loads the links of the current folder, the maker's before the person's. A folder flagged for
// both kinds queries both databases, and since ids of the two can coincide, the User flag set here
// is what tells whose id an entry holds.
void TLinksForm::ListView1Change() {
    const QListWidgetItem* item = ListView1->currentItem();
    // Otherwise ListView2 would report row changes while it and LinkList are out of step. Edit1
    // and the buttons are brought up to date by hand below instead.
    const QSignalBlocker block(ListView2);
    ListView2->clear();
    LinkList.clear();
    Edit1->clear();
    if (item) {
        try {
            if (item->data(MakerRole).toBool())
                LinkList = LinksOfCategory(ADOConnection1, item->text(), Language());
            if (item->data(UserRole).toBool())
                for (TLink link : LinksOfCategory(ADOConnection2, item->text(), Language())) {
                    link.User = true;
                    LinkList << link;
                }
        } catch (const EDatabaseError& e) {
            // Drops links already read from the other database too, so a failed folder shows as
            // empty rather than half filled.
            LinkList.clear();
            ShowError(e.Message);
        }
    }
    // Items are added in the order of LinkList; the other methods rely on row n being LinkList[n].
    for (const TLink& link : LinkList)
        ListView2->addItem(link.Name);
    if (!LinkList.isEmpty()) {
        ListView2->setCurrentRow(0);
        Edit1->setText(LinkList.first().Link);
    }
    EnableLinkButtons();
}

void TLinksForm::EnableLinkButtons() {
    const bool user = UserLinkChosen();
    DeleteSpeedButton->setEnabled(user);
    EditSpeedButton->setEnabled(user);
}

// Copies the current link's address into Edit1, from which opening, copying and mailing take it.
// Without a current row the address stays as it was.
void TLinksForm::ListView2Click() {
    const int row = ListView2->currentRow();
    if (row >= 0 && row < LinkList.size())
        Edit1->setText(LinkList[row].Link);
    EnableLinkButtons();
}

// Edit1 must hold the address of the clicked row before GoSpeedButtonClick reads it.
void TLinksForm::ListView2DblClick() {
    ListView2Click();
    GoSpeedButtonClick();
}

void TLinksForm::GoSpeedButtonClick() {
    if (!Edit1->text().isEmpty())
        onlineServices().Open(Edit1->text());
}

// Switches between browsing and the edit panel. Both lists are locked while editing because
// SaveSpeedButtonClick finds the link to update by the current row, which therefore must not move.
void TLinksForm::SetEditing(bool editing) {
    for (QWidget* w : {static_cast<QWidget*>(GoSpeedButton), static_cast<QWidget*>(AddSpeedButton),
                       static_cast<QWidget*>(MailSpeedButton), static_cast<QWidget*>(ListView1),
                       static_cast<QWidget*>(ListView2)})
        w->setEnabled(!editing);
    // On return to browsing these two come back only for a link of the person's; the maker's links
    // cannot be changed.
    const bool user = !editing && UserLinkChosen();
    EditSpeedButton->setEnabled(user);
    DeleteSpeedButton->setEnabled(user);
    EditPanel->setVisible(editing);
    // While a link is edited, Enter in any of its boxes saves it.
    SaveSpeedButton->setDefault(editing);
    const int large = onlineServices().Large();
    // Makes room for the panel at the bottom and keeps the width. With Large() at 1 the height
    // goes from 535 to 632 while editing.
    resize(width(), editing ? 522 + 110 * large : 435 + 100 * large);
}

// Opens the panel for a new link and offers the categories that already hold links of the
// person's. EditSpeedButtonClick calls it too and then overwrites the boxes.
void TLinksForm::AddSpeedButtonClick() {
    if (RefusedAsReadOnly(this))
        return;
    ComboBox1->clear();
    for (int i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->data(UserRole).toBool())
            ComboBox1->addItem(ListView1->item(i)->text());
    SetEditing(true);
    Edit2->setText(QStringLiteral("http://"));
    Edit3->clear();
    // Adding the first item to an empty combo box selects it, so the text is cleared to start
    // without a category.
    ComboBox1->setCurrentText(QString());
    ComboBox1->setFocus();
    Editing = false;
}

void TLinksForm::EditSpeedButtonClick() {
    const int row = ListView2->currentRow();
    if (!UserLinkChosen() || row < 0 || row >= LinkList.size() || RefusedAsReadOnly(this))
        return;
    const QString category = ListView1->currentItem()->text();
    // This empties the boxes and sets Editing to false, so the link's values and Editing = true
    // have to come after it.
    AddSpeedButtonClick();
    Edit2->setText(Edit1->text());
    Edit3->setText(LinkList[row].Name);
    ComboBox1->setCurrentText(category);
    Editing = true;
}

// Updates the link being edited or adds a new one. With an empty box nothing happens and the panel
// stays open. When the database refuses, the panel, its texts and Editing stay as they are, so the
// user can try again.
void TLinksForm::SaveSpeedButtonClick() {
    const QString category = ComboBox1->currentText();
    const QString name = Edit3->text();
    const QString address = Edit2->text();
    if (category.isEmpty() || name.isEmpty() || address.isEmpty())
        return;
    try {
        const int row = ListView2->currentRow();
        if (Editing && row >= 0 && row < LinkList.size())
            UpdateUserLink(ADOConnection2, LinkList[row].Id, category, name, address);
        else
            AddUserLink(ADOConnection2, category, name, address);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    Editing = false;
    SetEditing(false);
    // The saved category is passed on, so a link moved to another category is followed to its new
    // folder.
    FillCategories(category);
    SetEditing(false);
}

// Nothing reaches the database before Save, so closing the panel is enough to undo the editing.
void TLinksForm::CancelSpeedButtonClick() {
    Editing = false;
    SetEditing(false);
}

void TLinksForm::DeleteSpeedButtonClick() {
    const int row = ListView2->currentRow();
    if (!UserLinkChosen() || row < 0 || row >= LinkList.size() || RefusedAsReadOnly(this))
        return;
    const OnlineServices& s = onlineServices();
    if (!AskBeforeDestroying(
            this, s.Text(199) + QStringLiteral(" \"") + LinkList[row].Name + QStringLiteral("\"?"),
            s.Text(347)))
        return;
    // Copied out before the refill, which deletes the list items. The same folder is chosen again
    // if it still exists.
    const QString category = ListView1->currentItem()->text();
    try {
        DeleteUserLink(ADOConnection2, LinkList[row].Id);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        // The lists have not been touched, so they still show the link that could not be deleted.
        return;
    }
    FillCategories(category);
}

// Works for the maker's links as well as the person's; only a current folder and a current link
// are needed.
void TLinksForm::MailSpeedButtonClick() {
    const int row = ListView2->currentRow();
    if (!ListView1->currentItem() || row < 0 || row >= LinkList.size())
        return;
    MailMessage message;
    message.To = {QStringLiteral("@")};
    message.Subject = QStringLiteral("Cool link from Vantero");
    // The body is the address, the link's name on the next line, two empty lines, then "-- " and
    // the product page. A line of two dashes and a space is the usual mark before a mail
    // signature.
    message.Body = Edit1->text() + u'\n' + LinkList[row].Name + QStringLiteral("\n\n\n-- \n") +
                   onlineServices().ProductPage;
    SendMailWithDialog(message);
}

void TLinksForm::ShowError(const QString& text) {
    ShowMessageBox(this, text, onlineServices().Text(1), QMessageBox::Critical);
}

// Handles the window's own keys for both keyPressEvent and eventFilter. A key added here must also
// be added to the conditions in those two, or it never arrives.
void TLinksForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Escape) {
        reject();
    } else if (key == Qt::Key_C && (shift & Qt::ControlModifier)) {
        // Copies the whole address whatever part was selected; selecting it shows the user what
        // was copied.
        Edit1->selectAll();
        QApplication::clipboard()->setText(Edit1->text());
    } else if (key == Qt::Key_F1) {
        if (onlineServices().ShowHelp)
            onlineServices().ShowHelp(HelpTopic(this));
    }
}

void TLinksForm::keyPressEvent(QKeyEvent* event) {
    const bool own = event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1 ||
                     (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier));
    if (!own) {
        // Enter reaches the dialog's default button (Save while a link is edited).
        QDialog::keyPressEvent(event);
        return;
    }
    FormKeyDown(event->key(), event->modifiers());
}

bool TLinksForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView2 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F1 ||
            (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier))) {
            FormKeyDown(key->key(), key->modifiers());
            // Returning true keeps the key from the list, whose own Ctrl+C would put the link's
            // name on the clipboard instead of the address.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TLinksForm::showEvent(QShowEvent* event) {
    // The captions are set again at each show, so a reopened form takes the texts then in force.
    FormPaint();
    QDialog::showEvent(event);
}

void TLinksForm::FormPaint() {
    const OnlineServices& s = onlineServices();
    setWindowTitle(s.Text(59));
    GoSpeedButton->setText(s.Text(294));
    AddSpeedButton->setText(s.Text(305));
    EditSpeedButton->setText(s.Text(306));
    DeleteSpeedButton->setText(s.Text(199));
    MailSpeedButton->setText(s.Text(196));
    CloseSpeedButton->setText(s.Text(119));
    Label2->setText(s.Text(139));
    Label3->setText(s.Text(140));
    Label4->setText(s.Text(141));
    SaveSpeedButton->setText(s.Text(333));
    CancelSpeedButton->setText(s.Text(70));
}

void TLinksForm::hideEvent(QHideEvent* event) {
    FormClose();
    QDialog::hideEvent(event);
}

// The position is saved at the first hide only; m_closed is not reset when the form is shown
// again.
void TLinksForm::FormClose() {
    if (m_closed)
        return;
    m_closed = true;
    SavePosition(QStringLiteral("Links"), x(), y());
}
