#pragma once
// Moving values between SQLite and the data sets, and the conversions a field
// applies when it is read as text, integer, float, date or boolean.

#include "platform/db/ado.h"

#include <QVariant>

struct sqlite3_stmt;
struct sqlite3_value;

// Binds a value: null, bool (1/0), integers, floats, QDate/QDateTime (day
// numbers), text.
void BindSqliteValue(sqlite3_stmt* stmt, int position, const QVariant& value);
QVariant ReadSqliteValue(sqlite3_stmt* stmt, int column);
// The same from a column's value object; the caller holds the connection's
// mutex while it reads the value.
QVariant ReadSqliteValue(sqlite3_value* value);

// The field kind a declared column type stands for (dates are "DATETIME ...").
TFieldType FieldTypeOfDeclaration(const char* declaredType);

// The decimal separator fields use when they turn numbers into text.
void SetFieldDecimalSeparator(QChar separator);
QChar FieldDecimalSeparator();

QString FieldTextOf(const QVariant& value, TFieldType type);
qint64 FieldIntegerOf(const QVariant& value, const QString& fieldName);
double FieldFloatOf(const QVariant& value, const QString& fieldName);
double FieldDateOf(const QVariant& value, const QString& fieldName);
bool FieldBooleanOf(const QVariant& value, const QString& fieldName);
