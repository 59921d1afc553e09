#pragma once
// A fresh tennis database in a temporary program folder, for the tests of the
// update pipeline, with a reader that returns rows as "a|b|c" texts.

#include "data/tennis_schema.h"
#include "platform/db/ado.h"
#include "tests/support/test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class TennisDbTest : public ::testing::Test {
protected:
    TennisDbTest() : db(QStringLiteral("Data Source=Vantero.mdb")) {
        TestApplication();
        OpenCreatingFile(db);
        CreateTennisSchema(db);
    }

    // Rows of a query, each as its fields' texts joined by '|' (NULL as "NULL").
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        TADODataSet query;
        query.Connection = &db;
        query.SetCommandText(sql);
        for (int i = 0; i < params.size(); ++i)
            query.Parameters()[i].Value = params[i];
        query.Open();
        QStringList result;
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList cells;
            for (int i = 0; i < query.FieldCount(); ++i)
                cells << (query.Fields(i)->IsNull() ? QStringLiteral("NULL")
                                                    : query.Fields(i)->AsString());
            result << cells.join(u'|');
        }
        return result;
    }

    int count(const QString& table) { return TableRowCount(db, table); }

    void exec(const QString& sql, const QVariantList& params = {}) { db.Execute(sql, params); }

    TempProgramFolder folder;
    TADOConnection db;
};
