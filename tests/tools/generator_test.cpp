// The demo data generator: its scripts apply through the local import, the data
// they build holds together, and a seed always gives the same scripts.

#include "data/local_import.h"
#include "data/update_script.h"
#include "details/career.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"
#include "tools/demo_generator.h"
#include "tools/demo_random.h"
#include "tools/demo_scores.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Seed is the one thing callers vary, and Today is fixed instead of read from the clock, so two
// calls with the same seed give equal options on any day. The tests below rely on these values:
// the version date 03.07.2024 is this Today.
DemoOptions tinyOptions(quint64 seed) {
    DemoOptions options;
    options.Seed = seed;
    options.Size = DemoSize::Tiny;
    options.Today = QDate(2024, 7, 3); // the Wednesday of a slam's second week
    options.WeeksPerScript = 3;
    return options;
}

// Returns bare file names sorted by name, so callers join them with the folder again. Name order
// matches number order as long as the numbers are zero-padded, as in up000999.vdb. A folder
// without matching files gives an empty list.
QStringList scriptNames(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("up*.vdb")}, QDir::Files, QDir::Name);
}

// A file that can't be opened gives an empty array, the same as an empty file. The seed test
// relies on that when one folder lacks a script the other has.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One tiny world, written and built once for the whole suite.
class DemoDatabase : public ::testing::Test {
protected:
    // The steps depend on each other: the scripts must be written before the database is built
    // from them, and the database must exist before the connection opens it. The import result is
    // only stored here. The first test asserts it, so a failed import is reported there with its
    // file, line and reason.
    static void SetUpTestSuite() {
        TestApplication();
        s_dir = std::make_unique<QTemporaryDir>();
        s_scripts = s_dir->filePath(QStringLiteral("scripts"));
        s_summary = WriteDemoScripts(tinyOptions(7), s_scripts);
        s_import = BuildDemoDatabase(s_scripts, s_dir->filePath(QStringLiteral("Vantero.mdb")));
        s_db = std::make_unique<TADOConnection>(QStringLiteral("Data Source=") +
                                                s_dir->filePath(QStringLiteral("Vantero.mdb")));
        s_db->Open();
    }
    // The connection goes first because it holds the database file open. Resetting the directory
    // deletes the folder, and on Windows a file still in use can't be deleted.
    static void TearDownTestSuite() {
        s_db.reset();
        s_dir.reset();
    }

    // Rows of a query as lists of values.
    static std::vector<QVariantList> rows(const QString& sql) {
        // Runs on the suite's shared connection and reads the whole result before the query object
        // goes out of scope. Callers can therefore start further queries while they loop over the
        // returned rows, as the draw test does with count().
        TADODataSet query;
        query.Connection = s_db.get();
        query.SetCommandText(sql);
        query.Open();
        std::vector<QVariantList> result;
        for (query.First(); !query.Eof(); query.Next()) {
            QVariantList row;
            for (int i = 0; i < query.FieldCount(); ++i)
                row << query.Fields(i)->Value();
            result.push_back(row);
        }
        return result;
    }
    // Takes the first column of the first row without checking that a row exists, so the statement
    // must always return one. A plain select count(*) does; one with a group by may return none.
    static int count(const QString& sql) { return rows(sql).front().front().toInt(); }

    // The members are static because the suite is set up once and each test runs in its own
    // fixture object. The tests only read them, so the order of the tests doesn't matter.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static QString s_scripts;
    static DemoSummary s_summary;
    static LocalImport::Result s_import;
    static std::unique_ptr<TADOConnection> s_db;
};
std::unique_ptr<QTemporaryDir> DemoDatabase::s_dir;
QString DemoDatabase::s_scripts;
DemoSummary DemoDatabase::s_summary;
LocalImport::Result DemoDatabase::s_import;
std::unique_ptr<TADOConnection> DemoDatabase::s_db;

// The suffixes of the per-tour tables, as in games_atp and ratings_wta. Mixed doubles is left out
// because the tests read a single table with that suffix, games_mxt, and name it directly.
const QString kTours[] = {QStringLiteral("atp"), QStringLiteral("wta")};

TEST_F(DemoDatabase, ScriptsApplyThroughTheLocalImport) {
    // An assertion, not an expectation: the counts further down mean nothing if the import stopped
    // halfway. The message names the script, the line and the reason the import gave.
    ASSERT_EQ(s_import.outcome, LocalImport::Outcome::Completed)
        << s_import.failedFile.toStdString() << " line " << s_import.failedLine << ": "
        << s_import.reason.toStdString();
    const QStringList names = scriptNames(s_scripts);
    EXPECT_EQ(names.size(), s_summary.Scripts);
    EXPECT_GT(s_summary.Scripts, 2);
    // The stored version equals the number of scripts, so 18 scripts must leave the version "18".
    // The date beside it is the Today of the options, written as day.month.year.
    EXPECT_EQ(s_import.version.ver, QString::number(s_summary.Scripts));
    EXPECT_EQ(s_import.version.dat, QStringLiteral("03.07.2024"));
    for (const QString& tour : kTours) {
        // These are lower bounds, not exact counts, so a change in the generator's random draws
        // doesn't fail the test while the tables are still well filled.
        EXPECT_GT(count("select count(*) from games_" + tour), 500) << tour.toStdString();
        EXPECT_GT(count("select count(*) from stat_" + tour), 50) << tour.toStdString();
        EXPECT_GT(count("select count(*) from odds_" + tour + " where id_b_o=2"), 50);
        EXPECT_GT(count("select count(*) from players_" + tour + " where rank_p=1"), 0)
            << "the ranking refresh ran";
    }
    EXPECT_GT(count("select count(*) from games_mxt"), 0);
}

TEST_F(DemoDatabase, ScriptsUseTheWholeLanguage) {
    // The scripts are joined with nothing between them, so each must end with a line break or its
    // last line would run into the first line of the next script.
    QString all;
    for (const QString& name : scriptNames(s_scripts))
        all += QString::fromUtf8(fileBytes(QDir(s_scripts).filePath(name)));
    const QStringList lines = ScriptLines(all);
    for (const char* form :
         {"iga (", "igw (", "ipa (", "ita (", "isa (", "ida (", "ira (", "iaa (", "ioa (", "ija (",
          "ifw (", "uda (", "upa (", "12NU", "2NU", "insert into games_mxt values ("}) {
        EXPECT_TRUE(all.contains(QLatin1StringView(form))) << form;
    }
    // Index 0 counts the result lines that don't start with w, index 1 those that do: the bool
    // from startsWith serves as the index below.
    int results[2] = {0, 0};
    for (const QString& line : lines) {
        ASSERT_FALSE(line.trimmed().isEmpty()) << "a blank line fails the import";
        if (IsResultLine(line))
            ++results[line.startsWith(u'w')];
    }
    EXPECT_GT(results[0], 10);
    EXPECT_GT(results[1], 10);
}

TEST_F(DemoDatabase, EveryRowNamesExistingPlayersAndTournaments) {
    for (const QString& tour : kTours) {
        const QString p = "players_" + tour, t = "tours_" + tour;
        // Each row gives a table prefix and the columns that hold its two players and its
        // tournament. A seed_ row has only one player, so its column is named twice to fit the
        // same query.
        const struct {
            const char* table;
            const char* player1;
            const char* player2;
            const char* tournament;
        } refs[] = {{"games_", "id1_g", "id2_g", "id_t_g"},
                    {"stat_", "id1", "id2", "id_t"},
                    {"odds_", "id1_o", "id2_o", "id_t_o"},
                    {"today_", "id1", "id2", "tour"},
                    {"seed_", "id_p_s", "id_p_s", "id_t_s"}};
        for (const auto& r : refs) {
            const QString table = QString::fromLatin1(r.table) + tour;
            // Counts the rows with a dangling reference. For games_ and atp it looks in games_atp
            // for an id1_g or id2_g missing from players_atp, or an id_t_g missing from tours_atp.
            // One such row is enough to fail the check.
            const QString sql =
                QStringLiteral("select count(*) from %1 as x where not exists (select * from %2 "
                               "where id_p=x.%3) or not exists (select * from %2 where id_p=x.%4) "
                               "or not exists (select * from %5 where id_t=x.%6)")
                    .arg(table, p, QLatin1StringView(r.player1), QLatin1StringView(r.player2), t,
                         QLatin1StringView(r.tournament));
            EXPECT_EQ(count(sql), 0) << table.toStdString();
            // An empty table has no dangling rows and would pass the check above, so each table
            // must also hold data.
            EXPECT_GT(count("select count(*) from " + table), 0) << table.toStdString();
        }
        // Ratings rows are checked apart from the others because only their player is looked up
        // here, not a tournament.
        EXPECT_EQ(count("select count(*) from ratings_" + tour +
                        " as r where not exists "
                        "(select * from " +
                        p + " where id_p=r.id_p_r)"),
                  0);
        // Teams are named after their two players.
        EXPECT_GT(count("select count(*) from " + p + " where name_p like '%/%' and id_p<>3699"),
                  0);
    }
}

TEST_F(DemoDatabase, ScoresFollowTheScoreGrammar) {
    // Accepts either a walkover alone or one or more sets separated by single spaces, each with an
    // optional number in brackets, then an optional ending. "7-6(5) 3-2 ret." matches, while
    // "ret." without a set doesn't. The numbers themselves aren't limited: a set of 9-9 would pass
    // here.
    static const QRegularExpression grammar(QStringLiteral(
        "^(w/o|\\d+-\\d+(\\(\\d+\\))?( \\d+-\\d+(\\(\\d+\\))?)*( (ret\\.|def\\.))?)$"));
    std::map<QString, int> kinds;
    for (const QString& tour :
         {QStringLiteral("atp"), QStringLiteral("wta"), QStringLiteral("mxt")})
        for (const QVariantList& row : rows("select result_g from games_" + tour)) {
            const QString score = row[0].toString();
            ASSERT_TRUE(grammar.match(score).hasMatch()) << score.toStdString();
            ASSERT_LE(score.size(), 39) << score.toStdString();
            // One score can count under several markers: "6-4 3-6 1-0(8)" adds to both "(" and
            // "1-0(". The totals below only show that each kind occurs somewhere in the three
            // tables.
            for (const char* marker : {"ret.", "w/o", "(", "1-0("})
                if (score.contains(QLatin1StringView(marker)))
                    kinds[QString::fromLatin1(marker)]++;
        }
    EXPECT_GT(kinds[QStringLiteral("ret.")], 0);
    EXPECT_GT(kinds[QStringLiteral("w/o")], 0);
    EXPECT_GT(kinds[QStringLiteral("(")], 0);    // tie-breaks
    EXPECT_GT(kinds[QStringLiteral("1-0(")], 0); // doubles' match tie-breaks
}

// Today's draws: a played match put its winner into the next round's place by
// the advancement rule, a match still to be played leaves that place open.
TEST_F(DemoDatabase, CurrentDrawsFeedTheNextRoundByTheAdvancementRule) {
    for (const QString& tour : kTours) {
        const QString today = "today_" + tour;
        struct Place {
            int id1, id2;
            bool played;
        };
        // Singles and doubles rows of a tournament share rounds and positions; the
        // kind is told by the first player's name.
        const QString select = "select t.tour, t.round, t.draw, t.id1, t.id2, t.result, p.name_p "
                               "from " +
                               today + " as t, players_" + tour + " as p where p.id_p=t.id1";
        // Keyed by tournament, doubles flag, round and draw position. The map is filled completely
        // before the second pass because the query has no order, so the row of the next round may
        // come after the row that feeds it.
        std::map<std::tuple<int, bool, int, int>, Place> places;
        for (const QVariantList& row : rows(select))
            places[{row[0].toInt(), row[6].toString().contains(u'/'), row[1].toInt(),
                    row[2].toInt()}] = {row[3].toInt(), row[4].toInt(),
                                        !row[5].toString().isEmpty()};
        // The counters prove that the branches below really ran. Without them a draw with no
        // played or no open match would pass unnoticed.
        int played = 0, open = 0, advanced = 0;
        for (const QVariantList& row : rows(select)) {
            const int tournament = row[0].toInt(), round = row[1].toInt(), draw = row[2].toInt();
            const bool doubles = row[6].toString().contains(u'/');
            const int placeholder = doubles ? DoublesPlaceholderId : SinglesPlaceholderId;
            const bool isPlayed = !row[5].toString().isEmpty();
            (isPlayed ? played : open)++;
            if (isPlayed) {
                // The row holds the winner first, and the match is in games_.
                EXPECT_EQ(count(QStringLiteral("select count(*) from games_%1 where id1_g=%2 and "
                                               "id2_g=%3 and id_t_g=%4 and id_r_g=%5")
                                    .arg(tour)
                                    .arg(row[3].toInt())
                                    .arg(row[4].toInt())
                                    .arg(tournament)
                                    .arg(round)),
                          1);
            }
            const int next = NextRound(*s_db, tour, tournament, round, doubles);
            // A round that doesn't advance has no later place to check, so only the test against
            // games_ applies to it.
            if (!RoundAdvances(round, next))
                continue;
            // Two neighbouring draws feed one match of the next round: by integer division draws 1
            // and 2 go to 1, draws 5 and 6 to 3. The lookup is asserted because the iterator is
            // dereferenced right after.
            const auto target = places.find({tournament, doubles, next, (draw + 1) / 2});
            ASSERT_NE(target, places.end()) << tournament << " round " << next;
            const Place& target_ = target->second;
            // The odd draw of a pair fills the first player and the even one the second, so draw 5
            // sets id1 of match 3 and draw 6 sets its id2.
            const int place = draw % 2 ? target_.id1 : target_.id2;
            if (isPlayed) {
                // Once that match is played too, its row holds its winner first.
                const int winner = row[3].toInt();
                // Either column is accepted here. The winner of draw 1 was entered as id1, but if
                // he then lost the next match, his opponent stands first and he is found in id2.
                if (target_.played)
                    EXPECT_TRUE(target_.id1 == winner || target_.id2 == winner)
                        << tour.toStdString() << " " << tournament << " r" << round << " d" << draw
                        << " winner " << winner << " next " << target_.id1 << "/" << target_.id2;
                else
                    EXPECT_EQ(place, winner)
                        << tour.toStdString() << " " << tournament << " r" << round << " d" << draw;
                ++advanced;
            } else {
                // The placeholder depends on the kind of match, since singles and doubles use
                // different ids for a player not yet known.
                EXPECT_EQ(place, placeholder)
                    << tour.toStdString() << " " << tournament << " r" << round << " d" << draw;
            }
        }
        EXPECT_GT(played, 0) << tour.toStdString();
        EXPECT_GT(open, 0) << tour.toStdString();
        EXPECT_GT(advanced, 0) << tour.toStdString();
        EXPECT_GT(count("select count(*) from " + today + " where id1=3699 or id2=3699"), 0);
        EXPECT_GT(count("select count(*) from seed_" + tour +
                        " where seeding='1' or seeding='q' or seeding='WC'"),
                  0);
    }
}

TEST_F(DemoDatabase, RankingPositionsRunFromOneEachWeek) {
    for (const QString& tour : kTours) {
        // One row per week. Positions that start at 1, end at the row count and are all distinct
        // have neither gaps nor ties: 1, 2, 2, 4 fails with three distinct values, and 1, 2, 3, 5
        // fails because its maximum isn't 4. The last column shows that no player is listed twice
        // in a week.
        const auto weeks = rows("select date_r, count(*), min(pos_r), max(pos_r), "
                                "count(distinct pos_r), count(distinct id_p_r) from ratings_" +
                                tour + " group by date_r order by date_r");
        ASSERT_GT(weeks.size(), 5u);
        // Zero stands for "no earlier week", so the first list isn't compared with anything. Dates
        // are read as day numbers, which makes a week a difference of exactly 7.
        double previous = 0;
        for (const QVariantList& w : weeks) {
            const int n = w[1].toInt();
            EXPECT_EQ(w[2].toInt(), 1);
            EXPECT_EQ(w[3].toInt(), n);
            EXPECT_EQ(w[4].toInt(), n);
            EXPECT_EQ(w[5].toInt(), n);
            if (previous > 0) {
                EXPECT_EQ(w[0].toDouble() - previous, 7.0) << "weekly, without gaps";
            }
            previous = w[0].toDouble();
        }
        // Better positions hold more points.
        EXPECT_EQ(count("select count(*) from ratings_" + tour + " as a, ratings_" + tour +
                        " as b where a.date_r=b.date_r and a.pos_r<b.pos_r and "
                        "a.point_r<b.point_r"),
                  0);
    }
}

TEST_F(DemoDatabase, TitlesListHoldsEachPlayersSinglesTitles) {
    for (const QString& tour : kTours) {
        SCOPED_TRACE(tour.toStdString());
        // Finals won outside team competitions, as the details window counts them.
        std::map<int, int> titles;
        // The winner is stored first, so grouping the finals by id1_g counts wins. Doubles teams
        // that won a final land in this map too, but the next query skips names with a slash, so
        // their entries are never looked up.
        for (const QVariantList& r :
             rows("select g.id1_g, count(*) from games_" + tour + " as g, tours_" + tour +
                  " as t where t.id_t=g.id_t_g and g.id_r_g=12 and t.rank_t<>5 group by "
                  "g.id1_g"))
            titles[r[0].toInt()] = r[1].toInt();
        int most = 0, holder = 0, listed = 0;
        for (const QVariantList& r :
             rows("select id_p, ch_p from players_" + tour + " where name_p not like '%/%'")) {
            const int id = r[0].toInt();
            // A player who won no final is expected to have 0, so a title count stored for the
            // wrong player fails as well as a missing one.
            const int expected = titles.count(id) ? titles.at(id) : 0;
            EXPECT_EQ(r[1].toInt(), expected) << "player " << id;
            listed += r[1].toInt() != 0;
            // If several players share the highest count, the first one read is kept. Any of them
            // would serve, as only the count is compared with the career below.
            if (expected > most)
                most = expected, holder = id;
        }
        EXPECT_GT(listed, 2);
        ASSERT_GT(most, 0);
        // Checks the same number by a second route: the career loader has to find as many titles
        // for this player as the finals query did.
        EXPECT_EQ(int(LoadCareer(*s_db, tour, {holder}).Titles.size()), most);
        // Doubles teams hold no titles of this list.
        EXPECT_EQ(
            count("select count(*) from players_" + tour + " where name_p like '%/%' and ch_p<>0"),
            0);
    }
}

TEST_F(DemoDatabase, WomensPointsAreStoredInHundredths) {
    EXPECT_EQ(count("select count(*) from ratings_wta where point_r mod 100 <> 0"), 0);
    // The counterpart to the check above: some men's points must not be whole hundreds, which
    // shows that the two tours really are stored on different scales.
    EXPECT_GT(count("select count(*) from ratings_atp where point_r mod 100 <> 0"), 0);
    // The ranking refresh turns them back into points.
    for (const QString& tour : kTours) {
        // Picks the first-ranked player together with the entry in the latest weekly list. Exactly
        // one row must come back, so a second player with rank 1 would fail as well.
        const auto top =
            rows("select p.point_p, r.point_r from players_" + tour + " as p, ratings_" + tour +
                 " as r where p.id_p=r.id_p_r and p.rank_p=1 and r.date_r=(select "
                 "max(date_r) from ratings_" +
                 tour + ")");
        ASSERT_EQ(top.size(), 1u);
        // For women the player's points times 100 must equal the stored rating, so 5000 points go
        // with 500000. For men the two numbers are equal.
        EXPECT_EQ(top[0][0].toLongLong() * (tour == u"wta" ? 100 : 1), top[0][1].toLongLong());
        EXPECT_GT(top[0][0].toInt(), 1000);
    }
}

TEST(DemoScripts, SameSeedGivesByteIdenticalScripts) {
    TestApplication();
    QTemporaryDir first, second, other;
    WriteDemoScripts(tinyOptions(11), first.path());
    WriteDemoScripts(tinyOptions(11), second.path());
    WriteDemoScripts(tinyOptions(12), other.path());
    const QStringList names = scriptNames(first.path());
    // The names are compared first because the loop walks only the first folder; a script that
    // exists only in the second would otherwise be missed.
    ASSERT_EQ(names, scriptNames(second.path()));
    bool differs = false;
    for (const QString& name : names) {
        const QByteArray bytes = fileBytes(QDir(first.path()).filePath(name));
        EXPECT_EQ(bytes, fileBytes(QDir(second.path()).filePath(name))) << name.toStdString();
        // One differing script is enough. A script the other seed didn't write reads as empty and
        // so counts as a difference too.
        differs = differs || bytes != fileBytes(QDir(other.path()).filePath(name));
    }
    EXPECT_TRUE(differs) << "another seed gives other data";
}

TEST(DemoScripts, EarlierScriptsOfTheFolderAreReplaced) {
    TestApplication();
    QTemporaryDir dir;
    // The name fits the pattern scriptNames looks for, so if the file survived, the count would be
    // one higher than the summary's.
    QFile stale(dir.filePath(QStringLiteral("up000999.vdb")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("garbage\r\n");
    // Closed before the generator runs, so that the content is on disk and no open handle stops
    // the file from being removed.
    stale.close();
    const DemoSummary summary = WriteDemoScripts(tinyOptions(3), dir.path());
    EXPECT_EQ(scriptNames(dir.path()).size(), summary.Scripts);
    EXPECT_FALSE(QFile::exists(stale.fileName()));
}

// The demo a person starts with, built in the season's last week, when the
// calendar has no event of its own: every weekly list is a full one (what the
// rank-at-a-date features need) and the week has draws under way, with a
// qualifying already played, main-draw matches still open and their odds.
TEST(DemoScripts, DemoInTheOffSeasonHasFullListsAndDrawsUnderWay) {
    TestApplication();
    QTemporaryDir dir;
    DemoOptions options;
    options.Size = DemoSize::Small;
    options.Today = QDate(2026, 12, 14);
    const QString scripts = dir.filePath(QStringLiteral("scripts"));
    WriteDemoScripts(options, scripts);
    const QString file = dir.filePath(QStringLiteral("Vantero.mdb"));
    BuildDemoDatabase(scripts, file);
    // Declared after the temporary directory and so destroyed before it: the database file is
    // closed by the time the folder is deleted.
    TADOConnection db(QStringLiteral("Data Source=") + file);
    db.Open();
    // Returns the first column of the first row, like count() in the fixture, which can't be used
    // here because it is tied to the suite's own connection.
    auto number = [&](const QString& sql) {
        TADODataSet query;
        query.Connection = &db;
        query.SetCommandText(sql);
        query.Open();
        return query.Fields(0)->AsInteger();
    };
    for (const QString& tour : kTours) {
        SCOPED_TRACE(tour.toStdString());
        // The inner query counts the entries of each week and the outer one takes the smallest
        // count, so a single short list is enough to fail.
        EXPECT_GE(number(QStringLiteral("select min(n) from (select count(*) as n from ratings_") +
                         tour + QStringLiteral(" group by date_r)")),
                  500);
        const QString today = QStringLiteral(" from today_") + tour;
        EXPECT_GT(number(QStringLiteral("select count(*)") + today +
                         QStringLiteral(" where round<4 and result<>''")),
                  0)
            << "a qualifying played";
        EXPECT_GT(number(QStringLiteral("select count(*)") + today +
                         QStringLiteral(" where round>=4 and result=''")),
                  0)
            << "main-draw matches open";
        // The join needs both players in the same order as well as the same tournament, so odds
        // stored with the players swapped wouldn't count.
        EXPECT_GT(number(QStringLiteral("select count(*) from odds_") + tour +
                         QStringLiteral(" o inner join today_") + tour +
                         QStringLiteral(" t on o.id1_o=t.id1 and o.id2_o=t.id2 and "
                                        "o.id_t_o=t.tour where t.round>=4")),
                  0)
            << "odds of the open matches";
    }
}

// Scores of every format: the winner takes the deciding set and just enough
// sets; an unfinished match ends with its marker.
TEST(DemoScores, WinnerTakesTheMatchInEveryFormat) {
    struct Case {
        DemoScoreRules rules;
        DemoEnding ending;
    };
    // The rules are filled by position, so reordering the fields of DemoScoreRules would silently
    // change what these cases test.
    const Case cases[] = {
        {{3, false, false}, DemoEnding::Completed}, {{5, false, false}, DemoEnding::Completed},
        {{5, false, true}, DemoEnding::Completed},  {{3, true, false}, DemoEnding::Completed},
        {{3, false, false}, DemoEnding::Retired},   {{5, false, true}, DemoEnding::Default},
        {{3, false, false}, DemoEnding::Walkover},
    };
    // One generator serves all the cases in turn, so adding a case or an extra draw changes the
    // scores that later cases get.
    DemoRandom random(5);
    for (const Case& c : cases)
        for (int i = 0; i < 300; ++i) {
            const DemoScore score =
                MakeDemoScore(random, c.rules, 0.5 + random.Unit() / 2, c.ending);
            ASSERT_LE(score.Text.size(), 39);
            // A walkover has no sets to parse, so the rest of the checks is skipped.
            if (c.ending == DemoEnding::Walkover) {
                EXPECT_EQ(score.Text, QStringLiteral("w/o"));
                continue;
            }
            QStringList tokens = score.Text.split(u' ');
            if (c.ending != DemoEnding::Completed) {
                EXPECT_EQ(tokens.takeLast(), c.ending == DemoEnding::Retired
                                                 ? QStringLiteral("ret.")
                                                 : QStringLiteral("def."));
                // "6-4 3-2 ret." loses its marker above and then 3-2 here, which leaves 6-4 as the
                // only finished set. The list must not be empty at this point, so at least one set
                // has to stand before the marker.
                tokens.removeLast(); // the unfinished set
            }
            int won = 0, lost = 0;
            bool lastWon = false;
            for (const QString& token : tokens) {
                // Drops the bracketed part before splitting: "7-6(5)" becomes 7 and 6 and counts
                // as a set won, and so does "1-0(8)".
                const QStringList games = token.section(u'(', 0, 0).split(u'-');
                ASSERT_EQ(games.size(), 2) << score.Text.toStdString();
                lastWon = games[0].toInt() > games[1].toInt();
                (lastWon ? won : lost)++;
                const bool tiebreak = token.contains(u'(');
                // Under match tie-break rules a bracket may also belong to a 1-0 set, so the 7-6
                // check applies only to the other formats.
                if (tiebreak && !c.rules.MatchTiebreak) {
                    EXPECT_TRUE(token.startsWith(QStringLiteral("7-6")) ||
                                token.startsWith(QStringLiteral("6-7")));
                }
            }
            // Integer division gives the sets needed to win: 3/2+1 is 2 and 5/2+1 is 3.
            const int need = c.rules.BestOf / 2 + 1;
            if (c.ending == DemoEnding::Completed) {
                EXPECT_EQ(won, need) << score.Text.toStdString();
                EXPECT_LT(lost, need) << score.Text.toStdString();
                // Play stops once the match is won, so the last set must be the winner's. "6-4 6-4
                // 3-6" has the two sets needed but fails here.
                EXPECT_TRUE(lastWon) << score.Text.toStdString();
                // Only a match that went to one set all has a third set, and under these rules
                // that set must be the match tie-break.
                if (c.rules.MatchTiebreak && won + lost == 3) {
                    EXPECT_TRUE(tokens.last().startsWith(QStringLiteral("1-0(")))
                        << score.Text.toStdString();
                }
            } else {
                // With the unfinished set removed, neither player may have enough sets to have
                // won: at most one each in best of three, two each in best of five.
                EXPECT_LT(won, need);
                EXPECT_LT(lost, need);
            }
        }
}

} // namespace
