#include "core/score_reversal.h"

#include "platform/format/number_format.h"

#include <gtest/gtest.h>

namespace {

TEST(ScoreReversal, LinesTurnRoundAsTheOtherSideSeesThem) {
    const struct {
        const char* Line;
        const char* Reversed;
    } cases[] = {
        // Game points: the serving mark stays with its side, at the outer end.
        {"[40*-15]", "[15-40*]"},
        {"[15-30*]", "[*30-15]"},
        {"[A-40]", "[40-A]"},
        {"[0-15*]", "[*15-0]"},
        {"[*30-30]", "[30-30*]"},
        {"[40", "[40"}, // no "-": left as it is
        // Set scores: tie-break points and the end marker with the rest dropped.
        {"6-4 7-6(5)", "4-6 6-7"},
        {"6-4 2-1 ret.", "4-6 1-2"},
        {"7-6(4) 4-6 1-0(7)", "6-7 6-4 0-1"},
        {"6-7(5) 7-5 [10-7]", "7-6 5-7 [7-10]"}, // a match tie-break keeps its points
        {"6-4 b 6-3", "4-6"},
        {"3-6 w/o", "6-3"},
        {"", ""},
        {"6-3 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-4 6-2",
         "3-6 4-6 4-6 4-6 4-6 4-6 4-6 4-6 4-6 4-6 2-6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReverseScore(QString::fromLatin1(c.Line)), QString::fromLatin1(c.Reversed))
            << c.Line;
}

TEST(ScoreReversal, SetsThatAreNoNumbersRaiseTheConversionError) {
    EXPECT_THROW(ReverseScore(QStringLiteral("6-4 x-2")), EConvertError);
    EXPECT_THROW(ReverseScore(QStringLiteral("6-4  6-2")), EConvertError);
}

} // namespace
