#pragma once
// Biorhythm curves: physical, emotional and intellectual sine waves of the days
// lived since birth, over the 15 days centred on a chosen date.

#include <QDate>
#include <QString>

#include <array>

struct TBiorhythm {
    // Values from -100 to 100 by cycle (0 physical, 1 emotional, 2 intellectual)
    // and day index d; day d is the chosen date + d - 7.
    std::array<std::array<int, 15>, 3> Values{};
    // "dd/MM" of the odd days, empty for the even ones.
    std::array<QString, 15> Labels;
};

// exactCycles uses the fractional cycle lengths (23.688437, 28.426125 and
// 33.163812 days) in place of 23, 28 and 33. Values are truncated toward zero.
TBiorhythm ComputeBiorhythm(const QDate& birth, const QDate& chosen, bool exactCycles);
