#pragma once
// The prediction's coefficient set and its stored form. A preset row of
// "predict_presets" holds the name and 44 integers: the 35 coefficients in the
// table's column order (some in tenths or hundredths) and nine spares, always 0.
// Floats are extended precision, as the arithmetic that reads them.

#include <QString>
#include <QVariantList>

#include <array>

class TCustomADODataSet;

struct TPredictParams {
    long double kf30 = 0; // percent for a head-to-head win 3-0
    long double kf31 = 0;
    long double kf32 = 0;
    long double kf20 = 0;
    long double kf21 = 0;
    long double kpntr = 0; // percent per step of ranking difference
    long double khome = 0; // percent for the tournament's home country
    long double knat = 0;  // percent per net win against the opponent's compatriots
    long double ktur = 0;  // percent shared by the record at the coming tournament
    long double kcf = 0;   // percent per point of the recent rank score
    long double kfos = 0;  // weight lost per place down the head-to-head list
    long double kfsur = 0; // weight of a head-to-head match on the chosen court
    long double kfgam = 0; // percent per head-to-head game won
    long double kfsum = 0; // weight of the court chance in the base chance
    long double k1 = 0;    // weights of periods 1, 2 and 3
    long double k2 = 0;
    long double k3 = 0;
    long double kfchal = 0; // weight of one match at a lower level
    long double kuoc = 0;   // percent shared out as recent-load penalties
    long double kooc = 0;   // percent per recent loss by retirement or walkover
    int k1time = 0;         // days back to the start of period 1
    int k2time = 0;         // days back to the start of period 2
    int kdifr = 0;          // ranking places per step
    int knum = 0;           // recent matches scored against ranks
    int kust = 0;           // days of the recent-load window
    int kotk = 0;           // days of the retirement window
    int kfir = 0;           // points per match won in the rounds First ... Final
    int ksec = 0;
    int kthr = 0;
    int kfor = 0;
    int kqtr = 0;
    int ksem = 0;
    int kwin = 0;
    int k12p = 0;      // rank-difference threshold of the recent rank score
    bool log1 = false; // category 0 counts as a lower level too

    friend bool operator==(const TPredictParams&, const TPredictParams&) = default;
};

inline constexpr int PredictPresetColumnCount = 45;
inline constexpr int PredictStoredCount = 35; // the columns after the name that are read

// The set the coefficient editor's Defaults button gives after OK.
TPredictParams DefaultPredictParams();

// The stored integers of columns 2 to 36, in column order.
std::array<int, PredictStoredCount> StoredPredictValues(const TPredictParams& params);
// The set of stored integers in column order (the inverse scaling).
TPredictParams PredictParamsFromStored(const std::array<int, PredictStoredCount>& stored);
// The 45 values of a preset row: the name, the stored integers, nine zeros.
QVariantList PredictPresetRow(const QString& name, const TPredictParams& params);
// The coefficients of the current row of a "select * from predict_presets" set.
TPredictParams PredictParamsFromRow(TCustomADODataSet& row);

// Scaling helpers, shared with the editor's controls. Rounding rounds to the
// decimal place with ties to even, in double precision, before truncating.
int TruncToInt(long double value);
int RoundedHundredths(long double value); // value x 100, rounded to 2 decimals, truncated
int RoundedTenths(long double value);     // value x 10, rounded to 1 decimal, truncated
int TruncatedTenths(long double value);   // value x 10, truncated
long double FromHundredths(int stored);   // stored x 0.01 in extended precision
long double FromTenths(int stored);       // stored x 0.1 in extended precision
