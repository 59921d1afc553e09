// The "Live" window: two web views on the settings' pages, one window at a time.
// The program opens it through its library, loaded on first use; the tests do
// the same and find the window and its controls by name, so the window's code
// exists in the process once.

#include "online/live_window.h"
#include "platform/db/ado.h"
#include "tests/online/online_fixture.h"
#include "tests/support/local_http_server.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <atomic>

namespace {

class ChatFormTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        for (const char* side : {"left", "right"}) {
            const std::string page = std::string("<html><head><title>") + side +
                                     "</title></head><body>live</body></html>";
            server.server().Get(std::string("/") + side,
                                [this, page](const httplib::Request&, httplib::Response& res) {
                                    ++requests;
                                    res.set_content(page, "text/html");
                                });
        }
        server.start();
        settings.EngChatURL = server.url(QStringLiteral("/left"));
        settings.EngChatHTMLURL = server.url(QStringLiteral("/right"));
        SetLiveWindowLibrary(QStringLiteral(VANTERO_LIVE_WINDOW_LIBRARY));
    }
    void TearDown() override {
        delete liveWindow();
        SetLiveWindowLibrary(QString());
        OnlineFixture::TearDown();
    }

    // The open "Live" window, null when none is open.
    static QWidget* liveWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("ChatForm"))
                return window;
        return nullptr;
    }
    template <class Control> static Control* control(const char* name) {
        QWidget* window = liveWindow();
        return window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
    }
    static QString title(const char* view) {
        auto* browser = control<QWebEngineView>(view);
        return browser ? browser->title() : QString();
    }

    std::atomic<int> requests = 0;
    LocalHttpServer server;
};

TEST_F(ChatFormTest, LoadsBothPagesAndReloadsThemOnTheTimer) {
    OpenLiveWindow(nullptr);
    ASSERT_TRUE(liveWindow());
    EXPECT_TRUE(
        WaitFor([&] { return title("LWebBrowser") == "left" && title("RWebBrowser") == "right"; }));
    auto* timer = control<QTimer>("Timer1");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_TRUE(timer->isActive());

    const int before = requests;
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_TRUE(WaitFor([&] { return requests >= before + 2; })); // fetched anew, not cached
}

TEST_F(ChatFormTest, SecondRequestBringsTheOpenWindowForward) {
    OpenLiveWindow(nullptr);
    QPointer<QWidget> first = liveWindow();
    ASSERT_TRUE(first);
    OpenLiveWindow(nullptr);
    EXPECT_EQ(liveWindow(), first.data());
    EXPECT_EQ(first->size(), QSize(784, 535)); // no stored size
    EXPECT_EQ(first->pos(), QPoint(0, 0));     // places not kept

    first->resize(300, 200);
    EXPECT_EQ(first->size(), QSize(784, 535));
    // A size the tests' screen holds: a larger one would be fitted to it.
    first->resize(790, 560);
    first->close();
    EXPECT_TRUE(WaitFor([&] { return first.isNull(); }));
    EXPECT_EQ(liveWindow(), nullptr);
    EXPECT_EQ(ReadWindowPlace(QStringLiteral("Live"), true, true).Size, QSize(790, 560));

    OpenLiveWindow(nullptr);
    ASSERT_TRUE(liveWindow());
    EXPECT_EQ(liveWindow()->size(), QSize(790, 560));
}

// The pages take the keys they are given; Esc closes the window and F1 opens
// its page from whichever page has the focus.
TEST_F(ChatFormTest, EscAndF1WorkWhileAPageHasTheFocus) {
    QList<int> topics;
    onlineServices().ShowHelp = [&](int topic) { topics << topic; };
    OpenLiveWindow(nullptr);
    QPointer<QWidget> form = liveWindow();
    ASSERT_TRUE(form);
    ASSERT_TRUE(WaitFor([&] { return title("LWebBrowser") == "left"; }));
    QWebEngineView* left = control<QWebEngineView>("LWebBrowser");
    QWebEngineView* right = control<QWebEngineView>("RWebBrowser");
    ASSERT_TRUE(left && right);
    for (QWebEngineView* view : {right, left}) {
        view->setFocus();
        QWidget* page = view->focusProxy() ? view->focusProxy() : view;
        QTest::keyClick(page, Qt::Key_F1);
    }
    EXPECT_EQ(topics, (QList<int>{14, 14}));
    QWidget* page = left->focusProxy();
    ASSERT_TRUE(page);
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return form.isNull(); }));
    onlineServices().ShowHelp = nullptr;
}

TEST_F(ChatFormTest, OnlyWebAddressesAreLoaded) {
    settings.EngChatURL = QStringLiteral("file:///etc/passwd");
    OpenLiveWindow(nullptr);
    EXPECT_TRUE(WaitFor([&] { return title("RWebBrowser") == "right"; }));
    ASSERT_TRUE(control<QWebEngineView>("LWebBrowser"));
    EXPECT_TRUE(control<QWebEngineView>("LWebBrowser")->url().isEmpty());
}

// How the program reaches the window's library.
class LiveWindowTest : public ChatFormTest {};

TEST_F(LiveWindowTest, TheLibraryOpensTheWindowOnceAndBringsItForward) {
    OpenLiveWindow(nullptr);
    QPointer<QWidget> first = liveWindow();
    ASSERT_TRUE(first);
    EXPECT_TRUE(WaitFor([&] { return title("RWebBrowser") == "right"; }));
    OpenLiveWindow(nullptr);
    EXPECT_EQ(liveWindow(), first.data());
    EXPECT_TRUE(messages.isEmpty());
}

// From a program folder that cannot be written the window opens and loads its
// pages without a word, and leaves every file of the folder as it was.
TEST_F(LiveWindowTest, ReadOnlyDataOpensTheWindowAndWritesNothing) {
    const auto contents = [this] {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files.insert(it.filePath(), file.readAll());
        }
        return files;
    };
    SetDatabasesReadOnly(QStringLiteral("The program folder cannot be written."));
    const QMap<QString, QByteArray> before = contents();
    OpenLiveWindow(nullptr);
    ASSERT_TRUE(liveWindow());
    EXPECT_TRUE(WaitFor([&] { return title("RWebBrowser") == "right"; }));
    liveWindow()->close();
    QCoreApplication::processEvents();
    SetDatabasesReadOnly(QString());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(contents(), before);
}

// A library that is missing or is no library: the person reads why, no window
// opens, and the program goes on (a later try may succeed).
TEST_F(LiveWindowTest, AnEngineThatCannotStartIsToldInWords) {
    QFile garbage(folder.FilePath("garbage.so"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(512, 'x'));
    garbage.close();
    for (const QString& file : {folder.FilePath("missing.so"), garbage.fileName()}) {
        SCOPED_TRACE(file.toStdString());
        messages.clear();
        SetLiveWindowLibrary(file);
        OpenLiveWindow(nullptr);
        EXPECT_EQ(liveWindow(), nullptr);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.startsWith("T698\n\n")) << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(QFileInfo(file).fileName()))
            << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].caption, "T1");
    }
    SetLiveWindowLibrary(QStringLiteral(VANTERO_LIVE_WINDOW_LIBRARY));
    OpenLiveWindow(nullptr);
    EXPECT_TRUE(liveWindow());
}

// The engine's sandbox is switched off for the superuser only, and a setting
// given by the person stands.
TEST(LiveWindowSandbox, SwitchedOffForTheSuperuserUnlessAlreadySet) {
    const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    const struct {
        bool superuser;
        const char* given; // null: not set
        const char* expected;
    } cases[] = {{true, nullptr, "1"}, {false, nullptr, nullptr}, {true, "0", "0"}};
    for (const auto& c : cases) {
        if (c.given)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", c.given);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        PrepareWebEngineSandbox(c.superuser);
        EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), c.expected != nullptr)
            << c.superuser;
        if (c.expected) {
            EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray(c.expected));
        }
    }
    if (wasSet)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    else
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
}

} // namespace
