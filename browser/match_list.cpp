/*
 * Keeps running figures for a data set whose records arrive in steps: two board records, the
 * widest text of the measured columns, and cell texts made on request. Add goes on from the last
 * record handled; it first counts a record, then measures it through caches that hold one width
 * per distinct value. Add, Cell and SideIds compare the data set's generation with the one noted
 * at construction, so after a close or reopen they do nothing or return empty results and never
 * mix in other rows.
 */
#include "browser/match_list.h"

#include "platform/db/ado.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// The measured uses of the list's fields, one width cache each.
enum TWidthCache {
    // A cache holds widths of finished texts, not of raw values, so two uses that format a field
    // differently must not share one.
    wcName1,
    wcName2,
    wcSeed1,
    wcSeed2,
    wcTourName,
    wcMatchDate,
    wcTourDate,
    wcRoundName,
    wcSurface,
    wcResult,
    wcOdds1K1,
    wcOdds1K2,
    wcOdds2K1,
    wcOdds2K2,
    wcCount
};

// Columns whose widths are kept: the names, tournament, date, round, surface,
// score and the two prices.
constexpr int kMeasuredColumns = 9;

} // namespace

TMatchList::TMatchList(TCustomADODataSet& data, const TMatchRowContext& context,
                       const QFont& font)
    : m_data(data), m_generation(data.Generation()), m_fields(data), m_context(context),
      m_seasonDates(CurrentSeason(context.Today)), m_metrics(font),
      m_widest(kMeasuredColumns, 0), m_widths(wcCount) {}

// The position moves on before the record is read, so one that throws is passed over and not met
// again. The clock is looked at after records 63, 127 and so on, so a call can handle up to 64
// records after its time is up.
void TMatchList::Add(int upTo, qint64 budgetMs) {
    QElapsedTimer spent;
    spent.start();
    if (m_data.Generation() != m_generation)
        return;
    upTo = std::min(upTo, m_data.RecordCount());
    while (m_shown < upTo) {
        const int record = m_shown++;
        try {
            CountMatchRecord(m_fields, record, m_context, m_seasonDates, m_allTime, m_season);
            measure(record);
        } catch (const std::exception&) {
            ++m_failed;
        }
        // The clock is read every few records: reading it costs more than a record.
        if (budgetMs > 0 && (record & 63) == 63 && spent.elapsed() >= budgetMs)
            break;
    }
}

QString TMatchList::Cell(int col, int record) const {
    if (record < 0 || record >= m_data.RecordCount() || m_data.Generation() != m_generation)
        return {};
    return MatchCellTextOrEmpty(m_fields, record, col, m_context.DecimalSeparator);
}

std::pair<int, int> TMatchList::SideIds(int record) const {
    if (record < 0 || record >= m_data.RecordCount() || m_data.Generation() != m_generation ||
        !m_fields.WinnerId || !m_fields.LoserId)
        return {0, 0};
    try {
        return {m_fields.WinnerId->At(record).AsInteger(), m_fields.LoserId->At(record).AsInteger()};
    } catch (const std::exception&) {
        return {0, 0};
    }
}

int TMatchList::TextWidth(int col) const {
    return col >= 0 && col < kMeasuredColumns ? m_widest[size_t(col)] : 0;
}

// The value's index in its column is its place in the cache, and -1 marks a width not yet
// measured. Growth at least doubles the cache: at size 6, index 6 resizes it to 12.
template <typename MakeText>
int TMatchList::widthOfValue(int cache, const TField* field, int record, MakeText makeText) {
    if (!field)
        return 0;
    const size_t index = m_data.ValueIndexAt(record, field->Index());
    std::vector<int>& widths = m_widths[size_t(cache)];
    if (index >= widths.size())
        widths.resize(std::max(index + 1, widths.size() * 2), -1);
    int& width = widths[index];
    if (width < 0)
        width = m_metrics.horizontalAdvance(makeText(field->At(record)));
    return width;
}

// The widths of a record's texts, each from the widths of the distinct values
// it is made of: a value is measured the first time it is met.
void TMatchList::measure(int record) {
    const TMatchListFields& f = m_fields;
    const auto wider = [this](int col, int width) {
        m_widest[size_t(col)] = std::max(m_widest[size_t(col)], width);
    };
    const auto text = [](const TField& field) { return field.AsString(); };
    // Seeds widen a name only from round id 4 upwards; without a round field they are left out.
    const bool mainDraw = f.Round && f.Round->At(record).AsInteger() >= 4;
    const auto seed = [](const TField& field) { return SeedPrefix(field.AsString(), 4); };
    const auto name = [](const TField& field) { return MatchGridName(QString(), field.AsString()); };
    wider(0, (mainDraw ? widthOfValue(wcSeed1, f.Seed1, record, seed) : 0) +
                 widthOfValue(wcName1, f.Name1, record, name));
    wider(1, (mainDraw ? widthOfValue(wcSeed2, f.Seed2, record, seed) : 0) +
                 widthOfValue(wcName2, f.Name2, record, name));
    wider(2, widthOfValue(wcTourName, f.TourName, record, text));
    if (f.MatchDate && f.MatchDate->At(record).IsNull())
        wider(3, widthOfValue(wcTourDate, f.TourDate, record,
                              [](const TField& field) { return field.AsString() + u't'; }));
    else
        wider(3, widthOfValue(wcMatchDate, f.MatchDate, record,
                              [](const TField& field) { return field.AsString() + u'g'; }));
    wider(4, widthOfValue(wcRoundName, f.RoundName, record, text));
    wider(5, widthOfValue(wcSurface, f.Surface, record, text));
    wider(6, widthOfValue(wcResult, f.Result, record, text));
    const QChar separator = m_context.DecimalSeparator;
    const auto price = [separator](const TField& field) { return MatchPriceText(field, separator); };
    // A price in the second odds row means the pair is stored there loser first, so its K2 is the
    // winner's price and belongs in column 7. That row is preferred when both hold prices.
    const bool loserFirst = f.Odds2K1 && !f.Odds2K1->At(record).IsNull();
    wider(7, loserFirst ? widthOfValue(wcOdds2K2, f.Odds2K2, record, price)
                        : widthOfValue(wcOdds1K1, f.Odds1K1, record, price));
    wider(8, loserFirst ? widthOfValue(wcOdds2K1, f.Odds2K1, record, price)
                        : widthOfValue(wcOdds1K2, f.Odds1K2, record, price));
}
