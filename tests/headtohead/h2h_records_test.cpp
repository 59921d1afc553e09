/*
 * Reads a player's records for a coming tournament from the fixture database: matches on its
 * court, at its linked editions and in its country. A TEventTour is read first, and its id then
 * leads to the chain of editions that the list reader also takes. The fixture's helpers run these
 * steps and reduce the rows to plain texts for comparison. The caption, round and court codes and
 * grid row counts that go with the lists are checked as well.
 */
#include "headtohead/h2h_records.h"
#include "tests/headtohead/h2h_fixture.h"
#include "tournament/tour_det_data.h"

namespace {

class H2HRecords : public H2HDb {
protected:
    // Dereferenced without a check, so the fixture database must hold tournament 20.
    TEventTour event() { return *ReadEventTour(db, "atp", 20); }
    std::vector<QStringList> list(TRecordList kind, int player, const TEventTour& e) {
        std::vector<QStringList> cells;
        for (const TRecordRow& row :
             ReadRecordList(db, "atp", kind, player, e, EditionChain(db, "atp", e.Id)))
            cells.push_back(row.Cells);
        return cells;
    }
    static QStringList column(const std::vector<QStringList>& rows, int col) {
        QStringList texts;
        for (const QStringList& row : rows)
            texts << row[col];
        return texts;
    }
};

TEST_F(H2HRecords, ComingTournamentGivesCaptionAndCourt) {
    const TEventTour e = event();
    EXPECT_EQ(e.CourtId, 1);
    EXPECT_EQ(e.CourtName, "Hard");
    EXPECT_EQ(EventTourCaption(e, EventRoundText(9)),
              "Event 2024,   Val d'Or,   Hard,   $500 000,   Quarterfinal.");
    // A missing prize or round drops out together with its separator, and the full stop follows
    // the court directly.
    TEventTour noPrize = *ReadEventTour(db, "atp", 21);
    EXPECT_EQ(EventTourCaption(noPrize, {}), "Event 2023,   Val d'Or,   Hard.");
    EXPECT_FALSE(ReadEventTour(db, "atp", 99).has_value());
}

TEST(H2HEventRound, RoundTextsAndCourtChoice) {
    const struct {
        int round;
        const char* text;
    } rounds[] = {{4, "First round"},
                  {9, "Quarterfinal"},
                  {10, "Semifinal"},
                  {12, "Final"},
                  {11, ""},
                  {13, ""},
                  {0, ""}};
    for (const auto& c : rounds)
        EXPECT_EQ(EventRoundText(c.round), QString::fromLatin1(c.text)) << c.round;
    // Hard to Grass choose their item; Acrylic and unknown codes choose none.
    const int courts[][2] = {{1, 0}, {5, 4}, {6, -1}, {0, -1}, {-3, -1}};
    // The item is the code less one, so 5 gives 4; the -1 of the other codes means no selection in
    // a combo box.
    for (const auto& c : courts)
        EXPECT_EQ(CourtComboIndex(c[0]), c[1]) << c[0];
}

TEST_F(H2HRecords, ListsHoldThePlayersMatchesNewestFirst) {
    const TEventTour e = event();
    const auto court = list(TRecordList::Court, 1, e);
    // Hard: T20, T23, T21 (twice), T31.
    EXPECT_EQ(column(court, 6), (QStringList{"Event 2024", "Other Open", "Event 2023", "Event 2023",
                                             "Team Cup 2021"}));
    const auto tour = list(TRecordList::Tournament, 1, e);
    ASSERT_EQ(tour.size(), 4u); // T20, T21 twice, T22 (reached through the cycle)
    // The third cell is the date 11.06.2024 with one more digit, a 2, put behind the year.
    EXPECT_EQ(tour[0], (QStringList{"Ana Alpha", "Bea Beta", "11.06.20242", "First", "Hard",
                                    "6-4 6-4", "Event 2024"}));
    // The semifinal before the first round at the same edition.
    EXPECT_EQ(column(tour, 3), (QStringList{"First", "1/2", "First", "Second"}));
    // A match without a date shows the tournament's.
    EXPECT_EQ(tour[2][2], "12.06.20232");
    const auto rows =
        ReadRecordList(db, "atp", TRecordList::Tournament, 1, e, EditionChain(db, "atp", e.Id));
    EXPECT_EQ(rows[1].WinnerId, 2);
    EXPECT_EQ(rows[1].RoundId, 10);
    // Order and count are kept, so index 1 is the same semifinal in both lists.
    const std::vector<TEditionMatch> editions = EditionMatchesOf(rows);
    ASSERT_EQ(editions.size(), 4u);
    EXPECT_EQ(editions[1].RoundId, 10);
    EXPECT_EQ(editions[1].WinnerId, 2);
    const auto country = list(TRecordList::Country, 1, e);
    EXPECT_EQ(country.size(), 4u); // "Valdor" is another country
    EXPECT_TRUE(list(TRecordList::Court, 0, e).empty());
}

TEST_F(H2HRecords, CountryIsBoundAndTeamEventsListEveryYear) {
    TEventTour e = event();
    // Pasted into the SQL text, this country would close the quote and make the condition true for
    // other rows. Bound as a parameter it is only a name that no tournament has.
    e.Country = "x' or '1'='1";
    EXPECT_TRUE(list(TRecordList::Country, 1, e).empty());
    const TEventTour cup = *ReadEventTour(db, "atp", 30);
    EXPECT_EQ(column(list(TRecordList::Tournament, 1, cup), 6),
              (QStringList{"Team Cup 2023", "Team Cup 2021"}));
}

TEST_F(H2HRecords, LongListsKeepTheNewestAndRowCountsFollowTheLists) {
    // The remainder keeps the day between 1 and 28, so dates repeat. All 60 matches go to
    // tournament 21 and thereby reach the court, country and tournament lists together.
    for (int i = 0; i < 60; ++i)
        addMatch(2, 3, 21, 4, QString::number(i) + "-0", day(2000, 1, 1 + i % 28));
    const TEventTour e = event();
    EXPECT_EQ(list(TRecordList::Court, 2, e).size(), size_t(CourtListRows));
    EXPECT_EQ(list(TRecordList::Country, 2, e).size(), size_t(CountryListRows));
    // The tournament list is not cut: the 60 added matches come on top of 2 from the fixture.
    EXPECT_EQ(list(TRecordList::Tournament, 2, e).size(), 62u);
    const struct {
        TRecordList list;
        int matches, rows;
    } counts[] = {{TRecordList::Court, 0, 50},     {TRecordList::Court, 60, 50},
                  {TRecordList::Tournament, 3, 7}, {TRecordList::Tournament, 25, 25},
                  {TRecordList::Country, 12, 12},  {TRecordList::Country, 45, 30},
                  {TRecordList::Country, 2, 7}};
    // The grid's rows are not simply the matches: the court list has 50 even when empty, the
    // tournament list has at least 7 and then grows with the matches, and the country list stays
    // within 7 and 30.
    for (const auto& c : counts)
        EXPECT_EQ(RecordListRowCount(c.list, c.matches), c.rows) << c.matches;
}

} // namespace
