#pragma once
// Word lists of the demo data: first names, surnames built from syllables,
// tennis countries and the host cities of tournaments with their positions.

#include "tools/demo_random.h"

#include <QString>

#include <span>
#include <vector>

struct DemoCity {
    const char* Name;
    const char* Country; // three-letter code of the country table
    double Latitude;     // decimal degrees, negative south
    double Longitude;    // decimal degrees, positive east
    bool Europe;
};

// Host cities, the first entries being the big venues.
std::span<const DemoCity> DemoCities();

// A country code of the country table, tennis nations more often.
QString DemoCountry(DemoRandom& random);

// A first name (men's or women's) and a surname, words separated by blanks.
QString DemoFirstName(DemoRandom& random, bool women);
QString DemoSurname(DemoRandom& random);

// Injury texts of the injury list.
std::span<const char* const> DemoInjuries();
