#pragma once
// Language-table entries of the head-to-head window's summary, records, recent
// form and biorhythm views.

inline constexpr int TextCourtRecords = 1150;   // "Matches on" + " Hard:"
inline constexpr int TextTourRecords = 1151;    // the tournament list's heading
inline constexpr int TextCountryRecords = 1152; // "Matches in the country" + " (ESP):"
inline constexpr int TextPhysical = 1153;       // the curves' titles
inline constexpr int TextEmotional = 1154;
inline constexpr int TextIntellectual = 1155;
inline constexpr int TextBioAnalysis = 1156; // the switch to the record by band
inline constexpr int TextBioCurves = 1157;   // the switch back to the curves
