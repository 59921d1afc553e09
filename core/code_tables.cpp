/*
 * Translates round, surface and category codes into names and colours, and names back into codes.
 * The order of the name tables is the code itself, so an entry must not be moved or inserted in
 * the middle. Rounds and categories count from 0, surfaces from 1. The reverse lookups build their
 * lists from the forward functions, which keeps both directions in step.
 */
#include "core/code_tables.h"

#include <algorithm>
#include <array>

namespace {

const std::array<const char*, 18> kRoundNames{
    "Pre-q", "q-First",  "q-Second", "Qualifying", "First",    "Second",
    "Third", "Fourth",   "Robin",    "1/4",        "1/2",      "Bronze",
    "Final", "Rubber 1", "Rubber 2", "Rubber 3",   "Rubber 4", "Rubber 5"};

const std::array<const char*, 6> kSurfaceNames{"Hard",   "Clay",  "I.hard",
                                               "Carpet", "Grass", "Acrylic"};

const std::array<const char*, 7> kMenCategoryNames{
    "Futures/Satellites",      "Challenger", "World Tour", "Masters", "Grand slam", "Davis Cup",
    "Non ATP Events + Juniors"};

const std::array<const char*, 7> kWomenCategoryNames{
    "ITF $10-15K", "ITF > $15K", "International",           "Premier",
    "Grand slam",  "Fed Cup",    "Non WTA Events + Juniors"};

// Codes are looked up as unsigned values, so a negative code falls outside.
template <typename Array> bool inTable(int index, const Array& table) {
    // A code of -1 becomes 4294967295 as unsigned, so one comparison covers both ends of the
    // table.
    return unsigned(index) < table.size();
}

} // namespace

QString RoundName(int code) {
    return inTable(code, kRoundNames) ? QString::fromLatin1(kRoundNames[code])
                                      : QStringLiteral("Error");
}

QString SurfaceName(int code) {
    // The test for 1 comes first, so code - 1 is not computed for the lowest int, where it would
    // overflow.
    return code >= 1 && inTable(code - 1, kSurfaceNames)
               ? QString::fromLatin1(kSurfaceNames[code - 1])
               : QString();
}

int SurfaceColor(int code, const TColorSettings& colors) {
    switch (code) {
    case 1:
        return colors.HardCol;
    case 2:
        return colors.ClayCol;
    case 3:
        return colors.IhardCol;
    case 4:
        return colors.CarpetCol;
    case 5:
        return colors.GrassCol;
    case 6:
        return colors.AcrylicCol;
    default:
        return kCodeTableWhite;
    }
}

QString CategoryName(int code, const QString& tourSuffix) {
    // One reference can stand for either table because both have seven entries and thus the same
    // type; they must keep equal lengths.
    const auto& names = tourSuffix == u"atp" ? kMenCategoryNames : kWomenCategoryNames;
    return inTable(code, names) ? QString::fromLatin1(names[code]) : QStringLiteral("Error");
}

int CategoryColor(int code, const TColorSettings& colors) {
    switch (code) {
    case 0:
        return colors.Rang0Col;
    case 1:
        return colors.Rang1Col;
    case 2:
        return colors.Rang2Col;
    case 3:
        return colors.Rang3Col;
    case 4:
        return colors.Rang4Col;
    case 5:
        return colors.Rang5Col;
    case 6:
        return colors.Rang6Col;
    default:
        return kCodeTableWhite;
    }
}

int RoundCodeOfName(const QString& text, int highest) {
    // Built once, on the first call, so that later calls compare strings without creating them.
    // Slot 0 stays empty and is not searched: "Pre-q" gives 0, just like an unknown text.
    static const std::array<QString, 18> names = [] {
        std::array<QString, 18> n;
        for (int code = 1; code <= 17; ++code)
            n[size_t(code)] = RoundName(code);
        return n;
    }();
    // The cap of 17 keeps a larger `highest` inside the array; with 0 or less the loop does not
    // run and the answer is 0.
    for (int code = 1; code <= std::min(highest, 17); ++code)
        if (text == names[size_t(code)])
            return code;
    return 0;
}

int SurfaceCodeOfName(const QString& text) {
    static const std::array<QString, 7> names = [] {
        std::array<QString, 7> n;
        for (int code = 1; code <= 6; ++code)
            n[size_t(code)] = SurfaceName(code);
        return n;
    }();
    for (int code = 1; code <= 6; ++code)
        if (text == names[size_t(code)])
            return code;
    return 0;
}

int RoundColor(int code, const TColorSettings& colors) {
    // Pointers to members in round order, starting with round 1, hence the code - 1 below. Round
    // 12 reads FCol; round 0 and the rubbers 13 to 17 are white.
    static constexpr int TColorSettings::*rounds[] = {
        &TColorSettings::Q1Col,     &TColorSettings::Q2Col,     &TColorSettings::QCol,
        &TColorSettings::FirstCol,  &TColorSettings::SecondCol, &TColorSettings::ThirdCol,
        &TColorSettings::FourthCol, &TColorSettings::RobinCol,  &TColorSettings::F4Col,
        &TColorSettings::F2Col,     &TColorSettings::BronzeCol, &TColorSettings::FCol};
    if (code < 1 || code > 12)
        return kCodeTableWhite;
    return colors.*rounds[code - 1];
}

int TourIdOffset(const QString& tourSuffix) {
    if (tourSuffix == u"wta")
        return 100000;
    if (tourSuffix == u"mxt")
        return 300000;
    return 0;
}

int TourNoteKey(int tourId, const QString& tourSuffix) {
    // Id 1500 gives 201500 for "atp", 301500 for "wta" and 501500 for "mxt". The ranges stay apart
    // as long as ids are below 100000.
    return tourId + 200000 + TourIdOffset(tourSuffix);
}
