// The odds window's decisions as functions of data: file names, stored odds
// turned to the shown pair, movement and point-by-point files, copies, replay
// steps and the graph's points.

#include "core/score_reversal.h"
#include "tests/browser/qt_printers.h"
#include "today/odds_data.h"
#include "today/odds_download.h"

#include <gtest/gtest.h>

namespace {

// Stamps pass as they are (UTC), numbers get a decimal comma.
OddsTextServices plainServices() {
    return {[](const QString& stamp) {
                // The text "Error" marks a stamp that cannot be read: "2024-3-5" with "14:35" is
                // too short, so such a line must end up among the skipped ones.
                if (stamp.size() != 19)
                    return QStringLiteral("Error");
                // Sixteen characters keep the stamp up to its minutes, so "14:20:00" is shown as
                // "14:20".
                return stamp.left(16);
            },
            [](const QString& text) { return QString(text).replace(u'.', u','); }};
}

// Each "|" becomes a tab, which keeps the file lines below readable. A literal "|" therefore
// cannot occur in a test line, and an empty string stays an empty line.
QStringList tabbed(std::initializer_list<const char*> lines) {
    QStringList result;
    for (const char* line : lines)
        result << QString::fromLatin1(line).replace(u'|', u'\t');
    return result;
}

} // namespace

TEST(OddsData, FileAddressesNameTheMatchAndTheSwappedPair) {
    OddsMatch match;
    match.Id1 = 5;
    match.Id2 = 17;
    match.TourId = 512;
    match.Round = 4;
    match.Tour = QStringLiteral("atp");
    // Only the two player ids change places in a swapped name; tournament, round and tour suffix
    // stay. Point-by-point names use the second base and carry no bookmaker ending.
    const OddsAddresses a =
        OddsFileAddresses(match, QStringLiteral("http://h/odds/"), QStringLiteral("http://h/ls/"));
    EXPECT_EQ(a.Pin, QStringLiteral("http://h/odds/5-17-512-4-atp-pin.txt"));
    EXPECT_EQ(a.PinSwapped, QStringLiteral("http://h/odds/17-5-512-4-atp-pin.txt"));
    EXPECT_EQ(a.MF, QStringLiteral("http://h/odds/5-17-512-4-atp-mf.txt"));
    EXPECT_EQ(a.MFSwapped, QStringLiteral("http://h/odds/17-5-512-4-atp-mf.txt"));
    EXPECT_EQ(a.PointByPoint, QStringLiteral("http://h/ls/5-17-512-4-atp.txt"));
    EXPECT_EQ(a.PointByPointSwapped, QStringLiteral("http://h/ls/17-5-512-4-atp.txt"));
}

TEST(OddsData, StoredOddsAreTurnedToTheShownPair) {
    StoredOddsRecord record;
    record.Id1 = 7;
    // Side 1 of these values belongs to the record's Id1, player 7. The id passed to
    // StoredOddsCells decides whether the sides are shown as stored or exchanged.
    record.Values = {{"k1", 1.85}, {"k2", 2.05},    {"f1", 2.5},     {"f2", -1.5}, {"kf1", 1.9},
                     {"kf2", 0.5}, {"total", 22.5}, {"ktm", 1.8500}, {"ktb", 2},   {"k20", 2.2},
                     {"k21", 4},   {"k12", 5},      {"k02", 6.5}};
    // Cells run K1, K2, then each handicap followed by its odds, the total with its two odds, and
    // the set scores. A positive handicap gets "+", trailing zeros go, and 0.5 loses its leading
    // zero: ",5".
    EXPECT_EQ(StoredOddsCells(record, 7, u','),
              QStringList({"1,85", "2,05", "+2,5", "1,9", "-1,5", ",5", "22,5", "1,85", "2", "2,2",
                           "4", "5", "6,5"}));
    // Player 9 is not Id1, so K1 and K2 and the two handicap pairs change places. The set scores
    // run backwards, since 2-0 for one side is 0-2 for the other; the total and its odds stay.
    EXPECT_EQ(StoredOddsCells(record, 9, u','),
              QStringList({"2,05", "1,85", "-1,5", ",5", "+2,5", "1,9", "22,5", "1,85", "2", "6,5",
                           "5", "4", "2,2"}));
    // A handicap of 0 with odds shows "0"; nothing at all stays empty.
    record.Values = {{"f1", 0}, {"kf1", 1.9}, {"k30", 1.5}, {"k03", 9}};
    // Best of five has six set scores instead of four, so the row grows from 9 + 4 = 13 to 9 + 6 =
    // 15 cells, with k30 at index 9 and k03 at 14.
    record.BestOfFive = true;
    const QStringList five = StoredOddsCells(record, 7, u',');
    ASSERT_EQ(five.size(), 15);
    EXPECT_EQ(five[2], QStringLiteral("0"));
    EXPECT_EQ(five[3], QStringLiteral("1,9"));
    EXPECT_EQ(five[4], QString());
    EXPECT_EQ(five[9], QStringLiteral("1,5"));
    EXPECT_EQ(five[14], QStringLiteral("9"));
    // Seen from the other player, the last set score comes first, so k03 moves to index 9.
    EXPECT_EQ(StoredOddsCells(record, 8, u',')[9], QStringLiteral("9"));
}

TEST(OddsData, ScoreLineOfAMainListMatch) {
    // Games are summed over the sets, without the tie-break points in brackets: 6-4 7-6(5) gives
    // 13-10, so the total is 23 and the handicap 10 - 13 = -3. A retirement leaves sets and total
    // as "-", yet the handicap and the games played are still given.
    const struct {
        const char* Result;
        const char* Line;
    } cases[] = {
        {"6-4 7-6(5)", "6-4 7-6(5)     S: 2-0, H: -3, T: 23 [13-10]"},
        {"6-4 3-6 7-6(5)", "6-4 3-6 7-6(5)     S: 2-1, H: 0, T: 32 [16-16]"},
        {"6-3 6-2", "6-3 6-2     S: 2-0, H: -7, T: 17 [12-5]"},
        {"6-4 3-6 1-0 ret.", "6-4 3-6 1-0 ret.     S: -, H: 0, T: - [10-10]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OddsScoreLine(QString::fromLatin1(c.Result), QStringLiteral("S"),
                                QStringLiteral("H"), QStringLiteral("T")),
                  QString::fromLatin1(c.Line))
            << c.Result;
}

TEST(OddsData, PinnacleFileFillsRowsAndMarksTheBestOdds) {
    // Fields after K2 are the total, its two odds, both handicaps, then both handicap odds. The
    // rows reorder them, with handicaps beside their odds and the total last. Four fields are
    // enough for a line; absent and NULL values become empty cells.
    const QStringList lines = tabbed({
        "2024-03-05|14:20:00|1.85|2.05",
        "2024-03-05|15:00:00|1.90|1.95|22.5|1.8|2.0|1.5|-1.5|1.9|1.9",
        "2024-03-05|16:00:00|1.90|2.10|NULL|NULL|NULL|0|0|NULL|NULL",
    });
    // The three flags choose the Pinnacle form, exchange the sides, and list the rows bottom up.
    const MovementTable t = ReadMovementFile(lines, true, false, false, plainServices());
    ASSERT_EQ(t.Rows.size(), 3);
    EXPECT_EQ(t.Rows[0],
              QStringList({"05.03", "14:20", "1,85", "2,05", "", "", "", "", "", "", ""}));
    EXPECT_EQ(t.Rows[1], QStringList({"05.03", "15:00", "1,90", "1,95", "+1,5", "1,9", "-1,5",
                                      "1,9", "22,5", "1,8", "2,0"}));
    EXPECT_EQ(t.Rows[2][4], QStringLiteral("0"));
    // Best rows count from 1, in step with a grid whose row 0 holds the headings. Rows 2 and 3
    // both have K1 1.90, and the earlier one wins.
    EXPECT_EQ(t.BestK1Row, 2); // the upper of two equal highest K1
    EXPECT_EQ(t.BestK2Row, 3);
    EXPECT_EQ(t.Skipped, 0);

    // Found under the swapped name: the two sides change places, the total stays.
    const MovementTable s = ReadMovementFile(lines.mid(1, 1), true, true, false, plainServices());
    EXPECT_EQ(s.Rows[0], QStringList({"05.03", "15:00", "1,95", "1,90", "-1,5", "1,9", "+1,5",
                                      "1,9", "22,5", "1,8", "2,0"}));
    // Listed bottom up.
    const MovementTable r = ReadMovementFile(lines, true, false, true, plainServices());
    EXPECT_EQ(r.Rows[0][1], QStringLiteral("16:00"));
}

TEST(OddsData, MarathonbetFileFillsTheSetScoresOfEitherForm) {
    // This form has four best-of-three set scores followed by six best-of-five ones. Whichever
    // group is filled goes into the same columns from 11 on, so four values leave the last two
    // cells empty.
    const QStringList lines = tabbed({
        "2024-03-05|14:20:00|1.5|2.5|22.5|1.8|2.0|-2.5|2.5|1.9|1.9|2.2|4|5|6|NULL|NULL|NULL|NULL|"
        "NULL|NULL",
        "2024-03-05|15:20:00|1.6|NULL|38.5|1.8|2.0|-3.5|3.5|1.9|1.9|NULL|NULL|NULL|NULL|3|4|5|6|7|"
        "8",
    });
    const MovementTable t = ReadMovementFile(lines, false, false, false, plainServices());
    ASSERT_EQ(t.Rows.size(), 2);
    EXPECT_EQ(t.Rows[0].mid(11), QStringList({"2,2", "4", "5", "6", "", ""}));
    EXPECT_EQ(t.Rows[0][4], QStringLiteral("-2,5"));
    EXPECT_EQ(t.Rows[0][6], QStringLiteral("2,5")); // no "+" in this file
    EXPECT_EQ(t.Rows[1].mid(11), QStringList({"3", "4", "5", "6", "7", "8"}));
    // A row with an empty K2 is shown but never the best.
    EXPECT_EQ(t.BestK1Row, 1);
    const MovementTable s = ReadMovementFile(lines, false, true, false, plainServices());
    // The exchange reverses only the group in use: four scores turn round within the first four
    // cells, rather than moving to the far end of the six.
    EXPECT_EQ(s.Rows[0].mid(11, 4), QStringList({"6", "5", "4", "2,2"}));
    EXPECT_EQ(s.Rows[1].mid(11), QStringList({"8", "7", "6", "5", "4", "3"}));
}

TEST(OddsData, MalformedMovementLinesAreSkippedAndCounted) {
    const QStringList lines = tabbed({
        "2024-03-05|14:20:00|1.85|2.05",
        "2024-03-05|14:25:00|1.85",     // too few fields
        "2024-03-05|14:30:00|abc|2.05", // K1 is no number
        "2024-3-5|14:35|1.85|2.05",     // no time stamp
        "",                             // blank: passed over
        "2024-03-05|14:40:00|1.80|2.10",
    });
    const MovementTable t = ReadMovementFile(lines, true, false, false, plainServices());
    ASSERT_EQ(t.Rows.size(), 2);
    // Skipped lines leave no gap, so the sixth line of the file becomes the second row, and the
    // best row below is numbered by kept rows.
    EXPECT_EQ(t.Rows[1][1], QStringLiteral("14:40"));
    // Three bad lines count here; the blank one is not an error and stays out of the figure.
    EXPECT_EQ(t.Skipped, 3);
    EXPECT_EQ(t.BestK2Row, 2);
}

TEST(OddsData, PointFileTurnedRoundSkipsLinesItCannotTurn) {
    const QStringList lines = {"6-4 2-1", "[15*-30]", "6-x", "6-4 2-2"};
    const PointLines kept = ReadPointFile(lines, false);
    EXPECT_EQ(kept.Lines, lines);
    const PointLines turned = ReadPointFile(lines, true);
    // The expected lines come from ReverseScore itself, so this checks which lines are turned and
    // kept, not how a score is reversed. "6-x" survives the unturned reading above and drops out
    // only here.
    EXPECT_EQ(turned.Lines, QStringList({ReverseScore("6-4 2-1"), ReverseScore("[15*-30]"),
                                         ReverseScore("6-4 2-2")}));
    EXPECT_EQ(turned.Skipped, 1);
}

TEST(OddsData, ShownPointLinesDropRepeatsEmptyLinesAndOptionallyPoints) {
    const QStringList lines = {"0-0", "[15*-0]", "[15*-0]", "", "1-0", "1-0"};
    EXPECT_EQ(ShownPointLines(lines, true), QStringList({"0-0", "[15*-0]", "1-0"}));
    EXPECT_EQ(ShownPointLines(lines, false), QStringList({"0-0", "1-0"}));
    // CR LF, a lone CR and a lone LF each end a line, and the ending after the last line adds no
    // empty one.
    EXPECT_EQ(BodyLines("a\r\nb\rc\n"), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(BodyLines("").isEmpty());
}

TEST(OddsData, CopiesAndExportTexts) {
    const QList<QStringList> movement = {
        {"Date", "Time", "K1"}, {"05.03", "14:20", "1,85"}, {"", "", ""}};
    // Every cell is followed by a tab, the last one too, and a row of empty cells is left out.
    EXPECT_EQ(MovementCopyText(movement),
              QStringLiteral("Date\tTime\tK1\t\r\n05.03\t14:20\t1,85\t\r\n"));
    // Here a space follows each cell, so the empty K1 leaves two spaces before the line end.
    EXPECT_EQ(StoredOddsCopyText({{"B", "K1"}, {"Pinnacle", ""}}),
              QStringLiteral("B K1 \r\nPinnacle  \r\n"));
    // The input is a row, an empty row and the first row again. The empty one vanishes, while the
    // repeat is kept; cells are joined by spaces and each row ends with "|".
    EXPECT_EQ(MovementExportText(movement.mid(1) + movement.mid(1, 1)),
              QStringLiteral("05.03 14:20 1,85|05.03 14:20 1,85|"));
    EXPECT_EQ(PointsExportText({" 0-0", "[15*-0] "}), QStringLiteral("0-0 [15*-0]"));
}

TEST(OddsData, ReplayStepsShowScoresAndPoints) {
    // Score lines fill six cells from the right, with tie-break points dropped. In 6-4 10-8 the 10
    // takes two cells, so the 8 gets a blank after it to keep the sets aligned. Points fill two: 5
    // becomes "05", A becomes "AD", a missing side two blanks. The star marks the server, and 0-0
    // in either form makes no sound.
    const struct {
        const char* Line;
        ReplayStep::Kind Kind;
        const char* Upper;
        const char* Lower;
        bool Serve1, Serve2, Sound;
    } cases[] = {
        {"6-4 3-6 2-1", ReplayStep::Kind::Score, "   632", "   461", false, false, true},
        {"6-4 7-6(5) 2-1", ReplayStep::Kind::Score, "   672", "   461", false, false, true},
        {"6-4 10-8", ReplayStep::Kind::Score, "   610", "   48 ", false, false, true},
        {"0-0", ReplayStep::Kind::Score, "     0", "     0", false, false, false},
        {"[15*-30]", ReplayStep::Kind::Point, "15", "30", true, false, true},
        {"[40-A*]", ReplayStep::Kind::Point, "40", "AD", false, true, true},
        {"[0-0]", ReplayStep::Kind::Point, "00", "00", false, false, false},
        {"[5-]", ReplayStep::Kind::Point, "05", "  ", false, false, true},
        {"[-*]", ReplayStep::Kind::Point, "  ", "  ", false, true, true},
        {"[15]", ReplayStep::Kind::Point, "15", "  ", false, false, true},
        {"ab", ReplayStep::Kind::None, "", "", false, false, false},
    };
    for (const auto& c : cases) {
        const ReplayStep step = ReplayLine(QString::fromLatin1(c.Line));
        EXPECT_EQ(step.What, c.Kind) << c.Line;
        EXPECT_EQ(step.Upper, QString::fromLatin1(c.Upper)) << c.Line;
        EXPECT_EQ(step.Lower, QString::fromLatin1(c.Lower)) << c.Line;
        EXPECT_EQ(step.Serve1, c.Serve1) << c.Line;
        EXPECT_EQ(step.Serve2, c.Serve2) << c.Line;
        EXPECT_EQ(step.Sound, c.Sound) << c.Line;
    }
}

TEST(OddsData, GraphAddsAPointWhereTheOddsChange) {
    // A point needs both odds and a change in either. 10:05 and 10:15 repeat the row before, 10:20
    // lacks K1, and 10:25 counts because K2 moved from 2.10 to 2.05, though K1 stayed. The empty
    // row ends the reading, so 10:30 never appears.
    const QList<QStringList> rows = {{"05.03", "10:00", "1,80", "2,00"},
                                     {"05.03", "10:05", "1,80", "2,00"},
                                     {"05.03", "10:10", "1,75", "2,10"},
                                     {"05.03", "10:15", "1,75", "2,10"},
                                     {"05.03", "10:20", "", "2,05"},
                                     {"05.03", "10:25", "1,75", "2,05"},
                                     {"", "", "", ""},
                                     {"05.03", "10:30", "1,1", "9"}};
    const GraphSeries both = OddsGraphSeries(rows, true, true);
    EXPECT_EQ(both.K1, QList<GraphPoint>({{"10:00", 1.8}, {"10:10", 1.75}, {"10:25", 1.75}}));
    EXPECT_EQ(both.K2, QList<GraphPoint>({{"10:00", 2.0}, {"10:10", 2.1}, {"10:25", 2.05}}));
    const GraphSeries k2 = OddsGraphSeries(rows, false, true);
    EXPECT_TRUE(k2.K1.isEmpty());
    EXPECT_EQ(k2.K2.size(), 3);
    EXPECT_EQ(OddsGraphSeries(rows.mid(0, 1), true, true).K1.size(), 1);
    EXPECT_TRUE(OddsGraphSeries({}, true, true).K1.isEmpty());
}
