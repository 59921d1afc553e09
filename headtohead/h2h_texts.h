#pragma once
// Language-table entries of the head-to-head window's summary, records, recent
// form and biorhythm views.

inline constexpr int TextPhysical = 212; // the curves' titles
inline constexpr int TextEmotional = 213;
inline constexpr int TextIntellectual = 214;
inline constexpr int TextCourtRecords = 288;   // "Matches on" + " Hard:"
inline constexpr int TextTourRecords = 289;    // the tournament list's heading
inline constexpr int TextCountryRecords = 290; // "Matches in the country" + " (ESP):"
inline constexpr int TextBioAnalysis = 416;    // the switch to the record by band
inline constexpr int TextBioCurves = 417;      // the switch back to the curves
