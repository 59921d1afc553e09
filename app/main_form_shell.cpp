// The shell of the main window: toolbar openers, the tray icon and its menu,
// keyboard shortcuts, help and the close rules.

#include "app/main_form.h"

#include "app/about_box.h"
#include "app/help_pages.h"
#include "app/hint_window.h"
#include "browser/view_layout.h"
#include "core/help_topic.h"
#include "core/player_names.h"
#include "core/program_pictures.h"
#include "platform/desktop/desktop_services.h"
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

// ---- Shortcut table -------------------------------------------------------

TShortcut ShortcutForKey(int key, bool ctrl, bool keypad) {
    using S = TShortcut;
    // F1, F5 and the two arrows are tested before Ctrl, so they mean the same with it and without
    // it: Ctrl+Left gives BackArrow just as Left does. Moved below the Ctrl branch, they would
    // give None as soon as Ctrl was held.
    if (key == Qt::Key_F1)
        return S::Help;
    if (key == Qt::Key_F5)
        return S::AddToDatabase;
    if (key == Qt::Key_Left)
        return S::BackArrow;
    if (key == Qt::Key_Right)
        return S::ForwardArrow;
    // The Ctrl branch returns in every case, so a Ctrl key that is not in the table ends as None
    // and never falls through to the plain keys below. Ctrl+Esc therefore does not clear the
    // search.
    if (ctrl) {
        // Digits count only from the main keyboard.
        if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
            return S::None;
        static const std::pair<int, S> table[] = {
            {Qt::Key_C, S::CopyRow},      {Qt::Key_P, S::Player},      {Qt::Key_T, S::Tour},
            {Qt::Key_H, S::History},      {Qt::Key_Z, S::Today},       {Qt::Key_U, S::Update},
            {Qt::Key_O, S::Options},      {Qt::Key_R, S::Ratings},     {Qt::Key_L, S::Links},
            {Qt::Key_I, S::About},        {Qt::Key_X, S::Exit},        {Qt::Key_Slash, S::Live},
            {Qt::Key_A, S::Atp},          {Qt::Key_W, S::Wta},         {Qt::Key_0, S::Mxt},
            {Qt::Key_9, S::Odds},         {Qt::Key_5, S::TourDetails}, {Qt::Key_B, S::Back},
            {Qt::Key_F, S::Forward},      {Qt::Key_1, S::Player1},     {Qt::Key_2, S::Player2},
            {Qt::Key_3, S::WinnersPair},  {Qt::Key_4, S::LosersPair},  {Qt::Key_Q, S::Other},
            {Qt::Key_S, S::Search},       {Qt::Key_N, S::Note},        {Qt::Key_E, S::Excel},
            {Qt::Key_G, S::Draw},         {Qt::Key_8, S::Qualifying},  {Qt::Key_D, S::Detail},
            {Qt::Key_M, S::Detail2},      {Qt::Key_V, S::Previous},    {Qt::Key_J, S::TourOfRow},
            {Qt::Key_Y, S::HistoryOfRow}, {Qt::Key_K, S::Filters},     {Qt::Key_6, S::Categories1},
            {Qt::Key_7, S::Categories2},
        };
        // ShortcutKeyText finds the key of an action by calling this function, so a new entry here
        // appears in the messages by itself as long as its key lies between Space and Z.
        for (auto [k, action] : table)
            if (k == key)
                return action;
        return S::None;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace)
        return S::ClearSearch;
    // Plain letters feed the grid search; plain digits and punctuation give None and stay with the
    // focused control.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return S::SearchLetter;
    return S::None;
}

// Builds one line of text from the first seven cells of a match row. Cells 2 and 3 lose their last
// character, whatever it is: with "A", "B", "R16 ", "6-4 6-3 ", "x", "y", "z" the result is "A - B
// *R16*  6-4 6-3  x  y  z". A list shorter than seven counts as having empty cells at its end, so
// no index runs past it.
QString GridRowClipboardText(const QStringList& cells) {
    auto cell = [&](int i) { return i < cells.size() ? cells[i] : QString(); };
    auto chopped = [&](int i) { return cell(i).left(qMax<qsizetype>(0, cell(i).size() - 1)); };
    return cell(0) + QStringLiteral(" - ") + cell(1) + QStringLiteral("  *") + chopped(2) +
           QStringLiteral("*  ") + chopped(3) + QStringLiteral("  ") + cell(4) +
           QStringLiteral("  ") + cell(5) + QStringLiteral("  ") + cell(6);
}

// Returns the first row whose column 0 or 1 contains the text anywhere, ignoring case, or -1 when
// none does. Row 0 holds the headings and is skipped. An empty text is contained in every cell, so
// it gives row 1 whenever there is a row under the headings.
int FindGridSearchRow(int rowCount, const std::function<QString(int, int)>& cell,
                      const QString& searchText) {
    const QString needle = searchText.toLower();
    for (int row = 1; row < rowCount; ++row)
        if (cell(0, row).toLower().contains(needle) || cell(1, row).toLower().contains(needle))
            return row;
    return -1;
}

// Works backwards from an action to its key by trying each key from Space to Z with Ctrl held,
// which spares a second table. An action reached without Ctrl, such as Help on F1, gives an empty
// string.
QString ShortcutKeyText(TShortcut action) {
    for (int key = Qt::Key_Space; key <= Qt::Key_Z; ++key)
        if (ShortcutForKey(key, true, false) == action)
            return QStringLiteral("Ctrl+") + QKeySequence(key).toString(QKeySequence::NativeText);
    return QString();
}

// Words the message for a command whose button cannot be used. For "Draw", "Ctrl+G", views {2} and
// view mode 1 it gives "Draw (Ctrl+G) works in the tournament view."; with views {1, 3} and mode 2
// the ending is "player and head-to-head views."
QString UnavailableShortcutText(const QString& command, const QString& keys,
                                const QList<int>& views, int viewMode) {
    const QString what = QStringLiteral("%1 (%2)").arg(command, keys);
    // When the button belongs to the current view, or to none of the views, naming views would not
    // help, so the text blames what is on show instead.
    if (views.contains(viewMode) || views.isEmpty())
        return QStringLiteral("%1 is not available for what the view shows now.").arg(what);
    static const char* const names[] = {"", "player", "tournament", "head-to-head"};
    QStringList shown;
    for (int view : views)
        if (view >= 1 && view <= 3)
            shown << QString::fromLatin1(names[view]);
    const QString where = shown.size() == 1
                              ? shown[0] + QStringLiteral(" view")
                              : QStringList(shown.mid(0, shown.size() - 1)).join(QStringLiteral(", ")) +
                                    QStringLiteral(" and ") + shown.last() + QStringLiteral(" views");
    // Both values go in with one arg call, which fills the markers in a single pass; a percent
    // sign inside a button's tooltip is then not mistaken for a marker.
    return QStringLiteral("%1 works in the %2.").arg(what, where);
}

// ---- Toolbar openers ------------------------------------------------------

void TMainForm::UpdateSpeedButtonClick(QObject*) {
    // While this flag is up, PopupMenu2Popup greys the tray menu items that must not start beside
    // an open dialog. It has to come down again after the call, or those items would stay grey.
    ModalDialogOpen = true;
    OpenUpdateWindow(false);
    ModalDialogOpen = false;
}

// The button asks for the page with the code "e", while F1 in RunShortcut takes the code from the
// language table.
void TMainForm::HelpSpeedButtonClick(QObject*) {
    ShowHelpTopic(HelpTopic(this), QStringLiteral("e"));
}

void TMainForm::AboutSpeedButtonClick(QObject*) {
    OpenModal(AboutBox, new TAboutBox(), this);
}

// Exit ends the program whatever the tray options say: they decide what the
// window's close box does, and a person who asks to exit expects the program
// to be gone (not hidden where the next start would revive it).
void TMainForm::ExitSpeedButtonClick(QObject*) {
    // close() runs closeEvent and with it FormCloseQuery, which reads this flag and then lets the
    // window close instead of minimising it. The flag must be up before the call.
    ExitByTrayMenu = true;
    if (close())
        QCoreApplication::quit();
    // Lowered again so that a later click on the close box follows the tray options.
    ExitByTrayMenu = false;
}

void TMainForm::N1Click(QObject*) {
    RestoreFromTray();
}

// The tray menu's way out. It raises the same flag as ExitSpeedButtonClick, since otherwise
// MinTray and ExitTray together would turn the close into another minimising.
void TMainForm::N17Click(QObject*) {
    ExitByTrayMenu = true;
    if (close())
        QCoreApplication::quit();
}

void TMainForm::GetPopupClick(QObject*) {
    // UpdateByMail is up only for the length of this call, so an update started from the toolbar
    // afterwards does not run with it.
    UpdateByMail = true;
    UpdateSpeedButtonClick(GetPopup);
    UpdateByMail = false;
}

void TMainForm::TwitterSpeedButtonClick(QObject* Sender) {
    // The address is taken from the tooltip of the button that was clicked, so the tooltip must
    // hold the plain address. The false keeps the UrlSubst replacements off it; spaces are still
    // encoded. A sender that is no tool button, null included, does nothing.
    if (auto* button = qobject_cast<QToolButton*>(Sender))
        OpenURL(button->toolTip(), false);
}

void TMainForm::AppShowHint(QString& HintStr, bool&) {
    HintStr = PaddedHintText(HintStr);
}

namespace {

// The window a message about a help page or an address goes over: the one in
// front (a dialog F1 was pressed in), else the main window.
QWidget* frontWindow(QWidget* main) {
    // The modal dialog is asked for first, because a message placed over a window it blocks could
    // end up behind it. With the program in the background Qt may report no active window, and the
    // main window is used.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return main;
}

} // namespace

void TMainForm::ShowHelpTopic(int topic, const QString& languageCode) {
    // Topic 12 with the code "e" gives "work12e.html".
    const QString name =
        QStringLiteral("work") + QString::number(topic) + languageCode + QStringLiteral(".html");
    const QString page = HelpPageFile(ProgramDir, name);
    if (page.isEmpty()) {
        // ProgramDir, as ProgramFolder builds it, ends in a slash, so "html/" is joined to it
        // directly in the path shown to the user.
        ShowMessageBox(frontWindow(this),
                       QStringLiteral("The help page %1 is not installed.")
                           .arg(ProgramDir + QStringLiteral("html/") + name),
                       windowTitle(), QMessageBox::Information);
        return;
    }
    if (!OpenLocalFile(page))
        TellNotOpened(page);
}

// Serves help pages and web addresses alike; the text before the first colon decides which kind of
// program is suggested. Address and program go in with one arg call: with two calls in a row, an
// escape such as "%2F" in the address would be read as the marker %2 and overwritten.
void TMainForm::TellNotOpened(const QString& what) {
    const QString program = what.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)
                                ? QStringLiteral("mail program")
                                : QStringLiteral("web browser");
    ShowMessageBox(frontWindow(this),
                   QStringLiteral("No program on this desktop opens %1. Open it with a %2, or "
                                  "install one.")
                       .arg(what, program),
                   windowTitle(), QMessageBox::Information);
}

// ---- Tray -----------------------------------------------------------------

bool TMainForm::TrayIcon(int operation) {
    // Operation 0 creates the icon, 1 shows it and 2 removes it. Operations 1 and 2 return false
    // when there is no icon, so 0 has to come before 1. For 0 and 1 the result says whether the
    // desktop has a tray, not whether the icon was made.
    switch (operation) {
    case 0:
        // A second call keeps the existing icon, so the activated signal is connected once per
        // icon and a double click restores once.
        if (!m_trayIcon) {
            m_trayIcon = new QSystemTrayIcon(this);
            m_trayIcon->setObjectName(QStringLiteral("TrayIcon"));
            m_trayIcon->setContextMenu(PopupMenu2);
            connect(m_trayIcon, &QSystemTrayIcon::activated, this,
                    [this](QSystemTrayIcon::ActivationReason reason) {
                        // A single click does nothing: the icon answers a
                        // double click, and the right button opens its menu.
                        if (reason == QSystemTrayIcon::DoubleClick)
                            RestoreFromTray();
                    });
        }
        return SystemTrayAvailable();
    case 1:
        if (!m_trayIcon)
            return false;
        m_trayIcon->setIcon(TrayIconPicture());
        m_trayIcon->setToolTip(QStringLiteral("Vantero").left(63));
        m_trayIcon->show();
        return SystemTrayAvailable();
    case 2:
        if (!m_trayIcon)
            return false;
        m_trayIcon->hide();
        // A double click reaches this line through RestoreFromTray while the icon is still sending
        // its activated signal, so it is deleted later from the event loop and not here. Clearing
        // the pointer lets the next operation 0 build a new icon.
        m_trayIcon->deleteLater();
        m_trayIcon = nullptr;
        return true;
    default:
        return false;
    }
}

void TMainForm::AppMinimize(QObject*) {
    // Without a tray to hold the icon the window goes to the taskbar, as with
    // the switch off: hidden with no icon, only a second start would find it.
    if (!MinTray || !SystemTrayAvailable()) {
        // changeEvent calls this method after the window has already been minimised; in that case
        // there is nothing left to do on a desktop without a tray.
        if (!(windowState() & Qt::WindowMinimized))
            showMinimized();
        return;
    }
    // Hiding the window can bring further state changes. The flag makes changeEvent pass over
    // them, so this method is not entered a second time from within itself.
    m_minimizingToTray = true;
    TrayIcon(0);
    TrayIcon(1);
    // Hidden only after the icon is up, so that the user always has something to bring the window
    // back with.
    hide();
    m_minimizingToTray = false;
}

// Restoring takes back only the minimising: a maximised window comes back
// maximised, and a view loaded into a maximised window leaves it so.
void TMainForm::RestoreFromTray() {
    // A window minimised from the maximised state carries both flags, so testing for the maximised
    // one is enough to choose the right call.
    if (windowState() & Qt::WindowMaximized)
        showMaximized();
    else
        showNormal();
    raise();
    activateWindow();
    // Without an icon this only returns false, so the method can also be called for a window that
    // was never in the tray; ShowTour does so through N1Click.
    TrayIcon(2);
}

void TMainForm::PopupMenu2Popup(QObject*) {
    // Runs as the menu opens, so the items follow ModalDialogOpen at that moment. Restoring (N1)
    // and leaving (N17) stay possible while a dialog is open.
    for (QAction* item : {N3, N4, N5, N7, N8, N9, N10, N12, N13, N15})
        item->setEnabled(!ModalDialogOpen);
    for (QAction* item : {N1, N14, N17})
        item->setEnabled(true);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Acts only on the step from not minimised to minimised. The old state is compared because a
    // window that stays minimised can still change its other state flags, and each such change
    // arrives here as well.
    if (event->type() == QEvent::WindowStateChange && MinTray && !m_minimizingToTray &&
        (windowState() & Qt::WindowMinimized) &&
        !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
        AppMinimize(this);
}

// ---- Closing --------------------------------------------------------------

void TMainForm::WMQueryEndSession() {
    // Logging off or shutting down is never refused.
    m_sessionEnding = true;
}

void TMainForm::FormCloseQuery(QObject*, bool& CanClose) {
    CanClose = true;
    // The close box becomes a minimise only when both tray options are on and neither an explicit
    // exit nor the end of the session is under way. Each of the two flags must be set before
    // close() is called.
    if (MinTray && ExitTray && !ExitByTrayMenu && !m_sessionEnding) {
        CanClose = false;
        AppMinimize(this);
    }
}

void TMainForm::FormClose(QObject*) {
    // The icon goes first: if saving the position throws, closeEvent reports the error and closes
    // anyway, and no icon is left behind.
    TrayIcon(2);
    SaveWindowPos(QStringLiteral("Main"), x(), y(), width(), height());
    // The desktop's regional settings were never changed, so nothing is restored.
}

void TMainForm::FormDestroy(QObject*) {
    ADODataSet1.Close();
    ADODataSet2.Close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    // A refused close ends in ignore(), which makes close() return false; ExitSpeedButtonClick and
    // N17Click quit the program only on true.
    FormCloseQuery(this, canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // An exception must not leave a Qt event handler. A position that cannot be saved is reported,
    // and the window still closes.
    try {
        FormClose(this);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
    }
    event->accept();
}

// ---- Update timers --------------------------------------------------------

void TMainForm::Timer10Timer(QObject*) {
    // Stopped before the window opens, since a repeating timer could fire again while the call
    // below is still running and open a second one.
    Timer10->stop();
    ModalDialogOpen = true;
    OpenUpdateWindow(true);
    ModalDialogOpen = false;
    close();
}

void TMainForm::Timer11Timer(QObject*) {
    Timer11->stop();
    ModalDialogOpen = true;
    OpenUpdateWindow(true);
    ModalDialogOpen = false;
}

// ---- Keyboard -------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Each key reaches the window once, before the focused control sees it.
        // The receiver is only compared, never asked: keys also go to objects
        // of other libraries that are being destroyed at that moment.
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus ? focus : this;
        // The receiver is compared with the focused widget first, and only target, which is never
        // null, is asked for its window. Keys pressed in a dialog have another top-level window
        // and are left to that dialog.
        if (watched == target && target->window() == this) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            int key = keyEvent->key();
            // True stops the event here. The key is a local copy, so setting it to 0 in
            // FormKeyDown does not alter the event itself.
            if (FormKeyDown(key, keyEvent->modifiers()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    const bool ctrl = Shift & Qt::ControlModifier;
    const TShortcut action = ShortcutForKey(Key, ctrl, Shift & Qt::KeypadModifier);
    if (action == TShortcut::BackArrow || action == TShortcut::ForwardArrow) {
        // In the match list the arrows move its focused cell; Ctrl+B and
        // Ctrl+F go back and forward there.
        if (Grid && focusWidget() == Grid)
            return false;
        QToolButton* button = action == TShortcut::BackArrow ? BackButton : ForwButton;
        // An arrow whose button is hidden or disabled goes on to the focused control without a
        // word, while Ctrl+B and Ctrl+F explain themselves through RunIfShown.
        if (button->isVisibleTo(this) && button->isEnabled()) {
            RunShortcut(action);
            Key = 0;
            return true;
        }
        return false;
    }
    if (action == TShortcut::SearchLetter) {
        // The letter is added before RunShortcut searches, so the search already includes it.
        // Key_D is three after Key_A and adds "d"; typing F and then E searches for "fe".
        GridSearchText += QChar(u'a' + (Key - Qt::Key_A));
    }
    RunShortcut(action);
    // A command's key is used up: passed on, it would come back to the window
    // from whichever control has the focus after the command's window closed,
    // and run the command again. Letters and Esc still reach the control.
    if (action == TShortcut::None || action == TShortcut::SearchLetter ||
        action == TShortcut::ClearSearch)
        return false;
    Key = 0;
    return true;
}

void TMainForm::RunIfShown(TShortcut action, QToolButton* button,
                           void (TMainForm::*handler)(QObject*)) {
    // isVisibleTo asks whether the button would show if the window did, so a hidden main window
    // does not count against it. Handlers run from here receive a null sender and must not rely on
    // one.
    if (button->isVisibleTo(this) && button->isEnabled()) {
        (this->*handler)(nullptr);
        return;
    }
    // A key that does nothing says why.
    QList<int> views;
    // The toolbar layouts of the three views are searched for the button's object name, so the
    // message follows the layouts and needs no list of its own.
    for (int view = 1; view <= 3; ++view)
        for (const TToolPlace& place : ToolbarLayout(view, IsWin7, IsWin8).Places)
            if (place.Name == button->objectName())
                views << view;
    ShowMessageBox(this,
                   UnavailableShortcutText(button->toolTip(), ShortcutKeyText(action), views,
                                           ViewMode),
                   windowTitle(), QMessageBox::Information);
}

void TMainForm::RunShortcut(TShortcut action) {
    using S = TShortcut;
    // Actions that depend on a toolbar button of the view go through RunIfShown, which checks the
    // button and explains a refusal. The others call their handler directly, and that handler has
    // to check its own conditions.
    switch (action) {
    case S::None:
        break;
    case S::Help:
        ShowHelpTopic(HelpTopic(this), LangTable[LangCodeSlot]);
        break;
    case S::AddToDatabase:
        AddToDatabaseExecute(nullptr);
        break;
    case S::BackArrow:
        BackButtonClick(nullptr);
        break;
    case S::ForwardArrow:
        ForwButtonClick(nullptr);
        break;
    case S::CopyRow:
        CopyGridRow();
        break;
    case S::Player:
        PlayerSpeedButtonClick(nullptr);
        break;
    case S::Tour:
        TourSpeedButtonClick(nullptr);
        break;
    case S::History:
        HistorySpeedButtonClick(nullptr);
        break;
    case S::Today:
        TodaySpeedButtonClick(nullptr);
        break;
    case S::Update:
        UpdateSpeedButtonClick(nullptr);
        break;
    case S::Options:
        OptionsSpeedButtonClick(nullptr);
        break;
    case S::Ratings:
        RatingsSpeedButtonClick(nullptr);
        break;
    case S::Links:
        LinksSpeedButtonClick(nullptr);
        break;
    case S::About:
        AboutSpeedButtonClick(nullptr);
        break;
    case S::Exit:
        ExitSpeedButtonClick(nullptr);
        break;
    case S::Live:
        LiveSpeedButtonClick(nullptr);
        break;
    case S::Atp:
        ATPImageClick(nullptr);
        break;
    case S::Wta:
        WTAImageClick(nullptr);
        break;
    case S::Mxt:
        MxtImageClick(nullptr);
        break;
    case S::Odds:
        OImageClick(nullptr);
        break;
    case S::TourDetails:
        RunIfShown(S::TourDetails, TourDetButton, &TMainForm::TourDetButtonClick);
        break;
    case S::Back:
        RunIfShown(S::Back, BackButton, &TMainForm::BackButtonClick);
        break;
    case S::Forward:
        RunIfShown(S::Forward, ForwButton, &TMainForm::ForwButtonClick);
        break;
    case S::Player1:
        RunIfShown(S::Player1, Player1Button, &TMainForm::Player1ButtonClick);
        break;
    case S::Player2:
        RunIfShown(S::Player2, Player2Button, &TMainForm::Player2ButtonClick);
        break;
    case S::WinnersPair:
        ShowPartnersHeadToHead(10);
        break;
    case S::LosersPair:
        ShowPartnersHeadToHead(11);
        break;
    case S::Other:
        RunIfShown(S::Other, OtherButton, &TMainForm::OtherButtonClick);
        break;
    case S::Search:
        RunIfShown(S::Search, SearchButton, &TMainForm::SearchButtonClick);
        break;
    case S::Note:
        RunIfShown(S::Note, NoteButton, &TMainForm::NoteButtonClick);
        break;
    case S::Excel:
        RunIfShown(S::Excel, ExcelButton, &TMainForm::ExcelButtonClick);
        break;
    case S::Draw:
        RunIfShown(S::Draw, DrawButton, &TMainForm::DrawButtonClick);
        break;
    case S::Qualifying:
        RunIfShown(S::Qualifying, QButton, &TMainForm::QButtonClick);
        break;
    case S::Detail:
        RunIfShown(S::Detail, DetailButton, &TMainForm::DetailButtonClick);
        break;
    case S::Detail2:
        RunIfShown(S::Detail2, Detail2Button, &TMainForm::Detail2ButtonClick);
        break;
    case S::Previous:
        RunIfShown(S::Previous, PrevButton, &TMainForm::PrevButtonClick);
        break;
    case S::TourOfRow:
        RunIfShown(S::TourOfRow, TourButton, &TMainForm::TourButtonClick);
        break;
    case S::HistoryOfRow:
        RunIfShown(S::HistoryOfRow, HistoryButton, &TMainForm::HistoryButtonClick);
        break;
    case S::Filters:
        RunIfShown(S::Filters, FiltersButton, &TMainForm::FiltersButtonClick);
        break;
    case S::Categories1:
        if (C1Image->isEnabled())
            C1ImageClick(C1Image);
        break;
    case S::Categories2:
        if (C1Image->isEnabled())
            C1ImageClick(C2Image);
        break;
    case S::ClearSearch:
        // Drops the letters typed so far and returns to row 1, the first one under the headings.
        GridSearchText.clear();
        if (GridVisible())
            SetGridRow(1);
        break;
    case S::SearchLetter:
        if (GridVisible()) {
            const int row = FindGridSearchRow(
                GridRowCount(), [this](int col, int r) { return GridCell(col, r); },
                GridSearchText);
            // Without a match the selection stays where it is, but the letter is kept, so further
            // letters cannot match either until Esc or Backspace clears the text.
            if (row > 0)
                SetGridRow(row);
        }
        break;
    }
}

void TMainForm::CopyGridRow() {
    // Row 0 is the heading row, so fewer than two rows means there is no match to copy.
    if (GridRowCount() < 2)
        return;
    QStringList cells;
    for (int col = 0; col <= 6; ++col)
        cells.append(GridCell(col, GridRow()));
    QApplication::clipboard()->setText(GridRowClipboardText(cells));
}

void TMainForm::ShowPartnersHeadToHead(int column) {
    if (GridRowCount() < 2)
        return;
    QString first;
    QString second;
    const QString name = FullName(GridCell(column, GridRow()));
    // A cell that does not hold a pair ends here, before the history or the names are touched, so
    // a refused key leaves the view as it was.
    if (!SplitPair(name, first, second))
        return;
    // Pushed before the names below are overwritten, while the fields still describe the view
    // being left.
    if (ViewMode != 0)
        PushHistory(false);
    H2HName1 = first;
    H2HName2 = second;
    H2HNameId1 = 0; // the partners are known by their names in the pair's only
    H2HNameId2 = 0;
    ShowHeadToHead();
}
