// The main grid's colour rules and hints, drawn on a recording canvas.

#include "browser/main_grid.h"
#include "core/color_settings.h"
#include "platform/ui/color.h"
#include "tests/browser/qt_printers.h"
#include "tests/support/recording_canvas.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

// Every colour setting distinct, so a wrong rule shows.
TColorSettings distinctColors() {
    TColorSettings c;
    // The first setting gets 0x010101, the next 0x020202 and so on. Starting above zero keeps the
    // settings apart from the text colour 0 that the cell tests expect. The loop writes through
    // member pointers, so a setting added to ColorSettingFields gets its own value with no change
    // here.
    int value = 0x010101;
    for (const auto& field : ColorSettingFields()) {
        c.*field.Member = value;
        value += 0x010101;
    }
    return c;
}

// PlayerName drives the win and lose colours of the name columns, CardName the retirement colour
// of the score column. They start out equal, and each test changes its own copy of the view.
TMainGridView playerView() {
    TMainGridView view;
    view.ViewMode = 1;
    view.PlayerName = QStringLiteral("Abel Corder");
    view.CardName = QStringLiteral("Abel Corder");
    view.Colors = distinctColors();
    return view;
}

TEST(MainGrid, CellTextsAndPlacesChooseTheBackground) {
    const TMainGridView view = playerView();
    const TColorSettings& c = view.Colors;
    // Column 2 takes its colour from the last character of the tournament, and column 3 from the
    // last character of the date. That character is cut off before drawing whatever it is, so
    // "Paris" without a digit is drawn as "Pari" on white. Row 0 is exempt, which keeps
    // "Tournament" and "Date" whole, and an empty date cell has nothing to cut. Names match past a
    // seeding such as "(2) " and in the shortened pair form "A. Corder", but "Abel Corderos" must
    // not match on its beginning.
    const struct {
        const char* Name;
        const char* Text;
        int Col, Row;
        int Background;
        const char* Drawn;
    } cases[] = {
        {"hard", "Hard", 5, 3, c.HardCol, "Hard"},
        {"clay", "Clay", 5, 3, c.ClayCol, "Clay"},
        {"indoor", "I.hard", 5, 3, c.IhardCol, "I.hard"},
        {"carpet", "Carpet", 5, 3, c.CarpetCol, "Carpet"},
        {"grass", "Grass", 5, 3, c.GrassCol, "Grass"},
        {"acrylic", "Acrylic", 5, 3, c.AcrylicCol, "Acrylic"},
        {"pre-qualifying stays white", "Pre-q", 4, 3, kMainGridWhite, "Pre-q"},
        {"q-first", "q-First", 4, 3, c.Q1Col, "q-First"},
        {"q-second", "q-Second", 4, 3, c.Q2Col, "q-Second"},
        {"qualifying", "Qualifying", 4, 3, c.QCol, "Qualifying"},
        {"first", "First", 4, 3, c.FirstCol, "First"},
        {"second", "Second", 4, 3, c.SecondCol, "Second"},
        {"third", "Third", 4, 3, c.ThirdCol, "Third"},
        {"fourth", "Fourth", 4, 3, c.FourthCol, "Fourth"},
        {"robin", "Robin", 4, 3, c.RobinCol, "Robin"},
        {"quarterfinal", "1/4", 4, 3, c.F4Col, "1/4"},
        {"semifinal", "1/2", 4, 3, c.F2Col, "1/2"},
        {"bronze", "Bronze", 4, 3, c.BronzeCol, "Bronze"},
        {"final", "Final", 4, 3, c.FCol, "Final"},
        {"rubber", "Rubber 3", 4, 3, c.Rang5Col, "Rubber 3"},
        {"header keeps its text", "Tournament", 2, 0, kMainGridHeaderColor, "Tournament"},
        {"header date", "Date", 3, 0, kMainGridHeaderColor, "Date"},
        {"player won", "(2) Abel Corder", 0, 3, c.WinCol, "(2) Abel Corder"},
        {"player lost", "Abel Corder", 1, 3, c.LoseCol, "Abel Corder"},
        {"other name", "Bo Dane", 0, 3, kMainGridWhite, "Bo Dane"},
        {"player's pair won", "A. Corder/B. Dane", 0, 3, c.WinCol, "A. Corder/B. Dane"},
        {"longer name won", "Abel Corderos", 0, 3, kMainGridWhite, "Abel Corderos"},
        {"longer name lost", "(3) Abel Corderos", 1, 3, kMainGridWhite, "(3) Abel Corderos"},
        {"pair of a longer name", "A. Corderos/B. Dane", 0, 3, kMainGridWhite,
         "A. Corderos/B. Dane"},
        {"name in another column", "Abel Corder", 10, 3, kMainGridWhite, "Abel Corder"},
        {"category 0", "Santos0", 2, 3, c.Rang0Col, "Santos"},
        {"category 4", "Roland4", 2, 3, c.Rang4Col, "Roland"},
        {"category 6", "Cup6", 2, 3, c.Rang6Col, "Cup"},
        {"no category digit", "Paris", 2, 3, kMainGridWhite, "Pari"},
        {"match date", "03.11.2024g", 3, 3, kMainGridWhite, "03.11.2024"},
        {"tournament date", "01.10.2024t", 3, 3, kMainGridTourDateColor, "01.10.2024"},
        {"empty cell", "", 3, 3, kMainGridWhite, ""},
    };
    for (const auto& t : cases) {
        const TMainGridCellLook look =
            MainGridCellLook(QString::fromLatin1(t.Text), t.Col, t.Row, false, QString(), view);
        EXPECT_EQ(look.Background, t.Background) << t.Name;
        // For a cell that is not selected the painted Fill equals the rule's Background. They can
        // part only under the cursor, which the drawing test covers.
        EXPECT_EQ(look.Fill, t.Background) << t.Name;
        EXPECT_EQ(look.Text, QString::fromLatin1(t.Drawn)) << t.Name;
        EXPECT_EQ(look.TextColor, 0) << t.Name;
        EXPECT_FALSE(look.Frame) << t.Name;
    }
}

TEST(MainGrid, HeadToHeadColoursEitherPlayerInAnyColumn) {
    TMainGridView view = playerView();
    view.ViewMode = 3;
    view.H2HName1 = QStringLiteral("Abel Corder");
    view.H2HName2 = QStringLiteral("Bo Dane");
    const TColorSettings& c = view.Colors;
    // The lambda holds the view by reference, so the change of H2HName1 further down reaches the
    // last check.
    const auto background = [&](const char* text, int col) {
        return MainGridCellLook(QString::fromLatin1(text), col, 2, false, QString(), view)
            .Background;
    };
    EXPECT_EQ(background("Abel Corder", 1), c.Pla1Col);
    EXPECT_EQ(background("(1) Bo Dane", 0), c.Pla2Col);
    EXPECT_EQ(background("Abel Corder", 10), c.Pla1Col);
    EXPECT_EQ(background("Abel Corder & Bo Dane", 4), c.Pla1Col); // player 1 first
    EXPECT_EQ(background("Cy Evers", 0), kMainGridWhite);
    EXPECT_EQ(background("Bo Danek", 0), kMainGridWhite);
    // A name must end where the player's name ends, also in the middle of a longer text: "Abel
    // Corderos" and "Bo Danek" each begin with a full player name and still get no colour.
    EXPECT_EQ(background("Abel Corderos & Bo Danek", 4), kMainGridWhite);
    // The player view's colours do not apply here.
    view.H2HName1 = QStringLiteral("Cy Evers");
    // PlayerName is still Abel Corder, so the player view's rule would give this cell WinCol;
    // white shows that ViewMode 3 leaves that rule out.
    EXPECT_EQ(background("Abel Corder", 0), kMainGridWhite);
}

TEST(MainGrid, RetirementLostByTheCardsPlayerStandsOut) {
    TMainGridView view = playerView();
    const int ret = view.Colors.RetCol;
    // Two things must hold for RetCol: the score ends in ret., w/o or def., and the row's loser is
    // the card's player. The loser comes in as a separate argument because the score cell does not
    // contain it. The pair row matches the grid's short "A. Corder/B. Dane" with the full names on
    // the card. An empty card name must match nobody, even though PlayerName is still set.
    const struct {
        const char* Score;
        const char* Loser;
        const char* Card;
        int Background;
    } cases[] = {
        {"6-1 3-1 ret.", "(4) Abel Corder", "Abel Corder", ret},
        {"w/o", "Abel Corder", "Abel Corder", ret},
        {"6-4 def.", "Abel Corder", "Abel Corder", ret},
        {"w/o", "Bo Dane", "Abel Corder", kMainGridWhite}, // won by walkover
        {"6-4 6-3", "Abel Corder", "Abel Corder", kMainGridWhite},
        {"w/o", "A. Corder/B. Dane", "Abel Corder/Bo Dane", ret},
        {"w/o", "Abel Corder", "", kMainGridWhite},
        {"w/o", "Abel Corderos", "Abel Corder", kMainGridWhite}, // another player's loss
    };
    for (const auto& c : cases) {
        view.CardName = QString::fromLatin1(c.Card);
        const TMainGridCellLook look = MainGridCellLook(QString::fromLatin1(c.Score), 6, 2, false,
                                                        QString::fromLatin1(c.Loser), view);
        EXPECT_EQ(look.Background, c.Background) << c.Score << " / " << c.Loser;
        // Unlike columns 2 and 3, the score column carries no marker character, so the text comes
        // back uncut.
        EXPECT_EQ(look.Text, QString::fromLatin1(c.Score));
    }
}

TEST(MainGrid, DrawingFillsWritesFramesAndEdgesTheCell) {
    TMainGridView view = playerView();
    const QRect rect(10, 20, 80, 18);
    const QFont font;
    const QColor cursor = ColorFromTColor(view.Colors.CursorCol);
    // The constant is too large for a positive int, hence the cast; ColorFromTColor receives it as
    // a negative value.
    const QColor btnFace = ColorFromTColor(int(0x8000000F));
    // ContrCursor counts only together with Selected: then the fill turns to the cursor colour and
    // the text to white. A selected cell without contrast keeps its own colours and is marked by
    // the frame alone.
    const struct {
        const char* Name;
        bool Selected;
        bool Contrast;
        QColor Fill;
        QColor Text;
        bool Frame;
    } cases[] = {
        {"plain", false, false, ColorFromTColor(view.Colors.RobinCol), Qt::black, false},
        {"selected keeps colours", true, false, ColorFromTColor(view.Colors.RobinCol), Qt::black,
         true},
        {"selected in contrast", true, true, cursor, Qt::white, true},
        {"contrast only when selected", false, true, ColorFromTColor(view.Colors.RobinCol),
         Qt::black, false},
    };
    for (const auto& c : cases) {
        view.ContrCursor = c.Contrast;
        const TMainGridCellLook look =
            MainGridCellLook(QStringLiteral("Robin"), 4, 5, c.Selected, QString(), view);
        RecordingCanvas canvas;
        DrawMainGridCell(canvas, rect, look, font, view.Colors.CursorCol);
        const auto fills = canvas.calls(CanvasCall::Fill);
        // This has to be an ASSERT, since the lines below read fills[0] and would run past the end
        // of an empty list.
        ASSERT_EQ(fills.size(), 1) << c.Name;
        EXPECT_EQ(fills[0].rect, rect) << c.Name;
        EXPECT_EQ(fills[0].fill, c.Fill) << c.Name;
        const CanvasCall* text = canvas.findText(QStringLiteral("Robin"));
        ASSERT_NE(text, nullptr) << c.Name;
        // The text starts 2 pixels in from the cell's left and top: 10 + 2 and 20 + 2.
        EXPECT_EQ(text->from, QPoint(12, 22)) << c.Name;
        EXPECT_EQ(text->pen, c.Text) << c.Name;
        const auto frames = canvas.calls(CanvasCall::Frame);
        EXPECT_EQ(frames.size(), c.Frame ? 1 : 0) << c.Name;
        // Only selected cells have a frame to look at; the size check above has already reported a
        // missing one.
        if (!frames.isEmpty()) {
            EXPECT_EQ(frames[0].rect, rect);
            EXPECT_EQ(frames[0].pen, cursor);
        }
        const auto lines = canvas.calls(CanvasCall::Line);
        ASSERT_EQ(lines.size(), 1) << c.Name;
        // The edge stands at 10 + 80 = 90, one pixel beyond the last column QRect counts as inside
        // (89), and runs down from 20 to 20 + 18 = 38. It is therefore outside both the fill and
        // the frame rectangle.
        EXPECT_EQ(lines[0].from, QPoint(90, 20));
        EXPECT_EQ(lines[0].to, QPoint(90, 38));
        EXPECT_EQ(lines[0].pen, btnFace);
        // The edge comes last.
        EXPECT_EQ(canvas.Calls.back().kind, CanvasCall::Line) << c.Name;
    }
}

// A ranking is wanted only in the two name columns, for a name without a slash and with both flags
// set; dropping any one of these turns it off. The hint text joins the ranking to the name with a
// comma, and for a tournament it loses the category digit just as the drawn cell does.
TEST(MainGrid, HintsShowWhatDoesNotFitAndTheRankingOfSinglePlayers) {
    EXPECT_TRUE(WantsRankingHint(0, QStringLiteral("Abel Corder"), true, true));
    EXPECT_TRUE(WantsRankingHint(1, QStringLiteral("(2) Abel Corder"), true, true));
    EXPECT_FALSE(WantsRankingHint(0, QStringLiteral("A. Corder/B. Dane"), true, true));
    EXPECT_FALSE(WantsRankingHint(2, QStringLiteral("Paris3"), true, true));
    EXPECT_FALSE(WantsRankingHint(0, QStringLiteral("Abel Corder"), false, true));
    EXPECT_FALSE(WantsRankingHint(0, QStringLiteral("Abel Corder"), true, false));

    EXPECT_EQ(MainGridHintText(QStringLiteral("Abel Corder"), 0, QStringLiteral("FRA, Rank: 57")),
              QStringLiteral("Abel Corder, FRA, Rank: 57"));
    EXPECT_EQ(MainGridHintText(QStringLiteral("Paris3"), 2, QString()), QStringLiteral("Paris"));
    EXPECT_EQ(MainGridHintText(QStringLiteral("6-4 6-3"), 6, QString()), QStringLiteral("6-4 6-3"));

    // A text need not exceed the column to count as too wide: 58 in a column of 60 already shows
    // the hint, 50 does not, and 40 in 40 does. In a name column a hint that differs from the
    // cell, such as "A, FRA" for "A", is shown even at 20 in 100. Columns 3 and 7 refuse at any
    // width, and in the date row the hint also differs from the cell, so the column must decide
    // first. Column -1 stands for no cell and shows nothing.
    const struct {
        const char* Name;
        int Col, TextWidth, ColWidth;
        const char* Cell;
        const char* Hint;
        bool Shown;
    } cases[] = {
        {"fits", 6, 50, 60, "6-4", "6-4", false},
        {"too wide", 6, 58, 60, "6-4", "6-4", true},
        {"ranking added even when it fits", 0, 20, 100, "A", "A, FRA", true},
        {"name fits without ranking", 1, 20, 100, "A", "A", false},
        {"date never", 3, 500, 60, "01.01.2024g", "01.01.2024", false},
        {"winner's price never", 7, 500, 10, "1,85", "1,85", false},
        {"loser's price when too wide", 8, 40, 40, "12,345", "12,345", true},
        {"tournament name too wide", 2, 90, 80, "Paris3", "Paris", true},
        {"no cell", -1, 500, 10, "", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsMainGridHint(c.Col, c.TextWidth, c.ColWidth, QString::fromLatin1(c.Cell),
                                    QString::fromLatin1(c.Hint)),
                  c.Shown)
            << c.Name;
}

} // namespace
