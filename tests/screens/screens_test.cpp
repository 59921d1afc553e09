// Renders every registered window with the demo database at its default and its
// minimum size into build/screens/, and checks each picture's layout.

#include "app/main_form.h"
#include "app/startup.h"
#include "core/settings_values.h"
#include "platform/db/ado.h"
#include "platform/desktop/desktop_services.h"
#include "platform/settings/registry.h"
#include "platform/settings/secret_store.h"
#include "platform/ui/message_box.h"
#include "tests/browser/qt_printers.h"
#include "tests/screens/screen_registry.h"
#include "tests/support/test_support.h"
#include "tests/support/window_check.h"
#include "tools/demo_generator.h"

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

#include <iostream>
#include <map>
#include <memory>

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

        QFile::copy(s_source->filePath(QStringLiteral("Vantero.mdb")),
                    m_program.FilePath(QStringLiteral("Vantero.mdb")));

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

TEST_P(Screens, RenderWholeAtDefaultAndMinimumSize) {
    const auto& list = ScreenList();
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&](const ScreenEntry& e) { return e.Name == GetParam(); });
    ASSERT_NE(entry, list.end());
    ScreenShot shot = entry->Make();
    ASSERT_TRUE(shot.Window);
    QWidget* window = shot.Window;
    window->show();
    QApplication::processEvents();
    const QStringList atDefault = Render(window, entry->Name);

    QSize least = window->minimumSize();
    if (least.isEmpty())
        least = window->minimumSizeHint();
    QStringList atMinimum;
    if (least.isValid() && !least.isEmpty() && least != window->size()) {
        window->resize(least);
        atMinimum = Render(window, entry->Name + QStringLiteral("-min"));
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
    const auto& list = ScreenList();
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&](const ScreenEntry& e) { return e.Name == GetParam(); });
    ASSERT_NE(entry, list.end());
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
