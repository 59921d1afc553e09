/*
 * Checks that a caption's trailing ellipsis, whether dots or the single character, is cut before
 * the caption becomes a window title. A table feeds WindowTitleWithoutEllipsis directly; a dialog
 * then shows that setWindowTitle gives the same result with no call to that function. The dialog
 * is a widget, so TestApplication() has to run before it is built.
 */
#include "platform/ui/window_title.h"
#include "tests/support/test_support.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(WindowTitle, AMenuCaptionsEllipsisNeverReachesAWindowTitle) {
    // One ellipsis is taken, not a run of them: the doubled one keeps its first. Ordinary spaces
    // before it go too, a no-break space stays.
    const struct {
        const char* Caption;
        const char* Title;
    } cases[] = {
        {"Correct the database...", "Correct the database"},
        {"My player categories ...", "My player categories"},
        {"Coefficients\u2026", "Coefficients"},
        {"Coefficients \u2026 ", "Coefficients"},
        {"St. Petersburg Open Inc.", "St. Petersburg Open Inc."},
        {"1.5 to 2.5", "1.5 to 2.5"},
        {"Dates... of my choice", "Dates... of my choice"},
        {"Vantero", "Vantero"},
        {"Closed.  ..", "Closed."},
        {"Wait.\u2026", "Wait."},
        {"Twice\u2026\u2026", "Twice\u2026"},
        {"Dots..\u2026", "Dots.."},
        {"...", ""},
        {"", ""},
        {"No-break\u00a0...", "No-break\u00a0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowTitleWithoutEllipsis(QString::fromUtf8(c.Caption)).toStdString(), c.Title)
            << c.Caption;

    // Every window's title, however it is set.
    TestApplication();
    QDialog window;
    window.setWindowTitle(QStringLiteral("Correct the database..."));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Correct the database"));
    window.setWindowTitle(QStringLiteral("Dates of my choice\u2026"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dates of my choice"));
}
