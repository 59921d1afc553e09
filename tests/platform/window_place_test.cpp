#include "platform/ui/window_place.h"
#include "tests/support/test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Two screens side by side: a 1280 x 1024 one with a panel at its bottom, and
// a larger one right of it.
const QRect kLeftScreen(0, 0, 1280, 1000);
const QRect kRightScreen(1280, 0, 1920, 1080);
constexpr int kTitle = 24;

bool titleBarReachable(const QRect& frame, const QList<QRect>& screens) {
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), kTitle));
    for (const QRect& area : screens)
        if (area.contains(titleBar.topLeft()) && area.contains(titleBar.bottomLeft()))
            return true;
    return false;
}

} // namespace

TEST(WindowPlace, AStoredPlaceOutOfReachComesBackOntoAScreenThatExistsNow) {
    const QList<QRect> one = {kLeftScreen};
    const QList<QRect> two = {kLeftScreen, kRightScreen};
    const struct {
        const char* What;
        QRect Stored;
        QList<QRect> Screens;
        QSize Least;
        QRect Expected;
    } cases[] = {
        {"title bar above the screen", {-1, -20, 600, 400}, one, {}, {0, 0, 600, 400}},
        {"far above the screen", {200, -5000, 600, 400}, one, {}, {200, 0, 600, 400}},
        {"left of the screen", {-700, 100, 600, 400}, one, {}, {0, 100, 600, 400}},
        {"partly beyond the right edge", {1000, 100, 600, 400}, one, {}, {680, 100, 600, 400}},
        {"beyond the right edge", {5000, 100, 600, 400}, one, {}, {680, 100, 600, 400}},
        {"beyond the bottom", {100, 1200, 600, 400}, one, {}, {100, 600, 600, 400}},
        {"below the bottom panel", {100, 990, 600, 400}, one, {}, {100, 600, 600, 400}},
        {"on a second screen that is gone", {2000, 300, 600, 400}, one, {}, {680, 300, 600, 400}},
        {"on a second screen that is there", {2000, 300, 600, 400}, two, {}, {2000, 300, 600, 400}},
        {"across both screens, title mostly on the right",
         {1200, 50, 600, 400},
         two,
         {},
         {1280, 50, 600, 400}},
        {"across both screens, title mostly on the left",
         {900, 50, 600, 400},
         two,
         {},
         {680, 50, 600, 400}},
        {"larger than the screen", {-50, -50, 1600, 1200}, one, {}, {0, 0, 1280, 1000}},
        {"larger than the screen and than its least size allows",
         {300, 200, 1600, 1200},
         one,
         {1400, 500},
         {0, 0, 1400, 1000}},
        {"already in reach", {100, 100, 600, 400}, two, {}, {100, 100, 600, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QRect reached = ReachableFrame(c.Stored, c.Screens, kTitle, c.Least);
        EXPECT_EQ(reached, c.Expected);
        EXPECT_TRUE(titleBarReachable(reached, c.Screens));
    }
    // Without a screen nothing can be said: the place stays.
    EXPECT_EQ(ReachableFrame(QRect(-1, -20, 600, 400), {}, kTitle), QRect(-1, -20, 600, 400));
}

TEST(WindowPlace, ARestoredWindowShowsWithItsTitleBarOnTheScreen) {
    TestApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* What;
        QPoint Position;
        QSize Size;
    } cases[] = {
        {"above the screen", {-1, -20}, {300, 200}},
        {"left and below", {-400, area.bottom() + 50}, {300, 200}},
        {"beyond the right edge", {area.right() + 500, 40}, {300, 200}},
        {"larger than the screen", {10, 10}, area.size() + QSize(400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QWidget window;
        RestoreWindowPlace(&window, c.Position, c.Size);
        window.show();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame.topLeft()))
            << frame.x() << "," << frame.y() << " outside the screen";
        EXPECT_LE(frame.width(), area.width());
        EXPECT_LE(window.height(), area.height());
    }
}

// The place stored for a window is its frame's top left corner (its x() and
// y()); the window comes back with its frame there, whether its native window
// was made before the place was set (as a dialog's owner or a message shown
// over it makes it) or only when it shows, and whether the place is set before
// it shows or when it shows. Offscreen windows have a frame of a few pixels.
TEST(WindowPlace, AStoredFrameCornerComesBackWhereItWasAtEveryStart) {
    TestApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool nativeFirst : {false, true}) {
        SCOPED_TRACE(nativeFirst ? "native window made first" : "native window made on showing");
        QPoint stored(100, 100);
        for (int start = 1; start <= 10; ++start) {
            SCOPED_TRACE(start);
            QWidget window;
            window.resize(300, 200);
            if (nativeFirst)
                window.winId();
            RestoreWindowPlace(&window, stored);
            window.show();
            EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(100, 100));
            ASSERT_NE(window.frameGeometry(), window.geometry()) << "no frame to tell them apart";
            EXPECT_TRUE(area.contains(window.frameGeometry()));
            stored = window.pos(); // what closing the window stores
        }
        EXPECT_EQ(stored, QPoint(100, 100));
    }
}

// A place out of reach comes back with the whole frame, title bar included, on
// the screen, also when the window is only put in reach as it shows (with its
// final size) and its native window was made before.
TEST(WindowPlace, AFrameOutOfReachComesBackWhollyOnTheScreen) {
    TestApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* What;
        QPoint Stored;
    } cases[] = {
        {"one pixel left and a title above", {-1, -20}},
        {"a title above", {100, -20}},
        {"far beyond the bottom right", {5000, 5000}},
    };
    for (const auto& c : cases)
        for (const bool nativeFirst : {false, true}) {
            SCOPED_TRACE(c.What);
            SCOPED_TRACE(nativeFirst ? "native window made first" : "native window made on showing");
            QWidget window;
            window.resize(300, 200);
            if (nativeFirst)
                window.winId();
            RestoreWindowPlace(&window, c.Stored);
            // The window grows before it shows, as a panel laid out late does.
            window.resize(320, 240);
            window.show();
            const QRect frame = window.frameGeometry();
            EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
            // Stored again as it closes, the place is the same at the next start.
            QWidget next;
            next.resize(320, 240);
            RestoreWindowPlace(&next, window.pos());
            next.show();
            EXPECT_EQ(next.frameGeometry(), frame);
        }
}
