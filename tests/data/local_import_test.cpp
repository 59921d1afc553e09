// The local import of update files: the numbered files of a folder applied in
// one transaction, and what stops it (no file, nothing newer, a gap, an empty
// file, a failing line).

#include "data/local_import.h"
#include "data/update_script.h"
#include "platform/format/number_format.h"

#include "tests/data/tennis_db_fixture.h"
#include "tests/support/bounded_child.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>

namespace {

class LocalImportTest : public TennisDbTest {
public: // the cases' preparations call the helpers
    LocalImportTest() : updates(folder.FilePath("updates")) {
        QDir().mkpath(updates);
        exec("update version set ver=1200, dat=#01/03/2024#");
    }
    void file(const QString& name, const QByteArray& text) {
        QFile f(QDir(updates).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A script that adds one match and moves the version on.
    void script(int version, const QByteArray& extra = {}) {
        const QByteArray v = QByteArray::number(version);
        file(QStringLiteral("up%1.vdb").arg(version, 6, 10, QChar(u'0')),
             "iga (" + v + ",2,500,4,\"6-4\",NULL)\r\n" + extra + "update version set ver=" + v +
                 ", dat=#01/10/2024#\r\n");
    }
    LocalImport::Result run() { return LocalImport(db).Run(updates, "1200"); }
    QString version() { return rows("select ver from version").value(0); }

    QString updates;
};

TEST_F(LocalImportTest, AppliesEveryNewerFileInOneTransactionAndRefreshes) {
    script(1199); // older than the database: not applied again
    script(1201, "ipa (1,\"Ruiz\",NULL,\"ESP\",12NU,6NU)\r\nira (1,#01/08/2024#,1,500)\r\n");
    script(1202);
    script(1203);
    LocalImport import(db);
    QStringList started;
    bool inOneTransaction = true;
    import.FileStarted = [&](const QString& name) { started << name;
    inOneTransaction = inOneTransaction && db.InTransaction();
};
const LocalImport::Result result = import.Run(updates, "1200");
EXPECT_EQ(result.outcome, LocalImport::Outcome::Completed) << result.reason.toStdString();
EXPECT_EQ(result.newestVersion, 1203);
EXPECT_EQ(started, QStringList({"up001201.vdb", "up001202.vdb", "up001203.vdb"}));
EXPECT_TRUE(inOneTransaction);
EXPECT_EQ(result.version.ver, "1203");
EXPECT_EQ(rows("select id1_g from games_atp order by id1_g"),
          QStringList({"1201", "1202", "1203"}));
EXPECT_EQ(rows("select rank_p, progress_p from players_atp"), QStringList({"1|-1000"}));
EXPECT_FALSE(db.InTransaction());
// The planner's statistics describe the filled tables.
EXPECT_EQ(
    rows("select count(*) from sqlite_stat1 where tbl = 'games_atp'"),
    rows("select count(*) from sqlite_master where type = 'index' and tbl_name = 'games_atp'"));
} // namespace

TEST_F(LocalImportTest, AnyFailureRollsBackTheWholeImport) {
    const struct {
        const char* what;
        std::function<void(LocalImportTest&)> prepare;
        const char* failedFile;
        int failedLine;
    } cases[] = {
        {"missing file in the middle",
         [](LocalImportTest& t) {
             t.script(1201);
             t.script(1203);
         },
         "up001202.vdb", -1},
        {"empty file",
         [](LocalImportTest& t) {
             t.script(1201);
             t.file("up001202.vdb", "");
         },
         "up001202.vdb", -1},
        {"fourth line fails",
         [](LocalImportTest& t) {
             t.script(1201);
             t.file("up001202.vdb", "iga (7,2,500,4,\"6-4\",NULL)\nupdate version set ver=1202\n"
                                    "iga (8,2,500,4,\"6-4\",NULL)\nDROP TABLE games_atp\n");
         },
         "up001202.vdb", 3},
        {"result line with too few fields",
         [](LocalImportTest& t) { t.file("up001201.vdb", "a,1,2,500,4\n"); }, "up001201.vdb", 0},
        // A named pipe under a script's name is refused, never waited on.
        {"named pipe in the middle",
         [](LocalImportTest& t) {
             t.script(1201);
             t.script(1203);
             ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(t.updates).filePath("up001202.vdb")), 0600),
                       0);
         },
         "up001202.vdb", -1},
        {"UTF-8 mixed with Latin-1",
         [](LocalImportTest& t) {
             t.file("up001201.vdb", "ipa (5,\"M\xc3\xbcller\",NULL,\"GER\",12NU,6NU)\n"
                                    "ipa (6,\"N\xf8rby\",NULL,\"DEN\",12NU,6NU)\n"
                                    "update version set ver=1201\n");
         },
         "up001201.vdb", 1},
        {"version left behind",
         [](LocalImportTest& t) { t.file("up001201.vdb", "iga (7,2,500,4,\"6-4\",NULL)\n"); },
         "up001201.vdb", -1},
    };
    for (const auto& c : cases) {
        QDir(updates).removeRecursively();
        QDir().mkpath(updates);
        c.prepare(*this);
        const LocalImport::Result result = run();
        EXPECT_EQ(result.outcome, LocalImport::Outcome::Failed) << c.what;
        EXPECT_EQ(result.failedFile, c.failedFile) << c.what;
        EXPECT_EQ(result.failedLine, c.failedLine) << c.what;
        EXPECT_TRUE(result.message.contains("rolled back")) << result.message.toStdString();
        if (c.failedLine >= 0) {
            EXPECT_TRUE(result.message.contains(QStringLiteral("Line: %1").arg(c.failedLine + 1)))
                << result.message.toStdString();
        }
        EXPECT_EQ(count("games_atp"), 0) << c.what; // 1201 rolled back too
        EXPECT_EQ(version(), "1200") << c.what;
        EXPECT_FALSE(db.InTransaction()) << c.what;
    }
}

// A file far larger than an update file may be is refused by its size, before
// it is read: the import runs in a child whose memory is far below the file's.
TEST_F(LocalImportTest, AFileOverTheBoundIsRefusedUnread) {
    script(1201);
    {
        QFile huge(QDir(updates).filePath("up001202.vdb"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(400 * 1024 * 1024)); // sparse: no disk space used
    }
    const ChildOutcome outcome = RunBoundedChild(
        [this] {
            const LocalImport::Result result = run();
            return result.outcome == LocalImport::Outcome::Failed &&
                   result.failedFile == "up001202.vdb" && result.reason == ScriptTooLargeText();
        },
        200, 20000);
    EXPECT_TRUE(outcome.Finished);
    EXPECT_TRUE(outcome.Succeeded);
    EXPECT_EQ(version(), "1200");
}

// A file is read line by line as it is applied: sixteen million empty lines fail
// at the first, without the rest being split up, and a line longer than a
// script line may be fails as soon as the reader passes the limit. Run in a
// child whose memory is far below what splitting the whole file would take.
TEST_F(LocalImportTest, FilesFailAtTheirFirstBadLineWithoutReadingTheRest) {
    const QByteArray goodLine = "iga (7,2,500,4,\"6-4\",NULL)\r\n";
    const struct {
        const char* what;
        QByteArray text;
        int failedLine;
        const char* reason; // part of it; null: any
    } cases[] = {
        {"carriage returns only", QByteArray(16 * 1024 * 1024, '\r'), 0, nullptr},
        {"line feeds after a good line", goodLine + QByteArray(16 * 1024 * 1024 - 40, '\n'), 1,
         nullptr},
        {"one line over the limit", goodLine + QByteArray(ScriptLineLengthLimit + 1, 'x') + "\n", 1,
         "The line is longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(updates).removeRecursively();
        QDir().mkpath(updates);
        file("up001201.vdb", c.text);
        const ChildOutcome outcome = RunBoundedChild(
            [&] {
                const LocalImport::Result result = run();
                return result.outcome == LocalImport::Outcome::Failed &&
                       result.failedFile == "up001201.vdb" && result.failedLine == c.failedLine &&
                       (!c.reason || result.reason.contains(QLatin1String(c.reason)));
            },
            200, 20000);
        EXPECT_TRUE(outcome.Finished);
        EXPECT_TRUE(outcome.Succeeded);
    }
    // A line just within the limit is read whole.
    QDir(updates).removeRecursively();
    QDir().mkpath(updates);
    file("up001201.vdb", "update version set ver=1201, dat=#01/10/2024#" +
                             QByteArray(ScriptLineLengthLimit - 45, ' ') + "\n");
    const LocalImport::Result result = run();
    EXPECT_EQ(result.outcome, LocalImport::Outcome::Completed) << result.reason.toStdString();
    EXPECT_EQ(version(), "1201");
}

// A far date in an update file fails where it would be stored: the import
// names the file and the line, rolls back and ends. It runs in a child, so an
// import that does not end fails the test instead of holding it.
TEST_F(LocalImportTest, AFarDateFailsItsLineAndTheImportEnds) {
    file("up001201.vdb", "ira (1,'99999999',1,9000)\r\nupdate version set ver=1201\r\n");
    const ChildOutcome outcome = RunBoundedChild(
        [this] {
            const LocalImport::Result result = run();
            return result.outcome == LocalImport::Outcome::Failed &&
                   result.failedFile == "up001201.vdb" && result.failedLine == 0 &&
                   result.message.contains("Line: 1") && result.message.contains("rolled back");
        },
        200, 20000);
    EXPECT_TRUE(outcome.Finished);
    EXPECT_TRUE(outcome.Succeeded);
    EXPECT_EQ(version(), "1200");
    EXPECT_EQ(count("ratings_atp"), 0);
}

// An update file may give a day as text, as the database engine the scripts
// were written for takes it into a date column: the import stores that day,
// which reads back and compares as a day.
TEST_F(LocalImportTest, ADayWrittenAsTextIsStoredAsThatDay) {
    file("up001201.vdb", "iga (1201,2,500,4,\"6-4\",'2024-12-30')\r\n"
                         "update version set ver=1201, dat=\"31.12.2024\"\r\n");
    const LocalImport::Result result = run();
    ASSERT_EQ(result.outcome, LocalImport::Outcome::Completed) << result.reason.toStdString();
    EXPECT_EQ(result.version.ver, "1201");
    EXPECT_EQ(result.version.dat, "31.12.2024");
    EXPECT_EQ(rows("select dat from version"), QStringList({"31.12.2024"}));
    // Stored as day numbers: they compare as days.
    EXPECT_EQ(rows("select count(*) from version where dat = #12/31/2024#"), QStringList({"1"}));
    EXPECT_EQ(rows("select id1_g from games_atp where date_g >= #12/30/2024# and "
                   "date_g < #12/31/2024#"),
              QStringList({"1201"}));
    EXPECT_EQ(rows("select Year(dat) + 1 from version"), QStringList({"2025"}));
}

// A text that names no day fails its line in words that say so, naming the
// column, the file and the line; a far day written as text is outside the
// years as it is when written as a date. The import rolls back.
TEST_F(LocalImportTest, TextsThatNameNoDayOrAFarDayFailTheirLine) {
    const struct {
        const char* Value;
        const char* Reason;
    } cases[] = {
        {"soon", "The text \"soon\" stored in version.dat is not a date"},
        {"29.02.2023", "The text \"29.02.2023\" stored in version.dat is not a date"},
        {"", "The text \"\" stored in version.dat is not a date"},
        {"31.12.9999", "The date stored in version.dat lies outside the years 1870"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        file("up001201.vdb", QByteArray("iga (1201,2,500,4,\"6-4\",NULL)\r\n"
                                        "update version set ver=1201, dat=\"") +
                                 c.Value + "\"\r\n");
        const LocalImport::Result result = run();
        EXPECT_EQ(result.outcome, LocalImport::Outcome::Failed);
        EXPECT_EQ(result.failedFile, "up001201.vdb");
        EXPECT_EQ(result.failedLine, 1);
        EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.Reason)))
            << result.reason.toStdString();
        EXPECT_TRUE(result.message.contains("File: up001201.vdb"));
        EXPECT_TRUE(result.message.contains("Line: 2"));
        EXPECT_EQ(version(), "1200");
        EXPECT_EQ(rows("select dat from version"), QStringList({"03.01.2024"}));
        EXPECT_EQ(count("games_atp"), 0);
    }
}

// A day written as text in a condition of an update file is that day, as
// where it is stored, whichever way the line goes (an update of the common
// shape with its values bound, any other statement through the translator):
// each line changes exactly the rows of its days, through the update-script
// path and through the local import alike. A text that names no day refuses
// the line, naming the file, the line and the column, and the file rolls back.
TEST_F(LocalImportTest, ConditionsWithTextDaysChangeTheRowsOfThoseDays) {
    // Men's matches 1, 2 and 3 on 02.06.2023, 02.06.2024 and 31.12.2024;
    // players 1 and 2 born on 05.05.1985 and 01.01.1995.
    const QString d1 = "1|6-4|02.06.2023", d2 = "2|6-4|02.06.2024", d3 = "3|6-4|31.12.2024";
    const auto changed = [](QString row, const char* result) {
        return row.replace("6-4", QString::fromLatin1(result));
    };
    const struct {
        const char* Line;
        QStringList Matches; // the matches after the line; empty: the line is refused
        QString Players = "1|NULL;2|NULL";
    } cases[] = {
        {"delete from games_atp where date_g<\"01.01.2024\"", {d2, d3}},
        {"delete from games_atp where date_g<\"2024-01-01\"", {d2, d3}},
        {"delete from games_atp where date_g<\"31.02.2024\"", {}},
        {"delete from games_atp where date_g>\"01.01.2024\"", {d1}},
        {"update games_atp set result_g='X' where date_g=\"31.12.2024\"",
         {d1, d2, changed(d3, "X")}},
        {"update games_atp set result_g='Y' where date_g<>\"31.12.2024\"",
         {changed(d1, "Y"), changed(d2, "Y"), d3}},
        {"update games_atp set result_g='X' where date_g between \"01.01.2024\" and "
         "\"31.12.2024\"",
         {d1, changed(d2, "X"), changed(d3, "X")}},
        {"update games_atp set result_g='X' where date_g in (\"31.12.2024\")",
         {d1, d2, changed(d3, "X")}},
        {"update players_atp set rank_p=1 where date_p<\"01.01.1990\"", {d1, d2, d3}, "1|1;2|NULL"},
        {"update games_atp set result_g='X' where date_g<'01.01.2024' and date_g>=\"2023-06-02\"",
         {changed(d1, "X"), d2, d3}},
        {"uga (result_g='X' where date_g > \"1/1/24\"", {d1, changed(d2, "X"), changed(d3, "X")}},
        {"delete from games_atp where date_g<=#01/01/2024#", {d2, d3}},
        {"delete from games_atp where date_g>='02.06.2024'", {d1}},
        {"delete from games_atp where \"01.01.2024\" > date_g", {d2, d3}},
        {"delete from games_atp where not date_g > \"01.01.2024\"", {d2, d3}},
        {"delete from games_atp where date_g < \"01.01.24\" or date_g > \"30 Dec 2024\"", {d2}},
        {"delete from games_atp where id1_g > 1 and date_g < \"2024-12-31\"", {d1, d3}},
        {"delete from games_atp where date_g not between \"01.01.2024\" and \"31.12.2024\"",
         {d2, d3}},
        {"delete from games_atp where date_g not in (\"02.06.2023\", '2024-06-02')", {d1, d2}},
        {"delete from games_atp where id1_g in (select id1_g from games_atp where date_g > "
         "\"Jun 2, 2024\")",
         {d1, d2}},
        {"delete from games_atp where date_g = \"02.06.2024 00:00\"", {d1, d3}},
        {"insert into games_atp select 4, 5, 500, 4, '6-0', '01.01.2025' from games_atp where "
         "date_g = '31.12.2024'",
         {d1, d2, d3, "4|6-0|01.01.2025"}},
        {"DELETE FROM games_atp WHERE (Date_G < \"01.01.2024\")", {d2, d3}},
        {"delete from games_atp where [date_g] >= \"31 DEC 2024\"", {d1, d2}},
        // A day written as text that meets a text column stays a text.
        {"update games_atp set result_g='Z' where result_g <> \"31.12.2024\" and id1_g=1",
         {changed(d1, "Z"), d2, d3}},
        {"update games_atp set result_g='X' where date_g=\"soon\"", {}},
        {"delete from games_atp where date_g < \"31.12.2024x\"", {}},
        {"delete from games_atp where date_g in (\"31.12.2024\", \"31.12.\" & \"2O24\")", {}},
    };
    const auto reset = [this] {
        exec("update version set ver=1200");
        exec("delete from games_atp");
        exec("delete from players_atp");
        exec("insert into games_atp values (1,2,500,4,'6-4',#06/02/2023#)");
        exec("insert into games_atp values (2,1,500,4,'6-4',#06/02/2024#)");
        exec("insert into games_atp values (3,1,500,4,'6-4',#12/31/2024#)");
        exec("insert into players_atp (id_p, name_p, date_p) values (1, 'Ann', #05/05/1985#)");
        exec("insert into players_atp (id_p, name_p, date_p) values (2, 'Bo', #01/01/1995#)");
    };
    const auto matches = [this] {
        return rows("select id1_g, result_g, date_g from games_atp order by id1_g");
    };
    const auto players = [this] {
        return rows("select id_p, rank_p from players_atp order by id_p").join(u';');
    };
    const QString versionLine = "update version set ver=1201";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const QString line = QString::fromLatin1(c.Line);
        const bool refused = c.Matches.isEmpty();
        const QStringList expected = refused ? QStringList({d1, d2, d3}) : c.Matches;
        const QString expectedPlayers = refused ? "1|NULL;2|NULL" : c.Players;

        reset();
        QString reason;
        try {
            ExecUpdateScript(db, "up001201.vdb", {versionLine, line});
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.FileName, "up001201.vdb");
            EXPECT_EQ(e.LineIndex, 1);
            reason = e.Reason;
        }
        EXPECT_EQ(reason.contains("compared with games_atp.date_g is not a date"), refused)
            << reason.toStdString();
        EXPECT_EQ(matches(), expected);
        EXPECT_EQ(players(), expectedPlayers);
        EXPECT_EQ(version(), refused ? "1200" : "1201");

        reset();
        file("up001201.vdb", (versionLine + "\r\n" + line + "\r\n").toUtf8());
        const LocalImport::Result result = run();
        EXPECT_EQ(result.outcome,
                  refused ? LocalImport::Outcome::Failed : LocalImport::Outcome::Completed);
        if (refused) {
            EXPECT_EQ(result.failedFile, "up001201.vdb");
            EXPECT_EQ(result.failedLine, 1);
            EXPECT_TRUE(result.reason.contains("compared with games_atp.date_g is not a date"))
                << result.reason.toStdString();
            EXPECT_TRUE(result.message.contains("Line: 2"));
        }
        EXPECT_EQ(matches(), expected);
        EXPECT_EQ(players(), expectedPlayers);
        EXPECT_EQ(version(), refused ? "1200" : "1201");
    }
}

TEST_F(LocalImportTest, NothingToImport) {
    EXPECT_EQ(run().outcome, LocalImport::Outcome::NoFiles);

    script(1199);
    script(1200);
    LocalImport::Result result = run();
    EXPECT_EQ(result.outcome, LocalImport::Outcome::NothingNewer);
    EXPECT_EQ(result.newestVersion, 1200);
    EXPECT_EQ(count("games_atp"), 0);
}

// A correction file sorts after every numbered one but is no version; nor are
// other names that merely look similar.
TEST_F(LocalImportTest, OnlyNumberedNamesAreVersions) {
    file("update.vdb", "iga (99,2,500,4,\"6-4\",NULL)\n");
    file("up1201.vdb", "iga (98,2,500,4,\"6-4\",NULL)\n");
    file("up0012010.vdb", "iga (97,2,500,4,\"6-4\",NULL)\n");
    file("up001205.txt", "iga (96,2,500,4,\"6-4\",NULL)\n");
    EXPECT_EQ(run().outcome, LocalImport::Outcome::NoFiles);

    script(1201);
    EXPECT_EQ(LocalUpdateFiles(updates).keys(), QList<int>({1201}));
    const LocalImport::Result result = run();
    EXPECT_EQ(result.outcome, LocalImport::Outcome::Completed);
    EXPECT_EQ(result.newestVersion, 1201);
    EXPECT_EQ(rows("select id1_g from games_atp"), QStringList({"1201"}));
}

TEST_F(LocalImportTest, NonNumericLocalVersionFails) {
    script(1201);
    EXPECT_THROW(LocalImport(db).Run(updates, "x"), EConvertError);
}

} // namespace
