/*
 * Samples three sine waves on fifteen consecutive days around a date and labels every second day.
 */
#include "details/biorhythm.h"

#include <cmath>

TBiorhythm ComputeBiorhythm(const QDate& birth, const QDate& chosen, bool exactCycles) {
    // 2 pi divided by each cycle's length, with the digits the program has always used.
    static constexpr double kWhole[3] = {0.27318196987737, 0.22439947525641, 0.19039955476302};
    static constexpr double kExact[3] = {0.26524271344621, 0.22103558987303, 0.18945907989044};
    const double* multipliers = exactCycles ? kExact : kWhole;
    TBiorhythm bio;
    // Seven days back, so index 7 is the chosen date and, being odd, gets a label. A chosen date
    // before birth only makes t negative.
    double t = double(birth.daysTo(chosen)) - 7;
    for (int d = 0; d < 15; ++d, t += 1) {
        for (int c = 0; c < 3; ++c)
            bio.Values[size_t(c)][size_t(d)] = int(std::trunc(std::sin(t * multipliers[c]) * 100));
        if (d % 2 == 1)
            bio.Labels[size_t(d)] = chosen.addDays(d - 7).toString(QStringLiteral("dd/MM"));
    }
    return bio;
}
