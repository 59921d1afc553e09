// The Grand Slam events as tournament names give them, under every spelling,
// with any separators, in any letter case; one rule for every grid.

#include "core/grand_slams.h"

#include <gtest/gtest.h>

namespace {

struct SlamCase {
    const char* Name; // UTF-8
    int Event;
};

void expectEvents(std::initializer_list<SlamCase> cases) {
    for (const SlamCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GrandSlamEvent(QString::fromUtf8(c.Name)), c.Event);
    }
}

TEST(GrandSlams, EventsUnderEverySpellingInAnyLetterCase) {
    expectEvents({{"Australian Open - Melbourne", 0},
                  {"Australian Open", 0},
                  {"Australian Open Qualifying", 0},
                  {"French Open - Paris", 1},
                  {"French Open", 1},
                  {"Roland Garros", 1},
                  {"Roland Garros - Paris", 1},
                  {"Wimbledon", 2},
                  {"Wimbledon - London", 2},
                  {"U.S. Open - New York", 3},
                  {"U.S. Open", 3},
                  {"US Open", 3},
                  {"US Open - New York", 3},
                  // Sources write the names in other letter cases too.
                  {"Us Open", 3},
                  {"Us Open - New York", 3},
                  {"u.s. open - New York", 3},
                  {"WIMBLEDON", 2},
                  {"roland garros - Paris", 1},
                  {"australian open qualifying", 0},
                  {"Open de France", -1},
                  {"", -1}});
}

// Tournament names of both tours as the sources write them. A spelling counts
// only as whole words: at the start of the name or after a non-letter, at the
// end or before a non-letter, so the US Open is not found inside "Cyprus
// Open", nor Wimbledon inside a longer word. Inside a spelling any run of
// separators stands for its blank or hyphen.
TEST(GrandSlams, SpellingsCountAsWholeWordsWithAnySeparatorsInRealTournamentNames) {
    expectEvents({// The events themselves, as both tours' sources name them.
                  {"Wimbledon", 2},
                  {"WIMBLEDON - London", 2},
                  {"Wimbledon - London", 2},
                  {"Wimbledon Championships", 2},
                  {"The Championships, Wimbledon", 2},
                  {"Australian Open - Melbourne", 0},
                  {"Australian Open", 0},
                  {"Australian Open 2024", 0},
                  {"Australian-Open", 0},
                  {"Roland Garros - Paris", 1},
                  {"Roland Garros", 1},
                  {"Roland-Garros", 1},
                  {"Roland-Garros - Paris", 1},
                  {"Roland Garros-Paris", 1},
                  {"Roland Garros \u2013 Paris", 1}, // en dash
                  {"Roland  Garros", 1},
                  {"Roland \u2013 Garros", 1},
                  {"French Open - Paris", 1},
                  {"French Open (Paris)", 1},
                  {"French Open", 1},
                  {"French-Open", 1},
                  {"Us Open", 3},
                  {"U.S. Open", 3},
                  {"us open", 3},
                  {"US Open - New York", 3},
                  {"US-Open", 3},
                  {"U.S. Open - Flushing Meadows", 3},
                  {"US Open 2023", 3},
                  {" Wimbledon ", 2},
                  {"Wimbledon\t- London", 2},
                  // The Australian Open's qualifying counts; another event's
                  // only where listed under the event's own name.
                  {"Australian Open Qualifying - Melbourne", 0},
                  {"Australian Open Qualifying", 0},
                  {"Wimbledon Qualifying", -1},
                  {"Wimbledon Qualifying - Roehampton", -1},
                  {"US Open Qualifying", -1},
                  {"Roland Garros Qualifying", -1},
                  {"Wimbledon - Qualifying", 2},
                  // Another event named after a Grand Slam: a word joined to
                  // the spelling by a hyphen before it, or a word after it
                  // that makes it a series, a juniors' or an exhibition event.
                  {"US Open Series", -1},
                  {"Australian Open Series", -1},
                  {"Pre-Wimbledon Exhibition", -1},
                  {"Pre-Wimbledon", -1},
                  {"Pre\u2013Wimbledon", -1},
                  {"Pre\u2014Wimbledon Exhibition", -1},
                  {"Pre\u2011Wimbledon", -1},
                  {"London \u2013 Wimbledon", 2},
                  {"Roland Garros Juniors", -1},
                  {"Roland-Garros Junior - Paris", -1},
                  {"Neo-Roland Garros Cup", -1},
                  {"US Open Series - Washington", -1},
                  {"us open series", -1},
                  {"Wimbledon Boys", -1},
                  {"Wimbledon Girls' Singles", -1},
                  {"US Open Wheelchair", -1},
                  {"Wimbledon Legends", -1},
                  {"Australian Open Exhibition - Melbourne", -1},
                  {"Wimbledon Championships", 2},
                  {"The Championships - Wimbledon", 2},
                  {"Wimbledon (Championships)", 2},
                  // Other tournaments whose names hold a spelling inside a word.
                  {"Cyprus Open - Nicosia", -1},
                  {"Belarus Open - Minsk", -1},
                  {"Citrus Open - Tampa", -1},
                  {"Cyprus Open", -1},
                  {"Cyprus-Open - Nicosia", -1},
                  {"Wimbledonian Cup - London", -1},
                  {"Roland Garrosa - Paris", -1},
                  {"Australian Opening - Sydney", -1},
                  {"Frenchopen", -1},
                  {"RolandGarros", -1},
                  // Other tournaments of both tours.
                  {"Queen's Club - London", -1},
                  {"Eastbourne International", -1},
                  {"Open 13 - Marseille", -1},
                  {"Brisbane International - Brisbane", -1},
                  {"Internazionali BNL d'Italia - Rome", -1},
                  {"Mutua Madrid Open - Madrid", -1},
                  {"Western & Southern Open - Cincinnati", -1},
                  {"BNP Paribas Open - Indian Wells", -1},
                  {"Abierto Mexicano Telcel - Acapulco", -1},
                  {"Open Sud de France - Montpellier", -1},
                  {"Hopman Cup - Perth", -1},
                  {"Davis Cup", -1},
                  {"Olympics - Tokyo", -1}});
}

} // namespace
