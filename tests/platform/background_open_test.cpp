// Data sets that keep each column's values once and open in the background:
// every way in (a plain opening, batches from another thread, edits) gives
// the values a plain reading of the statement gives.

#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class BackgroundOpen : public ::testing::Test {
protected:
    void SetUp() override {
        db.ConnectionString = QStringLiteral("Data Source=Rows.mdb");
        db.ExecuteNative(QStringLiteral(
            "CREATE TABLE games_atp (id INTEGER, name_g TEXT COLLATE NOCASE, "
            "ratio REAL, date_g DATETIME REAL, raw BLOB);"));
        // Texts repeat down the column and come back after others, numbers
        // repeat as integers and as floats of the same value, nulls and blobs
        // stand between them; accents and a byte-order mark are plain text.
        db.BeginTrans();
        for (int k = 0; k < kRows; ++k)
            db.Execute(QStringLiteral("insert into games_atp values (:1, :2, :3, :4, :5)"),
                       {k % 7 == 0 ? QVariant() : QVariant(k % 5),
                        k % 11 == 0 ? QVariant()
                                    : QVariant(QStringList{"Émile Zoë", "\uFEFFAbel", "abel",
                                                           "Abel", ""}[k % 5]),
                        k % 3 == 0 ? QVariant(2.0) : QVariant(k / 4.0),
                        QVariant(45000.5 + k % 13),
                        k % 17 == 0 ? QVariant(QByteArray("\0x", 2)) : QVariant()});
        db.CommitTrans();
    }

    // Every value of every row, as the fields give them.
    static QList<QVariantList> valuesOf(TCustomADODataSet& data) {
        QList<QVariantList> rows;
        for (data.First(); !data.Eof(); data.Next()) {
            QVariantList row;
            for (int f = 0; f < data.FieldCount(); ++f)
                row << data.Fields(f)->Value();
            rows << row;
        }
        return rows;
    }

    // Takes the rows of a background opening until all are in.
    static void takeAll(TCustomADODataSet& data) {
        QElapsedTimer waited;
        waited.start();
        while (data.TakeRows()) {
            ASSERT_LT(waited.elapsed(), 20000);
            QThread::msleep(1);
        }
    }

    static constexpr int kRows = 10000;
    inline static const QString kSelect =
        QStringLiteral("select id, name_g, ratio, date_g, raw from games_atp order by rowid");
    TempProgramFolder folder;
    TADOConnection db;
};

TEST_F(BackgroundOpen, EveryWayInGivesTheValuesOfAPlainReading) {
    TADODataSet plain;
    plain.ConnectionString = db.ConnectionString;
    plain.SetCommandText(kSelect);
    plain.Open();
    const QList<QVariantList> expected = valuesOf(plain);
    ASSERT_EQ(expected.size(), kRows);
    // The values as SQLite gives them, type and all.
    int k = 0;
    db.ForEachRow(kSelect, {}, [&](const TRowReader& row) {
        ASSERT_LT(k, kRows);
        EXPECT_EQ(expected[k][0].isNull(), row.IsNull(0)) << k;
        EXPECT_EQ(expected[k][1].toString(), row.Text(1)) << k;
        EXPECT_EQ(expected[k][2].toDouble(), row.Float(2)) << k;
        EXPECT_EQ(expected[k][4].toByteArray(), QByteArray(row.Utf8(4).data(),
                                                           qsizetype(row.Utf8(4).size())))
            << k;
        ++k;
    });
    EXPECT_EQ(expected[2][1].toString(), QStringLiteral("abel"));
    EXPECT_EQ(expected[3][1].toString(), QStringLiteral("Abel"));
    EXPECT_EQ(expected[0][2].typeId(), QMetaType::Double);
    EXPECT_EQ(expected[1][0].typeId(), QMetaType::LongLong);

    // The same rows opened in the background, by a data set with a shared
    // connection, taken in whatever batches they come.
    TADODataSet background;
    background.Connection = &db;
    background.SetCommandText(kSelect);
    background.StartOpen();
    EXPECT_TRUE(background.Active());
    EXPECT_TRUE(background.Opening());
    takeAll(background);
    EXPECT_FALSE(background.Opening());
    EXPECT_EQ(background.FieldNames(), plain.FieldNames());
    EXPECT_EQ(background.FindField(QStringLiteral("date_g"))->DataType, TFieldType::DateTime);
    EXPECT_EQ(valuesOf(background), expected);
    // Rows read in any place without moving the cursor.
    background.SetRecNo(5);
    EXPECT_EQ(background.FieldByName(QStringLiteral("name_g"))->At(kRows - 1).Value(),
              expected[kRows - 1][1]);
    EXPECT_EQ(background.RecNo(), 5);
    // Equal values share one place in their column.
    EXPECT_EQ(background.ValueIndexAt(1, 1), background.ValueIndexAt(6, 1));
    EXPECT_NE(background.ValueIndexAt(2, 1), background.ValueIndexAt(3, 1));
    EXPECT_LE(background.DistinctValues(1).size(), 6u);
    // A row takes four bytes a column and its values met for the first time
    // (here the ratio, new in nearly every row), not a whole value a cell.
    EXPECT_LT(background.HeldBytes(), size_t(kRows) * (5 * 4 * 2 + sizeof(QVariant) + 16));
}

TEST_F(BackgroundOpen, EditsOfACompactDataSetAreStoredAndRead) {
    TADODataSet data;
    data.Connection = &db;
    data.SetCommandText(QStringLiteral("select * from games_atp"));
    data.Open();
    // The rows are read in several batches; an edit, an insert and a delete
    // keep every later row in its place, also across the batches' bounds.
    const QList<QVariantList> before = valuesOf(data);
    data.SetRecNo(2);
    data.Edit();
    data.FieldByName(QStringLiteral("name_g"))->SetValue(QStringLiteral("Ana Lí"));
    data.Post();
    data.Insert();
    data.FieldByName(QStringLiteral("id"))->SetValue(99);
    data.FieldByName(QStringLiteral("name_g"))->SetValue(QStringLiteral("abel"));
    data.Post();
    EXPECT_EQ(data.RecordCount(), kRows + 1);
    EXPECT_EQ(data.FieldByName(QStringLiteral("name_g"))->At(1).AsString(),
              QStringLiteral("Ana Lí"));
    EXPECT_EQ(data.FieldByName(QStringLiteral("name_g"))->At(kRows).AsString(),
              QStringLiteral("abel"));
    data.SetRecNo(1);
    data.Delete();
    EXPECT_EQ(data.FieldByName(QStringLiteral("name_g"))->At(0).AsString(),
              QStringLiteral("Ana Lí"));
    const QList<QVariantList> after = valuesOf(data);
    ASSERT_EQ(after.size(), kRows);
    for (int row = 1; row < kRows - 1; ++row)
        ASSERT_EQ(after[row], before[row + 1]) << row;
    EXPECT_EQ(after.back()[1].toString(), QStringLiteral("abel"));
    // The database holds what the data set shows.
    TADODataSet again;
    again.Connection = &db;
    again.SetCommandText(QStringLiteral("select name_g from games_atp where id = 99 or "
                                        "name_g = 'Ana Lí'"));
    again.Open();
    EXPECT_EQ(again.RecordCount(), 2);
}

TEST_F(BackgroundOpen, CancelClosingFailureAndTransactionsEachEndTheReadingSoundly) {
    // A cancel keeps the rows taken and ends the reading.
    {
        TADODataSet data;
        data.Connection = &db;
        data.SetCommandText(kSelect);
        data.StartOpen();
        // The reading may be over before the first rows are taken.
        while (data.RecordCount() == 0 && data.TakeRows())
            QThread::msleep(1);
        data.CancelOpen();
        const int taken = data.RecordCount();
        EXPECT_GT(taken, 0);
        EXPECT_FALSE(data.Opening());
        EXPECT_FALSE(data.TakeRows());
        EXPECT_EQ(data.RecordCount(), taken);
        EXPECT_TRUE(data.Active());
    }
    // Closing while it reads, and ending the data set while it reads.
    {
        TADODataSet data;
        data.Connection = &db;
        data.SetCommandText(kSelect);
        data.StartOpen();
        data.Close();
        EXPECT_FALSE(data.Active());
        EXPECT_FALSE(data.Opening());
        const quint64 closed = data.Generation();
        data.Open();
        EXPECT_EQ(data.RecordCount(), kRows);
        EXPECT_NE(data.Generation(), closed);
        auto* dropped = new TADODataSet;
        dropped->Connection = &db;
        dropped->SetCommandText(kSelect);
        dropped->StartOpen();
        delete dropped;
    }
    // A statement that fails reports where the rows are taken.
    {
        TADODataSet data;
        data.Connection = &db;
        data.SetCommandText(QStringLiteral("select * from games_atp where no_such_column = 1"));
        bool failed = false;
        try {
            data.StartOpen();
            takeAll(data);
        } catch (const EDatabaseError&) {
            failed = true;
        }
        EXPECT_TRUE(failed);
        EXPECT_FALSE(data.Opening());
    }
    // In a transaction the connection's own uncommitted rows are read: the
    // data set opens at once on the connection itself.
    {
        db.BeginTrans();
        db.Execute(QStringLiteral("insert into games_atp (id, name_g) values (-1, 'Uncommitted')"));
        TADODataSet data;
        data.Connection = &db;
        data.SetCommandText(QStringLiteral("select name_g from games_atp where id = -1"));
        data.StartOpen();
        EXPECT_FALSE(data.Opening());
        ASSERT_EQ(data.RecordCount(), 1);
        EXPECT_EQ(data.Fields(0)->AsString(), QStringLiteral("Uncommitted"));
        db.RollbackTrans();
    }
}

} // namespace
