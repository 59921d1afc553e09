#pragma once
// ADO-shaped access to SQLite databases. Windows write Jet SQL with positional
// parameters (:1, :2 ...) and read fields by name; the classes translate the SQL,
// bind the parameters and hold the result rows in memory (a static cursor).

#include "platform/db/jet_translator.h"
#include "platform/db/row_store.h"
#include "platform/db/statement_cache.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

class JetTranslator;
struct JetTranslation;

// A failure of the database layer, carrying the database's own message.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// Folder in which connection strings' "Data Source" file names are resolved.
void SetDatabaseFolder(const QString& folder);
QString DatabaseFolder();

// Read-only data: when the program folder or its databases cannot be written,
// every connection opened afterwards reads its file only, and a statement that
// would write fails with this reason as its message. An empty reason (the
// default) lets connections read and write.
void SetDatabasesReadOnly(const QString& reason);
QString DatabasesReadOnlyReason();

// Kinds of value a field holds, as far as the reader needs them.
enum class TFieldType { Null, Integer, Float, String, DateTime, Boolean };

class TCustomADODataSet;

// One column of the current row.
class TField {
public:
    QString FieldName;
    TFieldType DataType = TFieldType::String; // declared kind of the column
    QString Source;           // the alias or table the column comes from; empty: an expression
    bool SourceKnown = false; // false when the result's columns were left to SQLite

    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    double AsDateTime() const; // day number since 1899-12-30
    bool AsBoolean() const;
    QVariant Value() const;
    // The field's place among the data set's fields (see TCustomADODataSet::ValueAt).
    int Index() const { return m_index; }
    // The same field in a given row (0-based), read without moving the cursor.
    TField At(int record) const {
        TField field = *this;
        field.m_record = record;
        return field;
    }

    // Editing: sets the value of this field in the row being edited or inserted.
    void SetValue(const QVariant& value);
    void SetAsDateTime(double dayNumber);
    void Clear();

private:
    friend class TCustomADODataSet;
    TCustomADODataSet* m_owner = nullptr;
    int m_index = 0;
    int m_record = -1; // the current row
    const QVariant& raw() const;
};

// A positional parameter. Values are bound by their QVariant type; a date is
// bound as its day number (use SetAsDateTime or a QDate/QDateTime value).
class TParameter {
public:
    QString Name; // "1", "2" ... as written after the colon
    QVariant Value;
    bool IsDate = false;

    void SetAsDateTime(double dayNumber) {
        Value = dayNumber;
        IsDate = true;
    }
};

// ADO semantics: every occurrence of :n in the text is a parameter of its own,
// numbered in order of appearance.
class TParameters {
public:
    int Count() const { return int(m_items.size()); }
    TParameter& Items(int index);
    TParameter& operator[](int index) { return Items(index); }
    TParameter& ParamByName(const QString& name); // the first parameter with this name
    void Resize(const QStringList& names);

private:
    std::vector<TParameter> m_items;
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// An open SQLite database under an ADO connection string. Only "Data Source"
// matters; the file is resolved in the database folder unless it is absolute.
//
// On the GUI thread, connections to the same file in the same mode share one
// SQLite connection, so a window that opens its own connection finds the pages
// and schema the others have read. A connection that needs the SQLite
// connection to itself (a transaction, the statement guard, a time budget or a
// length limit) gets it while no other shares it, and otherwise continues on one
// of its own; while one holds a shared connection to itself, others open their
// own. So a reader never sees another connection's uncommitted writes.
struct TADOHandle;
class TRowReader;
class TADOConnection {
public:
    TADOConnection();
    explicit TADOConnection(const QString& connectionString);
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    QString ConnectionString;

    void Open();
    void Close();
    bool Connected() const { return m_db != nullptr; }
    // True when the open file is read only (see SetDatabasesReadOnly).
    bool ReadOnly() const { return m_readOnly; }
    QString FileName() const; // the resolved database file

    // Transactions (one level, as the Jet provider offers them).
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return m_inTransaction; }

    // Runs one Jet statement; returns the number of rows it changed.
    int Execute(const QString& jetSql, const QVariantList& params = {});
    // Runs a Jet query with the values bound to its positional parameters and
    // hands its rows to `row` one after the other, keeping none: for readings
    // of many rows that are summed up or taken apart as they come.
    void ForEachRow(const QString& jetSql, const QVariantList& params,
                    const std::function<void(const TRowReader&)>& row);
    // Runs SQLite's own SQL (schema code of the program itself).
    void ExecuteNative(const QString& sqliteSql);

    // Planner statistics: without them SQLite cannot tell a selective index (a
    // player's matches) from a poor one (a date range) on the large tables. Every
    // path that fills a database refreshes them after its transaction.
    void UpdateStatistics();
    bool HasStatistics();
    // Adds statistics to a database that has none.
    void EnsureStatistics();

    // While on, only data statements on the allowed tables run: no ATTACH,
    // DETACH, PRAGMA, schema change, VACUUM or extension loading.
    void SetStatementGuard(bool on, const QStringList& allowedTables = {});
    bool StatementGuard() const { return m_guardOn; }

    // A time budget for statements from outside (update scripts): once `ms`
    // milliseconds have passed since this call, the running statement is
    // interrupted and fails, and TimeBudgetSpent() turns true. 0 turns the
    // budget off. Each call starts the clock again.
    void StartTimeBudget(int ms);
    void StopTimeBudget() { StartTimeBudget(0); }
    bool TimeBudgetSpent() const { return m_budgetSpent; }
    // The longest text or blob a statement may build, in bytes (SQLite's length
    // limit); returns the limit before.
    int SetValueLengthLimit(int bytes);

    sqlite3* Handle(); // opens on first use
    JetTranslator& Translator();

    // Data source named by a connection string (the value of "Data Source").
    static QString DataSourceOf(const QString& connectionString);

private:
    sqlite3* m_db = nullptr;
    TADOHandle* m_handle = nullptr; // m_db with the connections that share it
    void OpenHandle(bool share);
    // Makes m_db this connection's alone until ReleaseExclusive.
    void Exclusive();
    void ReleaseExclusive();
    bool m_budgetOn = false;
    // Prepared statements of texts with parameters, reused while the guard
    // stays as it was when they were prepared (the guard acts at preparation)
    // and finalized before the database closes.
    StatementCache m_statements;
    // The one place a statement of this connection is prepared: an SQLite text
    // (translated already) ready for one use.
    StatementCache::Use Prepared(const QString& sqliteSql);
    void FinalizeStatements();
    void ReindexText();
    bool m_inTransaction = false;
    bool m_readOnly = false;
    const void* m_openedOn = nullptr; // the thread that opened the handle
    bool m_guardOn = false;
    QStringList m_allowedTables;
    std::unique_ptr<JetTranslator> m_translator;
    std::chrono::steady_clock::time_point m_budgetEnd;
    bool m_budgetSpent = false;
    friend int budgetHandler(void*);
    friend int guardAuthorizer(void*, int, const char*, const char*, const char*, const char*);
    friend class TCustomADODataSet;
    friend class TPreparedStatement;
    friend class TConnectionsLetGo;
};

// The program's connections of this thread that are open on a file, closed
// while an operation needs the file alone (compaction replaces it) and opened
// again when the object ends; a connection that cannot be opened again then
// opens on its next use, which reports the failure. A connection in a
// transaction is left open, its work not undone: the file stays in use.
class TConnectionsLetGo {
public:
    explicit TConnectionsLetGo(const QString& file);
    ~TConnectionsLetGo();
    TConnectionsLetGo(const TConnectionsLetGo&) = delete;
    TConnectionsLetGo& operator=(const TConnectionsLetGo&) = delete;

    int Count() const { return int(m_closed.size()); }

private:
    std::vector<TADOConnection*> m_closed;
};

// The current row of a statement read forward (TADOConnection::ForEachRow):
// its columns by position, straight from SQLite, valid while the row is.
class TRowReader {
public:
    bool IsNull(int column) const;
    qint64 Int(int column) const; // 0 for a null
    double Float(int column) const;
    QString Text(int column) const; // empty for a null
    // The text's UTF-8 bytes, without a copy: valid until the reader moves on.
    std::string_view Utf8(int column) const;

private:
    friend class TADOConnection;
    explicit TRowReader(struct sqlite3_stmt* stmt) : m_stmt(stmt) {}
    struct sqlite3_stmt* m_stmt;
};

// One Jet statement with positional parameters, prepared once and run again
// and again with typed values bound (the lines of an update script). The
// parameters follow the rules of TADOConnection::Execute: the k-th :n of the
// text is position k. The statement guard in force judges it when it is
// prepared; it must not outlive the connection's handle, nor a change of the
// guard.
class TPreparedStatement {
public:
    TPreparedStatement(TADOConnection& db, const QString& jetSql);
    ~TPreparedStatement();
    TPreparedStatement(const TPreparedStatement&) = delete;
    TPreparedStatement& operator=(const TPreparedStatement&) = delete;

    int ParameterCount() const { return m_parameters; }
    void BindNull(int position);
    void BindInt(int position, qint64 value);
    void BindDouble(int position, double value);
    void BindText(int position, QStringView text);
    // Runs the statement to its end with the values bound, then resets it;
    // returns the number of rows it changed. The values stay bound for the
    // next run: a caller binds every parameter before each run, or clears them.
    // Failures throw EDatabaseError as Execute does. ClearBindings drops the
    // values bound.
    int Step();
    void ClearBindings();

private:
    sqlite3* m_db = nullptr;
    // The UTF-8 of the text bound to each parameter, alive while it is bound.
    std::vector<QByteArray> m_texts;
    StatementCache::Use m_statement; // unbinds the texts above when it ends
    struct sqlite3_stmt* m_stmt = nullptr;
    int m_parameters = 0;
    QList<DateParameter> m_dates; // see JetTranslation::dateParameters
    void check(int rc, int position);
};

// Common base of the data sets: SQL text, parameters, rows in memory.
class TCustomADODataSet {
public:
    TCustomADODataSet();
    virtual ~TCustomADODataSet();
    TCustomADODataSet(const TCustomADODataSet&) = delete;
    TCustomADODataSet& operator=(const TCustomADODataSet&) = delete;

    // Either a shared connection or a connection string of its own.
    TADOConnection* Connection = nullptr;
    QString ConnectionString;

    void SetCommandText(const QString& text);
    QString CommandText() const { return m_text; }
    TParameters& Parameters();

    void Open();
    void Close();
    bool Active() const { return m_active; }
    // Opens in the background: the statement runs on a thread of its own over
    // a connection of its own to the same file, and its rows come in batches
    // that TakeRows moves into the data set. The data set is active from the
    // start with the rows taken so far, its fields known from the first batch.
    // A connection in a transaction opens at once instead (its uncommitted rows
    // are its own), as does a data set whose file cannot be read twice.
    void StartOpen();
    // Moves the rows read since the last call into the data set; false once
    // every row is in. A failed statement throws here, as Open does; the rows
    // taken before stay.
    bool TakeRows();
    bool Opening() const { return m_loader != nullptr; }
    // Stops a background opening; the rows taken stay and the data set stays active.
    void CancelOpen();
    // Counts the openings and closings: a reader that keeps field pointers
    // knows by it that they are gone.
    quint64 Generation() const { return m_generation; }
    // The row store's memory (see TRowStore::HeldBytes).
    size_t HeldBytes() const { return m_rows.HeldBytes(); }
    // A field's value in any row (0-based) without moving the cursor, and the
    // index of that value among the distinct values of its column.
    const QVariant& ValueAt(int record, int field) const {
        return m_rows.Cell(size_t(record), size_t(field));
    }
    quint32 ValueIndexAt(int record, int field) const {
        return m_rows.CellIndex(size_t(record), size_t(field));
    }
    const std::vector<QVariant>& DistinctValues(int field) const {
        return m_rows.Values(size_t(field));
    }
    void SetActive(bool on) { on ? Open() : Close(); }
    int ExecSQL(); // runs a statement that returns no rows; rows changed

    // Navigation over the rows held in memory.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    int RecNo() const;        // 1-based; 0 when empty
    void SetRecNo(int recNo); // 1-based
    bool IsEmpty() const { return RecordCount() == 0; }
    // Moves to the first row whose fields (names separated by ';') match the values.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);

    int FieldCount() const { return int(m_fields.size()); }
    TField* Fields(int index);
    TField* FieldByName(const QString& name);
    TField* FindField(const QString& name);
    QStringList FieldNames() const;

    // Editing one row of a single-table data set (select ... from one table).
    void Insert();
    void Append() { Insert(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    enum class State { Browse, Edit, Insert, Inactive };
    State DataSetState() const { return m_active ? m_state : State::Inactive; }

protected:
    TADOConnection& connection();

private:
    friend class TField;
    QString m_text;
    bool m_paramsDirty = true;
    TParameters m_params;
    std::unique_ptr<TADOConnection> m_ownConnection;
    bool m_active = false;
    std::vector<TField> m_fields;
    TRowStore m_rows;
    struct Loader;
    std::unique_ptr<Loader> m_loader;
    quint64 m_generation = 0;
    JetTranslation m_loadTranslation;
    int m_cursor = 0; // 0-based index; == rows when past the end
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Browse;
    std::vector<QVariant> m_editRow;
    QString m_editTable;
    const QVariant& value(int field) const;
    void setFields(struct sqlite3_stmt* stmt, const JetTranslation& translation);
    void setFields(const QStringList& names, const QList<QByteArray>& declarations,
                   const JetTranslation& translation);
    void setEditValue(int field, const QVariant& v);
    QString editTable();
};

// ADO data set whose text is its CommandText.
class TADODataSet : public TCustomADODataSet {};

// Query whose text is held in SQL, written line by line or whole.
class TADOQuery : public TCustomADODataSet {
public:
    class TSQLStrings {
    public:
        explicit TSQLStrings(TADOQuery* owner) : m_owner(owner) {}
        void SetText(const QString& text);
        QString Text() const;
        void Add(const QString& line);
        void Clear();

    private:
        TADOQuery* m_owner;
        QStringList m_lines;
    };
    TADOQuery() : SQL(this) {}
    TSQLStrings SQL;
};

// A command that returns no rows.
class TADOCommand {
public:
    TADOConnection* Connection = nullptr;
    QString ConnectionString;
    QString CommandText;
    QVariantList ParameterValues;
    int Execute();

private:
    std::unique_ptr<TADOConnection> m_ownConnection;
};

// The one quoting helper: a text as a single-quoted SQL literal.
QString QuotedSql(const QString& text);
// A text as a LIKE pattern matching it literally: '%', '_' and the escape
// character are escaped with '\'; use with " escape '\'".
QString LikeLiteral(const QString& text);
// ":first,:first+1,...": `count` numbered parameters, as an IN list takes
// its values bound.
QString ParameterMarks(int first, int count);
