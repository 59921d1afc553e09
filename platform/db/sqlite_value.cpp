/*
 * Carries values between QVariant and SQLite's storage classes, and converts stored values to the
 * type a field is read as. SQLite has no date or boolean class, so dates travel as day numbers in
 * floats and booleans as integers; on the way back the column's declared type, through
 * FieldTypeOfDeclaration, tells FieldTextOf what a number means. The field readers share one
 * order: null gives zero, false or an empty text, numbers are converted directly, and text is
 * parsed, with EDatabaseError thrown when it does not fit. The decimal separator is one setting
 * shared by the whole process.
 */
#include "platform/db/sqlite_value.h"

#include "platform/format/date_format.h"
#include "platform/format/number_format.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace {
// Returns a reference so that SetFieldDecimalSeparator can assign through it. The separator is a
// comma until it is set.
QChar &decimalSeparator() {
    static QChar separator = u',';
    return separator;
}

// Being noreturn, it lets the readers that call it last end without a return value. All three
// texts go into a single arg call, so a "%2" inside the value itself is not taken for a
// placeholder.
[[noreturn]] void conversionError(const QVariant &value, const QString &field, const char *kind) {
    throw EDatabaseError(QStringLiteral("'%1' is not a valid %2 value (field %3)")
                             .arg(value.toString(), QLatin1String(kind), field));
}

// Tells the readers below which values convert directly; anything else goes through its text.
bool isNumber(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Text read as a number: accepts the program's separator and the point.
bool textToFloat(const QString &text, double &out) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // With the comma as separator, "3,5" becomes "3.5" and reads as 3.5. Thousands separators are
    // not understood: "1.234,5" becomes "1.234.5" and fails, while "1,234" reads as 1.234.
    t.replace(decimalSeparator(), u'.');
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}
} // namespace

void SetFieldDecimalSeparator(QChar separator) { decimalSeparator() = separator; }
QChar FieldDecimalSeparator() { return decimalSeparator(); }

namespace {

// Chooses the SQLite call by the variant's own type, not by the column's, and returns SQLite's
// result code for BindSqliteValue to check. Types without a case of their own are bound as their
// text.
int bindValue(sqlite3_stmt *stmt, int position, const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, position);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, position, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return sqlite3_bind_int64(stmt, position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, position, value.toDouble());
    case QMetaType::QDate:
        // Stored as a float, the form in which FieldDateOf and FieldTextOf take a date back.
        return sqlite3_bind_double(stmt, position, DateToDayNumber(value.toDate()));
    case QMetaType::QDateTime:
        return sqlite3_bind_double(stmt, position, DateTimeToDayNumber(value.toDateTime()));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy during the call; the local buffer is
        // gone when this function returns, before the statement is stepped.
        return sqlite3_bind_blob(stmt, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, position, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

} // namespace

void BindSqliteValue(sqlite3_stmt *stmt, int position, const QVariant &value) {
    // A value SQLite refuses (longer than the connection's length limit) would
    // otherwise leave the parameter null and store a null in its place.
    const int rc = bindValue(stmt, position, value);
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Parameter %1 cannot be bound: %2")
                                 .arg(position)
                                 .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

// Goes by the storage class of the value in this row, not by the column's declaration, so one
// column can give different variant types from row to row. Text and blobs are copied out, since
// SQLite's pointers do not last past the next step.
QVariant ReadSqliteValue(sqlite3_stmt *stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        // The length is passed along, so a text with a zero character inside is read whole.
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
            sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

// Must give the same variants as the statement overload: rows read through TRowEncoder come this
// way and go to the same field readers.
QVariant ReadSqliteValue(sqlite3_value *value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                              sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)),
                                   sqlite3_value_bytes(value)));
    // A null becomes an invalid variant, which the field readers test for before anything else.
    default:
        return QVariant();
    }
}

// The order of the tests decides. Dates and booleans are matched at the start of the name or as a
// whole, then INT anywhere in it, before the float names, as in SQLite's own affinity rules.
// "DATETIME" with something after it is still a date, but "DATE" must stand alone; a name that
// fits nothing is text.
TFieldType FieldTypeOfDeclaration(const char *declaredType) {
    if (!declaredType)
        return TFieldType::Null; // an expression: the value decides
    const QByteArray t = QByteArray(declaredType).toUpper();
    if (t.startsWith("DATETIME") || t == "DATE")
        return TFieldType::DateTime;
    if (t.startsWith("BOOL"))
        return TFieldType::Boolean;
    if (t.contains("INT"))
        return TFieldType::Integer;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("NUMERIC"))
        return TFieldType::Float;
    return TFieldType::String;
}

QString FieldTextOf(const QVariant &value, TFieldType type) {
    if (!value.isValid() || value.isNull())
        return QString();
    // Text is returned as stored whatever the field's type, so a date column holding text shows
    // that text unchanged. The type matters only for numbers.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    switch (type) {
    case TFieldType::DateTime:
        return DateFieldText(value.toDouble());
    case TFieldType::Boolean:
        // Any number but 0 is true, so both 1 and -1 give "True".
        return value.toDouble() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    // Only floats need the separator; integers fall through to their plain digits.
    if (value.typeId() == QMetaType::Double)
        return FloatToStr(value.toDouble(), decimalSeparator());
    return value.toString();
}

qint64 FieldIntegerOf(const QVariant &value, const QString &fieldName) {
    if (!value.isValid() || value.isNull())
        return 0;
    // Rounds to the nearest integer, with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (value.typeId() == QMetaType::Double)
        return qint64(std::llround(value.toDouble()));
    if (isNumber(value))
        return value.toLongLong();
    bool ok = false;
    // Text must be a whole number once trimmed: " 12 " reads as 12, while "12.5" and an empty text
    // throw. Text is not rounded as a float value is.
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        conversionError(value, fieldName, "integer");
    return n;
}

double FieldFloatOf(const QVariant &value, const QString &fieldName) {
    if (!value.isValid() || value.isNull())
        return 0;
    if (isNumber(value))
        return value.toDouble();
    double d = 0;
    // An empty text throws here, although a null reads as 0.
    if (!textToFloat(value.toString(), d))
        conversionError(value, fieldName, "floating point");
    return d;
}

// A number is taken as the day number without a range check. Null gives 0, which is also a day
// number, so a caller that must tell the two apart has to test for null itself.
double FieldDateOf(const QVariant &value, const QString &fieldName) {
    if (!value.isValid() || value.isNull())
        return 0;
    if (isNumber(value))
        return value.toDouble();
    if (const std::optional<double> day = DayNumberOfText(value.toString()))
        return *day;
    conversionError(value, fieldName, "date");
}

bool FieldBooleanOf(const QVariant &value, const QString &fieldName) {
    if (!value.isValid() || value.isNull())
        return false;
    if (isNumber(value))
        return value.toDouble() != 0;
    // Text is judged more strictly than numbers: the number 2 is true, but the text "2" throws. An
    // empty or blank text counts as false.
    const QString t = value.toString().trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t == u"1" || t == u"-1")
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t == u"0" || t.isEmpty())
        return false;
    conversionError(value, fieldName, "boolean");
}
