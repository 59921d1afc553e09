// The match views' query plans on a generated database with and without planner
// statistics: each view reaches its matches through the player or tournament
// keys and never walks the matches or tournaments whole, so its speed does not
// hang on which statistics were gathered.

#include "core/match_filter.h"
#include "browser/head_to_head_view.h"
#include "browser/match_query.h"
#include "browser/tour_view.h"
#include "data/local_import.h"
#include "platform/db/ado.h"
#include "platform/db/jet_translator.h"
#include "tests/support/test_support.h"
#include "tools/demo_generator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The plan's lines that read a table whole (SCAN, with or without an index).
QStringList tableScans(TADOConnection& db, const QString& jetSql) {
    const QString sql = db.Translator().Translate(jetSql).sql;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = ("explain query plan " + sql).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), text.constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.Handle());
    QStringList scans;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString detail =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        if (detail.startsWith(QLatin1String("SCAN ")))
            scans << detail;
    }
    sqlite3_finalize(stmt);
    return scans;
}

TEST(QueryPlan, MatchViewsUseTheKeysWithAndWithoutStatistics) {
    TestApplication();
    QTemporaryDir dir;
    DemoOptions options;
    options.Seed = 3;
    options.Size = DemoSize::Tiny;
    options.Today = QDate(2024, 7, 3);
    options.WeeksPerScript = 3;
    WriteDemoScripts(options, dir.filePath(QStringLiteral("scripts")));
    const QString file = dir.filePath(QStringLiteral("Vantero.mdb"));
    ASSERT_EQ(BuildDemoDatabase(dir.filePath(QStringLiteral("scripts")), file).outcome,
              LocalImport::Outcome::Completed);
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
    // First with the statistics the update pipeline leaves (no category rows, so
    // none for their table), then with none at all.
    for (const bool statistics : {true, false}) {
        TADOConnection db(QStringLiteral("Data Source=") + file);
        db.Open();
        if (!statistics) {
            db.ExecuteNative(QStringLiteral("drop table if exists sqlite_stat1"));
            db.ExecuteNative(QStringLiteral("drop table if exists sqlite_stat4"));
            db.Close();
            db.Open();
        }
        ASSERT_EQ(db.HasStatistics(), statistics);
        for (const auto& c : cases)
            EXPECT_EQ(tableScans(db, c.text), QStringList())
                << c.view << (statistics ? ", with statistics" : ", without statistics");
    }
}

} // namespace
