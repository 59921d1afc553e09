// Texts on a dark desktop: the contrast of two colours, the text colour that
// reads on a fill, and colours fixed on controls as pairs.

#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "tests/support/test_support.h"
#include "tests/support/window_check.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(Contrast, RatiosAndTheTextThatReadsOnAFill) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x80, 0, 0), QColor(0x80, 0, 0)), 1.0);
    const struct {
        QColor Fill, Text;
    } cases[] = {
        {Qt::white, Qt::black},
        {QColor(0xF0, 0xF0, 0xF0), Qt::black},
        {QColor(0x2b, 0x2b, 0x2b), Qt::white},
        {QColor(0, 0, 0x80), Qt::white},       // navy
        {QColor(0xFF, 0x00, 0xFF), Qt::black}, // the current tour's magenta
        {QColor(0xF0, 0xE6, 0x8C), Qt::black}, // a pale carpet fill
        {QColor(0x94, 0xB8, 0xFE), Qt::black}, // the toolbars' light blue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fill.name().toStdString());
        EXPECT_EQ(ReadableTextColor(c.Fill), c.Text);
        EXPECT_GE(ContrastRatio(ReadableTextColor(c.Fill), c.Fill), ReadableContrast);
        // A preferred colour that reads stays; one that does not gives way.
        EXPECT_EQ(TextColorOn(c.Fill, c.Text), c.Text);
        EXPECT_EQ(TextColorOn(c.Fill, c.Fill), c.Text);
    }
}

// Fixed on a control, a colour comes with the other colour of its pair, so the
// control reads under a dark palette; a panel's labels and buttons take the
// text colour of its fill; a panel given back to the palette follows it.
TEST(FixedColors, PairsReadUnderADarkPalette) {
    TestApplication();
    const DarkPalette dark;
    QWidget window;
    window.resize(300, 300);
    auto* column = new QVBoxLayout(&window);
    auto* navy = new QLabel(QStringLiteral("Players found:"));
    SetFixedTextColor(navy, QColor(0, 0, 0x80));
    auto* list = new QListWidget;
    list->addItem(QStringLiteral("Alpha Open"));
    SetFixedTextColor(list, Qt::blue);
    auto* pale = new QFrame;
    auto* inside = new QLabel(QStringLiteral("Carpet"), pale);
    (new QVBoxLayout(pale))->addWidget(inside);
    SetFixedFill(pale, QColor(0xF0, 0xE6, 0x8C));
    auto* both = new QLabel(QStringLiteral("Finals"));
    SetFixedColors(both, Qt::white, QColor(0, 0x80, 0x80));
    auto* back = new QLabel(QStringLiteral("WTA"));
    SetFixedFill(back, QColor(0xFF, 0, 0xFF));
    SetPaletteFill(back, QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{navy, list, pale, both, back})
        column->addWidget(w);
    window.show();
    const QStringList faults = UnreadableTexts(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(navy->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(inside->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(back->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(back->palette().color(back->backgroundRole()),
              QApplication::palette().color(QPalette::Button));

    // Only the text fixed, as before: the check finds it.
    auto* bare = new QLabel(QStringLiteral("Show:"), &window);
    QPalette palette = bare->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    bare->setPalette(palette);
    column->addWidget(bare);
    bare->show();
    EXPECT_EQ(UnreadableTexts(&window).size(), 1);
}
