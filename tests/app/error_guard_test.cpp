// No exception reaches the event loop: whatever a handler of a window lets out
// is shown over that window and the program carries on.

#include "tests/app/shell_fixture.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {

class ErrorGuard : public StartedShellFixture {
protected:
    void SetUp() override {
        StartedShellFixture::SetUp();
        SetMessageBoxHandler([this](QWidget* parent, const QString& text, const QString&,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons) {
            shown.append({parent, text, icon});
            return QMessageBox::Ok;
        });
    }
    struct Shown {
        QPointer<QWidget> parent;
        QString text;
        QMessageBox::Icon icon;
    };
    QList<Shown> shown;
};

TEST_F(ErrorGuard, WhatAHandlerLetsOutIsShownOverItsWindowAndTheWindowGoesOn) {
    QToolButton* button = MainForm->AboutSpeedButton;
    // The About box would open modally; the failing handler comes first and
    // the box is not what is tested here.
    QObject::disconnect(button, nullptr, nullptr, nullptr);
    int clicks = 0;
    const struct {
        const char* Name;
        std::function<void()> Throw;
        QString Expected;
    } cases[] = {
        {"a library error", [] { throw std::runtime_error("no such table: games_atp"); },
         QStringLiteral("no such table: games_atp")},
        {"anything else", [] { throw 42; }, QStringLiteral("An unexpected error occurred.")},
    };
    for (const auto& c : cases) {
        const QMetaObject::Connection connection =
            QObject::connect(button, &QToolButton::clicked, [&] {
                ++clicks;
                c.Throw();
            });
        shown.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QObject::disconnect(connection);
        ASSERT_EQ(shown.size(), 1) << c.Name;
        EXPECT_EQ(shown[0].text, c.Expected) << c.Name;
        EXPECT_EQ(shown[0].parent, MainForm) << c.Name;
        EXPECT_EQ(shown[0].icon, QMessageBox::Critical) << c.Name;
    }
    EXPECT_EQ(clicks, 2);
    // The window still answers: the button is up again and a click reaches it.
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(MainForm->isEnabled());
    bool clicked = false;
    QObject::connect(button, &QToolButton::clicked, [&] { clicked = true; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(clicked);

    // A timer's handler is guarded the same way; with no widget to name, the
    // active window owns the message.
    shown.clear();
    QTimer::singleShot(0, MainForm, [] { throw std::runtime_error("disk I/O error"); });
    QTest::qWait(20);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("disk I/O error"));
}

} // namespace
