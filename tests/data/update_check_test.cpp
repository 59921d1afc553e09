// The update check against a local update server: the request, the status
// words, one transaction a file, failing files and failing requests.

#include "data/update_check.h"
#include "platform/format/number_format.h"
#include "platform/net/http_client.h"

#include "tests/data/tennis_db_fixture.h"
#include "tests/data/update_server.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

namespace {

// Runs complete update checks through a real HTTP client and a real database file, then judges
// each by three things: the returned result, the requests the server recorded and what the
// database holds afterwards. The base fixture creates the schema before this class sets its
// starting version, and the server, client and check live for one test. Tests that call Run more
// than once therefore build on the state the previous run left. The last test needs none of this
// and calls the address, file name and answer functions directly.
class UpdateCheckTest : public TennisDbTest {
protected:
    // The row written here has to agree with the defaults of request(): version 1200 and 3 January
    // 2024. The database literal puts the month first, #01/03/2024#, while the request carries the
    // same day as 03.01.2024.
    UpdateCheckTest() : check(db, http) {
        http.setTimeout(5000);
        exec("update version set ver=1200, dat=#01/03/2024#");
    }
    // The version sent is the argument, not what the database holds. After a run that applied
    // files, pass the version reached, as later tests do with "1201", or the plan of files starts
    // too early.
    UpdateRequest request(const QString& version = "1200") {
        return {server.url("/check"), version, "03.01.2024", "6.9.0", false};
    }
    // value(0) gives an empty string when the table has no row, so a lost version row shows up as
    // a failed comparison instead of an out-of-range access.
    QString version() { return rows("select ver from version").value(0); }

    UpdateServer server;
    HttpClient http;
    // Members are built in the order they are declared, so this one must stay below the client
    // that its constructor is given.
    UpdateCheck check;
};

TEST_F(UpdateCheckTest, FullCheckAppliesEachFileInItsOwnTransaction) {
    // From version 1200 to 1203 makes three files, numbered 1201, 1202 and 1203.
    server.goAhead(1203);
    server.file("up001201.vdb", script(1201));
    server.file("up001202.vdb", script(1202));
    // Only the last file adds a player and a ranking row (rank 1, 500 points). The values expected
    // in players_atp below can appear only if the refresh runs after that file.
    server.file("up001203.vdb", script(1203, "ipa (1203,\"Ruiz\",NULL,\"ESP\",12NU,6NU)\r\n"
                                             "ira (1203,#01/08/2024#,1,500)\r\n"));
    // Before each file, what another connection sees: the files before it are
    // committed.
    QStringList committedBefore;
    check.FileStarted = [&](int, const QString&) {
        // A second connection cannot see uncommitted work of the first. Were all files applied in
        // one transaction, it would read 1200 three times instead of 1200, 1201, 1202.
        TADOConnection other(QStringLiteral("Data Source=Vantero.mdb"));
        TADODataSet version;
        version.Connection = &other;
        version.SetCommandText("select ver from version");
        version.Open();
        committedBefore << version.Fields(0)->AsString();
    };
    QStringList loaded;
    check.FileLoaded = [&](const QString& name, const QString&) { loaded << name; };

    const UpdateCheck::Result result = check.Run(request());
    EXPECT_EQ(result.outcome, UpdateCheck::Outcome::Completed) << result.message.toStdString();
    EXPECT_EQ(result.fileCount, 3);
    EXPECT_EQ(result.filesApplied, 3);
    EXPECT_EQ(committedBefore, QStringList({"1200", "1201", "1202"}));
    EXPECT_EQ(loaded, QStringList({"up001201.vdb", "up001202.vdb", "up001203.vdb"}));
    EXPECT_EQ(result.version.ver, "1203");
    EXPECT_EQ(result.version.dat, "10.01.2024");
    EXPECT_EQ(count("games_atp"), 3);
    // The ranking refresh ran after the last file.
    EXPECT_EQ(rows("select rank_p, progress_p, point_p from players_atp"),
              QStringList({"1|-1000|500"}));

    // The whole list is compared, so a repeated download, a changed order or an extra request
    // fails here too.
    EXPECT_EQ(server.requests(),
              std::vector<std::string>(
                  {"/check", "/files/up001201.vdb", "/files/up001202.vdb", "/files/up001203.vdb"}));
    EXPECT_EQ(server.param("p1"), "1200");
    EXPECT_EQ(server.param("p2"), "03.01.2024");
    EXPECT_EQ(server.param("p4"), "6.9.0");
    EXPECT_EQ(server.param("p5"), "www");
    EXPECT_EQ(result.answer.lastText(), "12.01.2024");
    EXPECT_EQ(result.answer.counterText(), "1500 players");
    EXPECT_EQ(result.answer.programVersion(), "6.9.0");
}

// The database is at 1200 for every case. Since no case may change it, the loop needs no reset
// between answers.
TEST_F(UpdateCheckTest, AnswersThatEndTheCheckBeforeAnyFile) {
    const struct {
        const char* answer;
        UpdateCheck::Outcome outcome;
    } cases[] = {
        {"noupdate\r\n", UpdateCheck::Outcome::DatabaseCurrent},
        {"mailed\n", UpdateCheck::Outcome::Mailed},
        {"update\n1200\nhttp://127.0.0.1:1/\n6.9.0\n", UpdateCheck::Outcome::DatabaseCurrent},
        // A newest version behind the database's, not a number, or absurdly far
        // ahead is a broken answer, never a plan of files.
        {"update\n1199\nhttp://127.0.0.1:1/\n6.9.0\n", UpdateCheck::Outcome::BadAnswer},
        {"update\n2147483647\nhttp://127.0.0.1:1/\n6.9.0\n", UpdateCheck::Outcome::BadAnswer},
        {"update\n99999999999999999999\nhttp://127.0.0.1:1/\n", UpdateCheck::Outcome::BadAnswer},
        {"update\nnew\nhttp://127.0.0.1:1/\n", UpdateCheck::Outcome::BadAnswer},
        {"Update\n1203\n", UpdateCheck::Outcome::BadAnswer},  // case counts
        {"update \n1203\n", UpdateCheck::Outcome::BadAnswer}, // so does a blank
        {"<html>busy</html>", UpdateCheck::Outcome::BadAnswer},
        {"", UpdateCheck::Outcome::BadAnswer},
        {"update\n1201\nMu\xc3\xb1oz\nMu\xf1oz\n", UpdateCheck::Outcome::BadAnswer}, // encodings
    };
    for (const auto& c : cases) {
        server.answer(c.answer);
        const UpdateCheck::Result result = check.Run(request());
        EXPECT_EQ(result.outcome, c.outcome) << c.answer;
    }
    // The server keeps counting across the loop, so one request per case is the exact total.
    EXPECT_EQ(server.requests().size(), std::size(cases)); // only the checks
    EXPECT_EQ(version(), "1200");
}

// A file that leaves the version where it was would be applied again at the
// next check: it fails, naming the file, and is rolled back.
TEST_F(UpdateCheckTest, FileThatDoesNotAdvanceTheVersionFails) {
    server.goAhead(1202);
    server.file("up001201.vdb", script(1201));
    // The second file inserts a match and then sets the version the first file already reached.
    // The match missing from the final query shows that the rollback covers the file's valid lines
    // as well.
    server.file("up001202.vdb", "iga (7,2,500,4,\"6-4\",NULL)\r\nupdate version set ver=1201\r\n");
    const UpdateCheck::Result result = check.Run(request());
    EXPECT_EQ(result.outcome, UpdateCheck::Outcome::FileFailed);
    EXPECT_EQ(result.filesApplied, 1);
    EXPECT_EQ(result.error.FileName, "up001202.vdb");
    EXPECT_TRUE(result.error.Reason.contains("1202")) << result.error.Reason.toStdString();
    EXPECT_EQ(version(), "1201");
    EXPECT_EQ(rows("select id1_g from games_atp"), QStringList({"1201"}));
}

TEST_F(UpdateCheckTest, RequestByMailSaysSo) {
    // The status word has no line break after it here, so the last line of an answer must be read
    // without one.
    server.answer("mailed");
    UpdateRequest byMail = request();
    byMail.byMail = true;
    EXPECT_EQ(check.Run(byMail).outcome, UpdateCheck::Outcome::Mailed);
    EXPECT_EQ(server.param("p5"), "mail");
}

TEST_F(UpdateCheckTest, VersionZeroMakesNoRequest) {
    // The database still holds 1200, so it is the version in the request that stops the check.
    EXPECT_EQ(check.Run(request("0")).outcome, UpdateCheck::Outcome::VersionZero);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UpdateCheckTest, HttpErrorsOfTheCheckFailTheRequest) {
    for (int status : {404, 500}) {
        server.checkStatus(status);
        const UpdateCheck::Result result = check.Run(request());
        EXPECT_EQ(result.outcome, UpdateCheck::Outcome::RequestFailed) << status;
        EXPECT_TRUE(result.message.contains(QString::number(status)))
            << result.message.toStdString();
    }
}

// The status request and the files each have their own total time-out: a file
// may take longer than the status answer is given, and a silent server fails
// the status request at its own, short time-out.
TEST_F(UpdateCheckTest, EachKindOfRequestHasItsOwnTimeOut) {
    check.AnswerTimeoutMs = 300;
    check.FileTimeoutMs = 5000;
    server.goAhead(1201);
    server.file("up001201.vdb", script(1201));
    // The delay of 800 ms lies between the two limits: a file held to the 300 ms of the status
    // answer would fail, while 5000 ms lets it through.
    server.fileDelay(800);
    const UpdateCheck::Result applied = check.Run(request());
    EXPECT_EQ(applied.outcome, UpdateCheck::Outcome::Completed) << applied.message.toStdString();
    EXPECT_EQ(version(), "1201");

    server.silent();
    // If the check relied on the client's own setting, the silent server would hold it for 20
    // seconds. The bound of 3000 ms below tells that apart from the 300 ms limit and leaves room
    // for a slow machine.
    http.setTimeout(20000); // what another request left on the client
    QElapsedTimer clock;
    clock.start();
    const UpdateCheck::Result failed = check.Run(request("1201"));
    EXPECT_EQ(failed.outcome, UpdateCheck::Outcome::RequestFailed);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(version(), "1201");
}

// A file larger than an update file may be is refused in words, whatever the
// server sends.
TEST_F(UpdateCheckTest, FileOverTheBoundIsRefused) {
    server.goAhead(1201);
    // The valid script comes first and the padding alone equals the limit, so the file exceeds it
    // by the script's length.
    server.file("up001201.vdb", script(1201) + std::string(ScriptFileLimit, '-'));
    const UpdateCheck::Result result = check.Run(request());
    EXPECT_EQ(result.outcome, UpdateCheck::Outcome::FileFailed) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(ScriptTooLargeText())) << result.message.toStdString();
    EXPECT_EQ(version(), "1200");
}

TEST_F(UpdateCheckTest, FifthLineOfTheSecondFileFails) {
    server.goAhead(1203);
    // This file stores a ranking for its player, so the NULL rank_p expected at the end shows that
    // a refresh did not run, not that there was nothing to copy.
    server.file("up001201.vdb", script(1201, "ipa (1,\"Ruiz\",NULL,\"ESP\",12NU,6NU)\r\n"
                                             "ira (1,#01/08/2024#,1,500)\r\n"));
    // The fifth line gives four values where the table takes six. The version is already set to
    // 1202 on the third line, so the rollback has to take that back too.
    server.file("up001202.vdb", "iga (7,2,500,4,\"6-4\",NULL)\r\n"
                                "iga (8,2,500,4,\"6-4\",NULL)\r\n"
                                "update version set ver=1202\r\n"
                                "iga (9,2,500,4,\"6-4\",NULL)\r\n"
                                "iga (10,2,500,4)\r\n"
                                "iga (11,2,500,4,\"6-4\",NULL)\r\n");
    server.file("up001203.vdb", script(1203));

    const UpdateCheck::Result result = check.Run(request());
    EXPECT_EQ(result.outcome, UpdateCheck::Outcome::FileFailed);
    EXPECT_EQ(result.filesApplied, 1);
    EXPECT_EQ(result.error.FileName, "up001202.vdb");
    // Line indexes count from zero: 4 is the fifth line.
    EXPECT_EQ(result.error.LineIndex, 4);
    EXPECT_EQ(result.error.LineText, "iga (10,2,500,4)");
    EXPECT_TRUE(result.message.contains("up001202.vdb"));
    // The first file stays, the second is rolled back, the third never fetched,
    // and no ranking refresh ran.
    EXPECT_EQ(result.version.ver, "1201");
    EXPECT_EQ(rows("select id1_g from games_atp"), QStringList({"1201"}));
    EXPECT_EQ(server.requests().back(), "/files/up001202.vdb");
    EXPECT_EQ(rows("select rank_p from players_atp"), QStringList({"NULL"}));
    // A failed file must leave the connection without an open transaction or guard, since the next
    // check runs on it.
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(db.StatementGuard());

    // The next check starts from the version reached.
    server.file("up001202.vdb", script(1202));
    // Starting from 1201, this run fetches the replaced second file and the third, which the first
    // run never reached.
    EXPECT_EQ(check.Run(request(result.version.ver)).outcome, UpdateCheck::Outcome::Completed);
    EXPECT_EQ(version(), "1203");
}

TEST_F(UpdateCheckTest, MissingOrEmptyFileFailsWithoutALine) {
    server.goAhead(1202);
    server.file("up001201.vdb", script(1201));
    server.file("up001202.vdb", "");
    UpdateCheck::Result result = check.Run(request());
    EXPECT_EQ(result.outcome, UpdateCheck::Outcome::FileFailed);
    EXPECT_EQ(result.error.FileName, "up001202.vdb");
    // An index of -1 means that the file failed as a whole, with no script line to blame.
    EXPECT_EQ(result.error.LineIndex, -1);
    EXPECT_EQ(version(), "1201");

    // The third file is never given to the server, so its request ends in a 404 after the second
    // has been applied and committed.
    server.goAhead(1203);
    server.file("up001202.vdb", script(1202));
    result = check.Run(request("1201"));
    EXPECT_EQ(result.outcome, UpdateCheck::Outcome::FileFailed);
    EXPECT_EQ(result.error.FileName, "up001203.vdb");
    EXPECT_EQ(result.error.LineIndex, -1);
    EXPECT_TRUE(result.error.Reason.contains("404")) << result.error.Reason.toStdString();
    EXPECT_EQ(version(), "1202");
}

TEST_F(UpdateCheckTest, GuardRefusesSchemaStatementsInADownloadedFile) {
    for (const char* line :
         {"ATTACH DATABASE 'x.db' AS x", "PRAGMA journal_mode=DELETE", "DROP TABLE players_atp"}) {
        server.goAhead(1201);
        // The refused statement stands between two valid lines: the error index must be 1, and the
        // match inserted before it must be gone.
        server.file("up001201.vdb", "iga (1,2,500,4,\"6-4\",NULL)\r\n" + std::string(line) +
                                        "\r\nupdate version set ver=1201\r\n");
        const UpdateCheck::Result result = check.Run(request());
        EXPECT_EQ(result.outcome, UpdateCheck::Outcome::FileFailed) << line;
        EXPECT_EQ(result.error.LineIndex, 1) << line;
        EXPECT_EQ(count("games_atp"), 0) << line;
        EXPECT_EQ(version(), "1200") << line;
    }
    EXPECT_EQ(count("players_atp"), 0); // the table is still there
}

TEST(UpdateProtocol, RequestAddressFileNamesAndAnswerLines) {
    EXPECT_EQ(
        UpdateRequestUrl({"https://example.org/upd.php", "1200", "03.01.2024", "6.9.0", false}),
        "https://example.org/upd.php?p1=1200&p2=03.01.2024&p4=6.9.0&p5=www");
    EXPECT_EQ(UpdateFileName(1201), "up001201.vdb");
    // Numbers are padded with zeros to six digits; a longer one, as in the next case, is kept
    // whole.
    EXPECT_EQ(UpdateFileName(7), "up000007.vdb");
    EXPECT_EQ(UpdateFileName(1234567), "up1234567.vdb");

    // The answer mixes CR LF, a lone CR and a lone LF, and its last line has no break.
    const UpdateAnswer answer = ParseUpdateAnswer("update\r\n1203\rhttp://h/f/\n6.9.1");
    EXPECT_EQ(answer.status(), UpdateStatus::GoAhead);
    EXPECT_EQ(answer.newestVersion(), "1203");
    EXPECT_EQ(answer.filesUrl(), "http://h/f/");
    EXPECT_EQ(answer.programVersion(), "6.9.1");
    EXPECT_EQ(answer.lastText(), ""); // a short answer reads empty lines
    EXPECT_EQ(UpdateFileCount(answer, "1200"), 3);
    // The exception tells whose version is unreadable: EConvertError for the caller's,
    // EUpdateAnswerError for the server's.
    EXPECT_THROW(UpdateFileCount(answer, "12a"), EConvertError);
    EXPECT_THROW(UpdateFileCount(ParseUpdateAnswer("update\nnew\n"), "1200"), EUpdateAnswerError);
    // The count is taken in 64 bits: extreme versions are refused, never wrapped.
    EXPECT_THROW(UpdateFileCount(ParseUpdateAnswer("update\n2147483647\n"), "-2147483648"),
                 EUpdateAnswerError);
    // The distance between the versions decides, not their size: the same newest version that is
    // refused above gives 0 files when the database already has it.
    EXPECT_EQ(UpdateFileCount(ParseUpdateAnswer("update\n2147483647\n"), "2147483647"), 0);
}

} // namespace
