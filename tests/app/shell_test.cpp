// The main window's shell: shortcuts, tray menu, close rules, address opening,
// proxy, wait window, About box, help and the single-instance hand-over.

#include "app/about_box.h"
#include "app/hint_window.h"
#include "app/main_form.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "core/wait_form.h"
#include "data/add_to_db_form.h"
#include "platform/format/number_format.h"
#include "platform/net/http_client.h"
#include "tests/app/shell_fixture.h"
#include "today/today_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace {

// ---- Plain functions ------------------------------------------------------

TEST(ShortcutTable, KeysMapToTheirActions) {
    using S = TShortcut;
    // The flags decide as much as the key does. F1 is Help with or without Ctrl, but the slash is
    // Live only with Ctrl. A letter without Ctrl goes to the search, so F gives SearchLetter,
    // while a plain 1 gives None. A digit from the keypad gives None even with Ctrl.
    const struct {
        int key;
        bool ctrl;
        bool keypad;
        S action;
    } cases[] = {
        {Qt::Key_F1, false, false, S::Help},
        {Qt::Key_F1, true, false, S::Help},
        {Qt::Key_F5, false, false, S::AddToDatabase},
        {Qt::Key_Left, false, false, S::BackArrow},
        {Qt::Key_Right, true, false, S::ForwardArrow},
        {Qt::Key_C, true, false, S::CopyRow},
        {Qt::Key_P, true, false, S::Player},
        {Qt::Key_Z, true, false, S::Today},
        {Qt::Key_I, true, false, S::About},
        {Qt::Key_X, true, false, S::Exit},
        {Qt::Key_Slash, true, false, S::Live},
        {Qt::Key_0, true, false, S::Mxt},
        {Qt::Key_A, true, false, S::Atp},
        {Qt::Key_W, true, false, S::Wta},
        {Qt::Key_9, true, false, S::Odds},
        {Qt::Key_5, true, false, S::TourDetails},
        {Qt::Key_3, true, false, S::WinnersPair},
        {Qt::Key_4, true, false, S::LosersPair},
        {Qt::Key_8, true, false, S::Qualifying},
        {Qt::Key_6, true, false, S::Categories1},
        {Qt::Key_7, true, false, S::Categories2},
        {Qt::Key_K, true, false, S::Filters},
        {Qt::Key_Y, true, false, S::HistoryOfRow},
        {Qt::Key_J, true, false, S::TourOfRow},
        {Qt::Key_1, true, true, S::None}, // keypad digits are not shortcuts
        {Qt::Key_F12, true, false, S::None},
        {Qt::Key_Slash, false, false, S::None},
        {Qt::Key_Escape, false, false, S::ClearSearch},
        {Qt::Key_Backspace, false, false, S::ClearSearch},
        {Qt::Key_F, false, false, S::SearchLetter},
        {Qt::Key_1, false, false, S::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortcutForKey(c.key, c.ctrl, c.keypad), c.action)
            << std::hex << c.key << " ctrl " << c.ctrl;
}

TEST(GridShortcuts, CopyLineAndIncrementalSearch) {
    // The M after the tournament and the star after the date are marks of the grid and do not
    // reach the clipboard; the stars in the result are put around the tournament's name.
    EXPECT_EQ(GridRowClipboardText(
                  {"A. Winner", "B. Loser", "Open CityM", "05.03.2021*", "F", "Hard", "6-4 6-3"}),
              QStringLiteral("A. Winner - B. Loser  *Open City*  05.03.2021  F  Hard  6-4 6-3"));

    // Each list is one column of the grid, and its index is the row. The search goes down the rows
    // and ignores case: "fed" stops at row 1 because of the loser Zoe Fedder, before the winner in
    // row 2, while "FEDO" does not fit Fedder and goes on to Cara Fedorova.
    const QStringList winners = {"head", "Ann Alpha", "Cara Fedorova", "Dana Fed"};
    const QStringList losers = {"head", "Zoe Fedder", "Eve Beta", "Fay Gamma"};
    auto cell = [&](int col, int row) { return col == 0 ? winners[row] : losers[row]; };
    EXPECT_EQ(FindGridSearchRow(4, cell, QStringLiteral("fed")), 1); // the loser column counts
    EXPECT_EQ(FindGridSearchRow(4, cell, QStringLiteral("FEDO")), 2);
    EXPECT_EQ(FindGridSearchRow(4, cell, QStringLiteral("head")), -1); // row 0 is the header
    EXPECT_EQ(FindGridSearchRow(4, cell, QStringLiteral("xyz")), -1);
}

TEST(OpenUrlRewrite, BlanksAndPairsInOrder) {
    // The same index in both lists makes a pair, and the pairs are applied from first to last.
    const QStringList from = {"old.example", "mid.example", "", "/x"};
    const QStringList to = {"mid.example", "new.example", "never", "/y"};
    // Blanks become %20 even when rewriting is off. The comparison minds case: OLD.example is not
    // the first pair's old.example, so its host stays and only /x turns into /y.
    const struct {
        const char* url;
        bool rewrite;
        const char* expected;
    } cases[] = {
        {"http://a.example/two words here", false, "http://a.example/two%20words%20here"},
        {"http://old.example/p", false, "http://old.example/p"},
        // Pair 1's result is rewritten again by pair 2; an empty "from" changes nothing.
        {"http://old.example/p", true, "http://new.example/p"},
        {"http://OLD.example/x", true, "http://OLD.example/y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RewriteUrl(QString::fromLatin1(c.url), c.rewrite, from, to),
                  QString::fromLatin1(c.expected))
            << c.url;
}

TEST(ApplyProxy, OnlyWhatIsSetReachesTheRequest) {
    // Values unlike those of the cases, so that whatever ApplyProxyValues leaves alone can be told
    // from what it sets.
    const HttpProxySettings untouched{QStringLiteral("keep"), 1, QStringLiteral("u0"),
                                      QStringLiteral("p0")};
    // A proxy that is switched off changes nothing, however much is filled in. Switched on, an
    // empty host, port or user keeps what the request had. The password goes with the user: "pw"
    // without a user leaves p0, and a user with an empty password replaces p0 by an empty one.
    const struct {
        TProxyValues values;
        HttpProxySettings expected;
    } cases[] = {
        {{false, "proxy", "8080", "user", "pw"}, untouched},
        {{true, "", "80", "", ""}, {"keep", 80, "u0", "p0"}},
        {{true, "proxy", "", "", "pw"}, {"proxy", 1, "u0", "p0"}},
        {{true, "proxy", "3128", "user", ""}, {"proxy", 3128, "user", ""}},
    };
    for (const auto& c : cases) {
        HttpProxySettings proxy = untouched;
        ApplyProxyValues(c.values, proxy);
        EXPECT_EQ(proxy.host, c.expected.host);
        EXPECT_EQ(proxy.port, c.expected.port);
        EXPECT_EQ(proxy.user, c.expected.user);
        EXPECT_EQ(proxy.password, c.expected.password);
    }
    HttpProxySettings proxy;
    // A port that is not a number throws and is not skipped like an empty one.
    EXPECT_THROW(ApplyProxyValues({true, "proxy", "80x", "", ""}, proxy), EConvertError);
}

TEST(HintText, PaddingAndPicture) {
    // Six blanks go before the text and one after it. An empty text gets no padding and stays
    // empty, so it can still be told as having no hint.
    EXPECT_EQ(PaddedHintText(QStringLiteral("Player")), QStringLiteral("      Player "));
    EXPECT_EQ(PaddedHintText(QString()), QString());
    // A first argument of 1 gives BIGHINT; with 0, the first flag decides between HINT7 and HINT.
    EXPECT_EQ(HintPictureName(1, false, false), QStringLiteral("BIGHINT"));
    EXPECT_EQ(HintPictureName(0, true, false), QStringLiteral("HINT7"));
    EXPECT_EQ(HintPictureName(0, false, false), QStringLiteral("HINT"));
}

// ---- The started window ---------------------------------------------------

// Runs the application's event loop, does `exit` inside it and says whether the
// loop ended by itself (a guard ends it after a few seconds otherwise).
bool ExitEndsTheEventLoop(const std::function<void()>& exit) {
    // The guard ends the loop with code 1, while an ordinary quit gives 0, and that is how the two
    // ends are told apart. Being local, it is gone on return and cannot stop a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    // Queued and not called here, because Qt ignores a request to exit while no event loop is
    // running.
    QTimer::singleShot(0, exit);
    const bool ended = QCoreApplication::exec() == 0;
    // A quit still posted (the last window closed) would end the next test's
    // event loops at once.
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    return ended;
}

TEST(ShortcutTable, AnUnavailableShortcutSaysWhereItWorks) {
    EXPECT_EQ(ShortcutKeyText(TShortcut::Detail), QStringLiteral("Ctrl+D"));
    EXPECT_EQ(ShortcutKeyText(TShortcut::TourDetails), QStringLiteral("Ctrl+5"));
    EXPECT_EQ(ShortcutKeyText(TShortcut::Live), QStringLiteral("Ctrl+/"));
    // Views lists the view modes in which the command works: 1 player, 2 tournament, 3
    // head-to-head. If the present mode is not among them, the text names the views, with "and"
    // before the last one. If it is, as in the last case, the view is right and what it shows is
    // the reason.
    const struct {
        QList<int> Views;
        int ViewMode;
        const char* Said;
    } cases[] = {
        {{1}, 3, "Details (Ctrl+D) works in the player view."},
        {{1, 2}, 0, "Details (Ctrl+D) works in the player and tournament views."},
        {{1, 2, 3}, 0, "Details (Ctrl+D) works in the player, tournament and head-to-head views."},
        {{1, 2}, 1, "Details (Ctrl+D) is not available for what the view shows now."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnavailableShortcutText(QStringLiteral("Details"), QStringLiteral("Ctrl+D"),
                                          c.Views, c.ViewMode),
                  QString::fromLatin1(c.Said));
}

// SetUp does not start the program: each test calls Start itself, so it can first choose the
// settings or replace the tray probe.
class Shell : public ShellFixture {
protected:
    void Start(const std::function<void(TSettingsValues&)>& change = {}) { StartProgram(change); }
    void TearDown() override {
        // The windows end before the base class takes away the recorders and the store path, so
        // what they do while ending still stays within the test. A test may have ended them
        // already; this second call then finds nothing to do.
        DestroyLongLivedWindows();
        ShellFixture::TearDown();
    }
    // Runs `check` while the About box is open from the main window, then closes it.
    void WhileAboutBoxIsOpen(const std::function<void()>& check) {
        // The click below returns only once the box is closed, so the check has to wait in the
        // event loop. A failed ASSERT inside the check leaves only the check, and the box is still
        // closed afterwards, so the test does not hang.
        QTimer::singleShot(0, [check] {
            check();
            if (AboutBox)
                AboutBox->accept();
        });
        MainForm->AboutSpeedButtonClick(nullptr);
    }
};

// One picture, one meaning, across the main toolbar, the view toolbar and the
// toolbar of today's matches: a command two toolbars share shows one picture in
// both, every other command a picture of its own; within a toolbar all
// pictures are of one size.
TEST_F(Shell, EveryToolbarPictureHasOneMeaning) {
    Start();
    // Made directly and never shown, as only its buttons are needed. As a local it is destroyed
    // before TearDown ends the main window that is its parent.
    TTodayForm today(MainForm);
    // The lists are kept by hand: a button added to a toolbar is checked only if it is added here
    // too.
    const QList<QToolButton*> main = {
        MainForm->PlayerSpeedButton,  MainForm->TourSpeedButton,    MainForm->HistorySpeedButton,
        MainForm->TodaySpeedButton,   MainForm->LiveSpeedButton,    MainForm->UpdateSpeedButton,
        MainForm->RatingsSpeedButton, MainForm->OptionsSpeedButton, MainForm->LinksSpeedButton,
        MainForm->HelpSpeedButton,    MainForm->AboutSpeedButton,   MainForm->ExitSpeedButton};
    const QList<QToolButton*> view = {
        MainForm->BackButton,    MainForm->ForwButton,    MainForm->Player1Button,
        MainForm->Player2Button, MainForm->OtherButton,   MainForm->TourButton,
        MainForm->HistoryButton, MainForm->PrevButton,    MainForm->DetailButton,
        MainForm->Detail2Button, MainForm->TourDetButton, MainForm->DrawButton,
        MainForm->QButton,       MainForm->NoteButton,    MainForm->FiltersButton,
        MainForm->ExcelButton,   MainForm->SearchButton};
    const QList<QToolButton*> todays = {
        today.Player1Button, today.Player2Button,     today.CompareButton,
        today.TourButton,    today.TourDetButton,     today.DrawButton,
        today.QButton,       today.Excel2SpeedButton, today.NotifySpeedButton};
    // The commands two toolbars share: the head-to-head of two players, and the
    // commands on a match of the list.
    const std::map<QToolButton*, QToolButton*> shared = {
        {MainForm->HistoryButton, MainForm->HistorySpeedButton},
        {today.Player1Button, MainForm->Player1Button},
        {today.Player2Button, MainForm->Player2Button},
        {today.CompareButton, MainForm->Detail2Button},
        {today.TourButton, MainForm->TourButton},
        {today.TourDetButton, MainForm->TourDetButton},
        {today.DrawButton, MainForm->DrawButton},
        {today.QButton, MainForm->QButton},
        // Export to a workbook: the spreadsheet on both.
        {today.Excel2SpeedButton, MainForm->ExcelButton}};
    // Gives a shared button's partner, and any other button itself. It looks up one step only, so
    // a partner in the map must not be a key of it as well.
    const auto meaning = [&](QToolButton* button) {
        const auto it = shared.find(button);
        return it == shared.end() ? button : it->second;
    };
    std::map<QByteArray, QToolButton*> seen;
    for (const auto& toolbar : {main, view, todays}) {
        for (QToolButton* button : toolbar) {
            const std::string name = button->objectName().toStdString();
            EXPECT_EQ(button->iconSize(), toolbar.front()->iconSize()) << name;
            // Drawn at one size and in one pixel format, so that equal pictures have equal bytes.
            const QImage picture = button->icon()
                                       .pixmap(QSize(24, 24))
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(picture.isNull()) << name;
            // A copy of the pixels, since the picture is gone at the end of this round while the
            // map lives on.
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()),
                                   picture.sizeInBytes());
            // The first button with a picture fixes its meaning. If the bytes are already there,
            // nothing is added, and the earlier entry must have the same meaning as this button.
            const auto [it, added] = seen.emplace(bytes, meaning(button));
            if (!added) {
                EXPECT_EQ(it->second, meaning(button))
                    << name << " shows the picture of " << it->second->objectName().toStdString();
            }
        }
    }
    // As many pictures as meanings: each shared command shows its partner's picture.
    EXPECT_EQ(seen.size(), size_t(main.size() + view.size() + todays.size()) - shared.size());
}

// The empty view area says what is missing while the tennis database holds no
// results, and how to get them; once an update brought results, how to start,
// with the keys. A list of matches takes its place, and switching the tour
// empties the view again.
TEST_F(Shell, EmptyViewSaysHowToGetResultsThenHowToStart) {
    Start();
    MainForm->show();
    QApplication::processEvents();
    ASSERT_TRUE(MainForm->StartHint->isVisible());
    // Read without the invisible joiners that keep the command and path whole.
    const QString missing = MainForm->StartHint->text().remove(QChar(0x2060));
    for (const char* part : {"Vantero.mdb", "Ctrl+U", "F5", "vantero-demo"})
        EXPECT_TRUE(missing.contains(QLatin1String(part))) << part;
    // The whole path is wanted, in the desktop's own notation, so the person can see which folder
    // the program looks in.
    EXPECT_TRUE(missing.contains(QDir::toNativeSeparators(
        QFileInfo(ProgramPath(QStringLiteral("Vantero.mdb"))).absoluteFilePath())));

    // An update that brings results.
    MainForm->RunUpdateWindow([] {
        // One result is enough to turn the hint from getting results to starting.
        MainForm->ADOConnection1.Execute(
            QStringLiteral("insert into games_wta (id1_g, id2_g, id_t_g, id_r_g, result_g) "
                           "values (1, 2, 1, 12, '6-4 6-3')"));
        MainForm->DbVersion = QStringLiteral("2");
    });
    for (const char* key : {"Ctrl+P", "Ctrl+T", "Ctrl+H"})
        EXPECT_TRUE(MainForm->StartHint->text().contains(QLatin1String(key))) << key;
    // The advice to update has to go, not just be joined by the new one.
    EXPECT_FALSE(MainForm->StartHint->text().contains(QLatin1String("Ctrl+U")));
    MainForm->FillMatchRows();
    EXPECT_FALSE(MainForm->StartHint->isVisible());
    MainForm->SwitchSexExecute();
    EXPECT_TRUE(MainForm->StartHint->isVisible());
}

TEST_F(Shell, TrayMenuDisablesItsOpenersWhileAModalWindowIsOpen) {
    Start();
    // The items that must be closed to use while a dialog is open. N1, N14 and N17 are left out,
    // as they have to work even then.
    const QList<QAction*> openers = {MainForm->N3,  MainForm->N4, MainForm->N5,  MainForm->N7,
                                     MainForm->N8,  MainForm->N9, MainForm->N10, MainForm->N12,
                                     MainForm->N13, MainForm->N15};
    // Shows that the check ran to its end; without it, a box that never opened would leave the
    // expectations inside unmade.
    bool checked = false;
    WhileAboutBoxIsOpen([&] {
        ASSERT_TRUE(AboutBox);
        EXPECT_TRUE(MainForm->ModalDialogOpen);
        EXPECT_FALSE(MainForm->isEnabled()); // the window behind the dialog takes no input
        // The handler of the menu's opening is called by hand, here and again after the box has
        // closed, as it brings the items up to date before they are read.
        MainForm->PopupMenu2Popup(nullptr);
        for (QAction* item : openers)
            EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
        for (QAction* item : {MainForm->N1, MainForm->N14, MainForm->N17})
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(MainForm->ModalDialogOpen);
    EXPECT_EQ(AboutBox, nullptr);
    EXPECT_TRUE(MainForm->isEnabled());
    MainForm->PopupMenu2Popup(nullptr);
    for (QAction* item : openers)
        EXPECT_TRUE(item->isEnabled());
}

TEST_F(Shell, AboutBoxShowsVersionsOpensLinksAndSavesItsPlace) {
    Start();
    // Set before the box opens, as its labels are compared with these values.
    MainForm->DbVersion = QStringLiteral("812");
    MainForm->DbDate = QStringLiteral("01.02.2024");
    WhileAboutBoxIsOpen([&] {
        EXPECT_EQ(AboutBox->Version->text(), QStringLiteral("Program version: 6.9.0"));
        EXPECT_EQ(AboutBox->Label5->text(), QStringLiteral("Database version: 812 (01.02.2024)"));
        // OK closes the box: nothing, not an empty frame, stands below it.
        for (QWidget* part : AboutBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are compared, because geometry() counts from the parent and a
            // nested part would be measured from another origin.
            if (part->isVisible() && part != AboutBox->OKButton) {
                EXPECT_LT(part->geometry().bottom(), AboutBox->OKButton->geometry().top())
                    << part->objectName().toStdString();
            }
        }
        AboutBox->Label2Click(nullptr);
        AboutBox->Label4Click(nullptr);
        // The language code decides where the first link leads: with "r" to the Russian page,
        // otherwise to AboutURL. It is set back before the box closes.
        MainForm->LangTable[LangCodeSlot] = QStringLiteral("r");
        AboutBox->Label2Click(nullptr);
        MainForm->LangTable[LangCodeSlot] = QStringLiteral("e");
        // Moved just before closing, so the place found in the settings must have been saved by
        // the close itself.
        AboutBox->move(33, 44);
        QTest::keyClick(AboutBox, Qt::Key_Escape); // Esc closes like OK
    });
    // Two clicks on Label2 and one on Label4, in the order of the clicks.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QUrl(MainForm->AboutURL));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:") + MainForm->AboutMail));
    EXPECT_EQ(opened[2], QUrl(TAboutBox::RussianPage()));
    TRegistry reg;
    reg.OpenKey(SettingsKeyPath(), false);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("AboutX0")), 33);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("AboutY0")), 44);
}

TEST_F(Shell, CloseRulesFollowMinTrayAndExitTray) {
    // The close is refused, and the window goes to the tray, only when both settings are on;
    // either one alone lets the window close.
    const struct {
        bool minTray;
        bool exitTray;
        bool closes;
    } cases[] = {
        {false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases) {
        Start([&](TSettingsValues& v) {
            v.MinTray = c.minTray;
            v.ExitTray = c.exitTray;
        });
        MainForm->move(12, 34);
        // close() tells whether the window accepted it. The window is gone from the screen either
        // way, so the tray icon is what shows the difference.
        EXPECT_EQ(MainForm->close(), c.closes) << c.minTray << c.exitTray;
        EXPECT_FALSE(MainForm->isVisible());
        EXPECT_EQ(MainForm->TrayIconExists(), !c.closes);
        if (!c.closes) {
            // The close box went to the tray; Exit (button, Ctrl+X or the tray
            // menu's item) ends the event loop all the same.
            EXPECT_TRUE(ExitEndsTheEventLoop([] { MainForm->ExitSpeedButtonClick(nullptr); }));
            // The exit has to take the icon away too, or it would stay without a window to
            // restore.
            EXPECT_FALSE(MainForm->TrayIconExists());
        }
        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), false);
        // Compared with the window's own position and not with 34, since the desktop may have put
        // the window elsewhere. The place is saved whether the close went through or ended in the
        // tray.
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("MainY0")), MainForm->y());
        // Each case needs new windows, as the settings are read when the program starts.
        DestroyLongLivedWindows();
    }
}

TEST_F(Shell, MinimisingGoesToTheTrayOnlyWithMinTrayAndRestoreBringsItBack) {
    Start([](TSettingsValues& v) { v.MinTray = true; });
    MainForm->AppMinimize(nullptr);
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(MainForm->TrayIconExists());
    // The same handler as the tray menu's first item; bringing the window back also removes the
    // icon.
    MainForm->N1Click(nullptr);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_FALSE(MainForm->TrayIconExists());

    // Changed on the running window, to show that the setting is asked for at each minimising and
    // not just at the start.
    MainForm->MinTray = false;
    MainForm->AppMinimize(nullptr);
    EXPECT_FALSE(MainForm->TrayIconExists());
}

// The tray icon answers a double click, not a single one; restoring (the icon
// or the tray menu's first item) brings a maximised window back maximised.
TEST_F(Shell, TrayIconRestoresOnDoubleClickAndKeepsTheWindowMaximised) {
    Start([](TSettingsValues& v) { v.MinTray = true; });
    MainForm->showMaximized();
    // Lets the change of the window's state arrive before it is asked for.
    QApplication::processEvents();
    ASSERT_TRUE(MainForm->isMaximized());
    // Two ways back, tried one after the other on the same window. The second round relies on the
    // first having left it maximised.
    const std::function<void()> restorers[] = {
        [] {
            // Looked up by its object name once the window is in the tray, as there is no icon
            // while the window is shown.
            auto* icon = MainForm->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon"));
            ASSERT_TRUE(icon);
            // The signals are sent by hand, so no click on a real tray is needed. Trigger stands
            // for the single click, which must leave the window hidden.
            emit icon->activated(QSystemTrayIcon::Trigger);
            QApplication::processEvents();
            EXPECT_FALSE(MainForm->isVisible());
            EXPECT_TRUE(MainForm->TrayIconExists());
            emit icon->activated(QSystemTrayIcon::DoubleClick);
        },
        [] { MainForm->N1->trigger(); },
    };
    for (const auto& restore : restorers) {
        MainForm->AppMinimize(nullptr);
        ASSERT_FALSE(MainForm->isVisible());
        restore();
        QApplication::processEvents();
        EXPECT_TRUE(MainForm->isVisible());
        EXPECT_TRUE(MainForm->isMaximized());
        EXPECT_FALSE(MainForm->TrayIconExists());
    }
}

// With no tray on the desktop the window is minimised to the taskbar: it never
// goes where nothing but a second start would find it.
TEST_F(Shell, WithoutATrayMinimisingGoesToTheTaskbar) {
    // Replaces the fixture's probe before the start, so the program finds no tray from the
    // beginning.
    SetSystemTrayProbe([] { return false; });
    Start([](TSettingsValues& v) {
        v.MinTray = true;
        v.ExitTray = true;
    });
    // Both settings are on, so with a tray each way would lead there. Even the close box is
    // refused, but its window must end on the taskbar instead.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"minimise", [] { MainForm->AppMinimize(nullptr); }},
        {"close box", [] { EXPECT_FALSE(MainForm->close()); }},
        {"minimised by the desktop", [] { MainForm->showMinimized(); }},
    };
    for (const auto& [name, minimise] : ways) {
        // Back to normal first; otherwise the minimised state of the round before would pass for
        // the result of this one.
        MainForm->showNormal();
        QApplication::processEvents();
        minimise();
        QApplication::processEvents();
        // Qt counts a minimised window as visible, so this tells the taskbar from a hidden window.
        EXPECT_TRUE(MainForm->isVisible()) << name;
        EXPECT_TRUE(MainForm->isMinimized()) << name;
        EXPECT_FALSE(MainForm->TrayIconExists()) << name;
    }
}

TEST_F(Shell, SessionEndIsNeverRefused) {
    Start([](TSettingsValues& v) {
        v.MinTray = true;
        v.ExitTray = true;
    });
    // With these settings a close is refused and goes to the tray. After the notice that the
    // session ends, the same close must be accepted, or the program would hold up the logout.
    MainForm->WMQueryEndSession();
    EXPECT_TRUE(MainForm->close());
}

TEST_F(Shell, KeysTypeTheGridSearchAndEscClearsIt) {
    Start();
    for (int key : {Qt::Key_F, Qt::Key_E, Qt::Key_D}) {
        // A copy that the handler may change, as it takes the key by reference.
        int k = key;
        MainForm->FormKeyDown(k, Qt::NoModifier);
    }
    EXPECT_EQ(MainForm->GridSearchText, QStringLiteral("fed"));
    int ctrlF = Qt::Key_F;
    MainForm->FormKeyDown(ctrlF, Qt::ControlModifier);
    // With Ctrl the letter is no search letter, so the text stays as it was.
    EXPECT_EQ(MainForm->GridSearchText, QStringLiteral("fed"));
    QTest::keyClick(MainForm, Qt::Key_Backspace); // through the window's key preview
    // Backspace clears the whole text and does not take away just the last letter.
    EXPECT_EQ(MainForm->GridSearchText, QString());

    // The arrows act only while their button is shown and enabled.
    int left = Qt::Key_Left;
    // False means the key was not used, and it keeps its value, so the same variable serves for
    // the second try.
    EXPECT_FALSE(MainForm->FormKeyDown(left, Qt::NoModifier));
    MainForm->Tool->show();
    MainForm->BackButton->show();
    MainForm->BackButton->setEnabled(true);
    EXPECT_TRUE(MainForm->FormKeyDown(left, Qt::NoModifier));
    // A key that was used is set to 0, which tells the caller that nothing is left to do with it.
    EXPECT_EQ(left, 0);
}

// Runs before the exit tests: once the event loop has been told to end,
// modal windows return at once.
TEST_F(Shell, F5OpensTheImportWindowOnce) {
    Start();
    QTemporaryDir updates;
    // F5 asks for a folder when none is set, so one is given here to go straight to the import
    // window.
    MainForm->LocalUpdateDir = updates.path();
    MainForm->show();
    MainForm->activateWindow();
    // A widget gets the focus only in an active window, and the key must come from a focused
    // button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    MainForm->ExitSpeedButton->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), MainForm->ExitSpeedButton);
    // Hides the fixture's list of opened addresses; in this test the name means how often the
    // import window was seen.
    int opened = 0;
    // Looks every 5 ms, also while the import window runs its own event loop, and closes it there.
    // Without this the key click below would not return.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (AddToDBForm && AddToDBForm->isVisible()) {
            ++opened;
            // Closing moves the focus back into the main window.
            AddToDBForm->close();
            // Moves the focus once more, as a person would, so that an F5 still under way would
            // have another button to act on.
            MainForm->PlayerSpeedButton->setFocus();
        }
    });
    watcher.start();
    QTest::keyClick(MainForm->ExitSpeedButton, Qt::Key_F5);
    // Leaves time for a second window to show before the count is read.
    QTest::qWait(100);
    EXPECT_EQ(opened, 1);
}

// With no folder chosen yet, F5 asks for one first; cancelled, nothing opens,
// chosen, the import window opens on it and the choice is kept.
TEST_F(Shell, F5WithoutAFolderAsksForItFirst) {
    Start();
    QTemporaryDir updates;
    // Emptied by hand, so F5 has no folder to start from.
    MainForm->LocalUpdateDir.clear();
    MainForm->show();
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    MainForm->ExitSpeedButton->setFocus();
    int opened = 0;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (AddToDBForm && AddToDBForm->isVisible()) {
            ++opened;
            AddToDBForm->close();
            MainForm->ExitSpeedButton->setFocus();
        }
    });
    watcher.start();
    // The cancelled round comes first, because the chosen folder is kept and would leave nothing
    // to ask for.
    for (const QString& chosen : {QString(), updates.path()}) {
        SCOPED_TRACE(chosen.isEmpty() ? "cancelled" : "chosen");
        int asked = 0;
        // Stands in for the folder dialog; an empty text means cancelled. It refers to variables
        // of this round, so it is replaced in the next round and again after the loop.
        MainForm->ChooseLocalFolder = [&] {
            ++asked;
            return chosen;
        };
        QTest::keyClick(MainForm->ExitSpeedButton, Qt::Key_F5);
        QTest::qWait(50);
        EXPECT_EQ(asked, 1);
        // The count runs on through the test: 0 after the cancelled round, 1 after the chosen one
        // and 2 after the last F5.
        EXPECT_EQ(opened, chosen.isEmpty() ? 0 : 1);
        EXPECT_EQ(MainForm->LocalUpdateDir, chosen);
    }
    // Chosen once, the folder is not asked for again.
    MainForm->ChooseLocalFolder = [] {
        ADD_FAILURE() << "asked again";
        return QString();
    };
    QTest::keyClick(MainForm->ExitSpeedButton, Qt::Key_F5);
    QTest::qWait(50);
    EXPECT_EQ(opened, 2);
}

TEST_F(Shell, CtrlXFollowsTheExitRule) {
    // With both settings on, the close box would only send the window to the tray; Ctrl+X must end
    // the program all the same.
    Start([](TSettingsValues& v) {
        v.MinTray = true;
        v.ExitTray = true;
    });
    EXPECT_TRUE(ExitEndsTheEventLoop([] {
        int key = Qt::Key_X;
        MainForm->FormKeyDown(key, Qt::ControlModifier);
    }));
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_FALSE(MainForm->TrayIconExists());
}

TEST_F(Shell, OpenUrlRewritesAndRefusesOtherSchemes) {
    Start();
    // Four pairs, of which one is used; a pair with an empty first part changes nothing.
    MainForm->UrlSubstFrom = {"old.example", "", "", ""};
    MainForm->UrlSubstTo = {"new.example", "", "", ""};
    MainForm->OpenURL(QStringLiteral("https://old.example/a b"), true);
    MainForm->OpenURL(QStringLiteral("https://old.example/"), false);
    MainForm->OpenURL(QStringLiteral("mailto:someone@example.org"), false);
    MainForm->OpenURL(QString(), false);
    // Other schemes, a bare path and an http address without a host must not reach the desktop.
    // Nor does the empty address above, so just the first three calls are recorded.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/x",
                                "/usr/bin/xterm", "http://", "smb://server/share"})
        MainForm->OpenURL(QString::fromLatin1(refused), false);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), QStringLiteral("https://new.example/a%20b"));
    EXPECT_EQ(opened[1].host(), QStringLiteral("old.example"));
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
}

TEST_F(Shell, ApplyProxyUsesTheSettingsOfTheMainWindow) {
    // The values are written to the settings and read by the start, so the test covers the way
    // from the store to the request. The port, kept as text, arrives as a number.
    Start([](TSettingsValues& v) {
        v.UseProxy = true;
        v.ProxyAddr = QStringLiteral("proxy.lan");
        v.ProxyPort = QStringLiteral("3128");
        v.ProxyUserID = QStringLiteral("me");
        v.ProxyPassword = QStringLiteral("pw");
    });
    HttpClient client;
    MainForm->ApplyProxy(client);
    EXPECT_EQ(client.proxy().host, QStringLiteral("proxy.lan"));
    EXPECT_EQ(client.proxy().port, 3128);
    EXPECT_EQ(client.proxy().user, QStringLiteral("me"));
    EXPECT_EQ(client.proxy().password, QStringLiteral("pw")); // from the secret store
}

TEST_F(Shell, WaitWindowIsCentredOverTheAreaAndAClickHidesIt) {
    Start();
    // This first call makes the window, whose bar is then filled and shown, so that the second
    // call has something to reset.
    MainForm->ShowWait(10, 20, 30, 40);
    ASSERT_TRUE(WaitForm);
    WaitForm->Progress->setValue(50);
    WaitForm->Progress->show();
    WaitForm->hide();
    MainForm->ShowWait(100, 200, 300, 400);
    EXPECT_TRUE(WaitForm->isVisible());
    // The numbers fit an area given as height 100, width 200, top 300 and left 400. Across, 400 +
    // 100 - 91 = 409; down, 300 + 50 - 74 = 276, where 91 and 74 are half of 183 and 149, rounded
    // down.
    EXPECT_EQ(WaitForm->pos(), QPoint(409, 276));
    EXPECT_EQ(WaitForm->size(), QSize(183, 149));
    EXPECT_EQ(WaitForm->Progress->value(), 0);
    EXPECT_TRUE(WaitForm->Progress->isHidden());
    QTest::mouseClick(WaitForm->Image, Qt::LeftButton);
    EXPECT_FALSE(WaitForm->isVisible());
}

// The start puts the shipped pages into the program folder. F1 and the Help
// button open the main window's page there; a page the folder lost is put back;
// where the folder cannot be written the shipped page opens from a folder of the
// run's own; a page the program does not ship is named as missing.
TEST_F(Shell, HelpOpensTheFoldersPageOrElseTheShippedOne) {
    Start();
    const auto readAll = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken while the page exists, since Qt gives an empty canonical path for a missing file.
    // Links in the path are resolved, so two spellings of one folder compare equal.
    const QString own =
        QFileInfo(ProgramPath(QStringLiteral("html/work1e.html"))).canonicalFilePath();
    int f1 = Qt::Key_F1;
    MainForm->FormKeyDown(f1, Qt::NoModifier);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(), own);

    ASSERT_TRUE(QFile::remove(own));
    MainForm->HelpSpeedButtonClick(nullptr);
    ASSERT_EQ(opened.size(), 2);
    // The canonical path would be empty if the page had not been put back, so this also shows that
    // the file exists again.
    EXPECT_EQ(QFileInfo(opened[1].toLocalFile()).canonicalFilePath(), own);

    // "html" taken by a file: no page can be written into the program folder.
    ASSERT_TRUE(QDir(ProgramPath(QStringLiteral("html"))).removeRecursively());
    QFile blocker(ProgramPath(QStringLiteral("html")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTemporaryDir temporary;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    // Qt takes its temporary folder from TMPDIR on Unix, so the run's own copy lands where the
    // test can recognise it and clean it up.
    qputenv("TMPDIR", temporary.path().toUtf8());
    // Set again, because a key that was handled comes back as 0.
    f1 = Qt::Key_F1;
    MainForm->FormKeyDown(f1, Qt::NoModifier);
    // Put back right after the call and before the next ASSERT, which could leave the test early.
    // A variable that was not set is removed and not left empty.
    if (previousTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
    ASSERT_EQ(opened.size(), 3);
    const QFileInfo shipped(opened[2].toLocalFile());
    EXPECT_TRUE(
        shipped.absoluteFilePath().startsWith(QFileInfo(temporary.path()).absoluteFilePath()));
    EXPECT_EQ(shipped.fileName(), QStringLiteral("work1e.html"));
    EXPECT_EQ(readAll(shipped.absoluteFilePath()), readAll(QStringLiteral(":/html/work1e.html")));
    // The pages it links to stand beside it.
    EXPECT_TRUE(QFileInfo(shipped.dir().filePath(QStringLiteral("work14e.html"))).isFile());
    // Up to here a page was found each time, so nothing had to be told.
    EXPECT_TRUE(messages.isEmpty());

    // The number and the language letter make the file name, here work99e.html. Nothing is opened,
    // so the count stays at 3.
    MainForm->ShowHelpTopic(99, QStringLiteral("e"));
    EXPECT_EQ(opened.size(), 3);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("work99e.html")));
}

// F1 on a desktop where nothing opens the help page says so and names the
// page's file; so does a link that no program opens.
TEST_F(Shell, WhatNoProgramOpensIsToldWithItsName) {
    Start();
    // Still records the address but reports that no program took it, in place of the fixture's
    // opener that accepts everything.
    SetDesktopOpener([this](const QUrl& url) {
        opened.append(url);
        return false;
    });
    MainForm->show();
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    MainForm->ExitSpeedButton->setFocus();
    QTest::keyClick(MainForm->ExitSpeedButton, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(opened[0].toLocalFile())) << qPrintable(messages[0].text);
    // The advice follows the kind of address: a page needs a web browser, a mailto address a mail
    // program.
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("web browser")));
    messages.clear();
    MainForm->OpenURL(QStringLiteral("https://example.org/page"), false);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("https://example.org/page")));
    messages.clear();
    MainForm->OpenURL(QStringLiteral("mailto:someone@example.org"), false);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("mail program")));
    // An address the program never hands out stays unsaid, as before.
    messages.clear();
    MainForm->OpenURL(QStringLiteral("file:///etc/passwd"), false);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Shell, LocalFolderChoiceIsStoredUnlessCancelled) {
    Start();
    // An empty answer means the dialog was cancelled.
    MainForm->ChooseLocalFolder = [] { return QString(); };
    MainForm->LocalPathClick();
    EXPECT_EQ(MainForm->LocalUpdateDir, QString());
    MainForm->ChooseLocalFolder = [] { return QStringLiteral("/srv/updates"); };
    MainForm->LocalPathClick();
    EXPECT_EQ(MainForm->LocalUpdateDir, QStringLiteral("/srv/updates"));
    // Read through a registry object of its own while the window is still open, so the choice must
    // have been written at once.
    TRegistry reg;
    reg.OpenKey(SettingsKeyPath(), false);
    EXPECT_EQ(reg.ReadString(QStringLiteral("LocalUpdate")), QStringLiteral("/srv/updates"));
}

TEST_F(Shell, HintsArePaddedInTheProgramsHintWindowAndFollowShowHints) {
    Start();
    // Searches the top-level windows and gives null while there is no hint window, so it is asked
    // for anew each time.
    auto hintWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* hint = qobject_cast<TMyHintWindow*>(w))
                return hint;
        return static_cast<TMyHintWindow*>(nullptr);
    };
    // A tool tip event made by hand, so the test does not depend on the pointer resting on a
    // button.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), QPoint(100, 100));
    QApplication::sendEvent(MainForm->PlayerSpeedButton, &help);
    ASSERT_TRUE(hintWindow());
    EXPECT_TRUE(hintWindow()->isVisible());
    EXPECT_EQ(hintWindow()->Text(), PaddedHintText(MainForm->LangTable[13]));
    // Hidden first; otherwise the hint of the other button would still be seen in the next check.
    hintWindow()->hide();

    MainForm->ExitSpeedButton->setToolTip(QString()); // an empty hint shows nothing
    QApplication::sendEvent(MainForm->ExitSpeedButton, &help);
    EXPECT_FALSE(hintWindow()->isVisible());
    DestroyLongLivedWindows();

    // Started anew, so that the setting is read from the store like at any start.
    Start([](TSettingsValues& v) { v.ShowHints = false; });
    QApplication::sendEvent(MainForm->PlayerSpeedButton, &help);
    // With hints off, either no hint window exists or it is hidden; both are right.
    EXPECT_FALSE(hintWindow() && hintWindow()->isVisible());
}

TEST(SingleInstanceGuard, ASecondStartHandsOverToTheFirst) {
    TestApplication();
    QTemporaryDir dir;
    // A name inside the test's own folder, so a copy of the program that is running cannot answer.
    const QString name = dir.filePath(QStringLiteral("Vantero"));
    SingleInstance first(name);
    ASSERT_TRUE(first.Claim());
    // The spy listens before the second start, so the request cannot come unseen.
    QSignalSpy activated(&first, &SingleInstance::ActivationRequested);
    SingleInstance second(name);
    EXPECT_FALSE(second.Claim());
    // The request arrives through the event loop, which wait() runs for up to two seconds.
    EXPECT_TRUE(activated.wait(2000));
}

TEST(SingleInstanceGuard, AStaleSocketDoesNotBlockTheStart) {
    TestApplication();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Vantero"));
    // A plain file in the socket's place, with no program listening behind it, as one that ended
    // abruptly could leave it. The claim has to get past it and succeed.
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance first(name);
    EXPECT_TRUE(first.Claim(200));
}

} // namespace
