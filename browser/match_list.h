#pragma once
// The main grid's match list as its rows arrive: the texts of its cells, made
// from the data set's values when they are drawn or read, the boards' counts
// and the widest text of each column, both kept up as rows are added so that
// no step reads the whole list again. The data set keeps the rows (compactly,
// each column's values once); the list keeps a few numbers a row at most.

#include "browser/match_rows.h"

#include <QFontMetrics>

#include <utility>
#include <vector>

class TCustomADODataSet;

class TMatchList {
public:
    // The data set's fields must be known (its first rows have arrived).
    TMatchList(TCustomADODataSet& data, const TMatchRowContext& context, const QFont& font);

    // Counts and measures the records from Shown() up to `upTo` (0-based, not
    // included); stops early once `budgetMs` milliseconds have passed (0: no
    // limit). A record that cannot be counted is marked failed.
    void Add(int upTo, qint64 budgetMs = 0);
    int Shown() const { return m_shown; }
    // Records that could not be counted.
    int Failed() const { return m_failed; }

    // The text of grid column `col` (0 to 11) of a record; "" where it cannot
    // be read, and for every record once the data set has closed or reopened.
    QString Cell(int col, int record) const;
    // The winner's and the loser's id of a record; zeros where it cannot be read.
    std::pair<int, int> SideIds(int record) const;
    const TBoardRecord& AllTime() const { return m_allTime; }
    const TBoardRecord& Season() const { return m_season; }
    // The widest text of columns 0 to 8 over the records shown, in pixels of
    // the list's font, as the grid draws it (a tournament without its
    // category marker, a date with its marker).
    int TextWidth(int col) const;

private:
    TCustomADODataSet& m_data;
    quint64 m_generation; // of the data set when the list was made
    TMatchListFields m_fields;
    TMatchRowContext m_context;
    TSeasonInterval m_seasonDates;
    QFontMetrics m_metrics;
    int m_shown = 0;
    int m_failed = 0;
    TBoardRecord m_allTime;
    TBoardRecord m_season;
    std::vector<int> m_widest;
    // The width of each distinct value met, by the value's index in its
    // column: one cache per measured use of a field.
    std::vector<std::vector<int>> m_widths;

    void measure(int record);
    template <typename MakeText>
    int widthOfValue(int cache, const TField* field, int record, MakeText makeText);
};
