// The update-script language: expansion, NULL compression, score cleaning, line
// kinds, result lines with the advancement rule, the next round of a draw, and
// scripts applied under the statement guard in one transaction.

#include "data/update_script.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include "tests/data/tennis_db_fixture.h"

#include <gtest/gtest.h>

#include <QDate>

#include <optional>
#include <stdexcept>

#include <sqlite3.h>

namespace {

QString nulls(int n) {
    QStringList values;
    for (int i = 0; i < n; ++i)
        values << QStringLiteral("NULL");
    return values.join(u',');
}

struct TextCase {
    QString input;
    QString expected;
};

TEST(UpdateScriptText, ExpansionOfNullRunsAndAbbreviations) {
    const TextCase cases[] = {
        {"12NU", nulls(12)},
        {"13NU", "1" + nulls(3)}, // no run of 13: the digit 1 and a run of 3
        {"2NU", nulls(2)},
        {"12NU,12NU", nulls(24)},
        {"iaa (1,2,3,4,12NU,NULL)", "insert into stat_atp values (1,2,3,4," + nulls(13) + ")"},
        {"iga (1,2,500,4,\"6-4\",NULL)", "insert into games_atp values (1,2,500,4,\"6-4\",NULL)"},
        {"uga (result_g=\"6-3\" where id1_g=1",
         "update games_atp set result_g=\"6-3\" where id1_g=1"},
        {"udw (result=\"\" where tour=3", "update today_wta set result=\"\" where tour=3"},
        {"ipw (5,\"Lee\",NULL,\"KOR\",2NU)",
         "insert into players_wta values (5,\"Lee\",NULL,\"KOR\",NULL,NULL)"},
        {"ioa (1,2,3,4,1,3NU)", "insert into odds_atp values (1,2,3,4,1,NULL,NULL,NULL)"},
        // Quoted text is data: the forms inside it stay as written.
        {"uta (name_t=\"iga (\"", "update tours_atp set name_t=\"iga (\""},
        {"ita (7,\"Miami, Florida (USA)\",'Ste-2NU ''ida (''',2NU)",
         "insert into tours_atp values (7,\"Miami, Florida (USA)\",'Ste-2NU ''ida (''',NULL,NULL)"},
        {"IGA (1)", "IGA (1)"}, // case-sensitive
        {"iga(1)", "iga(1)"},   // the blank belongs to the abbreviation
        {"insert into games_mxt values (1,2NU)", "insert into games_mxt values (1,NULL,NULL)"},
        {"ijw (7,#03/04/2024#,\"knee\")",
         "insert into injury_wta values (7,#03/04/2024#,\"knee\")"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ExpandUpdateScript(c.input), c.expected) << c.input.toStdString();
}

TEST(UpdateScriptText, EveryAbbreviationExpandsToItsTable) {
    const struct {
        const char* letter;
        const char* table;
        bool insert;
    } tables[] = {{"ig", "games_", true},  {"it", "tours_", true},  {"ip", "players_", true},
                  {"is", "seed_", true},   {"id", "today_", true},  {"ir", "ratings_", true},
                  {"ia", "stat_", true},   {"if", "facts_", true},  {"ij", "injury_", true},
                  {"io", "odds_", true},   {"ud", "today_", false}, {"up", "players_", false},
                  {"ut", "tours_", false}, {"ug", "games_", false}};
    for (const auto& t : tables) {
        for (const char* tour : {"a", "w"}) {
            const QString abbreviation =
                QString::fromLatin1(t.letter) + QString::fromLatin1(tour) + " (";
            const QString suffix = QString::fromLatin1(tour) == u"a" ? "atp" : "wta";
            const QString expected =
                t.insert ? "insert into " + QString::fromLatin1(t.table) + suffix + " values (x"
                         : "update " + QString::fromLatin1(t.table) + suffix + " set x";
            EXPECT_EQ(ExpandUpdateScript(abbreviation + "x"), expected)
                << abbreviation.toStdString();
        }
    }
}

TEST(UpdateScriptText, CompressionOfNullRuns) {
    const TextCase cases[] = {
        {nulls(1), "NULL"},
        {nulls(2), "2NU"},
        {nulls(12), "12NU"},
        {nulls(13), "12NU,NULL"},
        {nulls(23), "12NU,11NU"},
        {nulls(24), "12NU,12NU"},
        {"NULL, NULL", "NULL, NULL"}, // a blank breaks the run
        {"insert into stat_atp values (1,2,3,4," + nulls(18) + ",5," + nulls(22) + ",\"01:02:03\")",
         "insert into stat_atp values (1,2,3,4,12NU,6NU,5,12NU,10NU,\"01:02:03\")"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(CompressNulls(c.input), c.expected) << c.input.toStdString();
        EXPECT_EQ(ExpandUpdateScript(CompressNulls(c.input)), c.input);
    }
}

TEST(UpdateScriptText, ScoreNormalisation) {
    const TextCase cases[] = {
        {"64 36 76(5)", "6-4 3-6 7-6(5)"},
        {"6/4, 6/3", "6-4 6-3"},
        {"6-4    6-3", "6-4 6-3"},   // four blanks end as one
        {"6-4     6-3", "6-4  6-3"}, // five end as two
        {"6-4  6-3", "6-4 6-3"},
        {"76(16) 64", "7-6(16) 6-4"}, // a set typed whole, its tie-break points kept
        // Written scores stay as they are: long sets, two-digit tie-breaks, match
        // tie-breaks, and digit pairs that are not a set typed alone.
        {"6-4 7-6(16)", "6-4 7-6(16)"},
        {"6-7(15) 6-3 6-4", "6-7(15) 6-3 6-4"},
        {"16-14", "16-14"},
        {"6-4 3-6 6-7(10) 7-6(12) 70-68", "6-4 3-6 6-7(10) 7-6(12) 70-68"},
        {"6-3 3-6 [16-14]", "6-3 3-6 [16-14]"},
        {"6-4 (16)", "6-4 (16)"},
        {"1614", "1614"},
        {"57 75 60", "5-7 7-5 6-0"},
        {"w.o.", "w/o"},
        {"w/o", "w/o"},
        {"wo", "w/o"},
        {"walkover", "w/o"},
        {"W.O.", "W.O."}, // the replacements are case-sensitive
        {"6-4 6-3", "6-4 6-3"},
        {"6-4 2-1 ret.", "6-4 2-1 ret."},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NormalizeScore(c.input), c.expected) << c.input.toStdString();
}

TEST(UpdateScriptText, LineKindsAndLineBreaks) {
    const struct {
        const char* line;
        bool result;
    } kinds[] = {{"a,1,2,3,4,\"6-4\",NULL,0,1,0,0", true},
                 {"w,1,2", true},
                 {" a,1,2", false},
                 {"A,1,2", false},
                 {"ab,1", false},
                 {"a", false},
                 {"", false},
                 {"iga (1,2)", false}};
    for (const auto& k : kinds)
        EXPECT_EQ(IsResultLine(QString::fromLatin1(k.line)), k.result) << k.line;

    EXPECT_EQ(ScriptLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(ScriptLines("a\r\n"), QStringList({"a"}));
    EXPECT_EQ(ScriptLines("a\n\nb"), QStringList({"a", "", "b"}));
    EXPECT_EQ(ScriptLines("a\r\n\r\n"), QStringList({"a", ""}));
    EXPECT_TRUE(ScriptLines("").isEmpty());

    EXPECT_EQ(ScriptText("Mu\xc3\xb1oz"), QStringLiteral("Muñoz"));
    EXPECT_EQ(ScriptText("Mu\xf1oz"), QStringLiteral("Muñoz")); // 8-bit text
}

// UTF-8 when valid, Latin-1 when no UTF-8 sequence occurs, and a mixture fails
// naming its first line that is not UTF-8 (as an editor numbers it).
TEST(UpdateScriptText, EncodingOfAFile) {
    const struct {
        const char* bytes;
        const char16_t* text; // nullptr: fails
        int badLine;
    } cases[] = {
        {"M\xc3\xbcller\r\nN\xc3\xb8rby", u"Müller\r\nNørby", 0},
        {"\xef\xbb\xbfM\xc3\xbcller", u"Müller", 0}, // a byte-order mark is dropped
        {"M\xfcller\r\nN\xf8rby", u"Müller\r\nNørby", 0},
        {"M\xc3\xbcller\r\nok\r\nN\xf8rby\r\n", nullptr, 3},
        {"N\xf8rby\nM\xc3\xbcller\n", nullptr, 1},
        {"M\xc3\xbcller\rA\xc3", nullptr, 2}, // a cut sequence at the end
    };
    for (const auto& c : cases) {
        if (c.text) {
            EXPECT_EQ(ScriptText(c.bytes, "up000001.vdb"), QString::fromUtf16(c.text)) << c.bytes;
            continue;
        }
        try {
            ScriptText(c.bytes, "up000001.vdb");
            ADD_FAILURE() << "read: " << c.bytes;
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.LineIndex + 1, c.badLine) << c.bytes;
            EXPECT_EQ(e.FileName, "up000001.vdb");
            EXPECT_TRUE(
                QString::fromUtf8(e.what()).contains(QStringLiteral("line %1").arg(c.badLine)))
                << e.what();
        }
    }
}

// ---------------------------------------------------------------------------
// Result lines and the advancement rule

class ResultLineTest : public TennisDbTest {
protected:
    // A draw of tournament 500: the match at position `draw` of round 4 between
    // 10 and 20, and the open positions of round 5.
    void drawWithMatch(int draw, bool swapped = false, const QString& suffix = "atp") {
        exec("insert into today_" + suffix + " values (500,:1,:2,4,:3,'',NULL)",
             {swapped ? 20 : 10, swapped ? 10 : 20, draw});
        for (int position = 1; position <= 4; ++position)
            exec("insert into today_" + suffix + " values (500,3700,3700,5,:1,'',NULL)",
                 {position});
    }
    QString resultLine(int draw, const QString& tournament = "500", const QString& swapped = "0",
                       const QString& round = "4", const QString& next = "5") {
        return QStringLiteral("a,10,20,%1,%2,\"6-4 7-6(5)\",#01/15/2024#,%3,%4,%5,0")
            .arg(tournament, round, swapped)
            .arg(draw)
            .arg(next);
    }
    QStringList nextRound() {
        return rows("select draw, id1, id2 from today_atp where round=5 "
                    "order by draw");
    }
};

TEST_F(ResultLineTest, RecordsTheMatchAndTheResultInTheDraw) {
    drawWithMatch(5);
    ApplyResult(db, resultLine(5));
    EXPECT_EQ(rows("select * from games_atp"), QStringList({"10|20|500|4|6-4 7-6(5)|15.01.2024"}));
    EXPECT_EQ(rows("select id1, id2, result from today_atp where round=4"),
              QStringList({"10|20|6-4 7-6(5)"}));
    EXPECT_EQ(nextRound(), QStringList({"1|3700|3700", "2|3700|3700", "3|10|3700", "4|3700|3700"}));
}

TEST_F(ResultLineTest, SwappedDrawRowEndsWithTheWinnerFirst) {
    drawWithMatch(2, true);
    ApplyResult(db, resultLine(2, "500", "1"));
    EXPECT_EQ(rows("select id1, id2, result from today_atp where round=4"),
              QStringList({"10|20|6-4 7-6(5)"}));
    EXPECT_EQ(nextRound().first(), "1|3700|10");
}

TEST_F(ResultLineTest, ReplacesThePairsMatchExceptInTheTwoAddOnlyTournaments) {
    for (const QString tournament : {"500", "13233", "16726"}) {
        // An earlier row of the pair, written the other way round.
        exec("insert into games_atp values (20,10,:1,4,'4-6',NULL)", {tournament.toInt()});
        ApplyResult(db, resultLine(1, tournament));
        ApplyResult(db, resultLine(1, tournament));
        const int expected = tournament == u"500" ? 1 : 3;
        EXPECT_EQ(TableRowCount(db, "games_atp", "id_t_g=:1", {tournament.toInt()}), expected)
            << tournament.toStdString();
    }
}

TEST_F(ResultLineTest, AdvancementPositions) {
    const struct {
        int draw;
        const char* expected; // the next round's positions 1 to 4
    } cases[] = {
        {1, "1|10|3700 2|3700|3700 3|3700|3700 4|3700|3700"},
        {2, "1|3700|10 2|3700|3700 3|3700|3700 4|3700|3700"},
        {5, "1|3700|3700 2|3700|3700 3|10|3700 4|3700|3700"},
        {6, "1|3700|3700 2|3700|3700 3|3700|10 4|3700|3700"},
        {8, "1|3700|3700 2|3700|3700 3|3700|3700 4|3700|10"},
    };
    for (const auto& c : cases) {
        exec("delete from today_atp");
        drawWithMatch(c.draw);
        ApplyResult(db, resultLine(c.draw));
        EXPECT_EQ(nextRound().join(u' '), QString::fromLatin1(c.expected)) << c.draw;
    }
}

TEST_F(ResultLineTest, RoundsThatDoNotAdvance) {
    const struct {
        const char* round;
        const char* next;
    } cases[] = {{"3", "5"},  {"8", "5"},  {"11", "5"}, {"12", "5"},
                 {"13", "5"}, {"17", "5"}, {"4", "0"}};
    for (const auto& c : cases) {
        exec("delete from today_atp");
        drawWithMatch(1);
        exec("update today_atp set round=:1 where id1=10", {QString(c.round).toInt()});
        ApplyResult(db, resultLine(1, "500", "0", c.round, c.next));
        EXPECT_EQ(nextRound().first(), "1|3700|3700") << c.round << " -> " << c.next;
    }
}

TEST_F(ResultLineTest, FilledPlaceAndDoublesPlaceholder) {
    drawWithMatch(1);
    exec("update today_atp set id1=77 where round=5 and draw=1");
    ApplyResult(db, resultLine(1));
    EXPECT_EQ(nextRound().first(), "1|77|3700"); // taken places stay

    // A doubles result fills only the doubles placeholder.
    exec("delete from today_atp");
    drawWithMatch(3);
    ApplyResult(db, "a,10,20,500,4,\"6-4\",NULL,0,3,5,1");
    EXPECT_EQ(nextRound()[1], "2|3700|3700");
    exec("update today_atp set id1=3699 where round=5 and draw=2");
    ApplyResult(db, "a,10,20,500,4,\"6-4\",NULL,0,3,5,1");
    EXPECT_EQ(nextRound()[1], "2|10|3700");
}

TEST_F(ResultLineTest, WomensLineWritesTheWomensTables) {
    drawWithMatch(1, false, "wta");
    ApplyResult(db, "w,10,20,500,4,\"6-1 6-1\",NULL,0,1,5,0");
    EXPECT_EQ(rows("select * from games_wta"), QStringList({"10|20|500|4|6-1 6-1|NULL"}));
    EXPECT_EQ(rows("select id1 from today_wta where round=5 and draw=1"), QStringList({"10"}));
    EXPECT_EQ(count("games_atp"), 0);
}

TEST_F(ResultLineTest, MalformedLinesFail) {
    const char* lines[] = {
        "a,10,20,500,4,\"6-4\",NULL,0,1,5",         // ten fields
        "a,10,20,500,4,\"6-4\",NULL,0,x,5,0",       // draw position not a number
        "a,10,20,500,4,\"6-4\",NULL,0,1,5,d",       // doubles flag not a number
        "a,10,20,500,4,6-4,NULL,0,1,5,0",           // score not quoted
        "a,10,20,500,4,\"6-4\",15.01.2024,0,1,5,0", // date not a Jet literal
        "a,10,20,500,4,\"6\"4\",NULL,0,1,5,0",      // quote inside the score
    };
    for (const char* line : lines)
        EXPECT_THROW(ApplyResult(db, QString::fromLatin1(line)), EConvertError) << line;
}

// The score of a result line is a quoted literal, a quote inside it doubled;
// the general path and a whole script store the same text and refuse the same
// literals.
TEST_F(ResultLineTest, ScoreLiteralsStoreTheirText) {
    const struct {
        const char* score;
        const char* stored; // null: refused
    } cases[] = {
        {"\"6-4\"", "6-4"},
        {"'6-4 7-6(5)'", "6-4 7-6(5)"},
        {"\"\"", ""},
        {"'7-5 ''ret.'''", "7-5 'ret.'"},
        {"\"a\"\"\"\"b\"", "a\"\"b"},
        {"\"it's\"", "it's"},
        {"null", "NULL"},
        {"\"6\"4\"", nullptr},
        {"\"\"\"", nullptr},
        {"'''", nullptr},
        {"'6-4\"", nullptr},
        {"\"", nullptr},
        {"6-4", nullptr},
    };
    for (const auto& c : cases) {
        const QString line =
            QStringLiteral("a,10,20,500,4,%1,NULL,0,1,0,0").arg(QString::fromUtf8(c.score));
        for (const bool whole : {false, true}) {
            exec("delete from games_atp");
            try {
                if (whole)
                    ExecUpdateScript(db, "up000001.vdb", {line});
                else
                    ApplyResult(db, line);
                EXPECT_NE(c.stored, nullptr) << c.score;
            } catch (const EConvertError&) {
                EXPECT_FALSE(whole) << c.score;
                EXPECT_EQ(c.stored, nullptr) << c.score;
            } catch (const EUpdateScriptError&) {
                EXPECT_TRUE(whole) << c.score;
                EXPECT_EQ(c.stored, nullptr) << c.score;
            }
            const QStringList expected =
                c.stored ? QStringList{QString::fromUtf8(c.stored)} : QStringList{};
            EXPECT_EQ(rows("select result_g from games_atp"), expected) << c.score;
        }
    }
}

TEST_F(ResultLineTest, NextRoundFollowsTheDrawOfTheMatchKind) {
    exec("insert into players_atp (id_p, name_p) values (1, 'Ruiz'), (2, 'Ruiz/Ott')");
    for (int round : {4, 5, 9, 10})
        exec("insert into today_atp values (500,1,3700,:1,1,'',NULL)", {round});
    for (int round : {4, 6})
        exec("insert into today_atp values (500,2,3699,:1,1,'',NULL)", {round});
    exec("insert into today_atp values (600,1,3700,7,1,'',NULL)");
    const struct {
        int tournament, round;
        bool doubles;
        int expected;
    } cases[] = {{500, 9, false, 10}, {500, 4, false, 5}, {500, 10, false, 12}, {500, 4, true, 6},
                 {500, 6, true, 0},   {500, 7, false, 0}, {500, 3, false, 0},   {500, 8, false, 0},
                 {500, 11, false, 0}, {600, 7, false, 0}, {700, 4, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NextRound(db, "atp", c.tournament, c.round, c.doubles), c.expected)
            << c.tournament << " round " << c.round << (c.doubles ? " doubles" : "");
}

// ---------------------------------------------------------------------------
// Scripts under the guard

class ScriptTest : public TennisDbTest {};

TEST_F(ScriptTest, ScriptOfBothLineKindsRunsInOneTransaction) {
    exec("insert into today_atp values (500,10,20,4,1,'',NULL)");
    ExecUpdateScript(db, "up001201.vdb",
                     {"ipa (10,\"Ruiz\",#05/06/1998#,\"ESP\",12NU,6NU)",
                      "ita (500,\"Open\",#01/08/2024#,2,1,\"ESP\",\"$1\",12NU)",
                      "a,10,20,500,4,\"6-4\",#01/09/2024#,0,1,5,0",
                      "update version set ver=1201, dat=#01/10/2024#"});
    EXPECT_EQ(rows("select name_p, country_p, rank_p from players_atp"),
              QStringList({"Ruiz|ESP|NULL"}));
    EXPECT_EQ(rows("select name_t from tours_atp"), QStringList({"Open"}));
    EXPECT_EQ(rows("select result_g, date_g from games_atp"), QStringList({"6-4|09.01.2024"}));
    EXPECT_EQ(rows("select ver, dat from version"), QStringList({"1201|10.01.2024"}));
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(db.StatementGuard());
}

// Insert lines are bound by shape: every kind of literal keeps its value, and
// a tournament whose name holds an abbreviation survives the script.
TEST_F(ScriptTest, InsertLinesStoreEveryLiteralAsWritten) {
    ExecUpdateScript(db, "up001202.vdb",
                     {"ita (7,\"Miami, Florida (USA)\",#03/20/2024#,2,1,'USA',\"$1,(iga (\",12NU)",
                      "ipa (11,'O''Brien, ida (X)',NULL,\"IRL\",12NU,6NU)",
                      "ioa (11,12,7,4,1,1.85,-2,.5,12NU,4NU)"});
    EXPECT_EQ(rows("select name_t, date_t, country_t, prize_t from tours_atp"),
              QStringList({"Miami, Florida (USA)|20.03.2024|USA|$1,(iga ("}));
    EXPECT_EQ(rows("select name_p, date_p from players_atp"),
              QStringList({"O'Brien, ida (X)|NULL"}));
    EXPECT_EQ(rows("select k1 + k2, total from odds_atp"), QStringList({"-0,15|0,5"}));
}

// The literals of bound lines read as the database would read them written
// out: signs, leading zeros, two-digit years, numbers longer than any buffer
// and the largest integer. Each case is checked after its line.
TEST_F(ScriptTest, BoundLiteralsKeepTheirValuesWhateverTheirForm) {
    const QString zeros(70, u'0');
    const struct {
        QString line;
        const char* query;
        QStringList expected;
    } cases[] = {
        {"iga (+5,-0,007,4,\"6-4\",#1/2/24#)",
         "select id1_g, id2_g, id_t_g, date_g from games_atp where id1_g=5",
         {"5|0|7|02.01.2024"}},
        {"iga (6," + zeros + "8,9223372036854775807,4,'x',#12/31/1999#)",
         "select id2_g, id_t_g from games_atp where id1_g=6",
         {"8|9223372036854775807"}},
        {"ioa (1,2,3,4,1,+" + zeros + "1.5" + zeros + ",-.25,12NU,5NU)",
         "select k1, k2 from odds_atp where id1_o=1",
         {"1,5|-0,25"}},
        {"upa (rank_p=" + zeros + "3 where id_p=+" + zeros + "1",
         "select id_p, rank_p from players_atp where rank_p is not null",
         {"1|3"}},
    };
    exec("insert into players_atp (id_p, name_p) values (1, 'Ruiz')");
    for (const auto& c : cases) {
        ExecUpdateScript(db, "up001202.vdb", {c.line});
        EXPECT_EQ(rows(QString::fromUtf8(c.query)), c.expected) << c.line.toStdString();
    }
    // A day number written out longer than any buffer is checked as well.
    EXPECT_THROW(ExecUpdateScript(db, "up001202.vdb", {"iga (7,8,9,4,'x'," + zeros + "99999999)"}),
                 EUpdateScriptError);
    EXPECT_EQ(rows("select id1_g from games_atp where id1_g=7"), QStringList());
}

// Update lines are bound by shape as well: each line changes exactly the rows
// its condition names, text compares as the program compares it, and lines of
// other shapes still run through the translator. Each case is checked after its
// line.
TEST_F(ScriptTest, UpdateLinesChangeTheRowsTheyName) {
    exec("insert into players_atp (id_p, name_p) values (1, 'Élan Öst'), (2, 'Ruiz'), "
         "(3, 'Ott')");
    exec("insert into tours_atp (id_t, name_t) values (7, 'Open'), (8, 'Cup')");
    const struct {
        const char* line;
        const char* query;
        QStringList expected;
    } cases[] = {
        {"upa (rank_p=5, prize_p=-120.5 where name_p=\"élan öst\"",
         "select id_p, rank_p, prize_p from players_atp where rank_p is not null",
         {"1|5|-120,5"}},
        {"UPDATE players_atp SET country_p='O''Neil, iga (x)' WHERE id_p>=2 AND id_p<>3",
         "select id_p, country_p from players_atp where country_p is not null",
         {"2|O'Neil, iga (x)"}},
        {"uta (name_t=\"Miami, Florida (USA)\", date_t=#03/20/2024# where id_t = 7",
         "select id_t, name_t, date_t from tours_atp order by id_t",
         {"7|Miami, Florida (USA)|20.03.2024", "8|Cup|NULL"}},
        {"uta (rank_t=2 where date_t<#03/21/2024# and date_t>#03/19/2024#",
         "select id_t, rank_t from tours_atp where rank_t is not null",
         {"7|2"}},
        {"upa (country_p=NULL where id_p=2",
         "select id_p from players_atp where country_p is not null",
         {}},
        // Shapes the binding does not take.
        {"upa (rank_p=rank_p+1 where id_p=1", "select rank_p from players_atp where id_p=1", {"6"}},
        {"upa (point_p=3 where id_p in (2, 3)",
         "select id_p from players_atp where point_p=3 order by id_p",
         {"2", "3"}},
        {"update version set ver=1202, dat=#01/10/2024#",
         "select ver, dat from version",
         {"1202|10.01.2024"}},
    };
    for (const auto& c : cases) {
        ExecUpdateScript(db, "up001202.vdb", {QString::fromUtf8(c.line)});
        EXPECT_EQ(rows(QString::fromUtf8(c.query)), c.expected) << c.line;
    }
}

TEST_F(ScriptTest, FifthLineFailureRollsTheFileBackAndNamesIt) {
    const QStringList lines = {
        "iga (1,2,500,4,\"6-4\",NULL)",         "iga (3,4,500,4,\"6-3\",NULL)",
        "a,5,6,500,4,\"6-2\",NULL,0,1,5,0",     "update version set ver=1201",
        "insert into no_such_table values (1)", "iga (7,8,500,4,\"6-1\",NULL)"};
    try {
        ExecUpdateScript(db, "up001201.vdb", lines);
        FAIL() << "the script did not fail";
    } catch (const EUpdateScriptError& e) {
        EXPECT_EQ(e.FileName, "up001201.vdb");
        EXPECT_EQ(e.LineIndex, 4);
        EXPECT_EQ(e.LineText, lines[4]);
        EXPECT_FALSE(e.Reason.isEmpty());
    }
    EXPECT_EQ(count("games_atp"), 0);
    EXPECT_EQ(rows("select ver from version"), QStringList({"0"}));
    EXPECT_FALSE(db.InTransaction());
}

// A file's bytes are split into lines as an editor shows them and read in
// their encoding: each case's players are stored in order, or the file fails
// at the line an editor numbers, rolled back.
TEST_F(ScriptTest, FileBytesSplitIntoLinesAsAnEditorShowsThem) {
    const auto player = [](int id, const QByteArray& name) {
        return "ipa (" + QByteArray::number(id) + ",'" + name + "',NULL,'ESP',12NU,6NU)";
    };
    const QByteArray a = player(1, "Ana"), b = player(2, "Bo"), c = player(3, "Cy");
    const QByteArray nbsp = "\xc2\xa0", grin = "\xf0\x9f\x98\x80"; // 1 and 2 characters
    const QByteArray version = "update version set ver=1201";
    // A line of exactly the limit's characters, one of them taking two.
    const QByteArray rename = "update players_atp set name_p='" + grin + "' where id_p=1";
    const QByteArray fullLine = rename + QByteArray(ScriptLineLengthLimit - rename.size() + 2, ' ');
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList names;  // stored when the file went through
        int failedLine;     // as an editor numbers it; 0: none
        const char* reason; // part of the failure's reason
    } cases[] = {
        {"CR LF", a + "\r\n" + b + "\r\n" + c + "\r\n", {"Ana", "Bo", "Cy"}, 0, ""},
        {"LF, CR and no last break", a + "\n" + b + "\r" + c, {"Ana", "Bo", "Cy"}, 0, ""},
        {"CR before CR LF", a + "\r\r\n" + b, {}, 2, ""},
        {"an empty line", a + "\r\n\r\n" + b + "\r\n", {}, 2, ""},
        {"LF CR is two breaks", a + "\n\r" + b, {}, 2, ""},
        {"a bad third line", a + "\r" + b + "\n" + "ipa (4,'Di')\r\n" + c, {}, 3, ""},
        {"UTF-8 with a byte-order mark",
         "\xef\xbb\xbf" + player(1, "M\xc3\xbcller") + "\r\n",
         {"Müller"},
         0,
         ""},
        {"UTF-8 past U+FFFF", player(1, "A" + grin) + "\n", {"A\U0001F600"}, 0, ""},
        {"Latin-1", a + "\r\n" + player(2, "N\xf8rby") + "\r\n", {"Ana", "Nørby"}, 0, ""},
        {"mixed encodings",
         player(1, "M\xc3\xbcller") + "\r\n" + player(2, "N\xf8rby"),
         {},
         2,
         "mixes UTF-8"},
        {"more bytes than the limit, fewer characters",
         a + "\r\n" + version + nbsp.repeated(ScriptLineLengthLimit / 2) + "\r\n" + b,
         {"Ana", "Bo"},
         0,
         ""},
        {"one character over the limit",
         a + "\n" + "x" + QByteArray(ScriptLineLengthLimit, ' '),
         {},
         2,
         "longer than"},
        {"at the limit with a two-unit character", a + "\n" + fullLine, {"\U0001F600"}, 0, ""},
        {"over the limit by a two-unit character", a + "\n" + fullLine + " ", {}, 2, "longer than"},
        {"Latin-1 over the limit",
         a + "\r\n" + "\xf8" + QByteArray(ScriptLineLengthLimit, ' '),
         {},
         2,
         "longer than"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        db.BeginTrans();
        try {
            ApplyScriptText(db, "up001201.vdb", CheckedScriptBytes(k.bytes, "up001201.vdb"));
            db.CommitTrans();
            EXPECT_EQ(k.failedLine, 0);
            EXPECT_EQ(rows("select name_p from players_atp order by id_p"), k.names);
        } catch (const EUpdateScriptError& e) {
            db.RollbackTrans();
            EXPECT_EQ(e.LineIndex + 1, k.failedLine) << e.what();
            EXPECT_TRUE(e.Reason.contains(QLatin1String(k.reason))) << e.what();
            EXPECT_EQ(e.Reason.contains("longer than"), k.reason == std::string("longer than"));
            EXPECT_LE(e.LineText.size(), QuotedLineLength + 3);
        }
        exec("delete from players_atp");
        exec("update version set ver=0");
    }
}

// The log shows the start of a file in its encoding and counts the characters
// left out as a text counts them.
TEST(UpdateScriptText, LogTextOfAFile) {
    const struct {
        ScriptBytes script;
        int shown;      // characters
        int notShown;   // 0: no line about the rest
        char16_t first; // the first character
    } cases[] = {
        {{"short", true}, 5, 0, u's'},
        {{QByteArray("\xc3\xbc").repeated(25000), true}, 20000, 5000, u'ü'},
        {{QByteArray("\xf0\x9f\x98\x80").repeated(15000), true}, 20000, 10000, 0xD83D},
        {{QByteArray("\xf8").repeated(20001), false}, 20000, 1, u'ø'},
        {{QByteArray(20000, 'x'), true}, 20000, 0, u'x'},
    };
    for (const auto& c : cases) {
        const QString log = ScriptLogText(c.script);
        const QString note = QStringLiteral("\n... (%1 more characters not shown)").arg(c.notShown);
        EXPECT_EQ(log.size(), c.shown + (c.notShown ? note.size() : 0));
        EXPECT_EQ(log.endsWith(note), c.notShown != 0);
        EXPECT_EQ(log.front(), QChar(c.first));
    }
}

// Statements the guard allows but that run for ever or build huge values fail
// as their line's error; the file is rolled back and the message quotes only the
// start of a long line.
TEST_F(ScriptTest, BoundsOfAStatementFailAsALineError) {
    exec("insert into games_atp values (1,2,500,4,'6-4',NULL)");
    exec("insert into games_atp values (3,4,500,4,'6-4',NULL)");
    SetScriptStatementTimeBudget(300);
    const QString longLine =
        "update games_atp set result_g='" + QString(10 * 1024 * 1024, u'x') + "' where 1=";
    const struct {
        QString line;
        const char* reason;
    } cases[] = {
        {"update games_atp set result_g='x' where id1_g in (select a.id1_g from games_atp a, "
         "games_atp b, games_atp c, games_atp d, games_atp e, games_atp f, games_atp g, "
         "games_atp h, games_atp i, games_atp j, games_atp k, games_atp l, games_atp m, "
         "games_atp n, games_atp o, games_atp p, games_atp q, games_atp r, games_atp s, "
         "games_atp t, games_atp u, games_atp v, games_atp w, games_atp x, games_atp y "
         "where a.id1_g + b.id1_g + c.id1_g + d.id1_g + e.id1_g + f.id1_g + g.id1_g + h.id1_g"
         " + i.id1_g + j.id1_g + k.id1_g + l.id1_g + m.id1_g + n.id1_g + o.id1_g + p.id1_g + "
         "q.id1_g + r.id1_g + s.id1_g + t.id1_g + u.id1_g + v.id1_g + w.id1_g + x.id1_g + "
         "y.id1_g < 0)",
         "was stopped"},
        {"update games_atp set result_g=space(1e12)", ""},
        {"update games_atp set result_g=string(1e12, 'x')", ""},
        {longLine, ""},
        // Long literals of the shapes that are bound rather than translated.
        {"update games_atp set result_g='" + QString(2 * 1024 * 1024, u'x') + "' where id1_g=1",
         "too big"},
        {"iga (9,9,500,4,'" + QString(2 * 1024 * 1024, u'x') + "',NULL)", "too big"},
    };
    for (const auto& c : cases) {
        try {
            ExecUpdateScript(db, "up000001.vdb", {"iga (5,6,500,4,\"6-4\",NULL)", c.line});
            ADD_FAILURE() << "ran: " << c.line.left(80).toStdString();
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.LineIndex, 1);
            EXPECT_TRUE(e.Reason.contains(QString::fromLatin1(c.reason))) << e.Reason.toStdString();
            EXPECT_LE(e.LineText.size(), QuotedLineLength + 3);
            EXPECT_LE(QString::fromUtf8(e.what()).size(), 2 * QuotedLineLength);
            const QString text = UpdateFailureText(e, "The file was rolled back.");
            EXPECT_TRUE(text.contains("Line: 2")) << text.toStdString();
            EXPECT_LE(text.size(), 4 * QuotedLineLength);
        }
        EXPECT_EQ(count("games_atp"), 2) << c.line.left(80).toStdString();
        EXPECT_EQ(rows("select distinct result_g from games_atp"), QStringList({"6-4"}));
    }
    SetScriptStatementTimeBudget(0);
    EXPECT_FALSE(db.InTransaction());
    // The program's own statements run without the budget and limit afterwards.
    EXPECT_EQ(rows("select len(space(2000000))"), QStringList({"2000000"}));
}

// A date a line stores lies between 1870 and ten years ahead, whichever way the
// line is written and whichever date column it fills; the file is rolled back
// and the line named.
TEST_F(ScriptTest, DatesOutsideThePlausibleYearsAreRefused) {
    const QString ahead = QString::number(QDate::currentDate().year() + 11);
    const QString lines[] = {
        "a,10,20,500,4,\"6-4\",#01/15/1869#,0,1,5,0",
        "iga (1,2,500,4,\"6-4\",#01/15/" + ahead + "#)",
        "update games_atp set date_g=#01/15/2000000# where id1_g=5",
        "insert into games_atp select 1,2,500,4,'6-4',#01/15/1850# from version",
        "update games_atp set date_g=#01/15/99999999999999999999# where id1_g=5",
        // Day numbers written as plain numbers, as quoted text, as expressions.
        "iga (1,2,500,4,\"6-4\",99999999)",
        "update games_atp set DATE_G=-50000 where id1_g=5",
        "ira (1,'99999999',1,9000)",
        "insert into games_atp (id1_g, id2_g, date_g) values (1, 2, 99999999)",
        "update games_atp set date_g=1e7 where id1_g=5",
        "update games_atp set date_g=(-700000) where id1_g=5",
        "update games_atp set date_g=date_g+3000000 where id1_g=5",
        "update games_atp set date_g=#01/15/2020#-200000 where id1_g=5",
        "update games_atp set date_g=DateSerial(9999,1,1) where id1_g=5",
        "update games_atp set date_g=DateAdd('yyyy',-300,date_g) where id1_g=5",
        "update games_atp set date_g=CDate(99999999) where id1_g=5",
        "update games_atp set date_g=#1500-01-15# where id1_g=5",
        "update games_atp set date_g=#01/15/1500 10:00# where id1_g=5",
        // Every date column, not only the matches'.
        "ipa (5,\"Ruiz\",#01/01/1700#,\"ESP\",12NU,6NU)",
        "insert into tours_wta (id_t, date_t) values (5, 99999999)",
        "ida (1,2,3,4,5,NULL,99999999)",
        "ija (5,-700000,'knee')",
        "update version set dat=99999999",
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        try {
            ExecUpdateScript(db, "up000001.vdb", {"iga (5,6,500,4,\"6-4\",#01/15/1990#)", line});
            ADD_FAILURE() << "stored";
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.LineIndex, 1);
            // A year of more than four digits is no date literal at all.
            EXPECT_TRUE(e.Reason.contains(line.contains("/2000000#") || line.contains("/9999999")
                                              ? "invalid date literal"
                                              : "outside the years 1870"))
                << e.Reason.toStdString();
        }
        EXPECT_EQ(count("games_atp"), 0);
    }
    // The plausible years' ends are stored.
    ExecUpdateScript(db, "up000001.vdb",
                     {"iga (5,6,500,4,\"6-4\",#01/01/1870#)",
                      "update games_atp set date_g=#12/31/" +
                          QString::number(QDate::currentDate().year() + 10) + "# where id1_g=5",
                      "iga (7,8,500,4,\"6-4\",45000)"});
    EXPECT_EQ(count("games_atp"), 2);
}

// A day written as text into a date column is stored as that day, as the
// database engine the scripts were written for stores it: in the program's
// short date form and in ISO form, under either quote, with a time or blanks
// around it, whichever way the line is read (an abbreviated or a full insert,
// an update of the common shape, or any other statement). It reads back as
// that day. A text that names no day fails its line and says so, naming the
// column; a far day written as text is outside the years as a date literal is.
TEST_F(ScriptTest, DaysWrittenAsTextAreStoredAsDays) {
    const struct {
        const char* Line;
        const char* Read; // the query that reads the stored value back
        const char* Stored;
    } stored[] = {
        {"update version set ver=5, dat=\"31.12.2024\"", "select dat from version", "31.12.2024"},
        {"update version set dat='2024-12-31'", "select dat from version", "31.12.2024"},
        {"update version set dat=\" 31.12.2024 \"", "select dat from version", "31.12.2024"},
        {"update version set dat=\"31.12.2024 10:30\"", "select dat from version",
         "31.12.2024 10:30:00"},
        {"update version set dat='2024-12-31 23:59:59'", "select dat from version",
         "31.12.2024 23:59:59"},
        {"update version set dat=\"29.02.2024\"", "select dat from version", "29.02.2024"},
        {"UPDATE VERSION SET DAT=\"31.12.2024\"", "select dat from version", "31.12.2024"},
        {"update version set dat=\"31.12.2024\" where ver is not null", "select dat from version",
         "31.12.2024"},
        {"ira (1,\"31.12.2024\",1,9000)", "select date_r from ratings_atp", "31.12.2024"},
        {"insert into ratings_wta values (1,'2024-12-31',1,9000)", "select date_r from ratings_wta",
         "31.12.2024"},
        {"insert into ratings_atp (id_p_r, date_r) values (1, \"31.12.2024\")",
         "select date_r from ratings_atp", "31.12.2024"},
        {"uga (date_g=\"31.12.2024\" where id1_g=5", "select date_g from games_atp", "31.12.2024"},
        {"ipa (5,\"Ruiz\",\"01.02.1990\",\"ESP\",12NU,6NU)", "select date_p from players_atp",
         "01.02.1990"},
        // A text stored into a text column stays as written.
        {"uga (result_g=\"31.12.2024\" where id1_g=5", "select result_g from games_atp",
         "31.12.2024"},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.Line);
        exec("delete from ratings_atp");
        exec("delete from ratings_wta");
        exec("delete from players_atp");
        exec("delete from games_atp");
        ExecUpdateScript(db, "up000001.vdb",
                         {"iga (5,6,500,4,\"6-4\",#01/15/1990#)", QString::fromLatin1(c.Line)});
        EXPECT_EQ(rows(QString::fromLatin1(c.Read)), QStringList({QString::fromLatin1(c.Stored)}));
    }
    // Stored as days: they compare as days.
    ExecUpdateScript(
        db, "up000002.vdb",
        {"iga (7,8,500,4,\"6-4\",\"30.12.2024\")", "update version set dat='31.12.2024'"});
    EXPECT_EQ(rows("select count(*) from games_atp, version where date_g < dat and "
                   "date_g >= #12/30/2024#"),
              QStringList({"1"}));

    const struct {
        const char* Line;
        const char* Reason;
    } refused[] = {
        {"update version set dat=\"soon\"",
         "The text \"soon\" stored in version.dat is not a date"},
        {"update version set dat=\"29.02.2023\"",
         "The text \"29.02.2023\" stored in version.dat is not a date"},
        {"update version set dat=''", "The text \"\" stored in version.dat is not a date"},
        {"update version set dat=\"31.12.2024 25:00\"",
         "The text \"31.12.2024 25:00\" stored in version.dat is not a date"},
        {"update version set dat=\"soon\" where ver is not null",
         "The text \"soon\" stored in version.dat is not a date"},
        {"ira (1,\"soon\",1,9000)", "The text \"soon\" stored in ratings_atp.date_r is not a date"},
        {"insert into ratings_atp (id_p_r, date_r) values (1, 'next week')",
         "The text \"next week\" stored in ratings_atp.date_r is not a date"},
        {"update version set dat=\"31.12.9999\"",
         "The date stored in version.dat lies outside the years 1870"},
        {"ira (1,'9999-12-31',1,9000)",
         "The date stored in ratings_atp.date_r lies outside the years 1870"},
        {"update version set dat=\"01.01.1869\" where ver is not null",
         "The date stored in version.dat lies outside the years 1870"},
    };
    exec("update version set dat=#01/03/2024#");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Line);
        try {
            ExecUpdateScript(db, "up000003.vdb",
                             {"iga (9,6,500,4,\"6-4\",NULL)", QString::fromLatin1(c.Line)});
            ADD_FAILURE() << "stored";
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.FileName, "up000003.vdb");
            EXPECT_EQ(e.LineIndex, 1);
            EXPECT_TRUE(e.Reason.contains(QString::fromLatin1(c.Reason))) << e.Reason.toStdString();
        }
        EXPECT_EQ(rows("select count(*) from games_atp where id1_g=9"), QStringList({"0"}));
        EXPECT_EQ(rows("select dat from version"), QStringList({"03.01.2024"}));
    }
}

TEST_F(ScriptTest, GuardRefusesEverythingButDataStatementsOnTennisTables) {
    // A table of the same file that is not a tennis table.
    db.ExecuteNative("CREATE TABLE secrets (a); INSERT INTO secrets VALUES (1)");
    const char* refused[] = {
        "delete from secrets",
        "update secrets set a=2",
        "insert into games_atp select a,a,a,a,'',NULL from secrets",
        "ATTACH DATABASE 'other.db' AS other",
        "PRAGMA writable_schema=1",
        "DROP TABLE games_atp",
        "CREATE TABLE evil (a)",
        "ALTER TABLE games_atp ADD COLUMN extra",
        "CREATE INDEX ix_evil ON games_atp (id1_g)",
        "delete from sqlite_master",
        "insert into sqlite_master values ('table','t','t',0,'')",
        "select load_extension('libevil')",
        "VACUUM",
        "",
    };
    for (const char* statement : refused) {
        try {
            ExecUpdateScript(db, "up000001.vdb",
                             {"iga (1,2,500,4,\"6-4\",NULL)", QString::fromLatin1(statement)});
            ADD_FAILURE() << "ran: " << statement;
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.LineIndex, 1) << statement;
        }
        EXPECT_EQ(count("games_atp"), 0) << statement; // the file was rolled back
    }
    // The connection is unguarded again for the program's own statements.
    EXPECT_FALSE(db.StatementGuard());
    EXPECT_EQ(rows("select a from secrets"), QStringList({"1"}));
    EXPECT_EQ(rows("select count(*) from games_atp"), QStringList({"0"}));
}

// A script's lines run on statements prepared once for the whole file; a line
// on its own takes the connection's general path. Both store the same values
// of the same kinds, and fail with the same reasons.
class ScriptPathsTest : public ScriptTest {
protected:
    ScriptPathsTest() : whole(QStringLiteral("Data Source=Whole.mdb")) {
        OpenCreatingFile(whole);
        CreateTennisSchema(whole);
        for (TADOConnection* c : {&db, &whole})
            c->Execute("insert into today_atp values (500,10,20,4,1,'',NULL), "
                       "(500,20,10,4,2,'',NULL), (500,3700,3700,5,1,'',NULL), "
                       "(13233,10,20,3,1,'',NULL), (500,3699,3699,5,2,'',NULL)");
    }
    // Every row of every tennis table, each value with its storage kind.
    static QStringList contents(TADOConnection& c) {
        QStringList result;
        for (const QString& table : TennisTableNames()) {
            sqlite3_stmt* stmt = nullptr;
            const QByteArray sql = ("select * from " + table + " order by rowid").toUtf8();
            sqlite3_prepare_v2(c.Handle(), sql.constData(), -1, &stmt, nullptr);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList cells;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    cells << QString::number(sqlite3_column_type(stmt, i)) + ':' +
                                 QString::fromUtf8(
                                     reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                result << table + ": " + cells.join(u'|');
            }
            sqlite3_finalize(stmt);
        }
        return result;
    }
    // The reason a line fails with on its own under the guard, empty when it runs.
    QString singleLineFailure(const QString& line) {
        ScriptStatementGuard guard(db);
        try {
            ApplyScriptLine(db, line);
        } catch (const EDatabaseError& e) {
            return e.Message;
        } catch (const EConvertError& e) {
            return e.Message;
        }
        return {};
    }
    TADOConnection whole;
};

TEST_F(ScriptPathsTest, WholeScriptStoresWhatSingleLinesStore) {
    const QString lines[] = {
        "a,10,20,500,4,\"6-4 7-6(5)\",#01/15/2024#,0,1,5,0",
        "a,10,20,500,4,\"6-1\",#01/16/2024#,1,2,5,1",
        "a,10,20,13233,3,NULL,NULL,0,1,0,0",
        "w,11,21,600,4,'7-5 ''ret.''',#1/2/24#,0,3,5,0",
        "iga (+5,-0,007,4,\"6-4\",#1/2/24#)",
        "ioa (11,12,7,4,1,1.85,-2,.5,12NU,4NU)",
        "ira (10,#01/08/2024#,1,9000)",
        "ira (11,null,-3,+40)",
        "iaa (10,20,500,4,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,"
        "26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,\"01:32:10\")",
        "ipa (10,'O''Brien, ida (X)',#05/06/1998#,\"IRL\",12NU,6NU)",
        "ipw (7,\"Élan Öst\",NULL,\"FRA\",12NU,6NU)",
        "upa (rank_p=5, point_p=2.5, prize_p=-120 where id_p=10",
        "upa (country_p='ESP' where name_p=\"o'brien, ida (x)\" and id_p>=10",
        "upw (country_p=NULL where id_p=7",
        "upa (rank_p=rank_p+1 where id_p=10",
        "uda (result=\"6-0\" where tour=500 and draw<>1",
        "update version set ver=1202, dat=#01/10/2024#",
        // Days written as text, on every path.
        "ira (12,\"31.12.2024\",1,9000)",
        "insert into ratings_wta values (12,'2024-12-31 10:30',1,9000)",
        "insert into ratings_wta (id_p_r, date_r) values (13, ' 2024-12-30 ')",
        "upa (date_p=\"01.02.1990\" where id_p=10",
        "update players_wta set date_p='1990-02-01' where id_p is not null",
    };
    db.BeginTrans();
    for (const QString& line : lines)
        ApplyScriptLine(db, line);
    db.CommitTrans();
    ExecUpdateScript(whole, "up001202.vdb", QStringList(std::begin(lines), std::end(lines)));
    const QStringList stored = contents(db);
    EXPECT_EQ(contents(whole), stored);
    EXPECT_GT(stored.size(), 15);
}

// An insert line written through its abbreviation is read without being
// expanded: it stores what its expansion stores when run as written, and fails
// where its expansion fails, NULL runs of every length and forms that only look
// like them included.
TEST_F(ScriptPathsTest, AbbreviatedInsertsStoreWhatTheirExpansionStores) {
    const QString odds = "ioa (1,2,500,4,1,185,205,";
    const QString lines[] = {
        odds + "12NU,5NU)",
        odds + "10NU,7NU)",
        odds + "11NU,2NU,2NU,2NU)",
        odds + "9NU,8NU)",
        odds + " 3NU , 4NU,5NU,5NU )",
        "iow (3,4,600,4,1,'x''y',null,12NU,4NU)",
        "ira (5,#01/08/2024#,1,900)",
        "ipa (7,'A 2NU (iga (x',NULL,'ESP',12NU,6NU)",
        "ipw (8,\"B\",NULL,\"FRA\",6NU,6NU,6NU)",
        odds + "13NU,4NU)",
        odds + "1NU,12NU,4NU)",
        odds + "1NU,8NU,8NU)",
        odds + "22NU,12NU,3NU)",
        odds + "12NUL,5NU)",
        odds + "12NU 5NU)",
        "iga (1,2,500,4,\"6-4\",NULL) x",
        "iga (1,2,500,4,\"6-4\",NULL",
        "iga (1,2,500,4,'6-4,2NU)",
    };
    for (const QString& line : lines) {
        bool inPlaceFailed = false, expandedFailed = false;
        try {
            ScriptStatementGuard guard(db);
            ApplyScriptLine(db, line);
        } catch (const std::exception&) {
            inPlaceFailed = true;
        }
        try {
            ExecSql(whole, ExpandUpdateScript(line));
        } catch (const std::exception&) {
            expandedFailed = true;
        }
        EXPECT_EQ(inPlaceFailed, expandedFailed) << line.toStdString();
        EXPECT_EQ(contents(db), contents(whole)) << line.toStdString();
    }
    EXPECT_EQ(TableRowCount(db, "odds_atp"), 5);
}

TEST_F(ScriptPathsTest, WholeScriptFailsWithTheReasonOfTheSingleLine) {
    const QString lines[] = {
        "iga (1,2,3)",
        "upa (no_such=1 where id_p=1",
        "ira (1,#01/01/1850#,1,1)",
        "uda (date_game=99999999 where tour=500",
        "update secrets set a=2",
        "iga (1,2,3,4,'" + QString(ScriptValueLengthLimit + 1, u'x') + "',NULL)",
        "a,10,20,500,4,\"6-4\",#13/40/2024#,0,1,5,0",
        "a,10,20,500,4,6-4,NULL,0,1,5,0",
        "x (1)",
        "update version set dat=\"soon\"",
        "ira (1,\"29.02.2023\",1,1)",
        "update version set dat=\"31.12.9999\"",
    };
    db.ExecuteNative("CREATE TABLE secrets (a)");
    whole.ExecuteNative("CREATE TABLE secrets (a)");
    for (const QString& line : lines) {
        const QString reason = singleLineFailure(line);
        EXPECT_FALSE(reason.isEmpty()) << line.left(60).toStdString();
        try {
            ExecUpdateScript(whole, "up001202.vdb", {"iga (7,8,9,4,'x',NULL)", line});
            ADD_FAILURE() << "ran: " << line.left(60).toStdString();
        } catch (const EUpdateScriptError& e) {
            EXPECT_EQ(e.LineIndex, 1) << line.left(60).toStdString();
            EXPECT_EQ(e.Reason, QuotedLine(reason)) << line.left(60).toStdString();
        }
        EXPECT_EQ(TableRowCount(whole, "games_atp"), 0) << line.left(60).toStdString();
    }
}

} // namespace

namespace {

// The day every path read for a form, or none where it refused the form.
using ReadDay = std::optional<double>;

// Runs a reading; a refusal (an error of any kind) reads as no day.
template <typename Read> ReadDay readOrRefuse(Read read) {
    try {
        return read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// Every day text and Jet date literal is read by one reader: each form below
// gives the same day, or the same refusal, through every path that reads one
// (an update file's literal and text on a bound line, on a translated line and
// on a result line; a statement's literal, stored text and compared text;
// CDate; a text field read as a date; the short date reader where the form is
// the short date). Two-digit years follow one rule: 00 to 29 are 2000 to 2029,
// 30 to 99 are 1930 to 1999.
TEST_F(ScriptTest, EveryDayFormReadsAlikeOnEveryPath) {
    const auto day = [](int y, int m, int d, double hours = 0) {
        return DateToDayNumber(QDate(y, m, d)) + hours / 24;
    };
    const struct {
        const char* Form;
        ReadDay Day;
        bool ShortDate; // the program's short date form "d.M.y"
    } forms[] = {
        {"12/31/2024", day(2024, 12, 31), false},
        {"31.12.2024", day(2024, 12, 31), true},
        {"1.2.2024", day(2024, 2, 1), true},
        {"2024-12-31", day(2024, 12, 31), false},
        {"2024/12/31", day(2024, 12, 31), false},
        {"12-31-2024", day(2024, 12, 31), false},
        {"31 Dec 2024", day(2024, 12, 31), false},
        {"31-Dec-24", day(2024, 12, 31), false},
        {"Dec 31, 2024", day(2024, 12, 31), false},
        {"December 31 2024", day(2024, 12, 31), false},
        {"31 DEC 2024", day(2024, 12, 31), false},
        {"dec 31, 2024", day(2024, 12, 31), false},
        {" 31.12.2024 ", day(2024, 12, 31), true},
        {"31.12.2024x", std::nullopt, true},
        {"01/01/35", day(1935, 1, 1), false},
        {"1/1/30", day(1930, 1, 1), false},
        {"01.01.30", day(1930, 1, 1), true},
        {"01.01.75", day(1975, 1, 1), true},
        {"1/1/29", day(2029, 1, 1), false},
        {"01.01.29", day(2029, 1, 1), true},
        {"31.12.2024 13:00", day(2024, 12, 31, 13), false},
        {"12/31/2024 1:00 PM", day(2024, 12, 31, 13), false},
        {"12/31/2024 12:30:15 AM", day(2024, 12, 31, 0.5 + 15.0 / 3600), false},
        {"2024-12-31 5 PM", day(2024, 12, 31, 17), false},
        {"13:00", 13.0 / 24, false},
        {"12/31/2024 13:00 PM", std::nullopt, false},
        {"31.12.2024 25:00", std::nullopt, false},
        {"31.02.2024", std::nullopt, true},
        {"2/30/2024", std::nullopt, false},
        {"12/31/202", std::nullopt, false},
        {"31 Foo 2024", std::nullopt, false},
        {"soon", std::nullopt, false},
    };
    exec("insert into today_atp values (500,10,20,4,1,'',NULL)");
    const auto storedDay = [this](const char* sql) -> double {
        TADODataSet query;
        query.Connection = &db;
        query.SetCommandText(QString::fromLatin1(sql));
        query.Open();
        if (query.Eof() || query.Fields(0)->IsNull())
            throw std::runtime_error("nothing stored");
        return query.Fields(0)->AsDateTime();
    };
    const auto scriptLine = [&](const QString& line, const char* read) {
        return readOrRefuse([&] {
            exec("update version set dat=NULL");
            exec("delete from games_atp");
            ExecUpdateScript(db, "up000001.vdb", {line});
            return storedDay(read);
        });
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.Form);
        const QString form = QString::fromLatin1(f.Form);
        const char* const version = "select dat from version";
        std::vector<std::pair<const char*, ReadDay>> paths = {
            {"script literal, bound line",
             scriptLine("update version set dat=#" + form + "#", version)},
            {"script literal, translated line",
             scriptLine("update version set dat=#" + form + "# where ver is not null", version)},
            {"script text, bound line",
             scriptLine("update version set dat=\"" + form + "\"", version)},
            {"script text, translated line",
             scriptLine("update version set dat='" + form + "' where ver is not null", version)},
            {"statement literal", readOrRefuse([&] {
                 exec("update version set dat=NULL");
                 exec("update version set dat=#" + form + "#");
                 return storedDay(version);
             })},
            {"statement text compared", readOrRefuse([&]() -> double {
                 exec("update version set dat=:1", {f.Day.value_or(0)});
                 const QStringList one = {"1"};
                 if (rows("select count(*) from version where dat = :1", {form}) != one ||
                     rows("select count(*) from version where '" + form + "' = dat") != one)
                     throw std::runtime_error("no row");
                 return f.Day.value_or(0);
             })},
            {"CDate", readOrRefuse([&] {
                 return storedDay(
                     QString("select CDate('" + form + "') from version").toLatin1().constData());
             })},
            {"text field read as a date", readOrRefuse([&] {
                 return storedDay(
                     QString("select '" + form + "' from version").toLatin1().constData());
             })},
        };
        // A result line's fields are parted by commas, so it holds no form with one.
        if (!form.contains(u','))
            paths.emplace_back("script literal, result line",
                               scriptLine("a,10,20,500,4,\"6-4\",#" + form + "#,0,1,5,0",
                                          "select date_g from games_atp"));
        for (const auto& [path, read] : paths) {
            SCOPED_TRACE(path);
            ASSERT_EQ(read.has_value(), f.Day.has_value());
            if (read) {
                EXPECT_NEAR(*read, *f.Day, 1e-7);
            }
        }
        if (f.ShortDate) {
            double shortDate = 0;
            EXPECT_EQ(TryParseDateText(form, shortDate), f.Day.has_value());
            if (f.Day) {
                EXPECT_NEAR(shortDate, *f.Day, 1e-9);
            }
        }
    }
}
