#pragma once

#include <QList>
#include <QString>

// A column as a table's declaration names it, with its declared type as
// written ("DATETIME", "VARCHAR(50)"; empty when it has none).
struct DeclaredColumn {
    QString name;
    QString type;
};

// The columns a stored "CREATE TABLE" statement declares, read from its text in
// SQLite's grammar: quoted names in any of its quotes, comments, table
// constraints and the column constraints that end a type. A virtual table
// declares no columns of its own here.
QList<DeclaredColumn> DeclaredColumnsOf(const QString& createTable);
