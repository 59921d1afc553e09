// The query plans of the windows' readings on a generated database with and
// without planner statistics: each reaches its rows through the player,
// tournament or surface keys and never walks the matches, tournaments or
// players whole, so its speed does not hang on which statistics were gathered.

#include "browser/head_to_head_view.h"
#include "browser/match_query.h"
#include "browser/tour_view.h"
#include "core/match_filter.h"
#include "core/rank_services.h"
#include "data/local_import.h"
#include "export/exporter_data.h"
#include "platform/db/ado.h"
#include "platform/db/jet_translator.h"
#include "prediction/prediction_data.h"
#include "stats/match_facts.h"
#include "stats/surface_rating.h"
#include "tests/support/test_support.h"
#include "tools/demo_generator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

// The lines of a statement's query plan.
QStringList planLines(TADOConnection& db, const QString& jetSql) {
    const QString sql = db.Translator().Translate(jetSql).sql;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = ("explain query plan " + sql).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), text.constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.Handle());
    QStringList lines;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    sqlite3_finalize(stmt);
    return lines;
}

QString queryPlan(TADOConnection& db, const QString& jetSql) {
    return planLines(db, jetSql).join(u'\n');
}

// The plan's lines that read a table whole (SCAN, with or without an index).
QStringList tableScans(TADOConnection& db, const QString& jetSql) {
    QStringList scans;
    for (const QString& line : planLines(db, jetSql))
        if (line.startsWith(QLatin1String("SCAN ")))
            scans << line;
    return scans;
}

// A generated database in the folder, built through the update pipeline.
QString demoDatabase(const QTemporaryDir& dir) {
    DemoOptions options;
    options.Seed = 3;
    options.Size = DemoSize::Tiny;
    options.Today = QDate(2024, 7, 3);
    options.WeeksPerScript = 3;
    WriteDemoScripts(options, dir.filePath(QStringLiteral("scripts")));
    const QString file = dir.filePath(QStringLiteral("Vantero.mdb"));
    const auto result = BuildDemoDatabase(dir.filePath(QStringLiteral("scripts")), file);
    EXPECT_EQ(result.outcome, LocalImport::Outcome::Completed);
    return file;
}

// The database opened with the statistics the update pipeline leaves, or with
// none at all.
void openWithStatistics(TADOConnection& db, bool statistics) {
    db.Open();
    if (!statistics) {
        db.ExecuteNative(QStringLiteral("drop table if exists sqlite_stat1"));
        db.ExecuteNative(QStringLiteral("drop table if exists sqlite_stat4"));
        db.Close();
        db.Open();
    }
    ASSERT_EQ(db.HasStatistics(), statistics);
}

// Runs the check on a generated database opened with the statistics the update
// pipeline leaves (no category rows, so none for their table), then with none
// at all; the check is told which.
void withAndWithoutStatistics(
    const std::function<void(TADOConnection& db, const QString& statistics)>& check) {
    TestApplication();
    QTemporaryDir dir;
    const QString file = demoDatabase(dir);
    for (const bool statistics : {true, false}) {
        TADOConnection db(QStringLiteral("Data Source=") + file);
        openWithStatistics(db, statistics);
        check(db, statistics ? QStringLiteral("with statistics")
                             : QStringLiteral("without statistics"));
    }
}

TEST(QueryPlan, MatchViewsUseTheKeysWithAndWithoutStatistics) {
    const QString select = MatchSelectText(QStringLiteral("atp"), 1);
    TTourViewOptions tour;
    tour.TourId = 5;
    const struct {
        const char* view;
        QString text;
    } cases[] = {
        {"player, reset filter",
         PlayerViewCommandText(ResetMatchFilter(2024), DemoStarPlayer, QStringLiteral("1"),
                               QStringLiteral("SUI"), QStringLiteral("atp"), 1)},
        {"player, start-up filter",
         PlayerViewCommandText(StartupMatchFilter(2024), DemoStarPlayer, QStringLiteral("1"),
                               QStringLiteral("SUI"), QStringLiteral("atp"), 1)},
        {"tournament", select + TourViewQuery(tour, QDate(2024, 7, 3)).Condition},
        {"head to head", select + H2HCondition(DemoStarPlayer, DemoStarPlayer + 1, 0)},
        {"head to head on clay", select + H2HCondition(DemoStarPlayer, DemoStarPlayer + 1, 2)},
    };
    withAndWithoutStatistics([&](TADOConnection& db, const QString& statistics) {
        for (const auto& c : cases) {
            EXPECT_EQ(tableScans(db, c.text), QStringList())
                << c.view << ", " << statistics.toStdString();
            // The indexes that hold every column of a match are the exporter's
            // batch's alone: a view weighed by them walked the tournaments.
            EXPECT_FALSE(queryPlan(db, c.text).contains(QLatin1String("_result_g")))
                << c.view << ", " << statistics.toStdString();
        }
    });
}

// The facts window's season list reaches the season's statistics rows through
// the season's tournaments (their dates, then the statistics of each), so its
// cost follows the season's rows and not the whole table's.
TEST(QueryPlan, SeasonFactsReadTheSeasonsStatisticsThroughItsTournaments) {
    withAndWithoutStatistics([](TADOConnection& db, const QString& statistics) {
        for (const int surface : {0, 1}) {
            const QString plan = queryPlan(db, MatchFactsStatement(QStringLiteral("atp"), surface));
            const std::string where = QStringLiteral("surface %1, %2:\n%3")
                                          .arg(surface)
                                          .arg(statistics, plan)
                                          .toStdString();
            EXPECT_FALSE(plan.contains(QLatin1String("SCAN stat"))) << where;
            EXPECT_FALSE(plan.contains(QLatin1String("SCAN tour"))) << where;
            EXPECT_EQ(
                plan.count(QLatin1String("SEARCH stat USING INDEX ix_stat_atp_id_t (id_t=?)")), 2)
                << where;
        }
    });
}

// The exporter's reading of every match of a week's players takes each
// player's rows from the index of his side alone, never from the matches'
// table: its cost follows the players' matches, read from neighbouring pages.
TEST(QueryPlan, ABatchOfPlayersMatchesIsReadFromTheSidesIndexesAlone) {
    withAndWithoutStatistics([](TADOConnection& db, const QString& statistics) {
        for (const int players : {1, 10}) {
            const QString plan =
                queryPlan(db, BatchMatchesStatement(QStringLiteral("atp"), players));
            const std::string where = QStringLiteral("%1 players, %2:\n%3")
                                          .arg(players)
                                          .arg(statistics, plan)
                                          .toStdString();
            EXPECT_TRUE(plan.contains(QLatin1String("SEARCH games_atp USING COVERING INDEX "
                                                    "ix_games_atp_id1_g_id2_g_id_t_g_id_r_g_date_g_"
                                                    "result_g (id1_g=?)")))
                << where;
            EXPECT_TRUE(plan.contains(QLatin1String("SEARCH games_atp USING COVERING INDEX "
                                                    "ix_games_atp_id2_g_id1_g_id_t_g_id_r_g_date_g_"
                                                    "result_g (id2_g=?)")))
                << where;
            EXPECT_FALSE(plan.contains(QLatin1String("SCAN"))) << where;
            EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << where;
        }
    });
}

// Each step of the surface rating reads its players' matches from the index of
// their side that holds every column, and walks no table whole: a step's cost
// follows its players' matches, whatever the size of the tour.
TEST(QueryPlan, EachStepOfTheSurfaceRatingReadsItsPlayersFromTheSidesIndexes) {
    withAndWithoutStatistics([](TADOConnection& db, const QString& statistics) {
        for (const bool won : {true, false})
            for (const int players : {1, 64}) {
                const QString plan =
                    queryPlan(db, RatedMatchesStatement(QStringLiteral("atp"), won, players));
                const std::string where = QStringLiteral("%1 players, %2, %3:\n%4")
                                              .arg(players)
                                              .arg(won ? "won" : "lost", statistics, plan)
                                              .toStdString();
                EXPECT_TRUE(plan.contains(
                    won ? QLatin1String("USING COVERING INDEX "
                                        "ix_games_atp_id1_g_id2_g_id_t_g_id_r_g_date_g_result_g "
                                        "(id1_g=?)")
                        : QLatin1String("USING COVERING INDEX "
                                        "ix_games_atp_id2_g_id1_g_id_t_g_id_r_g_date_g_result_g "
                                        "(id2_g=?)")))
                    << where;
                EXPECT_FALSE(plan.contains(QLatin1String("SCAN"))) << where;
            }
    });
}

// A player's place on a surface and the exporter's list of a surface reach the
// players through the surface's points index, and the exporter's batch reads
// only the tournaments its matches name, by id: none of them walks the players
// or the tournaments whole.
TEST(QueryPlan, SurfacePlacesAndTheBatchsTournamentsAreReachedByTheirKeys) {
    withAndWithoutStatistics([](TADOConnection& db, const QString& statistics) {
        for (int surface = 1; surface <= RatedSurfaces; ++surface) {
            const QString index = QStringLiteral("INDEX ix_players_atp_%1point_p_id_p")
                                      .arg(SurfaceColumnStem(surface));
            QStringList statements = SurfacePlaceStatements(QStringLiteral("atp"), surface);
            statements << SurfaceListStatement(QStringLiteral("atp"), surface);
            for (const QString& statement : statements) {
                const QString plan = queryPlan(db, statement);
                const std::string where =
                    QStringLiteral("%1, %2:\n%3").arg(statement, statistics, plan).toStdString();
                EXPECT_EQ(tableScans(db, statement), QStringList()) << where;
                EXPECT_TRUE(
                    plan.contains(QLatin1String("SEARCH players_atp USING COVERING ") + index))
                    << where;
            }
        }
        // The generated database holds a few dozen tournaments, which SQLite
        // rightly reads whole; a real one holds tens of thousands, as these
        // statistics say.
        if (statistics == QLatin1String("with statistics")) {
            db.ExecuteNative(QStringLiteral(
                "update sqlite_stat1 set stat = '40000' || substr(stat, instr(stat, ' ')) "
                "where tbl = 'tours_atp'"));
            db.Close();
            db.Open();
        }
        for (const int tournaments : {1, 10, 250}) {
            const QString plan =
                queryPlan(db, BatchTournamentsStatement(QStringLiteral("atp"), tournaments));
            const std::string where = QStringLiteral("%1 tournaments, %2:\n%3")
                                          .arg(tournaments)
                                          .arg(statistics, plan)
                                          .toStdString();
            EXPECT_TRUE(plan.contains(QLatin1String("SEARCH tours_atp USING INDEX "
                                                    "ix_tours_atp_id_t (id_t=?)")))
                << where;
            EXPECT_FALSE(plan.contains(QLatin1String("SCAN"))) << where;
        }
    });
}

// The place the head-to-head window shows for every player on every surface is
// his place in the exporter's list of the surface, on the generated database
// with its rating computed and some points made equal (ties go by id).
TEST(QueryPlan, EveryPlayersSurfacePlaceIsHisPlaceInTheSurfacesList) {
    TestApplication();
    QTemporaryDir dir;
    TADOConnection db(QStringLiteral("Data Source=") + demoDatabase(dir));
    db.Open();
    const auto ratings = ComputeSurfaceRatings(db, QStringLiteral("atp"));
    ASSERT_TRUE(ratings && !ratings->empty());
    SaveSurfaceRatings(db, QStringLiteral("atp"), *ratings);
    db.ExecuteNative(QStringLiteral("update players_atp set claypoint_p=10 where claypoint_p>0 "
                                    "and id_p%3=0"));
    int placed = 0;
    for (int surface = 1; surface <= RatedSurfaces; ++surface) {
        const std::map<int, int> places = ReadSurfacePlaces(db, QStringLiteral("atp"), surface);
        for (const TSurfaceRating& rating : *ratings) {
            const QString text =
                SurfaceRankTexts(db, QStringLiteral("atp"), rating.PlayerId)[surface - 1];
            const auto place = places.find(rating.PlayerId);
            const QString shown = text.section(u' ', -5, -5);
            EXPECT_EQ(place == places.end() ? QStringLiteral("NR") : QString::number(place->second),
                      place == places.end() ? text.section(u' ', -1) : shown)
                << text.toStdString();
            placed += place == places.end() ? 0 : 1;
        }
    }
    EXPECT_GT(placed, 20);
}

} // namespace
