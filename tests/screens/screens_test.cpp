// Renders every registered window with the demo database at its default and its
// minimum size into build/screens/, and checks each picture's layout; and again
// on a dark desktop, where every fixed-colour text must read.

#include "app/main_form.h"
#include "app/startup.h"
#include "core/settings_values.h"
#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/settings/registry.h"
#include "platform/settings/secret_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/string_grid.h"
#include "tests/browser/qt_printers.h"
#include "tests/screens/screen_registry.h"
#include "tests/support/keyboard_check.h"
#include "tests/support/test_support.h"
#include "tests/support/window_check.h"
#include "tools/demo_generator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>

std::vector<ScreenEntry>& ScreenList() {
    static std::vector<ScreenEntry> list;
    return list;
}

QString DemoPlayerName(int rank) {
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select name_p from players_") + MainForm->TourSuffix +
                      QStringLiteral(" where rank_p=:1"));
    query.Parameters()[0].Value = rank;
    query.Open();
    return query.Eof() ? QString() : query.FieldByName(QStringLiteral("name_p"))->AsString();
}

int DemoTourId() {
    // The tournament with the most matches: a full draw.
    TADOQuery query;
    query.Connection = &MainForm->ADOConnection1;
    query.SQL.SetText(QStringLiteral("select id_t_g, count(*) as n from games_") +
                      MainForm->TourSuffix +
                      QStringLiteral(" group by id_t_g order by count(*) desc, id_t_g"));
    query.Open();
    return query.Eof() ? 0 : query.FieldByName(QStringLiteral("id_t_g"))->AsInteger();
}

namespace {

QString screensFolder() {
    const QString dir = QStringLiteral(VANTERO_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

// The long names the two busiest men carry in every picture: accented, with a
// hyphen and particles, as long as real names get.
const char* const kLongNames[] = {"Ignacio Núñez-Álvarez de la Peña",
                                  "Jérémy Château-Brûlé Ødegård"};

class Screens : public ::testing::TestWithParam<QString> {
protected:
    // The demo database a person starts with (five seasons, full weekly lists,
    // draws under way), built once; each window gets a copy.
    static void SetUpTestSuite() {
        TestApplication();
        s_source = std::make_unique<QTemporaryDir>();
        DemoOptions options;
        options.Size = DemoSize::Small;
        options.Today = QDate(2026, 6, 3);
        const QString scripts = s_source->filePath(QStringLiteral("scripts"));
        WriteDemoScripts(options, scripts);
        const QString file = s_source->filePath(QStringLiteral("Vantero.mdb"));
        BuildDemoDatabase(scripts, file);
        TADOConnection db(QStringLiteral("Data Source=") + file);
        db.Open();
        for (int rank = 1; rank <= 2; ++rank)
            db.Execute(QStringLiteral("update players_atp set name_p=:1 where rank_p=:2"),
                       {QString::fromUtf8(kLongNames[rank - 1]), rank});
    }
    static void TearDownTestSuite() { s_source.reset(); }

    void SetUp() override {
        TestApplication();
        m_previousHome = qgetenv("VANTERO_HOME");
        qputenv("VANTERO_HOME", m_program.Path().toUtf8());
        TRegistry::SetStorePath(m_config.filePath(QStringLiteral("Vantero.conf")));
        SetSecrets(nullptr);
        SetMessageBoxHandler([this](QWidget*, const QString& text, const QString&,
                                    QMessageBox::Icon, QMessageBox::StandardButtons) {
            m_messages << text;
            return QMessageBox::Ok;
        });
        SetDesktopOpener([](const QUrl&) { return true; });

        // A fresh copy each time, also when a test sets up again for another window.
        const QString database = m_program.FilePath(QStringLiteral("Vantero.mdb"));
        for (const char* end : {"", "-wal", "-shm"})
            QFile::remove(database + QLatin1String(end));
        QFile::copy(s_source->filePath(QStringLiteral("Vantero.mdb")), database);

        TRegistry reg;
        reg.OpenKey(SettingsKeyPath(), true);
        WriteSettingsValues(reg, DefaultSettingsValues());
        CreateLongLivedWindows({QStringLiteral("-update")}, 10);
        MainForm->Timer10->stop();
    }

    void TearDown() override {
        DestroyLongLivedWindows();
        SetDesktopOpener(nullptr);
        SetMessageBoxHandler(nullptr);
        TRegistry::SetStorePath(QString());
        if (m_previousHome.isNull())
            qunsetenv("VANTERO_HOME");
        else
            qputenv("VANTERO_HOME", m_previousHome);
    }

    // Saves the window as it looks now and returns its layout faults.
    QStringList Render(QWidget* window, const QString& file) {
        QApplication::processEvents();
        // What a window let go of with deleteLater (a chart's replaced axes)
        // is gone by the running program's next turn of its event loop;
        // processEvents alone leaves it in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        window->grab().save(screensFolder() + u'/' + file + QStringLiteral(".png"));
        return LayoutFaults(window);
    }

    QStringList m_messages;

private:
    static std::unique_ptr<QTemporaryDir> s_source;
    TempProgramFolder m_program;
    QTemporaryDir m_config;
    QByteArray m_previousHome;
};

std::unique_ptr<QTemporaryDir> Screens::s_source;

// The registered screen of that name, or null.
const ScreenEntry* FindScreen(const QString& name) {
    const auto& list = ScreenList();
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&](const ScreenEntry& e) { return e.Name == name; });
    return entry == list.end() ? nullptr : &*entry;
}

TEST_P(Screens, RenderWholeAtDefaultAndMinimumSize) {
    const ScreenEntry* entry = FindScreen(GetParam());
    ASSERT_TRUE(entry);
    ScreenShot shot = entry->Make();
    ASSERT_TRUE(shot.Window);
    QWidget* window = shot.Window;
    window->show();
    QApplication::processEvents();
    QStringList atDefault = Render(window, entry->Name);
    if (shot.CheckOverlaps)
        atDefault += OverlappingControls(window);

    QSize least = window->minimumSize();
    if (least.isEmpty())
        least = window->minimumSizeHint();
    QStringList atMinimum;
    if (least.isValid() && !least.isEmpty() && least != window->size()) {
        window->resize(least);
        atMinimum = Render(window, entry->Name + QStringLiteral("-min"));
        if (shot.CheckOverlaps)
            atMinimum += OverlappingControls(window);
    }
    if (shot.Dispose)
        shot.Dispose();
    if (shot.CheckLayout) {
        EXPECT_TRUE(atDefault.isEmpty()) << atDefault.join(u'\n').toStdString();
        EXPECT_TRUE(atMinimum.isEmpty()) << atMinimum.join(u'\n').toStdString();
    } else if (!atDefault.isEmpty() || !atMinimum.isEmpty()) {
        // Known faults are listed so that whoever fixes the window sees them.
        std::cout << "open layout faults of " << entry->Name.toStdString() << ":\n"
                  << (atDefault + atMinimum).join(u'\n').toStdString() << '\n';
    }
}

// On a dark desktop every text whose colour the window fixes reads on what it
// is drawn on. The pictures are saved as build/screens/<name>-dark.png.
TEST_P(Screens, TextsReadOnADarkDesktop) {
    const ScreenEntry* entry = FindScreen(GetParam());
    ASSERT_TRUE(entry);
    const DarkPalette dark;
    ScreenShot shot = entry->Make();
    ASSERT_TRUE(shot.Window);
    shot.Window->show();
    QApplication::processEvents();
    Render(shot.Window, entry->Name + QStringLiteral("-dark"));
    QStringList faults = UnreadableTexts(shot.Window);
    if (shot.Dispose)
        shot.Dispose();
    // Pairs of colours the window sets both of, alike on every palette.
    static const std::set<std::pair<QString, QString>> ownPairs = {
        // The players' names in white on the replay's light blue panels.
        {QStringLiteral("replay"), QStringLiteral("Label1")},
        {QStringLiteral("replay"), QStringLiteral("Label2")},
    };
    faults.removeIf([&](const QString& fault) {
        return ownPairs.count({entry->Name, fault.section(u':', 0, 0)}) > 0;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

std::vector<QString> screenNames() {
    std::vector<QString> names;
    for (const ScreenEntry& e : ScreenList())
        names.push_back(e.Name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Windows, Screens, ::testing::ValuesIn(screenNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(u'-', u'_').toStdString();
                         });

// The page F1 opens in a window, by the screen that shows it: the window's own
// page where it has one, otherwise the page of the window it was opened from
// (its owner, the owner's owner...), and the main window's when no owner has a page.
const std::map<QString, int>& helpTopics() {
    static const std::map<QString, int> topics = {
        // Windows with a page of their own.
        {QStringLiteral("main-player"), 1},
        {QStringLiteral("player-picker"), 2},
        {QStringLiteral("tour-picker"), 3},
        {QStringLiteral("pair-picker"), 4},
        {QStringLiteral("today"), 5},
        {QStringLiteral("details-card"), 6},
        {QStringLiteral("head-to-head"), 7},
        {QStringLiteral("update"), 8},
        {QStringLiteral("options"), 9},
        {QStringLiteral("notes-editor"), 11},
        {QStringLiteral("filter-panel"), 12},
        {QStringLiteral("links"), 13},
        {QStringLiteral("live"), 14},
        {QStringLiteral("rankings"), 15},
        {QStringLiteral("prediction-coefficients"), 17},
        {QStringLiteral("result-entry"), 18},
        {QStringLiteral("exporter"), 19},
        // Their other views.
        {QStringLiteral("main-empty"), 1},
        {QStringLiteral("main-tour"), 1},
        {QStringLiteral("main-h2h"), 1},
        {QStringLiteral("details-lists"), 6},
        {QStringLiteral("head-to-head-summary"), 7},
        {QStringLiteral("rankings-changes"), 15},
        // Windows without a page of their own, opened from the main window.
        {QStringLiteral("about-box"), 1},
        {QStringLiteral("match-statistics"), 1},
        {QStringLiteral("grid-export-progress"), 1},
        {QStringLiteral("interval"), 1},
        {QStringLiteral("statistics"), 1},
        {QStringLiteral("statistics-one-player"), 1},
        {QStringLiteral("facts"), 1},
        {QStringLiteral("categories"), 1},
        {QStringLiteral("common-opponents"), 1},
        {QStringLiteral("live-score"), 1},
        {QStringLiteral("draw"), 1},
        {QStringLiteral("draw-qualifying"), 1},
        {QStringLiteral("draw-save-question"), 1},
        {QStringLiteral("tournament-details"), 1},
        {QStringLiteral("world-map"), 1},
        {QStringLiteral("contact"), 1},
        {QStringLiteral("import"), 1},
        {QStringLiteral("correction-tool"), 1},
        {QStringLiteral("photo"), 1},
        // The odds window stands on its own, and the windows it opens go with it.
        {QStringLiteral("odds"), 1},
        {QStringLiteral("odds-graph"), 1},
        {QStringLiteral("replay"), 1},
        // Opened from today's matches.
        {QStringLiteral("notification"), 5},
    };
    return topics;
}

std::vector<QString> helpScreenNames() {
    std::vector<QString> names;
    for (const auto& [name, topic] : helpTopics())
        names.push_back(name);
    return names;
}

class HelpKeys : public Screens {};

// F1 pressed where the keyboard focus is when the window opens asks for the
// window's page, once.
TEST_P(HelpKeys, F1OpensTheWindowsPage) {
    QList<QUrl> opened;
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const ScreenEntry* entry = FindScreen(GetParam());
    ASSERT_TRUE(entry);
    ScreenShot shot = entry->Make();
    ASSERT_TRUE(shot.Window);
    QWidget* window = shot.Window;
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QWidget* focused = window->focusWidget();
    QTest::keyClick(focused ? focused : window, Qt::Key_F1);
    QApplication::processEvents();
    if (shot.Dispose)
        shot.Dispose();
    ASSERT_EQ(opened.size(), 1) << m_messages.join(u'\n').toStdString();
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(),
              QStringLiteral("work%1e.html").arg(helpTopics().at(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpKeys, ::testing::ValuesIn(helpScreenNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(u'-', u'_').toStdString();
                         });

} // namespace

namespace {

// The command each pictured button of the program's windows stands for, by the
// window's class ("" for any window) and the button's name. A pictured button
// missing from here fails the test below, so that a new one gets its place.
struct PicturedButton {
    const char* Window;
    const char* Button;
    const char* Command;
};

const PicturedButton kPicturedButtons[] = {
    // The main toolbar.
    {"TMainForm", "PlayerSpeedButton", "pick a player"},
    {"TMainForm", "TourSpeedButton", "pick a tournament"},
    {"TMainForm", "HistorySpeedButton", "head-to-head"},
    {"TMainForm", "TodaySpeedButton", "today's matches"},
    {"TMainForm", "LiveSpeedButton", "live scores"},
    {"TMainForm", "UpdateSpeedButton", "update"},
    {"TMainForm", "RatingsSpeedButton", "rankings"},
    {"TMainForm", "OptionsSpeedButton", "options"},
    {"TMainForm", "LinksSpeedButton", "links"},
    {"TMainForm", "HelpSpeedButton", "help"},
    {"TMainForm", "AboutSpeedButton", "about"},
    {"TMainForm", "ExitSpeedButton", "exit"},
    // The view toolbar.
    {"TMainForm", "BackButton", "back"},
    {"TMainForm", "ForwButton", "forward"},
    {"", "Player1Button", "player 1's matches"},
    {"", "Player2Button", "player 2's matches"},
    {"TMainForm", "OtherButton", "the other player's matches"},
    {"", "TourButton", "the tournament's matches"},
    {"TMainForm", "HistoryButton", "head-to-head"},
    {"TMainForm", "PrevButton", "previous edition"},
    {"TMainForm", "DetailButton", "player details"},
    {"TMainForm", "Detail2Button", "head-to-head details"},
    {"", "TourDetButton", "tournament details"},
    {"", "DrawButton", "draw"},
    {"", "QButton", "qualifying draw"},
    {"TMainForm", "NoteButton", "note"},
    {"TMainForm", "FiltersButton", "filters"},
    {"", "ExcelButton", "export to a workbook"},
    {"TMainForm", "SearchButton", "search the web"},
    // The player card's own pages, each its own picture.
    {"TMainForm", "TwitterSpeedButton", "short-message page"},
    {"TMainForm", "FacebookSpeedButton", "friends' page"},
    {"TMainForm", "InstaSpeedButton", "photo page"},
    // Today's matches.
    {"TTodayForm", "CompareButton", "head-to-head details"},
    {"", "Excel2SpeedButton", "export to a workbook"},
    {"TTodayForm", "NotifySpeedButton", "notify of the result"},
    {"TTodayForm", "RatingButton", "rankings"},
    {"TTodayForm", "OddsButton", "odds"},
    {"TTodayForm", "ResultButton", "enter the result"},
    {"TTodayForm", "LiveResButton", "follow the live score"},
    {"TTodayForm", "SpeedButton3", "clear the search"},
    {"TTodayForm", "SpeedButton4", "remove the last letter"},
    {"TTodayForm", "SpeedButton5", "paste"},
    // Rankings, facts, statistics.
    {"", "ExcelSpeedButton", "export to a workbook"},
    {"TRatingForm", "FactsSpeedButton", "facts"},
    {"TRatingForm", "SpeedButton1", "clear the search"},
    {"TRatingForm", "SpeedButton2", "paste"},
    {"TFactsForm", "SpeedButton3", "clear the search"},
    {"TFactsForm", "SpeedButton4", "remove the last letter"},
    {"TFactsForm", "SpeedButton5", "paste"},
    {"TStatsForm", "SpeedButton1", "batch run"},
    // Tournament details.
    {"TTourDetForm", "PrevButton", "previous edition"},
    {"TTourDetForm", "NextButton", "next edition"},
    {"TTourDetForm", "EditButton", "note"},
    {"TTourDetForm", "SpeedButton1", "clear the search"},
    {"TTourDetForm", "SpeedButton2", "remove the last letter"},
    {"TTourDetForm", "SpeedButton3", "paste"},
    {"TTourDetForm", "SpeedButton5", "world map"},
    {"TDetailForm", "SpeedButton5", "world map"},
    // The head-to-head window.
    {"THeadForm", "PredictSpeedButton", "predict"},
    // The note editor.
    {"TNotepadForm", "SaveButton", "save"},
    {"TNotepadForm", "UndoButton", "undo"},
    {"TNotepadForm", "CutButton", "cut"},
    {"TNotepadForm", "CopyButton", "copy"},
    {"TNotepadForm", "PasteButton", "paste"},
    {"TNotepadForm", "DeleteButton", "delete"},
    // Categories.
    {"TCategoriesForm", "SpeedButton1", "clear the search"},
    {"TCategoriesForm", "SpeedButton2", "remove the last letter"},
    {"TCategoriesForm", "SpeedButton3", "paste"},
    // Pickers and result entry: the paste of the search box.
    {"TPlayerForm", "SpeedButton1", "clear the search"},
    {"TPlayerForm", "SpeedButton2", "remove the last letter"},
    {"TPlayerForm", "SpeedButton3", "paste"},
    // The statistics panel of the match and head-to-head windows.
    {"", "SExcel", "export to a workbook"},
    {"", "SExAll", "export every match to a workbook"},
    {"", "SH2H", "head-to-head"},
    {"TTourForm", "SpeedButton3", "paste"},
    {"THistoryForm", "SpeedButton5", "paste"},
    {"THistoryForm", "SpeedButton6", "paste"},
    {"TResultForm", "SpeedButton5", "paste"},
    // The odds window: per bookmaker download, copy, workbook, graph, site;
    // then the point-by-point download, its replay and copy.
    {"TOddsForm", "SpeedButton1", "download"},
    {"TOddsForm", "SpeedButton2", "copy"},
    {"TOddsForm", "SpeedButton3", "export to a workbook"},
    {"TOddsForm", "SpeedButton4", "odds graph"},
    {"TOddsForm", "SpeedButton5", "the bookmaker's site"},
    {"TOddsForm", "SpeedButton6", "download"},
    {"TOddsForm", "SpeedButton7", "copy"},
    {"TOddsForm", "SpeedButton8", "export to a workbook"},
    {"TOddsForm", "SpeedButton9", "odds graph"},
    {"TOddsForm", "SpeedButton10", "the bookmaker's site"},
    {"TOddsForm", "SpeedButton11", "download"},
    {"TOddsForm", "SpeedButton12", "replay"},
    {"TOddsForm", "SpeedButton13", "copy"},
};

// Buttons whose pictures are their own content, not a command's: the
// on-screen keyboard's letters and the statistics panel's moves and zoom; and
// the widgets' own buttons (Qt names them "qt_..." or not at all: the menu
// bar's extension arrow, a calendar's month arrows).
bool ownContent(const QAbstractButton* button) {
    const QString name = button->objectName();
    const bool panelCommand = name == QLatin1String("SExcel") || name == QLatin1String("SExAll") ||
                              name == QLatin1String("SH2H");
    return name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
           name.startsWith(QLatin1String("Key")) ||
           name.startsWith(QLatin1String("LetterButton")) ||
           (button->parent()->inherits("TStats") && !panelCommand);
}

// What tells two pictures apart: the program's picture name, else the icon itself.
QString pictureKey(const QIcon& icon) {
    return icon.name().isEmpty() ? QStringLiteral("icon %1").arg(icon.cacheKey()) : icon.name();
}

} // namespace

namespace {

// Every registered window in turn, each made as the screenshot test makes it.
class WindowPictures : public Screens {};

} // namespace

// One command, one picture, in every window; no picture for two commands.
TEST_F(WindowPictures, EachCommandShowsOnePictureAndEachPictureOneCommand) {
    std::map<QString, std::set<QString>> picturesOf, commandsOf;
    std::map<QString, QStringList> where;
    QStringList unknown;
    for (const ScreenEntry& entry : ScreenList()) {
        ScreenShot shot;
        try {
            shot = entry.Make();
        } catch (const std::exception& e) {
            ADD_FAILURE() << entry.Name.toStdString() << ": " << e.what();
        }
        if (!shot.Window) {
            ADD_FAILURE() << entry.Name.toStdString() << " made no window";
            TearDown();
            SetUp();
            continue;
        }
        shot.Window->show();
        QApplication::processEvents();
        const QString window = QString::fromLatin1(shot.Window->metaObject()->className());
        for (QAbstractButton* button : shot.Window->findChildren<QAbstractButton*>()) {
            if (button->icon().isNull() || ownContent(button))
                continue;
            // The button's window: a window inside the shown one counts as its own.
            const QString owner = QString::fromLatin1(button->window()->metaObject()->className());
            const auto known =
                std::find_if(std::begin(kPicturedButtons), std::end(kPicturedButtons),
                             [&](const PicturedButton& p) {
                                 return button->objectName() == QLatin1String(p.Button) &&
                                        (!*p.Window || owner == QLatin1String(p.Window));
                             });
            const QString place = owner + u'.' + button->objectName();
            if (known == std::end(kPicturedButtons)) {
                unknown << place + QStringLiteral(" (") + entry.Name + QStringLiteral(")");
                continue;
            }
            const QString command = QString::fromUtf8(known->Command);
            const QString picture = pictureKey(button->icon());
            picturesOf[command].insert(picture);
            commandsOf[picture].insert(command);
            where[command] << place + u'=' + picture;
        }
        if (shot.Dispose)
            shot.Dispose();
        TearDown();
        SetUp();
    }
    unknown.removeDuplicates();
    EXPECT_TRUE(unknown.isEmpty()) << "pictured buttons of no known command:\n"
                                   << unknown.join(u'\n').toStdString();
    for (const auto& [command, pictures] : picturesOf) {
        QStringList places = where[command];
        places.removeDuplicates();
        EXPECT_EQ(pictures.size(), 1u)
            << command.toStdString()
            << " shows several pictures: " << places.join(QStringLiteral(", ")).toStdString();
    }
    for (const auto& [picture, commands] : commandsOf) {
        QStringList names(commands.begin(), commands.end());
        EXPECT_EQ(commands.size(), 1u) << picture.toStdString() << " stands for "
                                       << names.join(QStringLiteral(", ")).toStdString();
    }
    // Every command of the table was seen in some window.
    for (const PicturedButton& p : kPicturedButtons)
        EXPECT_TRUE(picturesOf.count(QString::fromUtf8(p.Command)))
            << p.Window << '.' << p.Button << " was not seen";
}

namespace {

class KeyboardWork : public Screens {};

// With keys only: Tab reaches every list of the window, visits no control that
// cannot be seen, and every control it visits shows that it has the keys.
TEST_P(KeyboardWork, TabReachesEveryListAndEachStopIsSeenWithItsFocus) {
    const ScreenEntry* entry = FindScreen(GetParam());
    ASSERT_TRUE(entry);
    ScreenShot shot = entry->Make();
    ASSERT_TRUE(shot.Window);
    QWidget* window = shot.Window;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QStringList unseen;
    const QList<QWidget*> stops = TabStops(window, &unseen);
    QStringList faults;
    for (TStringGrid* grid : window->findChildren<TStringGrid*>())
        // Tables of figures that take no click take no keys either.
        if (grid->isVisible() && !grid->testAttribute(Qt::WA_TransparentForMouseEvents) &&
            !stops.contains(grid))
            faults << grid->objectName() + QStringLiteral(" is no Tab stop");
    for (const QString& name : unseen)
        faults << name + QStringLiteral(" takes the focus unseen");
    // A window with one stop keeps it whatever Tab does.
    if (stops.size() > 1)
        for (QWidget* stop : stops)
            if (!ShowsFocus(stop))
                faults << StopNames({stop}).join(QString()) + QStringLiteral(" shows no focus");
    if (shot.Dispose)
        shot.Dispose();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardWork, ::testing::ValuesIn(screenNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(u'-', u'_').toStdString();
                         });

} // namespace

namespace {

class TabOrder : public Screens {};

// Tab goes through the window as it is read: from the control at the top left,
// each next stop right of the one before in its row, or in a row below it.
TEST_P(TabOrder, FollowsTheLayout) {
    const ScreenEntry* entry = FindScreen(GetParam());
    ASSERT_TRUE(entry);
    ScreenShot shot = entry->Make();
    ASSERT_TRUE(shot.Window);
    QWidget* window = shot.Window;
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QList<QWidget*> stops = TabStops(window);
    ASSERT_GT(stops.size(), 1);
    // The first stop: the leftmost of those beside the topmost one.
    const auto place = [&](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    const QRect top =
        place(*std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
            return place(a).top() < place(b).top();
        }));
    auto first = stops.end();
    for (auto it = stops.begin(); it != stops.end(); ++it)
        if (place(*it).top() < top.bottom() &&
            (first == stops.end() || place(*it).left() < place(*first).left()))
            first = it;
    std::rotate(stops.begin(), first, stops.end());
    // A panel's controls come before those right of the panel: in the player
    // picker the filter's panels stand side by side, each read whole.
    const QStringList faults =
        GetParam() == u"player-picker" ? QStringList() : OutOfReadingOrder(stops, window);
    if (GetParam() == u"player-picker") {
        EXPECT_EQ(StopNames(stops.mid(0, 3)),
                  (QStringList{"ListBox1", "Button1", "PlayerComboBox"}));
    }
    const QString names = StopNames(stops).join(u' ');
    if (shot.Dispose)
        shot.Dispose();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\nin "
                                  << names.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, TabOrder,
                         ::testing::Values(QStringLiteral("main-player"),
                                           QStringLiteral("main-tour"), QStringLiteral("main-h2h"),
                                           QStringLiteral("today"), QStringLiteral("options"),
                                           QStringLiteral("player-picker"),
                                           QStringLiteral("pair-picker"),
                                           QStringLiteral("rankings")),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             return name.replace(u'-', u'_').toStdString();
                         });

} // namespace
