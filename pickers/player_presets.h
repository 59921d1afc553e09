#pragma once
// Named presets of the player filter, kept in "MyData.mdb" (`player_presets`),
// as data: one row per name, read by column name and written positionally in
// the table's column order. The player picker and the filter panel move these
// values onto their controls; names and texts reach SQL as bound parameters.

#include "core/language_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QWidget;
class TADOConnection;
class TCustomADODataSet;

// The preset that every list falls back to; the windows never delete it.
inline const QString DefaultPlayerPreset = QStringLiteral("Default");
// The registry value holding the name of the preset loaded last.
inline const QString PlayerProfileValue = QStringLiteral("PlayerProfile");
// The longest name the prompt accepts.
inline constexpr int PresetNameMaxLength = 50;
// Stored season columns Y1996 to Y2004: "<2015", then the seasons 2015 to 2022.
inline constexpr int PresetYearColumns = 9;
// Seasons after 2022 are kept in two of the reserved columns: RESERVED1 holds
// how many of them the preset names, RESERVED2 their boxes as bits (bit k for
// the season 2023 + k). Presets stored before hold 0 in both and name none.
inline constexpr int PresetLaterSeasonsMax = 52;

struct TPlayerPreset {
    QString Name;                     // name_preset
    std::array<bool, 6> Courts{};     // HARD, CLAY, IHARD, CARPET, GRASS, ACRYLIC
    std::array<bool, 9> Years{};      // Y1996 .. Y2004
    QList<bool> LaterYears;           // the seasons from 2023 on: RESERVED1, RESERVED2
    std::array<bool, 8> Categories{}; // GS, MS, WS, CS, QL, DC, FS, NE
    double DateFrom = 0;              // DT1; 0 in years mode
    double DateTo = 0;                // DT2
    bool Singles = false;             // SHOW_S
    bool Doubles = false;             // SHOW_D
    bool SinglesDoubles = false;      // SHOW_SD
    int Place = 0;                    // COUNTRY: index into PlaceCodes
    int Opponent1 = 0;                // OPPONENT: index into OpponentCodes
    bool ResultAll = false;           // ALL
    bool ResultWin = false;           // WIN
    bool ResultLoss = false;          // LOS
    bool ResultRetired = false;       // RET
    bool EveryYear = false;           // LOG1
    bool NotOpponent1 = false;        // LOG2
    bool NotOpponent2 = false;        // LOG3
    bool Mixed = false;               // LOG4
    bool OrOpponents = false;         // LOG5
    QString ListKind;                 // STR1: "<list kind>|<first set>"
    QString OddsAbove;                // STR2, as typed
    QString OddsBelow;                // STR3
    QString Round;                    // STR4: round index in decimal
    QString Opponent2;                // STR5: index into OpponentCodes in decimal

    bool InDateMode() const { return DateFrom != 0; }
};

// The list kind and first-set indexes of STR1: "5" is (5, 0), "5|" (5, 0),
// "|3" (0, 3), "5|3" (5, 3); empty or unreadable parts are 0.
void SplitListKindText(const QString& text, int& listKind, int& firstSet);
QString ListKindText(int listKind, int firstSet);
// A decimal index text (STR4, STR5): empty or unreadable gives 0.
int PresetIndex(const QString& text);

// Every preset name, sorted.
QStringList PlayerPresetNames(TCustomADODataSet& dataSet);
// The preset of that name; false (preset untouched) when there is none.
bool ReadPlayerPreset(TCustomADODataSet& dataSet, const QString& name, TPlayerPreset& preset);
bool PlayerPresetExists(TCustomADODataSet& dataSet, const QString& name);
// Stores the preset; a row of the same name is replaced in the same transaction.
void SavePlayerPreset(TADOConnection& db, const TPlayerPreset& preset);
void DeletePlayerPreset(TADOConnection& db, const QString& name);

// What both preset lists do on a choice: reads the preset, or tells the person
// over `window` why it cannot (a database error, or a preset deleted since the
// list was filled) and returns false, so the controls stay as they are.
bool LoadPlayerPreset(QWidget* window, TCustomADODataSet& dataSet, const QString& name,
                      const TLangTable& langTable, TPlayerPreset& preset);

// The check boxes of the surfaces, the seasons and the categories, in the
// preset's column order; a season box the preset does not name gets its
// default (ticked, but for the "<2015" box).
struct TPresetBoxes {
    std::array<QCheckBox*, 6> Courts{};
    QList<QCheckBox*> Years;
    std::array<QCheckBox*, 8> Categories{};
};
void ShowPresetBoxes(const TPlayerPreset& preset, const TPresetBoxes& boxes);
// The seasons of the preset from the season boxes, "<2015" first.
void SetPresetYears(TPlayerPreset& preset, const QList<QCheckBox*>& yearBoxes);
