#pragma once
// Language-table entries of the head-to-head window's summary, records, recent
// form and biorhythm views.

inline constexpr int TextCourtRecords = 1150;   // "Matches on" + " Hard:"
inline constexpr int TextTourRecords = 1151;    // the tournament list's heading
inline constexpr int TextCountryRecords = 1152; // "Matches in the country" + " (ESP):"
inline constexpr int TextTotalGames = 1153;     // the distribution chart's caption
inline constexpr int TextBestOfThree = 1154;
inline constexpr int TextBestOfFive = 1155;
inline constexpr int TextPhysical = 1156; // the curves' titles
inline constexpr int TextEmotional = 1157;
inline constexpr int TextIntellectual = 1158;
inline constexpr int TextBioAnalysis = 1159; // the switch to the record by band
inline constexpr int TextBioCurves = 1160;   // the switch back to the curves
inline constexpr int TextBalanceHint = 1161;
