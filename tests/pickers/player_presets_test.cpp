// The stored player presets as data (every column, its order, names with
// quotes, replacing a name) and the name prompt.

#include "data/user_schema.h"
#include "pickers/player_presets.h"
#include "pickers/query_form.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Checks that a player preset survives the trip into the player_presets table and back, then that
// the list kind text and the name prompt behave. The database tests share a fixture that gives
// each test its own temporary folder, an open connection and one reusable dataset. They fill a
// preset, save it through the connection, and read it back through the dataset or with SQL of
// their own. The last two tests need no database: one splits and joins text, the other drives a
// modal prompt from a timer.
class PresetStore : public ::testing::Test {
protected:
    PresetStore() : db(QStringLiteral("Data Source=") + folder.FilePath("MyData.mdb")) {
        TestApplication();
        // Has to run before Open, since the connection string points at a file inside this folder.
        EnsureUserDatabases(folder.Path());
        db.Open();
        dataSet.Connection = &db;
    }
    // Counts the rows with this name, so a test can tell a replaced row from a second one. The
    // dataset is shared, so it is closed before it gets a new command.
    int Rows(const QString& name) {
        dataSet.Close();
        dataSet.SetCommandText(
            QStringLiteral("select count(*) from player_presets where name_preset=:1"));
        dataSet.Parameters()[0].Value = name;
        dataSet.Open();
        return dataSet.Fields(0)->AsInteger();
    }

    // Declaration order matters: db builds its connection string from folder, so folder must be
    // constructed first. Destruction runs in reverse, so the dataset and the connection go before
    // the folder.
    TempProgramFolder folder;
    TADOConnection db;
    TADODataSet dataSet;
};

// A preset whose every value differs from its neighbours and from the default.
TPlayerPreset Sample(const QString& name) {
    // Boxes not set below keep their defaults, and the column test expects those back as false.
    TPlayerPreset p;
    p.Name = name;
    p.Courts = {false, true, false, false, true, false};
    p.Years = {true, false, false, true, false, false, false, false, true};
    p.LaterYears = {false, true, true, false}; // 2023 to 2026
    p.Categories = {false, true, true, false, false, false, true, false};
    p.DateFrom = 45000;
    p.DateTo = 45123;
    p.Doubles = true;
    p.Place = 12;
    p.Opponent1 = 40;
    p.ResultLoss = true;
    p.EveryYear = true;
    p.NotOpponent2 = true;
    p.OrOpponents = true;
    p.ListKind = QStringLiteral("2|5");
    // The odds are text, so the decimal comma has to come back exactly as typed.
    p.OddsAbove = QStringLiteral("1,5");
    p.OddsBelow = QStringLiteral("3");
    p.Round = QStringLiteral("7");
    p.Opponent2 = QStringLiteral("80");
    return p;
}

TEST_F(PresetStore, SavedPresetReadsBackInEveryColumnInTheTablesOrder) {
    // The double quotes, apostrophe, comma and percent sign would upset SQL that pasted the name
    // in as a literal or matched it as a pattern.
    const QString name = QStringLiteral("Clay \"only\", it's 100%");
    const TPlayerPreset saved = Sample(name);
    SavePlayerPreset(db, saved);

    TPlayerPreset read;
    ASSERT_TRUE(ReadPlayerPreset(dataSet, name, read));
    EXPECT_EQ(read.Name, name);
    EXPECT_EQ(read.Courts, saved.Courts);
    EXPECT_EQ(read.Years, saved.Years);
    EXPECT_EQ(read.LaterYears, saved.LaterYears);
    EXPECT_EQ(read.Categories, saved.Categories);
    EXPECT_EQ(read.DateFrom, saved.DateFrom);
    EXPECT_EQ(read.DateTo, saved.DateTo);
    EXPECT_EQ(std::tuple(read.Singles, read.Doubles, read.SinglesDoubles, read.Mixed),
              std::tuple(false, true, false, false));
    EXPECT_EQ(std::tuple(read.Place, read.Opponent1), std::tuple(12, 40));
    EXPECT_EQ(std::tuple(read.ResultAll, read.ResultWin, read.ResultLoss, read.ResultRetired),
              std::tuple(false, false, true, false));
    EXPECT_EQ(std::tuple(read.EveryYear, read.NotOpponent1, read.NotOpponent2, read.OrOpponents),
              std::tuple(true, false, true, true));
    EXPECT_EQ(
        QStringList({read.ListKind, read.OddsAbove, read.OddsBelow, read.Round, read.Opponent2}),
        QStringList({"2|5", "1,5", "3", "7", "80"}));

    // The positional insert put each value in its column.
    dataSet.Close();
    dataSet.SetCommandText(QStringLiteral("select * from player_presets where name_preset=:1"));
    dataSet.Parameters()[0].Value = name;
    dataSet.Open();
    // Stops the test here on a different column count, because the loop below reads fields by
    // fixed index.
    ASSERT_EQ(dataSet.FieldCount(), 49);
    QStringList row;
    // Field 0 holds the name, which has been used to find the row, so the comparison covers the
    // other 48 columns.
    for (int i = 1; i < 49; ++i) {
        TField* field = dataSet.Fields(i);
        // Booleans are written as 0 or 1 so that the expected row does not depend on how a boolean
        // field spells itself as text.
        row << (field->DataType == TFieldType::Boolean ? QString::number(field->AsBoolean())
                                                       : field->AsString());
    }
    // The row starts with 6 courts and 9 years, then four numbers for the later seasons (4 6 0 0),
    // then 8 categories. The two dates take their text from the same row, so this line checks only
    // their position; their values were compared after the read above.
    EXPECT_EQ(row.join(u' '),
              QStringLiteral("0 1 0 0 1 0 1 0 0 1 0 0 0 0 1 4 6 0 0 0 1 1 0 0 0 1 0 ") +
                  dataSet.FieldByName("DT1")->AsString() + u' ' +
                  dataSet.FieldByName("DT2")->AsString() +
                  QStringLiteral(" 0 1 0 12 40 0 0 1 0 1 0 1 0 1 2|5 1,5 3 7 80"));
}

TEST_F(PresetStore, SeasonsAfterTheStoredColumnsKeepEachBox) {
    // The length of the list counts as well as its ticks: an empty list and a single unticked box
    // must stay different. The columns have room for 52 later seasons, so 60 boxes come back as
    // the first 52.
    const struct {
        const char* Name;
        QList<bool> Saved;
        QList<bool> Read;
    } cases[] = {
        {"none named", {}, {}},
        {"one unticked", {false}, {false}},
        {"the last of many unticked", QList<bool>(40, true) << false,
         QList<bool>(40, true) << false},
        {"beyond the columns' span", QList<bool>(60, false), QList<bool>(52, false)},
    };
    for (const auto& c : cases) {
        TPlayerPreset saved = Sample(QStringLiteral("Seasons"));
        saved.LaterYears = c.Saved;
        // Each case saves under the same name, so from the second on the save replaces the row of
        // the case before.
        SavePlayerPreset(db, saved);
        TPlayerPreset read;
        ASSERT_TRUE(ReadPlayerPreset(dataSet, saved.Name, read)) << c.Name;
        EXPECT_EQ(read.LaterYears, c.Read) << c.Name;
        // A long or cut-off list of later seasons must not spill into the year columns.
        EXPECT_EQ(read.Years, saved.Years) << c.Name;
    }
    // The "Default" row as a new file holds it names no later season.
    TPlayerPreset fallback;
    ASSERT_TRUE(ReadPlayerPreset(dataSet, QStringLiteral("Default"), fallback));
    EXPECT_TRUE(fallback.LaterYears.isEmpty());
}

TEST_F(PresetStore, SavingUnderATakenNameReplacesTheRowAndDeletingRemovesIt) {
    SavePlayerPreset(db, Sample(QStringLiteral("Mine")));
    // Differs from the first name only in case, which must still count as the same name. The row
    // then carries the new spelling, as the list of names below shows.
    TPlayerPreset second = Sample(QStringLiteral("mine"));
    second.Round = QStringLiteral("3");
    SavePlayerPreset(db, second);
    EXPECT_EQ(Rows(QStringLiteral("Mine")), 1);
    TPlayerPreset read;
    ASSERT_TRUE(ReadPlayerPreset(dataSet, QStringLiteral("Mine"), read));
    EXPECT_EQ(read.Round, QStringLiteral("3"));
    EXPECT_EQ(PlayerPresetNames(dataSet), QStringList({"Default", "mine"}));

    DeletePlayerPreset(db, QStringLiteral("mine"));
    EXPECT_FALSE(PlayerPresetExists(dataSet, QStringLiteral("Mine")));
    EXPECT_FALSE(ReadPlayerPreset(dataSet, QStringLiteral("Mine"), read));
    EXPECT_EQ(read.Round, QStringLiteral("3")); // untouched when there is no row
}

TEST(PlayerPresets, ListKindTextSplitsIntoListKindAndFirstSet) {
    const struct {
        const char* Text;
        int Kind, FirstSet;
    } cases[] = {{"", 0, 0},    {"5", 5, 0},   {"5|", 5, 0},     {"|3", 0, 3},
                 {"5|3", 5, 3}, {"x|y", 0, 0}, {"12|16", 12, 16}};
    for (const auto& c : cases) {
        // Starting at -1, a value the split never writes, shows that both outputs are set even for
        // empty text. A missing or non-numeric half gives 0, so "5" yields 5 and 0.
        int kind = -1, firstSet = -1;
        SplitListKindText(QString::fromLatin1(c.Text), kind, firstSet);
        EXPECT_EQ(kind, c.Kind) << c.Text;
        EXPECT_EQ(firstSet, c.FirstSet) << c.Text;
    }
    // Joining writes both halves even when the first set is 0.
    EXPECT_EQ(ListKindText(2, 0), QStringLiteral("2|0"));
}

TEST(QueryFormPrompt, OkHandsBackTheTextAndCancelNothing) {
    TestApplication();
    const struct {
        const char* Name;
        QString Typed;
        bool Ok;
        QString Expected;
    } cases[] = {
        {"ok", QStringLiteral("Clay"), true, QStringLiteral("Clay")},
        {"ok with nothing typed", QString(), true, QString()},
        {"cancel", QStringLiteral("Clay"), false, QString()},
        {"at most 50 characters", QString(60, u'x'), true, QString(50, u'x')},
    };
    for (const auto& c : cases) {
        // QueryName does not return until the prompt is closed, so the keystrokes are queued first
        // and run from the prompt's own event loop. Capturing c by reference works because the
        // call ends within the same loop pass.
        QTimer::singleShot(0, [&c] {
            // A failure here leaves only the lambda, not the test.
            ASSERT_TRUE(QueryForm);
            QTest::keyClicks(QueryForm->Edit1, c.Typed);
            if (c.Ok)
                QTest::keyClick(QueryForm->Edit1, Qt::Key_Return);
            else
                QTest::keyClick(QueryForm, Qt::Key_Escape);
        });
        // Null and empty strings compare equal in Qt, so cancelling and accepting an empty name
        // look the same to this check.
        EXPECT_EQ(QueryName(nullptr), c.Expected) << c.Name;
        // The global pointer must be cleared once the prompt closes, so the next case cannot type
        // into an old form.
        EXPECT_EQ(QueryForm, nullptr);
    }
}

} // namespace
