#include "panels/digit_pictures.h"
#include "panels/display_board.h"
#include "platform/ui/color.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString S = "SPACE";

struct NumberCase {
    int value;
    int digits;
    QStringList cells;
};

TEST(DisplayCells, NumbersAreRightAlignedWithBlankLeadingZeros) {
    const NumberCase cases[] = {
        {0, 3, {S, S, "DIG0"}},
        {7, 3, {S, S, "DIG7"}},
        {105, 3, {"DIG1", "DIG0", "DIG5"}},
        {-5, 3, {S, "DIG-", "DIG5"}},
        {-5, 4, {S, "DIG-", "DIG0", "DIG5"}},
        {-10, 2, {"DIG-", "DIG1"}},
        {1234, 3, {"DIG1", "DIG2", "DIG3"}},
        {-2, 3, {S, "DIG-", "DIG2"}},
        {1000, 4, {"DIG1", "DIG0", "DIG0", "DIG0"}},
        {40, 6, {S, S, S, S, "DIG4", "DIG0"}},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(DisplayNumberCells(c.value, c.digits), c.cells)
            << c.value << " on " << c.digits << " cells";
}

TEST(DisplayCells, TextsDrawOneCharacterACellWithoutZeroSuppression) {
    EXPECT_EQ(DisplayTextCells("AD", 2), QStringList({"DIGA", "DIGD"}));
    EXPECT_EQ(DisplayTextCells("  15", 4), QStringList({S, S, "DIG1", "DIG5"}));
    EXPECT_EQ(DisplayTextCells("00", 2), QStringList({"DIG0", "DIG0"}));
    EXPECT_EQ(DisplayTextCells("2-1", 3), QStringList({"DIG2", "DIG-", "DIG1"}));
    // Only the first cells are drawn; what has no picture or is missing is blank.
    EXPECT_EQ(DisplayTextCells("12345", 3), QStringList({"DIG1", "DIG2", "DIG3"}));
    EXPECT_EQ(DisplayTextCells("7", 3), QStringList({"DIG7", S, S}));
    EXPECT_EQ(DisplayTextCells("X9", 2), QStringList({S, "DIG9"}));
}

TEST(DigitPictures, EveryCellIsDrawnAtItsSizeAndCharactersDiffer) {
    const QStringList names = {"DIG0", "DIG1", "DIG2", "DIG3", "DIG4", "DIG5", "DIG6",
                               "DIG7", "DIG8", "DIG9", "DIG-", "DIGA", "DIGD", "SPACE"};
    QList<QImage> seen;
    for (const QString& name : names) {
        ASSERT_TRUE(HasDigitPicture(name)) << name.toStdString();
        const QImage& picture = DigitPicture(name);
        EXPECT_EQ(picture.size(), QSize(DigitCellWidth, DigitCellHeight));
        EXPECT_FALSE(seen.contains(picture)) << name.toStdString() << " looks like another cell";
        seen.append(picture);
    }
    EXPECT_FALSE(HasDigitPicture("DIGX"));
    // The empty cell shows unlit segments on black; the 8 lights them all.
    EXPECT_EQ(DigitPicture("SPACE").pixelColor(0, 0), QColor(Qt::black));
    // Unlit segments can be seen, but a lit digit stands well apart from them.
    const QColor unlit = DigitPicture("SPACE").pixelColor(6, 9);
    const QColor lit = DigitPicture("DIG8").pixelColor(6, 9);
    EXPECT_EQ(lit, QColor(255, 255, 255));
    EXPECT_NE(unlit, QColor(Qt::black));
    EXPECT_GE(lit.lightness() - unlit.lightness(), 180) << unlit.name().toStdString();
    EXPECT_EQ(DigitPicture("DIG1").pixelColor(6, 9), unlit); // the middle bar of a 1
}

TEST(PercentHint, GivesBothSharesInWholePercent) {
    EXPECT_EQ(PercentHint(0, 0), "");
    EXPECT_EQ(PercentHint(1, 2), "33% - 67%");
    EXPECT_EQ(PercentHint(2, 1), "66% - 34%");
    EXPECT_EQ(PercentHint(5, 0), "100% - 0%");
    EXPECT_EQ(PercentHint(0, 3), "0% - 100%");
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(400, 300);
        parent.show();
    }
    QApplication& app = TestApplication();
    QWidget parent;
};

TEST_F(BoardTest, DisplayDrawsNothingUntilItsFirstValue) {
    TDisplay display(&parent, 10, 20, 3);
    EXPECT_EQ(display.geometry(), QRect(10, 20, 45, 20));
    EXPECT_TRUE(display.Cells().isEmpty());
    display.SetValue(-5);
    EXPECT_EQ(display.Cells(), QStringList({S, "DIG-", "DIG5"}));
    EXPECT_EQ(display.Picture().copy(15, 0, 15, 20),
              DigitPicture("DIG-").convertToFormat(QImage::Format_ARGB32));
    display.SetValue(QString("AD "));
    EXPECT_EQ(display.Cells(), QStringList({"DIGA", "DIGD", S}));
    // The picture follows every value, also one set after it was last read.
    EXPECT_EQ(display.Picture().copy(0, 0, 15, 20),
              DigitPicture("DIGA").convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(display.Picture().copy(30, 0, 15, 20),
              DigitPicture(S).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(BoardTest, BoardIsBuiltHiddenWithBothCountersAtZero) {
    TBoard board(&parent, 24, 461, 0x0000FF, "All matches", 4, true);
    EXPECT_FALSE(board.isVisible());
    EXPECT_EQ(board.geometry(), QRect(24, 461, 74, 80));
    EXPECT_EQ(board.Color(), QColor(255, 0, 0));
    EXPECT_EQ(board.Caption(), "All matches");
    EXPECT_EQ(board.Display1->geometry(), QRect(5, 5, 60, 20));
    EXPECT_EQ(board.Display2->geometry(), QRect(5, 50, 60, 20));
    EXPECT_EQ(board.Display1->Cells(), QStringList({S, S, S, "DIG0"}));
    EXPECT_EQ(board.Display2->Cells(), QStringList({S, S, S, "DIG0"}));
    EXPECT_EQ(board.Hint(), "");
    board.SetColor(0xB5E4FF);
    EXPECT_EQ(board.Color(), QColor(255, 228, 181));
}

// With large fonts (7 points at 144 dots an inch are 14 pixels) the caption
// stays inside its board's borders, in a smaller font where it must; a caption
// that fits keeps the board's font.
TEST_F(BoardTest, CaptionStaysInsideTheBoardAtLargeFonts) {
    const struct {
        const char* Caption;
        int Digits;
        int Pixels;
    } cases[] = {{"All matches", 4, 14},
                 {"Semifinals", 3, 14},
                 {"Best of 5", 3, 19},
                 {"Semifinals", 3, 9},
                 {"Finals", 3, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Caption << " at " << c.Pixels << " px");
        TBoard board(&parent, 0, 0, 0xFFFFFF, QString::fromLatin1(c.Caption), c.Digits, true);
        QFont font = board.font();
        font.setPixelSize(c.Pixels);
        board.setFont(font);
        // The caption in pure green, to tell it from the grey borders and bevels.
        QPalette palette = board.palette();
        palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
        board.setPalette(palette);
        const QImage image = board.grab().toImage();
        const auto green = [&image](int x, int y) {
            const QColor pixel = image.pixelColor(x, y);
            return pixel.green() > pixel.red() + 40;
        };
        int inside = 0, onTheBorders = 0;
        for (int y = 26; y < 50; ++y)
            for (int x = 0; x < image.width(); ++x)
                (x < 4 || x >= image.width() - 4 ? onTheBorders : inside) += green(x, y);
        EXPECT_GT(inside, 20) << "the caption is drawn";
        EXPECT_EQ(onTheBorders, 0) << "the caption runs over the board's edges";
        const int room = board.width() - 8;
        EXPECT_LE(QFontMetrics(board.CaptionFont()).horizontalAdvance(board.Caption()), room);
        if (QFontMetrics(font).horizontalAdvance(board.Caption()) <= room) {
            EXPECT_EQ(board.CaptionFont(), font) << "a caption that fits keeps its font";
        }
    }
}

TEST_F(BoardTest, PercentHintFollowsTheValues) {
    TBoard board(&parent, 0, 0, 0, "Finals", 3, true);
    board.SetValue(2, 1);
    EXPECT_EQ(board.Display1->Cells(), QStringList({S, S, "DIG2"}));
    EXPECT_EQ(board.Display2->Cells(), QStringList({S, S, "DIG1"}));
    EXPECT_EQ(board.Hint(), "66% - 34%");
    board.SetValue(0, 0);
    EXPECT_EQ(board.Hint(), "");
    board.SetValue(QString(" 12"), QString("  4"));
    EXPECT_EQ(board.Hint(), "75% - 25%");
    board.SetValue(QString(" AD"), QString("  4"));
    EXPECT_EQ(board.Display1->Cells(), QStringList({S, "DIGA", "DIGD"}));
    EXPECT_EQ(board.Hint(), "");
}

TEST_F(BoardTest, BoardWithoutPercentNeverChangesItsHint) {
    TBoard board(&parent, 0, 0, 0, "Match", 6, false);
    board.setToolTip("kept");
    board.SetValue(3, 1);
    board.SetValue(QString("   6 4"), QString("   1 2"));
    EXPECT_EQ(board.Hint(), "kept");
    EXPECT_EQ(board.Display1->Cells(), QStringList({S, S, S, "DIG6", S, "DIG4"}));
}

TEST_F(BoardTest, SmallBoardHeightFollowsPixelsPerInch) {
    struct Case {
        int dpi, height, counterTop, labelHeight;
    };
    for (const Case& c : {Case{96, 36, 14, 11}, Case{120, 41, 19, 16}, Case{240, 46, 24, 21}}) {
        for (const QString& caption : {QStringLiteral("Games"), QStringLiteral("Games diff.")}) {
            TSmallBoard board(&parent, 460, 114, 11920639, caption, c.dpi, 3);
            EXPECT_FALSE(board.isVisible());
            // Made as wide as the three digits; fitted, as wide as the digits or
            // wider where the caption needs it, with the digits centred under
            // the caption. Fitted once for each caption.
            EXPECT_EQ(board.width(), 51);
            const bool widened = board.FitCaption();
            EXPECT_FALSE(board.FitCaption());
            const QRect at = board.geometry();
            EXPECT_EQ(widened, at.width() > 51);
            EXPECT_EQ(at.topLeft(), QPoint(460, 114));
            EXPECT_EQ(at.height(), c.height) << c.dpi;
            EXPECT_GE(at.width(), 51);
            EXPECT_EQ(board.Display->geometry(), QRect((at.width() - 45) / 2, c.counterTop, 45, 20))
                << c.dpi;
            EXPECT_EQ(board.CaptionLabel->geometry(), QRect(3, 2, at.width() - 6, c.labelHeight))
                << c.dpi;
            EXPECT_LE(board.CaptionLabel->fontMetrics().horizontalAdvance(caption),
                      board.CaptionLabel->width())
                << c.dpi << " " << caption.toStdString();
            EXPECT_EQ(board.CaptionLabel->text(), caption);
            EXPECT_EQ(board.Color(), QColor(255, 228, 181));
        }
    }
    // A short caption keeps the board at the digits' width; a caption changed
    // to a longer one and back widens it and narrows it again.
    TSmallBoard board(&parent, 0, 0, 11920639, "Sets", 96, 3);
    EXPECT_FALSE(board.FitCaption());
    EXPECT_EQ(board.width(), 51);
    board.CaptionLabel->setText(QStringLiteral("Games difference"));
    EXPECT_TRUE(board.FitCaption());
    EXPECT_GT(board.width(), 51);
    EXPECT_EQ(board.Display->x(), (board.width() - 45) / 2);
    board.CaptionLabel->setText(QStringLiteral("Sets"));
    EXPECT_TRUE(board.FitCaption());
    EXPECT_EQ(board.width(), 51);
    EXPECT_EQ(board.Display->x(), 3);
}

TEST_F(BoardTest, SmallBoardPassesValuesToItsCounter) {
    TSmallBoard board(&parent, 0, 0, 4163021, "Matches", 96, 3);
    board.SetValue(-2);
    EXPECT_EQ(board.Display->Cells(), QStringList({S, "DIG-", "DIG2"}));
    board.SetValue(QString("2-1"));
    EXPECT_EQ(board.Display->Cells(), QStringList({"DIG2", "DIG-", "DIG1"}));
    EXPECT_EQ(board.Color(), QColor(205, 133, 63));
}

TEST_F(BoardTest, BoardStaysHiddenWhenItsParentIsShownLater) {
    QWidget later;
    TBoard board(&later, 0, 0, 0, "Semifinals", 3, true);
    later.show();
    EXPECT_FALSE(board.isVisible());
    board.show();
    EXPECT_TRUE(board.isVisible());
}

} // namespace

// At 200 % the counters are drawn with twice the pixels, each cell at the
// screen's ratio, and lay out as at 100 %.
TEST(BoardAtRatioTwo, CountersArePaintedAtTheScreensRatio) {
    if (!AtScreenRatioTwo())
        return;
    QWidget parent;
    parent.resize(200, 100);
    TBoard board(&parent, 0, 0, 0x0000FF, "All", 3, false);
    board.SetValue(8, 1);
    const QImage picture = board.Display1->Picture();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), QSize(90, 40));
    EXPECT_EQ(board.Display1->geometry(), QRect(5, 5, 45, 20));
    // The last cell is the 8 drawn at the ratio, not a cell stretched.
    EXPECT_EQ(picture.copy(60, 0, 30, 40),
              DigitPicture("DIG8", 2).convertToFormat(QImage::Format_ARGB32));
    // The middle bar is two pixels high, one logical pixel, at 2 x (9 .. 10).
    EXPECT_EQ(picture.pixelColor(60 + 14, 18), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(60 + 14, 17), QColor(Qt::black));
}

// A board's caption is written in the colour that reads on its fill, light
// or dark, whatever the desktop's palette; a panel without a colour of its
// own follows the palette.
TEST(BoardCaption, ReadsOnItsFillUnderADarkPalette) {
    TestApplication();
    const DarkPalette dark;
    QWidget parent;
    for (const int color : {0x8CE6F0 /* pale carpet */, 0x800000 /* navy */, 0xFFFFFF}) {
        TBoard board(&parent, 0, 0, color, "Carpet", 3, false);
        SCOPED_TRACE(board.Color().name().toStdString());
        EXPECT_GE(ContrastRatio(board.palette().color(QPalette::WindowText), board.Color()),
                  ReadableContrast);
        TSmallBoard small(&parent, 0, 0, color, "Finals", 96, 2);
        EXPECT_GE(
            ContrastRatio(small.CaptionLabel->palette().color(QPalette::WindowText), small.Color()),
            ReadableContrast);
    }
    BevelPanel plain(&parent);
    EXPECT_EQ(plain.palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
}
