// Renders every registered window with the demo database at its default and its
// minimum size into build/screens/, and checks each picture's layout.

#include "app/main_form.h"
#include "core/settings_values.h"
#include "app/startup.h"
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
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <iostream>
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

} // namespace
