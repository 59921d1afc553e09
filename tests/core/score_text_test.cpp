#include "core/score_text.h"

#include "platform/format/number_format.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct ScoreCase {
    const char* Score;
    const char* SetScore;
    int TotalGames;
    int GamesPlayed;
    const char* SetSequence;
    int TiebreaksWon, TiebreaksLost;
    int GamesFirst, GamesSecond;
    int SetsFirst, SetsSecond;
    int PointsFirst, PointsSecond;
};

const ScoreCase kScoreCases[] = {
    {"6-4 3-6 7-6(5)", "2-1", 32, 32, "wlw", 1, 0, 16, 16, 2, 1, 7, 5},
    {"7-6(10) 6-7(8)", "1-1", 26, 26, "wl", 1, 1, 13, 13, 1, 1, 20, 20},
    {"6-7(2) 6-4 1-0(8)", "2-1", 24, 24, "lww", 0, 1, 13, 11, 2, 1, 12, 15},
    // Unfinished matches: the text-test readers give "0" or 0, the token-test
    // readers count the sets before the marker, the unfinished set included.
    {"6-4 3-1 ret.", "0", 0, 14, "0", 0, 0, 9, 5, 2, 0, 0, 0},
    {"6-4 6-1 ret.", "0", 0, 17, "0", 0, 0, 12, 5, 2, 0, 0, 0},
    {"6-2 2-2 def.", "0", 0, 12, "0", 0, 0, 8, 4, 1, 0, 0, 0},
    {"6-3 disq", "0", 0, 9, "0", 0, 0, 6, 3, 1, 0, 0, 0},
    {"w/o", "0", 0, 0, "0", 0, 0, 0, 0, 0, 0, 0, 0},
    {"n/p", "0", 0, 0, "0", 0, 0, 0, 0, 0, 0, 0, 0},
    {"", "0-0", 0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0},
    // Equal games count for the second side in the set score, for neither in
    // the set count.
    {"6-6", "0-1", 12, 12, "l", 0, 0, 6, 6, 0, 0, 0, 0},
    // A tie-break set without points.
    {"7-6 6-4", "2-0", 23, 23, "ww", 1, 0, 13, 10, 2, 0, 0, 0},
    // Points of sets other than 7-6: 6-5, 4-5.
    {"6-5(3) 4-5(9)", "1-1", 20, 20, "wl", 0, 0, 10, 10, 1, 1, 7 + 9, 3 + 11},
    // A bracketed match tie-break as the deciding set counts as a set of one
    // game (as 1-0 does), its points each side's own.
    {"6-7(5) 7-5 [10-7]", "2-1", 26, 26, "lww", 0, 1, 14, 12, 2, 1, 15, 14},
    {"4-6 6-3 [8-10]", "1-2", 20, 20, "lwl", 0, 0, 10, 10, 1, 2, 8, 10},
    // A blank at the very end ends the reading.
    {"6-4 ", "1-0", 10, 10, "w", 0, 0, 6, 4, 1, 0, 0, 0},
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << '"' << c.Score << '"';
}

class ScoreTextCases : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTextCases, EveryReaderGivesTheTabulatedValue) {
    const ScoreCase& c = GetParam();
    const QString score = QString::fromLatin1(c.Score);
    EXPECT_EQ(SetScore(score), QString::fromLatin1(c.SetScore));
    EXPECT_EQ(TotalGames(score), c.TotalGames);
    EXPECT_EQ(GamesPlayed(score), c.GamesPlayed);
    EXPECT_EQ(SetSequence(score), QString::fromLatin1(c.SetSequence));
    int first = -1, second = -1;
    const bool finished = SetsWon(score, first, second);
    EXPECT_EQ(finished ? QStringLiteral("%1-%2").arg(first).arg(second) : QStringLiteral("0"),
              QString::fromLatin1(c.SetScore));
    if (!finished) {
        EXPECT_EQ(first + second, 0);
    }
    CountTiebreaks(score, first, second);
    EXPECT_EQ(first, c.TiebreaksWon);
    EXPECT_EQ(second, c.TiebreaksLost);
    CountGames(score, first, second);
    EXPECT_EQ(first, c.GamesFirst);
    EXPECT_EQ(second, c.GamesSecond);
    CountSets(score, first, second);
    EXPECT_EQ(first, c.SetsFirst);
    EXPECT_EQ(second, c.SetsSecond);
    CountTiebreakPoints(score, first, second);
    EXPECT_EQ(first, c.PointsFirst);
    EXPECT_EQ(second, c.PointsSecond);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, ScoreTextCases, ::testing::ValuesIn(kScoreCases));

// Callers rely on the integer-conversion error for texts the grammar does not
// allow: result entry turns it into its message.
TEST(ScoreText, MalformedSetsRaiseTheConversionErrorInEveryReader) {
    const char* malformed[] = {"6-4 x-2", "6-4  6-3", " 6-4", "6-4 RET", "6-", "6", "7-6(x)"};
    for (const char* text : malformed) {
        const QString score = QString::fromLatin1(text);
        int a = 0, b = 0;
        SCOPED_TRACE(text);
        EXPECT_THROW(CountTiebreakPoints(score, a, b), EConvertError);
        if (score == u"7-6(x)")
            continue; // only the points reader reads the part in parentheses
        EXPECT_THROW(SetScore(score), EConvertError);
        EXPECT_THROW(SetsWon(score, a, b), EConvertError);
        EXPECT_THROW(TotalGames(score), EConvertError);
        EXPECT_THROW(GamesPlayed(score), EConvertError);
        EXPECT_THROW(SetSequence(score), EConvertError);
        EXPECT_THROW(CountTiebreaks(score, a, b), EConvertError);
        EXPECT_THROW(CountGames(score, a, b), EConvertError);
        EXPECT_THROW(CountSets(score, a, b), EConvertError);
    }
}

TEST(ScoreText, MarkerLetterAnywhereStopsTheTextTestBeforeAnyToken) {
    // The bad token would raise if it were read.
    const QString score = QStringLiteral("x-1 6-4 ret.");
    EXPECT_EQ(SetScore(score), QStringLiteral("0"));
    EXPECT_EQ(TotalGames(score), 0);
    EXPECT_EQ(SetSequence(score), QStringLiteral("0"));
    EXPECT_EQ(GamesPlayed(QStringLiteral("x-1 w/o")), 0);
}

TEST(ScoreText, TokenTestReadersLeaveTheRestAfterTheMarkerUnread) {
    int a = 0, b = 0;
    CountGames(QStringLiteral("6-4 ret. x-y"), a, b);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 4);
}

TEST(ScoreText, LongTextsAreReadWhole) {
    const QString score = QStringLiteral("6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4");
    EXPECT_EQ(TotalGames(score), 120);
    EXPECT_EQ(SetSequence(score), QString(12, u'w'));
}

// Numbers beyond any score are refused like other unreadable sets, so no reader
// computes with them (no sum or tie-break count can leave an int's range).
TEST(ScoreText, HugeNumbersAreRefusedAndSumsStayInRange) {
    const char* huge[] = {"999999999-0 6-4", "2147483647-2147483647", "6--2147483648",
                          "[2147483647-0]", "1000-0"};
    for (const char* text : huge) {
        const QString score = QString::fromLatin1(text);
        int a = 0, b = 0;
        SCOPED_TRACE(text);
        EXPECT_THROW(TotalGames(score), EConvertError);
        EXPECT_THROW(CountGames(score, a, b), EConvertError);
        EXPECT_THROW(CountTiebreakPoints(score, a, b), EConvertError);
    }
    int a = 0, b = 0;
    EXPECT_THROW(CountTiebreakPoints(QStringLiteral("7-6(2147483647)"), a, b), EConvertError);
    CountTiebreakPoints(QStringLiteral("7-6(999)"), a, b);
    EXPECT_EQ(a, 1001);
    EXPECT_EQ(b, 999);
    // A sum of a text with more games than an int holds stays at the top.
    QString many = QStringLiteral("999-999");
    many += QStringLiteral(" 999-999").repeated(1100000);
    EXPECT_EQ(TotalGames(many), std::numeric_limits<int>::max());
}

// A deciding match tie-break is won with at least 10 points, whether written
// as a set 1-0(n) / 0-1(n) or in brackets; a set's tie-break with at least 7.
TEST(ScoreText, MatchTiebreakWinnerScoresAtLeastTenWhicheverWayWritten) {
    for (int n = 0; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const int winner = std::max(10, n + 2);
        const QString points = QString::number(n);
        struct Form {
            QString Score;
            int First, Second;
        };
        const Form forms[] = {
            {u"6-4 4-6 1-0("_s + points + u')', winner, n},
            {u"4-6 6-4 0-1("_s + points + u')', n, winner},
            {u"6-4 4-6 ["_s + QString::number(winner) + u'-' + points + u']', winner, n},
            // A set's tie-break beside it keeps its own least of 7.
            {u"7-6("_s + points + u") 0-1("_s + points + u')', std::max(7, n + 2) + n, n + winner},
        };
        for (const Form& form : forms) {
            SCOPED_TRACE(form.Score.toStdString());
            int first = -1, second = -1;
            CountTiebreakPoints(form.Score, first, second);
            EXPECT_EQ(first, form.First);
            EXPECT_EQ(second, form.Second);
        }
    }
}

TEST(ScoreText, OutParametersAreResetBeforeReading) {
    int a = 99, b = 99;
    CountSets(QStringLiteral("w/o"), a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

} // namespace
