/*
 * Prepares the process that the tests run in and gives them helpers for databases, charts,
 * palettes and screen scaling. Two namespace-scope objects set the user folders and the library
 * paths before main. TestApplication() creates the application on its first call, or takes over an
 * existing one, and later calls return the same object. The folder and palette classes change
 * global state and put it back in their destructors, so nested objects must end in reverse order.
 */
#include "tests/support/test_support.h"

#include "platform/chart/chart.h"
#include "platform/db/ado.h"
#include "platform/excel/xlsx_file.h"
#include "platform/settings/keychain_secret_store.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/program_style.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/svg_drawing.h"

#include <QApplication>
#include <QChartView>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// The tests never read or write the person's own settings, data and cache:
// each test process gets folders of its own, removed when it ends.
struct OwnUserFolders {
    QTemporaryDir root;
    OwnUserFolders() {
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
    }
};
// Must stay above librariesSet: objects in one file are initialised in the order of their
// definitions, so the library setters already run with the test's own folders.
const OwnUserFolders ownUserFolders;

} // namespace

// Workbooks are written, charts and theme pictures drawn and secrets kept
// through the libraries of the build, from the test program's start on (some
// tests write them without an application).
namespace {
// The comma operator runs the four setters from left to right; the final true only gives the
// variable a value.
const bool librariesSet =
    (SetXlsxWriterLibrary(QStringLiteral(VANTERO_XLSX_LIBRARY)),
     TChart::SetLibrary(QStringLiteral(VANTERO_CHART_LIBRARY)),
     SetSvgDrawingLibrary(QStringLiteral(VANTERO_SVG_LIBRARY)),
     KeychainSecretStore::SetLibrary(QStringLiteral(VANTERO_KEYCHAIN_LIBRARY)), true);
} // namespace

QApplication& TestApplication() {
    // Each variable is set only when empty, so a value given from outside wins. All of them must
    // be in place before the application is created below.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Exports are written, never opened with the desktop's programs, however
    // the tests are started.
    if (qEnvironmentVariableIsEmpty("VANTERO_NO_OPEN"))
        qputenv("VANTERO_NO_OPEN", "1");
    // Web views under the tests run as root in containers: without the
    // browser's sandbox, and without a GPU.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Qt heeds this attribute only when it is set before the application object exists.
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // be static, not locals.
    static int argc = 1;
    static char name[] = "vantero-tests";
    static char* argv[] = {name, nullptr};
    // The lambda runs only when there is no QApplication yet. Nothing here deletes the object it
    // creates, so it lasts until the process ends.
    static QApplication* app = qobject_cast<QApplication*>(QApplication::instance()) ?: [] {
        auto* created = new GuardedApplication(argc, argv);
        QApplication::setStyle(new TProgramStyle);
        InstallReadingOrderTabs();
        // Closing a test's last window must not post a Quit that a later
        // test's event loop would receive and end at once.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        return created;
    }();
    return *app;
}

TempProgramFolder::TempProgramFolder() : m_previous(DatabaseFolder()) {
    SetDatabaseFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder() {
    // This runs before m_dir is destroyed, so the database layer no longer points at the folder
    // when it is deleted.
    SetDatabaseFolder(m_previous);
}

QChartView* DrawnView(const TChart& chart) {
    auto* view = qobject_cast<QChartView*>(chart.View());
    if (!view)
        throw std::runtime_error("the chart has no drawing: " + chart.DrawingError().toStdString());
    return view;
}

void ChangeDatabaseByHand(const QString& file, const char* sql, bool keepStamp, bool inLog) {
    const QDateTime before = QFileInfo(file).lastModified();
    const qint64 size = QFileInfo(file).size();
    QThread::msleep(20); // a later write gets a later time
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // Closing the last connection normally copies the log into the database and deletes it; this
    // setting leaves the log in place.
    if (inLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    if (keepStamp) {
        // Only the time can be set back, so the SQL must leave the size alone. The check comes
        // after sqlite3_close, when the connection has finished writing.
        ASSERT_EQ(QFileInfo(file).size(), size) << "the change must keep the file's size";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(before, QFileDevice::FileModificationTime));
    }
}

bool AtScreenRatioTwo() {
    // The variable tells the child from its parent. A whole run started with QT_SCALE_FACTOR=2
    // therefore takes this branch too and starts no children.
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        TestApplication();
        EXPECT_EQ(static_cast<QGuiApplication*>(QCoreApplication::instance())->devicePixelRatio(),
                  2.0);
        return true;
    }
    // Call this only from inside a running test: outside one there is no current test, and the
    // pointer is null.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    if (environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // applicationFilePath() needs an application object; without one the path comes from the /proc
    // link to the running program.
    child.start(QCoreApplication::instance()
                    ? QCoreApplication::applicationFilePath()
                    : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_filter=") + name});
    const bool finished = child.waitForFinished(120000);
    if (!finished)
        child.kill();
    const QByteArray output = child.readAll();
    // An exit code of 0 is not enough: a filter that matches no test, or a test that skips itself,
    // also ends with 0. The line with "1 test." shows that the body ran and passed.
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test."))
        << "at a device pixel ratio of 2:\n"
        << output.toStdString();
    return false;
}

DarkPalette::DarkPalette() : m_previous(QApplication::palette()) {
    TestApplication();
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1c, 0x1c, 0x1c), text(0xe8, 0xe8, 0xe8);
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window.
    QPalette dark(text, QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
                  QColor(0x20, 0x20, 0x20), QColor(0x2b, 0x2b, 0x2b), text, Qt::white, base,
                  window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    // This must follow the calls above: setColor without a group sets all groups, so an earlier
    // grey for disabled ButtonText would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(dark);
}

DarkPalette::~DarkPalette() {
    QApplication::setPalette(m_previous);
}

QStringList SqliteRows(sqlite3* db, const QString& sql) {
    QStringList result;
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in sql is compiled; anything after it is ignored. On failure stmt
    // stays null, so the early return has nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
        return result;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cells;
        // A NULL column gives a null pointer, which fromUtf8 turns into an empty string: the row
        // (1, NULL, 'a') becomes "1||a", the same as with an empty text in the middle.
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        result << cells.join(u'|');
    }
    sqlite3_finalize(stmt);
    return result;
}
