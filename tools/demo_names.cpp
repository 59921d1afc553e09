/*
 * Supplies the raw material of the demo world: cities with coordinates, country codes, first
 * names, surnames and injury labels. Cities and injuries are handed out as views of constant
 * tables, while countries and names are drawn through the caller's DemoRandom, whose state moves
 * on with the draws. The same seed therefore gives the same names only while the tables and the
 * sequence of calls stay as they are; adding, removing or reordering entries changes the generated
 * data. The only state kept here is a pair of lists in DemoCountry, built on its first call.
 */
#include "tools/demo_names.h"

#include "core/countries.h"

#include <array>

namespace {

// Each row starts with the city's name and its three-letter country code, then latitude and
// longitude in decimal degrees. South and west are negative: Melbourne is at -37.81, 144.96 and
// New York at 40.71, -74.01. The order is visible to callers through the span, so a row inserted
// in the middle shifts the index of every later city.
constexpr DemoCity kCities[] = {
    {"Melbourne", "AUS", -37.81, 144.96, false},
    {"Paris", "FRA", 48.86, 2.35, true},
    {"London", "GBR", 51.51, -0.13, true},
    {"New York", "USA", 40.71, -74.01, false},
    {"Indian Wells", "USA", 33.72, -116.37, false},
    {"Miami", "USA", 25.76, -80.19, false},
    {"Monte Carlo", "MON", 43.74, 7.42, true},
    {"Madrid", "ESP", 40.42, -3.70, true},
    {"Rome", "ITA", 41.90, 12.50, true},
    {"Montreal", "CAN", 45.50, -73.57, false},
    {"Cincinnati", "USA", 39.10, -84.51, false},
    {"Shanghai", "CHN", 31.23, 121.47, false},
    {"Turin", "ITA", 45.07, 7.69, true},
    {"Brisbane", "AUS", -27.47, 153.03, false},
    {"Doha", "QAT", 25.29, 51.53, false},
    {"Auckland", "NZL", -36.85, 174.76, false},
    {"Adelaide", "AUS", -34.93, 138.60, false},
    {"Rotterdam", "NED", 51.92, 4.48, true},
    {"Dubai", "UAE", 25.20, 55.27, false},
    {"Acapulco", "MEX", 16.85, -99.82, false},
    {"Buenos Aires", "ARG", -34.60, -58.38, false},
    {"Rio de Janeiro", "BRA", -22.91, -43.17, false},
    {"Santiago", "CHI", -33.45, -70.67, false},
    {"Marseille", "FRA", 43.30, 5.37, true},
    {"Barcelona", "ESP", 41.39, 2.17, true},
    {"Munich", "GER", 48.14, 11.58, true},
    {"Estoril", "POR", 38.70, -9.40, true},
    {"Geneva", "SUI", 46.20, 6.14, true},
    {"Lyon", "FRA", 45.76, 4.84, true},
    {"Stuttgart", "GER", 48.78, 9.18, true},
    {"Halle", "GER", 52.06, 8.36, true},
    {"Eastbourne", "GBR", 50.77, 0.28, true},
    {"Hamburg", "GER", 53.55, 9.99, true},
    {"Umag", "CRO", 45.43, 13.52, true},
    {"Gstaad", "SUI", 46.48, 7.29, true},
    {"Kitzbuhel", "AUT", 47.45, 12.39, true},
    {"Washington", "USA", 38.91, -77.04, false},
    {"Winston-Salem", "USA", 36.10, -80.24, false},
    {"Metz", "FRA", 49.12, 6.18, true},
    {"Chengdu", "CHN", 30.57, 104.07, false},
    {"Tokyo", "JPN", 35.68, 139.69, false},
    {"Beijing", "CHN", 39.90, 116.41, false},
    {"Stockholm", "SWE", 59.33, 18.07, true},
    {"Antwerp", "BEL", 51.22, 4.40, true},
    {"Vienna", "AUT", 48.21, 16.37, true},
    {"Basel", "SUI", 47.56, 7.59, true},
    {"Sofia", "BUL", 42.70, 23.32, true},
    {"Moscow", "RUS", 55.76, 37.62, true},
    {"Bastad", "SWE", 56.43, 12.85, true},
    {"Newport", "USA", 41.49, -71.31, false},
    {"Atlanta", "USA", 33.75, -84.39, false},
    {"Los Cabos", "MEX", 22.89, -109.91, false},
    {"Delray Beach", "USA", 26.46, -80.07, false},
    {"Dallas", "USA", 32.78, -96.80, false},
    {"Pune", "IND", 18.52, 73.86, false},
    {"Cordoba", "ARG", -31.42, -64.18, false},
    {"Marrakech", "MAR", 31.63, -8.01, false},
    {"Houston", "USA", 29.76, -95.37, false},
    {"Belgrade", "SRB", 44.79, 20.45, true},
    {"Budapest", "HUN", 47.50, 19.04, true},
    {"Bucharest", "ROU", 44.43, 26.10, true},
    {"Zagreb", "CRO", 45.82, 15.98, true},
    {"Prague", "CZE", 50.08, 14.44, true},
    {"Bratislava", "SVK", 48.15, 17.11, true},
    {"Warsaw", "POL", 52.23, 21.01, true},
    {"Helsinki", "FIN", 60.17, 24.94, true},
    {"Oslo", "NOR", 59.91, 10.75, true},
    {"Copenhagen", "DEN", 55.68, 12.57, true},
    {"Dublin", "IRL", 53.35, -6.26, true},
    {"Nottingham", "GBR", 52.95, -1.15, true},
    {"Ilkley", "GBR", 53.93, -1.82, true},
    {"Bergamo", "ITA", 45.70, 9.67, true},
    {"Genoa", "ITA", 44.41, 8.93, true},
    {"Naples", "ITA", 40.85, 14.27, true},
    {"Seville", "ESP", 37.39, -5.98, true},
    {"Valencia", "ESP", 39.47, -0.38, true},
    {"Bordeaux", "FRA", 44.84, -0.58, true},
    {"Rennes", "FRA", 48.11, -1.68, true},
    {"Heilbronn", "GER", 49.14, 9.22, true},
    {"Braunschweig", "GER", 52.27, 10.52, true},
    {"Tampere", "FIN", 61.50, 23.76, true},
    {"Poznan", "POL", 52.41, 16.93, true},
    {"Szczecin", "POL", 53.43, 14.55, true},
    {"Istanbul", "TUR", 41.01, 28.98, true},
    {"Antalya", "TUR", 36.90, 30.70, true},
    {"Tashkent", "UZB", 41.30, 69.24, false},
    {"Astana", "KAZ", 51.17, 71.45, false},
    {"Seoul", "KOR", 37.57, 126.98, false},
    {"Busan", "KOR", 35.18, 129.08, false},
    {"Taipei", "TPE", 25.03, 121.57, false},
    {"Bangkok", "THA", 13.76, 100.50, false},
    {"Manila", "PHI", 14.60, 120.98, false},
    {"Jakarta", "INA", -6.21, 106.85, false},
    {"Kuala Lumpur", "MAS", 3.14, 101.69, false},
    {"Chennai", "IND", 13.08, 80.27, false},
    {"Canberra", "AUS", -35.28, 149.13, false},
    {"Bendigo", "AUS", -36.76, 144.28, false},
    {"Cairns", "AUS", -16.92, 145.77, false},
    {"Lima", "PER", -12.05, -77.04, false},
    {"Bogota", "COL", 4.71, -74.07, false},
    {"Quito", "ECU", -0.18, -78.47, false},
    {"Montevideo", "URU", -34.90, -56.16, false},
    {"Asuncion", "PAR", -25.26, -57.58, false},
    {"Guadalajara", "MEX", 20.66, -103.35, false},
    {"San Jose", "CRC", 9.93, -84.08, false},
    {"Santo Domingo", "DOM", 18.49, -69.93, false},
    {"Sarasota", "USA", 27.34, -82.53, false},
    {"Tallahassee", "USA", 30.44, -84.28, false},
    {"Savannah", "USA", 32.08, -81.09, false},
    {"Charlottesville", "USA", 38.03, -78.48, false},
    {"Champaign", "USA", 40.12, -88.24, false},
    {"Knoxville", "USA", 35.96, -83.92, false},
    {"Calgary", "CAN", 51.05, -114.07, false},
    {"Granby", "CAN", 45.40, -72.73, false},
    {"Cairo", "EGY", 30.04, 31.24, false},
    {"Sharm El Sheikh", "EGY", 27.92, 34.33, false},
    {"Monastir", "TUN", 35.78, 10.83, false},
    {"Tel Aviv", "ISR", 32.09, 34.78, false},
    {"Nicosia", "CYP", 35.19, 33.38, true},
    {"Athens", "GRE", 37.98, 23.73, true},
    {"Heraklion", "GRE", 35.34, 25.14, true},
    {"Porto", "POR", 41.15, -8.61, true},
    {"Lisbon", "POR", 38.72, -9.14, true},
    {"Tenerife", "ESP", 28.29, -16.63, true},
    {"Johannesburg", "RSA", -26.20, 28.05, false},
    {"Nairobi", "KEN", -1.29, 36.82, false},
    {"Lagos", "NGR", 6.52, 3.38, false},
    {"Kyiv", "UKR", 50.45, 30.52, true},
    {"Minsk", "BLR", 53.90, 27.56, true},
    {"Tbilisi", "GEO", 41.72, 44.79, true},
    {"Yerevan", "ARM", 40.18, 44.51, true},
    {"Baku", "AZE", 40.41, 49.87, true},
    {"Vilnius", "LTU", 54.69, 25.28, true},
    {"Riga", "LAT", 56.95, 24.11, true},
    {"Tallinn", "EST", 59.44, 24.75, true},
    {"Ljubljana", "SLO", 46.06, 14.51, true},
    {"Sarajevo", "BIH", 43.86, 18.41, true},
    {"Skopje", "MKD", 42.00, 21.43, true},
    {"Luxembourg", "LUX", 49.61, 6.13, true},
    {"Brussels", "BEL", 50.85, 4.35, true},
    {"Amsterdam", "NED", 52.37, 4.90, true},
    {"Reykjavik", "ISL", 64.15, -21.94, true},
};

// Nations that field many players, with their weights; every other country row
// of the table has weight 1.
struct WeightedCountry {
    // Compared with the codes of the country table, case included. A code that matches no row
    // there has no effect and raises no error.
    const char* Code;
    // A relative share, not a percentage: the weights need no fixed total, and changing one shifts
    // the odds of all other countries.
    int Weight;
};
// With USA at 60 and unlisted countries at 1, an American player is 60 times as likely as one from
// any single unlisted country. List a code once: the lookup in DemoCountry runs through the whole
// table, so a later duplicate would override the earlier weight.
constexpr WeightedCountry kTennisNations[] = {
    {"USA", 60}, {"FRA", 50}, {"ESP", 50}, {"ITA", 45}, {"GER", 40}, {"ARG", 35},
    {"AUS", 30}, {"RUS", 30}, {"GBR", 25}, {"CZE", 25}, {"SRB", 15}, {"CRO", 12},
    {"JPN", 15}, {"BRA", 15}, {"CHN", 15}, {"CAN", 12}, {"BEL", 10}, {"NED", 10},
    {"SUI", 10}, {"AUT", 10}, {"SWE", 8},  {"POL", 10}, {"UKR", 12}, {"ROU", 12},
    {"KAZ", 8},  {"CHI", 8},  {"COL", 8},  {"POR", 6},  {"IND", 10}, {"KOR", 8},
    {"SVK", 8},  {"BUL", 5},  {"HUN", 6},  {"GRE", 4},  {"TPE", 5},  {"MEX", 5},
};

// A name may stand in both lists, as Andrea does. Some entries hold accented letters, so this file
// has to stay in UTF-8 for DemoFirstName to decode them.
constexpr const char* kMenNames[] = {
    "Adrian",    "Alejandro", "Alexander", "Andrea", "Andrey",   "Antoine",  "Benjamin",
    "Bernard",   "Carlos",    "Cristian",  "Daniel", "David",    "Denis",    "Diego",
    "Dominik",   "Dusan",     "Eduardo",   "Emil",   "Felix",    "Fernando", "Filip",
    "Francisco", "Gael",      "Gilles",    "Guido",  "Hugo",     "Ivan",     "Jakub",
    "James",     "Jan",       "Janko",     "Jaume",  "Jordan",   "Juan",     "Karen",
    "Kei",       "Kevin",     "Lorenzo",   "Lucas",  "Luca",     "Marco",    "Marcos",
    "Marin",     "Martin",    "Mateo",     "Matteo", "Maxime",   "Michael",  "Mikhail",
    "Milos",     "Nicolas",   "Nikola",    "Novak",  "Oscar",    "Pablo",    "Paolo",
    "Pedro",     "Philipp",   "Rafael",    "Reilly", "Ricardas", "Roberto",  "Roman",
    "Sam",       "Sebastian", "Sergiy",    "Simone", "Stan",     "Stefan",   "Taro",
    "Thanasi",   "Thomas",    "Tomas",     "Ugo",    "Viktor",   "Vasek",    "Yannick",
    "Yoshihito", "Zhang",     "Jérémy",    "Björn",  "Sören",
};
constexpr const char* kWomenNames[] = {
    "Agnieszka", "Alize",   "Alison",    "Anastasia", "Andrea",   "Angelique", "Anna",
    "Aryna",     "Barbora", "Belinda",   "Bianca",    "Camila",   "Carla",     "Caroline",
    "Coco",      "Dalila",  "Daria",     "Dayana",    "Donna",    "Elena",     "Elina",
    "Elise",     "Emma",    "Garbine",   "Iga",       "Irina",    "Jelena",    "Jessica",
    "Johanna",   "Julia",   "Karolina",  "Katerina",  "Kiki",     "Kristina",  "Laura",
    "Leylah",    "Lesia",   "Madison",   "Magda",     "Maria",    "Marketa",   "Martina",
    "Mihaela",   "Monica",  "Naomi",     "Ons",       "Paula",    "Petra",     "Qinwen",
    "Samantha",  "Sara",    "Shuai",     "Simona",    "Sloane",   "Sofia",     "Sorana",
    "Svetlana",  "Tatjana", "Varvara",   "Vera",      "Veronika", "Victoria",  "Yulia",
    "Zarina",    "Zheng",   "Ekaterina", "Ajla",      "Beatriz",  "Chloé",     "Léolia",
    "Renée",     "Zoë",
};

// Surnames are a start, an optional middle and an ending.
constexpr const char* kStarts[] = {
    "Ab",  "Al",  "Bar", "Bel", "Ber", "Bor", "Bran", "Cal", "Car", "Cas", "Cor", "Dal",
    "Del", "Dim", "Dor", "Fal", "Fer", "Fil", "Gar",  "Gol", "Gra", "Hal", "Han", "Kar",
    "Kas", "Kol", "Kor", "Kra", "Lan", "Lor", "Mal",  "Mar", "Med", "Mor", "Nal", "Nor",
    "Pal", "Pav", "Pel", "Ras", "Ren", "Ros", "Sal",  "San", "Ser", "Sil", "Sok", "Sta",
    "Tam", "Tor", "Val", "Van", "Ver", "Vol", "Wal",  "Zan", "Zel", "Bru", "Dur", "Mon",
};
// Repetition serves as the weight here: the case without a middle fills 4 of the 16 slots, each
// other middle just one. Removing the seeming duplicates would make short surnames rarer.
constexpr const char* kMiddles[] = {"",   "",   "",   "",   "a",  "e",  "i",  "o",
                                    "an", "en", "ar", "el", "in", "on", "ov", "ul"};
// "ez" fills three of the 30 slots and so weighs three times as much as any other ending. With 60
// starts, 13 different middles and 28 different endings there are at most 60 * 13 * 28 = 21,840
// surnames before a prefix is added, fewer than the players of a full-size tour, so surnames must
// not be taken as unique.
constexpr const char* kEndings[] = {
    "ac",  "ado",  "ani",  "ard",  "as",  "berg", "chev", "ez", "ic",  "ini",
    "ek",  "elli", "enko", "er",   "ero", "ez",   "ing",  "is", "off", "ov",
    "ova", "sen",  "ski",  "sson", "ton", "uk",   "van",  "ez", "ier", "mann",
};

// Plain labels without weights; a label that should come up more often would have to be repeated
// or weighted by the caller.
constexpr const char* kInjuries[] = {
    "Knee",      "Right wrist", "Left wrist", "Lower back", "Shoulder", "Ankle sprain",
    "Hamstring", "Abdominal",   "Elbow",      "Foot",       "Illness",  "Hip",
};

} // namespace

// The span points into a constant table with static lifetime, so callers may keep it for the whole
// run and nothing is copied.
std::span<const DemoCity> DemoCities() {
    return kCities;
}

// Draws one country code, with the tennis nations favoured. Two parallel lists are built once, on
// the first call, and reused by every later one, so changes to the country table after that are
// not picked up. The table must hold at least one row of kind Country, or there is nothing to
// index.
QString DemoCountry(DemoRandom& random) {
    static const std::vector<QString> codes = [] {
        std::vector<QString> list;
        // Rows of any other kind are left out, so a player never gets a code that isn't a real
        // country's. The table's order becomes the order of the draw, which makes it part of what
        // a seed produces.
        for (const TCountryRow& row : CountryTable())
            if (row.Kind == TCountryKind::Country)
                list.push_back(QString::fromLatin1(row.Code));
        return list;
    }();
    // Must come after codes, because its initializer walks that list. Going through it in order
    // gives both lists the same length and the same positions.
    static const std::vector<int> weights = [] {
        std::vector<int> list;
        for (const QString& code : codes) {
            // The default keeps every country possible, if rare; a weight of 0 would shut the
            // unlisted ones out.
            int weight = 1;
            for (const WeightedCountry& nation : kTennisNations)
                if (code == QLatin1StringView(nation.Code))
                    weight = nation.Weight;
            list.push_back(weight);
        }
        return list;
    }();
    // The drawn value is a position in weights, and it fits codes only because the two lists run
    // in parallel.
    return codes[size_t(random.Weighted(weights))];
}

// Only the list of the requested tour is drawn from, so each call makes a single pick. The text is
// decoded as UTF-8 because of names such as Jérémy and Zoë; read as Latin-1, each accented letter
// would turn into two wrong characters.
QString DemoFirstName(DemoRandom& random, bool women) {
    return QString::fromUtf8(women ? random.Pick<const char*>(kWomenNames)
                                   : random.Pick<const char*>(kMenNames));
}

// Joins one pick from each of the three tables, for example "Kor", "an" and "ek" to "Koranek". The
// pieces are pure ASCII, which is why Latin-1 decoding is enough; an accented piece added to the
// tables would need fromUtf8. Nothing checks for a surname that was already given out.
QString DemoSurname(DemoRandom& random) {
    QString name = QString::fromLatin1(random.Pick<const char*>(kStarts)) +
                   QString::fromLatin1(random.Pick<const char*>(kMiddles)) +
                   QString::fromLatin1(random.Pick<const char*>(kEndings));
    // A few Irish and Dutch forms, so names with an apostrophe and with a
    // particle appear as well.
    const int form = random.Below(60);
    // Two of the 60 values add a prefix, so about one surname in 30 gets one: 0 makes "O'Koranek",
    // 1 makes "van Koranek", and 2 to 59 leave "Koranek". The number is drawn for plain names too,
    // so each surname takes the same calls to the generator.
    if (form == 0)
        name = QStringLiteral("O'") + name;
    else if (form == 1)
        name = QStringLiteral("van ") + name;
    return name;
}

// As with the cities, a view of a constant table that stays valid for the whole run; choosing an
// entry is left to the caller.
std::span<const char* const> DemoInjuries() {
    return kInjuries;
}
