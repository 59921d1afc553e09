// The "Live" window: two web views on the settings' pages, one window at a time.

#include "online/chat_form.h"
#include "tests/online/online_fixture.h"
#include "tests/support/local_http_server.h"

#include <QPointer>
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
    }
    void TearDown() override {
        delete ChatForm;
        OnlineFixture::TearDown();
    }

    std::atomic<int> requests = 0;
    LocalHttpServer server;
};

TEST_F(ChatFormTest, LoadsBothPagesAndReloadsThemOnTheTimer) {
    ShowChatForm(nullptr);
    ASSERT_TRUE(ChatForm);
    TChatForm* form = ChatForm;
    EXPECT_TRUE(WaitFor([&] {
        return form->LWebBrowser->title() == "left" && form->RWebBrowser->title() == "right";
    }));
    EXPECT_EQ(form->Timer1->interval(), 60000);
    EXPECT_TRUE(form->Timer1->isActive());

    const int before = requests;
    form->Timer1Timer();
    EXPECT_TRUE(WaitFor([&] { return requests >= before + 2; })); // fetched anew, not cached
}

TEST_F(ChatFormTest, SecondRequestBringsTheOpenWindowForward) {
    ShowChatForm(nullptr);
    QPointer<TChatForm> first = ChatForm;
    ShowChatForm(nullptr);
    EXPECT_EQ(ChatForm, first.data());
    EXPECT_EQ(ChatForm->size(), QSize(784, 535)); // no stored size
    EXPECT_EQ(ChatForm->pos(), QPoint(0, 0));     // places not kept

    ChatForm->resize(300, 200);
    EXPECT_EQ(ChatForm->size(), QSize(784, 535));
    ChatForm->resize(900, 600);
    ChatForm->close();
    EXPECT_TRUE(WaitFor([&] { return first.isNull(); }));
    EXPECT_EQ(ChatForm, nullptr);
    EXPECT_EQ(ReadWindowPlace(QStringLiteral("Live"), true, true).Size, QSize(900, 600));

    ShowChatForm(nullptr);
    EXPECT_EQ(ChatForm->size(), QSize(900, 600));
}

TEST_F(ChatFormTest, OnlyWebAddressesAreLoaded) {
    settings.EngChatURL = QStringLiteral("file:///etc/passwd");
    ShowChatForm(nullptr);
    EXPECT_TRUE(WaitFor([&] { return ChatForm->RWebBrowser->title() == "right"; }));
    EXPECT_TRUE(ChatForm->LWebBrowser->url().isEmpty());
}

} // namespace
