/*
 * Converts the coefficient set between its working form, with fractional values, and a list of
 * scaled integers used for preset rows. StoredPredictValues scales down the path to storage and
 * PredictParamsFromStored scales back; the defaults and the rows read from the table both go
 * through the latter. The integers carry no labels, so StoredColumns, the default list and both
 * conversions must keep the same order, and a coefficient added or moved in one has to change in
 * all four.
 */
#include "prediction/predict_params.h"

#include "platform/db/ado.h"

#include <cmath>

namespace {

// Rounds to the decimal place `step` (0.01 or 0.1) with ties to even.
double roundTo(double value, double step) {
    // nearbyint follows the current rounding mode, whose default sends ties to even: 0.125 with
    // step 0.01 gives 12.5, then 12, then 0.12.
    return std::nearbyint(value / step) * step;
}

// The stored columns after the name, in table order.
const char* const StoredColumns[PredictStoredCount] = {
    "kf30", "kf31", "kf32", "kf20",   "kf21",  "kfos",  "kfsur", "kfgam",  "kfsum",
    "k1",   "k2",   "k3",   "kfchal", "kdifr", "kpntr", "khome", "k1time", "k2time",
    "knum", "kust", "kuoc", "kotk",   "kooc",  "knat",  "ktur",  "kcf",    "kfir",
    "ksec", "kthr", "kfor", "kqtr",   "ksem",  "kwin",  "k12p",  "log1"};

} // namespace

int TruncToInt(long double value) {
    // Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. The result must fit an int.
    return int(std::trunc(value));
}

int RoundedHundredths(long double value) {
    // The rounding only absorbs tiny shortfalls before the cut: 0.299999 becomes 29.9999, then
    // 30.00 and 30, but 0.2999 becomes 29.99 and is cut to 29.
    return int(std::trunc(roundTo(double(value * 100), 0.01)));
}

int RoundedTenths(long double value) {
    return int(std::trunc(roundTo(double(value * 10), 0.1)));
}

int TruncatedTenths(long double value) {
    // No rounding comes first here, so 0.59 becomes 5.9 and is stored as 5.
    return TruncToInt(value * 10);
}

long double FromHundredths(int stored) {
    return stored * 0.01L;
}

long double FromTenths(int stored) {
    return stored * 0.1L;
}

TPredictParams DefaultPredictParams() {
    // These are stored integers, not working values: the 120 becomes kfsur 1.2 and the 5 becomes
    // kpntr 0.5.
    std::array<int, PredictStoredCount> stored = {
        3,  2,  1,  2,  1,  10, 120, 25, 90, 150, 100, 50, 60, 10, 5,  20, 365, 730,
        10, 20, 30, 45, 10, 3,  40,  10, 2,  4,   6,   8,  12, 20, 30, 25, 0};
    return PredictParamsFromStored(stored);
}

std::array<int, PredictStoredCount> StoredPredictValues(const TPredictParams& p) {
    // The first five are stored unscaled, so any fraction in them is lost.
    return {TruncToInt(p.kf30),
            TruncToInt(p.kf31),
            TruncToInt(p.kf32),
            TruncToInt(p.kf20),
            TruncToInt(p.kf21),
            RoundedHundredths(p.kfos),
            RoundedHundredths(p.kfsur),
            RoundedHundredths(p.kfgam),
            RoundedHundredths(p.kfsum),
            RoundedHundredths(p.k1),
            RoundedHundredths(p.k2),
            RoundedHundredths(p.k3),
            RoundedHundredths(p.kfchal),
            p.kdifr,
            TruncatedTenths(p.kpntr),
            TruncatedTenths(p.khome),
            p.k1time,
            p.k2time,
            p.knum,
            p.kust,
            TruncatedTenths(p.kuoc),
            p.kotk,
            TruncatedTenths(p.kooc),
            TruncatedTenths(p.knat),
            RoundedTenths(p.ktur),
            RoundedTenths(p.kcf),
            p.kfir,
            p.ksec,
            p.kthr,
            p.kfor,
            p.kqtr,
            p.ksem,
            p.kwin,
            p.k12p,
            p.log1 ? 1 : 0};
}

TPredictParams PredictParamsFromStored(const std::array<int, PredictStoredCount>& s) {
    TPredictParams p;
    p.kf30 = s[0];
    p.kf31 = s[1];
    p.kf32 = s[2];
    p.kf20 = s[3];
    p.kf21 = s[4];
    p.kfos = FromHundredths(s[5]);
    p.kfsur = FromHundredths(s[6]);
    p.kfgam = FromHundredths(s[7]);
    p.kfsum = FromHundredths(s[8]);
    p.k1 = FromHundredths(s[9]);
    p.k2 = FromHundredths(s[10]);
    p.k3 = FromHundredths(s[11]);
    p.kfchal = FromHundredths(s[12]);
    p.kdifr = s[13];
    p.kpntr = FromTenths(s[14]);
    p.khome = FromTenths(s[15]);
    p.k1time = s[16];
    p.k2time = s[17];
    p.knum = s[18];
    p.kust = s[19];
    p.kuoc = FromTenths(s[20]);
    p.kotk = s[21];
    p.kooc = FromTenths(s[22]);
    p.knat = FromTenths(s[23]);
    p.ktur = FromTenths(s[24]);
    p.kcf = FromTenths(s[25]);
    p.kfir = s[26];
    p.ksec = s[27];
    p.kthr = s[28];
    p.kfor = s[29];
    p.kqtr = s[30];
    p.ksem = s[31];
    p.kwin = s[32];
    p.k12p = s[33];
    p.log1 = s[34] != 0;
    return p;
}

QVariantList PredictPresetRow(const QString& name, const TPredictParams& params) {
    QVariantList row;
    row << name;
    for (int value : StoredPredictValues(params))
        row << value;
    // Index 0 is the name and 1 to 35 are the coefficients, so this pads 36 to 44.
    for (int i = 1 + PredictStoredCount; i < PredictPresetColumnCount; ++i)
        row << 0;
    return row;
}

TPredictParams PredictParamsFromRow(TCustomADODataSet& row) {
    std::array<int, PredictStoredCount> stored{};
    // Fields are fetched by name, so the query's column order does not matter, but each listed
    // name must exist in the set.
    for (int i = 0; i < PredictStoredCount; ++i)
        stored[size_t(i)] = row.FieldByName(QString::fromLatin1(StoredColumns[i]))->AsInteger();
    return PredictParamsFromStored(stored);
}
