// The Grand Slam events as tournament names give them, under every spelling in
// any letter case.

#include "core/grand_slams.h"

#include <gtest/gtest.h>

namespace {

TEST(GrandSlams, EventsUnderEverySpellingMarkedOrWhole) {
    const struct {
        const char* Name;
        int WithWholeNames; // singles grids and the statistics panels
        int MarkedOnly;     // doubles grids
    } cases[] = {{"Australian Open - Melbourne", 0, 0},
                 {"Australian Open", 0, -1},
                 {"Australian Open Qualifying", 0, -1},
                 {"French Open - Paris", 1, 1},
                 {"French Open", 1, -1},
                 {"Roland Garros", 1, -1},
                 {"Roland Garros - Paris", 1, 1},
                 {"Wimbledon", 2, -1},
                 {"Wimbledon - London", 2, 2},
                 {"U.S. Open - New York", 3, 3},
                 {"U.S. Open", 3, -1},
                 {"US Open", 3, -1},
                 {"US Open - New York", 3, 3},
                 // Sources write the names in other letter cases too.
                 {"Us Open", 3, -1},
                 {"Us Open - New York", 3, 3},
                 {"u.s. open - New York", 3, 3},
                 {"WIMBLEDON", 2, -1},
                 {"roland garros - Paris", 1, 1},
                 {"australian open qualifying", 0, -1},
                 {"us open series", -1, -1},
                 // Names that only hold a spelling are other tournaments.
                 {"US Open Series", -1, -1},
                 {"Roland Garros Juniors", -1, -1},
                 {"Open de France", -1, -1},
                 {"", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GrandSlamEvent(QString::fromLatin1(c.Name), true), c.WithWholeNames);
        EXPECT_EQ(GrandSlamEvent(QString::fromLatin1(c.Name), false), c.MarkedOnly);
    }
}

} // namespace
