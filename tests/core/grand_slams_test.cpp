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

// Tournament names of both tours as the sources write them. A spelling counts
// only as whole words: at the start of the name or after a separator, so the
// US Open is not found inside "Cyprus Open", nor Wimbledon inside a longer word.
TEST(GrandSlams, SpellingsCountOnlyAsWholeWordsInRealTournamentNames) {
    const struct {
        const char* Name;
        int WithWholeNames;
        int MarkedOnly;
    } cases[] = {// The events themselves, as both tours' sources name them.
                 {"Wimbledon", 2, -1},
                 {"WIMBLEDON - London", 2, 2},
                 {"Wimbledon - London", 2, 2},
                 {"Australian Open - Melbourne", 0, 0},
                 {"Australian Open", 0, -1},
                 {"Roland Garros - Paris", 1, 1},
                 {"Roland Garros", 1, -1},
                 {"French Open - Paris", 1, 1},
                 {"French Open", 1, -1},
                 {"Us Open", 3, -1},
                 {"U.S. Open", 3, -1},
                 {"us open", 3, -1},
                 {"US Open - New York", 3, 3},
                 {"U.S. Open - Flushing Meadows", 3, 3},
                 {" Wimbledon ", 2, -1},
                 {"Australian Open Qualifying - Melbourne", 0, -1},
                 // Other tournaments whose names hold a spelling inside a word.
                 {"Cyprus Open - Nicosia", -1, -1},
                 {"Belarus Open - Minsk", -1, -1},
                 {"Citrus Open - Tampa", -1, -1},
                 {"Cyprus Open", -1, -1},
                 {"Pre-Wimbledon Exhibition", -1, -1},
                 {"Wimbledonian Cup - London", -1, -1},
                 {"Neo-Roland Garros Cup", -1, -1},
                 // Other tournaments of both tours.
                 {"Queen's Club - London", -1, -1},
                 {"Eastbourne International", -1, -1},
                 {"Open 13 - Marseille", -1, -1},
                 {"Australian Open Series", -1, -1},
                 {"US Open Series - Washington", -1, -1},
                 {"Brisbane International - Brisbane", -1, -1},
                 {"Internazionali BNL d'Italia - Rome", -1, -1},
                 {"Mutua Madrid Open - Madrid", -1, -1},
                 {"Western & Southern Open - Cincinnati", -1, -1},
                 {"BNP Paribas Open - Indian Wells", -1, -1},
                 {"Abierto Mexicano Telcel - Acapulco", -1, -1},
                 {"Open Sud de France - Montpellier", -1, -1},
                 {"Hopman Cup - Perth", -1, -1},
                 {"Davis Cup", -1, -1},
                 {"Olympics - Tokyo", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GrandSlamEvent(QString::fromLatin1(c.Name), true), c.WithWholeNames);
        EXPECT_EQ(GrandSlamEvent(QString::fromLatin1(c.Name), false), c.MarkedOnly);
    }
}

} // namespace
