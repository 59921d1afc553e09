#include "platform/db/ado.h"

#include "platform/db/db_check.h"
#include "platform/db/declared_types.h"
#include "platform/db/jet_translator.h"
#include "platform/db/sqlite_value.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <sqlite3.h>

namespace {

// Rows read before they are moved into a data set's store: a batch holds the
// new values of its columns only, so batches of this size stay small.
constexpr size_t kRowsABatch = 4096;
// A background reading hands over its first rows at once and later ones at
// least this often.
constexpr size_t kFirstRows = 64;
constexpr std::chrono::milliseconds kBatchTime{30};

QString &databaseFolder() {
    static QString folder;
    return folder;
}

QString &readOnlyReason() {
    static QString reason;
    return reason;
}

// A write refused because the data is read only says why, in words.
bool refusedAsReadOnly(int rc) {
    return (rc & 0xff) == SQLITE_READONLY && !readOnlyReason().isEmpty();
}

// What a failed statement says, classified by SQLite's code: a file found
// damaged in the words of the start's look at the file (which file, the
// backup, what to do); a file that another program held past the wait as in
// use, naming it; read-only data with its reason. Empty for any other failure,
// which is told as SQLite words it.
QString classifiedFailure(sqlite3 *db, int rc) {
    if (refusedAsReadOnly(rc))
        return readOnlyReason();
    const int code = rc & 0xff;
    if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB && code != SQLITE_BUSY)
        return {};
    const char *name = sqlite3_db_filename(db, "main");
    const QString file = QString::fromUtf8(name ? name : "");
    if (code == SQLITE_BUSY)
        return InUseDatabaseMessage(file, QString::fromUtf8(sqlite3_errmsg(db)));
    return DamagedDatabaseMessage(
        file, code == SQLITE_NOTADB
                  ? QStringLiteral("is not a database")
                  : QStringLiteral("is damaged (%1)").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

// The message of a failed step on `db`: classified, or `what` with SQLite's words.
QString failureMessage(sqlite3 *db, const QString &what) {
    if (!db)
        return what;
    if (const QString classified = classifiedFailure(db, sqlite3_extended_errcode(db));
        !classified.isEmpty())
        return classified;
    return what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
}

[[noreturn]] void fail(sqlite3 *db, const QString &what) {
    throw EDatabaseError(failureMessage(db, what));
}

// Holds a connection's mutex for a scope.
class ConnectionLock {
public:
    explicit ConnectionLock(sqlite3 *db) : m_mutex(sqlite3_db_mutex(db)) {
        sqlite3_mutex_enter(m_mutex);
    }
    ~ConnectionLock() { sqlite3_mutex_leave(m_mutex); }
    ConnectionLock(const ConnectionLock &) = delete;
    ConnectionLock &operator=(const ConnectionLock &) = delete;

private:
    sqlite3_mutex *m_mutex;
};

// Prepares the one statement of an SQLite text; a text holding more than one
// is refused. Statements are prepared as long-lived ones: those with
// parameters are kept for the next use.
sqlite3_stmt* prepareStatement(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK)
        fail(db, QStringLiteral("Cannot prepare the statement"));
    while (tail && *tail && (QChar(*tail).isSpace() || *tail == ';'))
        ++tail;
    if (tail && *tail) {
        sqlite3_finalize(stmt);
        throw EDatabaseError(QStringLiteral("Only one statement can run at a time: ") + sql);
    }
    return stmt;
}

// Binds a value to a parameter; a text given for a date (stored into a date
// column or compared with a date, as the translation marks it) goes in as the
// day it names.
void bindValue(sqlite3_stmt* stmt, int position, const QVariant& value,
               const QList<DateParameter>& dates) {
    const qsizetype k = position - 1;
    if (k < dates.size() && dates[k].Active && value.typeId() == QMetaType::QString)
        BindSqliteValue(stmt, position,
                        DayOfDateText(value.toString(), dates[k].Column, dates[k].Use));
    else
        BindSqliteValue(stmt, position, value);
}

// Binds values to the statement's parameters in order.
void bindValues(sqlite3_stmt* stmt, const QVariantList& values,
                const QList<DateParameter>& dates = {}) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (values.size() < expected)
        throw EDatabaseError(QStringLiteral("Parameter %1 has no value").arg(values.size() + 1));
    for (int i = 0; i < expected; ++i)
        bindValue(stmt, i + 1, values[i], dates);
}

// Steps to the end; throws on failure.
void runToEnd(sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(sqlite3_db_handle(stmt), QStringLiteral("Statement failed"));
}

QVariantList parameterValues(TParameters &params) {
    QVariantList values;
    for (int i = 0; i < params.Count(); ++i) {
        const TParameter &p = params[i];
        values << (p.IsDate && p.Value.isValid() && !p.Value.isNull() ? QVariant(p.Value.toDouble())
                                                                       : p.Value);
    }
    return values;
}

bool startsWithDataKeyword(const QString &sql) {
    static const QRegularExpression first(QStringLiteral("^[\\s(]*([A-Za-z]+)"));
    const auto m = first.match(sql);
    if (!m.hasMatch())
        return false;
    const QString word = m.captured(1).toLower();
    return word == u"select" || word == u"insert" || word == u"update" || word == u"delete" ||
           word == u"with" || word == u"replace";
}

// Columns declared as dates or booleans anywhere in the database, by lower-case
// name. Every connection's translator needs them, and finding them walks the
// declaration of every table; so they are kept for the run under the text of the
// tables' declarations: another connection to the same schema (each window opens
// its own, again at every opening) takes them from here, and any table created,
// changed or dropped reads them anew.
struct DeclaredColumns {
    QSet<QString> dates;
    QSet<QString> booleans;
};

std::shared_ptr<const DeclaredColumns> declaredColumns(sqlite3 *db) {
    const auto text = [](sqlite3_stmt *stmt, int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)));
    };
    QString schema;
    QStringList declarations;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table'", -1,
                           &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            declarations << text(stmt, 1);
            schema += text(stmt, 0) + u'\n' + declarations.back() + u'\n';
        }
    sqlite3_finalize(stmt);

    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const DeclaredColumns>> known;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = known.constFind(schema); found != known.cend())
            return *found;
    }
    // Read from the declarations' own text: asking SQLite table by table builds
    // and runs a statement for each table, several times the work at every start.
    auto declared = std::make_shared<DeclaredColumns>();
    for (const QString &declaration : declarations)
        for (const DeclaredColumn &column : DeclaredColumnsOf(declaration)) {
            const QString type = column.type.toUpper();
            if (type.startsWith(u"DATETIME"))
                declared->dates.insert(column.name.toLower());
            else if (type.startsWith(u"BOOL"))
                declared->booleans.insert(column.name.toLower());
        }
    const QMutexLocker lock(&mutex);
    // Tests and update runs build many small databases: only the last few are kept.
    if (known.size() >= 16)
        known.clear();
    known.insert(schema, declared);
    return declared;
}
} // namespace

void SetDatabasesReadOnly(const QString &reason) { readOnlyReason() = reason; }
QString DatabasesReadOnlyReason() { return readOnlyReason(); }

namespace {
std::atomic<int> busyWaitMs{10000};
} // namespace

int DatabaseBusyWaitMs() { return busyWaitMs; }
void SetDatabaseBusyWaitMs(int ms) { busyWaitMs = ms; }

void SetDatabaseFolder(const QString &folder) { databaseFolder() = folder; }
QString DatabaseFolder() { return databaseFolder(); }

// ---------------------------------------------------------------------------
// Parameters

TParameter &TParameters::Items(int index) {
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return m_items[size_t(index)];
}

TParameter &TParameters::ParamByName(const QString &name) {
    for (auto &p : m_items)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TParameters::Resize(const QStringList &names) {
    m_items.clear();
    for (const QString &n : names) {
        TParameter p;
        p.Name = n;
        m_items.push_back(p);
    }
}

// ---------------------------------------------------------------------------
// Connection

// One SQLite connection and the connections that use it. `Owner` is the one
// connection whose statement guard applies: the only user of a connection of its
// own, or the one that holds a shared connection to itself for the moment.
struct TADOHandle {
    sqlite3* Db = nullptr;
    QString Key; // empty for a connection that is not shared
    int Users = 0;
    TADOConnection* Owner = nullptr;
};

namespace {

// The shared connections of the GUI thread by file and mode.
std::unordered_map<QString, TADOHandle*>& sharedHandles() {
    static std::unordered_map<QString, TADOHandle*> handles;
    return handles;
}

// Every connection that exists, so that the ones open on a file can be let go.
struct LiveConnections {
    QMutex Lock;
    std::unordered_set<TADOConnection*> Connections;
};

LiveConnections& liveConnections() {
    static LiveConnections live;
    return live;
}

void addLive(TADOConnection* connection) {
    LiveConnections& live = liveConnections();
    const QMutexLocker locker(&live.Lock);
    live.Connections.insert(connection);
}

void removeLive(TADOConnection* connection) {
    LiveConnections& live = liveConnections();
    const QMutexLocker locker(&live.Lock);
    live.Connections.erase(connection);
}

bool isLive(TADOConnection* connection) {
    LiveConnections& live = liveConnections();
    const QMutexLocker locker(&live.Lock);
    return live.Connections.contains(connection);
}

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The file's identity and the mode: a file replaced under its name is another.
QString handleKey(const QString& file, bool readOnly) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return {};
    return QStringLiteral("%1:%2:%3:%4")
        .arg(readOnly ? 'r' : 'w')
        .arg(qulonglong(info.st_dev))
        .arg(qulonglong(info.st_ino))
        .arg(QFileInfo(file).absoluteFilePath());
}

} // namespace

int guardAuthorizer(void *data, int action, const char *arg1, const char *, const char *,
                    const char *) {
    auto* connection = static_cast<TADOHandle*>(data)->Owner;
    if (!connection || !connection->m_guardOn)
        return SQLITE_OK;
    const QString table = arg1 ? QString::fromUtf8(arg1) : QString();
    auto allowedTable = [&] {
        return connection->m_allowedTables.isEmpty() ||
               connection->m_allowedTables.contains(table, Qt::CaseInsensitive);
    };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return allowedTable() ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// Loops that read other texts between the repeats of one (an export reads a
// few dozen texts per match) keep theirs.
constexpr size_t KeptStatements = 64;

TADOConnection::TADOConnection() : m_statements(prepareStatement, KeptStatements) {
    addLive(this);
}
TADOConnection::TADOConnection(const QString& connectionString)
    : ConnectionString(connectionString), m_statements(prepareStatement, KeptStatements) {
    addLive(this);
}
TADOConnection::~TADOConnection() {
    removeLive(this);
    Close();
}

QString TADOConnection::DataSourceOf(const QString &connectionString) {
    if (!connectionString.contains(u'='))
        return connectionString.trimmed();
    const QStringList parts = connectionString.split(u';');
    for (const QString &part : parts) {
        const int eq = part.indexOf(u'=');
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(u"Data Source", Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QString TADOConnection::FileName() const {
    const QString source = DataSourceOf(ConnectionString);
    if (source.isEmpty() || QFileInfo(source).isAbsolute())
        return source;
    const QString folder = databaseFolder().isEmpty() ? QDir::currentPath() : databaseFolder();
    return QDir(folder).filePath(source);
}

void TADOConnection::Open() {
    OpenHandle(true);
}

void TADOConnection::OpenHandle(bool share) {
    if (m_db)
        return;
    const QString file = FileName();
    if (file.isEmpty())
        throw EDatabaseError(QStringLiteral("The connection string names no data source"));
    const bool readOnly = !readOnlyReason().isEmpty();
    QString key;
    if (share && onGuiThread()) {
        const auto shared = sharedHandles().find(handleKey(file, readOnly));
        if (shared != sharedHandles().end() && !shared->second->Owner) {
            m_handle = shared->second;
            ++m_handle->Users;
            m_db = m_handle->Db;
            m_readOnly = readOnly;
            m_openedOn = QThread::currentThread();
            m_translator.reset();
            return;
        }
    }
    QByteArray path = QFile::encodeName(file);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (readOnly) {
        if (!QFileInfo::exists(file))
            throw EDatabaseError(
                QStringLiteral("The database %1 does not exist and cannot be created. %2")
                    .arg(QDir::toNativeSeparators(file), readOnlyReason()));
        // In a folder nobody can write, SQLite cannot create the shared-memory
        // file that reading a WAL database needs; the file cannot change there
        // either, so it is read as immutable.
        path = QUrl::fromLocalFile(file).toEncoded() + "?mode=ro";
        if (!QFileInfo(QFileInfo(file).absolutePath()).isWritable())
            path += "&immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = QStringLiteral("Cannot open the database %1: %2")
                                    .arg(file, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_close(db);
        throw EDatabaseError(message);
    }
    m_db = db;
    m_readOnly = readOnly;
    m_openedOn = QThread::currentThread();
    // A file made by this opening has its identity only now; a file whose shared
    // connection is held by one connection is not shared a second time.
    if (share && onGuiThread()) {
        key = handleKey(file, readOnly);
        if (sharedHandles().contains(key))
            key.clear();
    }
    m_handle = new TADOHandle{db, key, 1, key.isEmpty() ? this : nullptr};
    if (!key.isEmpty())
        sharedHandles()[key] = m_handle;
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_busy_timeout(db, DatabaseBusyWaitMs());
    if (!readOnly)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Match lists jump across the large tables; keep their pages mapped and cached.
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db, guardAuthorizer, m_handle);
    RegisterJetFunctions(db);
    m_translator.reset();
    if (!readOnly)
        ReindexText();
}

// Text indexes are ordered by the Unicode case-insensitive collation registered
// on every connection. A database whose indexes were built by SQLite's own
// ASCII-only rule is re-indexed once, in one transaction, and marked by its user
// version.
void TADOConnection::ReindexText() {
    const bool guard = std::exchange(m_guardOn, false);
    sqlite3_stmt *stmt = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (version == 0 &&
        sqlite3_exec(m_db, "BEGIN IMMEDIATE; REINDEX NOCASE; PRAGMA user_version = 1; COMMIT",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr); // read-only or busy: later
    m_guardOn = guard;
}

void TADOConnection::Close() {
    if (!m_db)
        return;
    if (m_inTransaction)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inTransaction = false;
    m_translator.reset();
    FinalizeStatements();
    if (m_handle->Owner == this) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_handle->Owner = nullptr;
    }
    m_budgetOn = false;
    if (--m_handle->Users == 0) {
        if (!m_handle->Key.isEmpty())
            sharedHandles().erase(m_handle->Key);
        sqlite3_close_v2(m_db);
        delete m_handle;
    }
    m_handle = nullptr;
    m_db = nullptr;
    m_readOnly = false;
    m_openedOn = nullptr;
}

TConnectionsLetGo::TConnectionsLetGo(const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
    if (target.isEmpty())
        return;
    std::vector<TADOConnection*> open;
    {
        LiveConnections& live = liveConnections();
        const QMutexLocker locker(&live.Lock);
        for (TADOConnection* connection : live.Connections)
            if (connection->Connected() && connection->m_openedOn == QThread::currentThread() &&
                !connection->InTransaction())
                open.push_back(connection);
    }
    for (TADOConnection* connection : open)
        if (QFileInfo(connection->FileName()).canonicalFilePath() == target) {
            connection->Close();
            m_closed.push_back(connection);
        }
}

TConnectionsLetGo::~TConnectionsLetGo() {
    for (TADOConnection* connection : m_closed) {
        if (!isLive(connection))
            continue;
        try {
            connection->Open();
        } catch (const EDatabaseError&) {
        }
    }
}

void TADOConnection::Exclusive() {
    Open();
    if (m_handle->Owner == this)
        return;
    if (m_handle->Users == 1) {
        m_handle->Owner = this;
        return;
    }
    // Others read through this connection: this one continues on its own.
    const bool guard = m_guardOn;
    Close();
    m_guardOn = guard;
    OpenHandle(false);
}

void TADOConnection::ReleaseExclusive() {
    if (m_handle && !m_handle->Key.isEmpty() && m_handle->Owner == this && !m_inTransaction &&
        !m_guardOn && !m_budgetOn)
        m_handle->Owner = nullptr;
}

sqlite3 *TADOConnection::Handle() {
    Open();
    return m_db;
}

JetTranslator &TADOConnection::Translator() {
    if (!m_translator) {
        sqlite3 *db = Handle();
        auto columns = [this, db](const QString &table) {
            // Schema look-ups are the program's own statements, never under the guard.
            const bool guard = std::exchange(m_guardOn, false);
            QStringList names;
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt,
                                   nullptr) == SQLITE_OK) {
                const QByteArray t = table.toUtf8();
                sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    names << QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            }
            sqlite3_finalize(stmt);
            m_guardOn = guard;
            return names;
        };
        const bool guard = std::exchange(m_guardOn, false);
        const std::shared_ptr<const DeclaredColumns> declared = declaredColumns(db);
        m_guardOn = guard;
        m_translator = std::make_unique<JetTranslator>(
            columns,
            [declared](const QString &column) {
                return declared->dates.contains(column.toLower());
            },
            [declared](const QString &column) {
                return declared->booleans.contains(column.toLower());
            });
    }
    return *m_translator;
}

void TADOConnection::BeginTrans() {
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("A transaction is already open"));
    Exclusive();
    const bool guard = std::exchange(m_guardOn, false);
    const int rc = sqlite3_exec(Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    m_guardOn = guard;
    if (rc != SQLITE_OK) {
        ReleaseExclusive();
        fail(m_db, QStringLiteral("Cannot begin a transaction"));
    }
    m_inTransaction = true;
}

void TADOConnection::CommitTrans() {
    if (!m_inTransaction)
        throw EDatabaseError(QStringLiteral("No transaction is open"));
    const bool guard = std::exchange(m_guardOn, false);
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    m_guardOn = guard;
    if (rc != SQLITE_OK)
        fail(m_db, QStringLiteral("Cannot commit the transaction"));
    m_inTransaction = false;
    ReleaseExclusive();
}

void TADOConnection::RollbackTrans() {
    if (!m_inTransaction)
        return;
    const bool guard = std::exchange(m_guardOn, false);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_guardOn = guard;
    m_inTransaction = false;
    ReleaseExclusive();
}

int budgetHandler(void *data) {
    auto *connection = static_cast<TADOConnection *>(data);
    if (std::chrono::steady_clock::now() < connection->m_budgetEnd)
        return 0;
    connection->m_budgetSpent = true;
    return 1;
}

void TADOConnection::StartTimeBudget(int ms) {
    m_budgetSpent = false;
    if (ms <= 0) {
        if (m_db && m_budgetOn)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_budgetOn = false;
        ReleaseExclusive();
        return;
    }
    m_budgetEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // A budget that runs already (a script starts one for every line) keeps its
    // handler: only its end moves. Closing the connection ends it.
    if (m_budgetOn)
        return;
    Exclusive();
    m_budgetOn = true;
    // Every few thousand virtual machine steps: cheap, and a fraction of a
    // millisecond apart.
    sqlite3_progress_handler(m_db, 4000, budgetHandler, this);
}

int TADOConnection::SetValueLengthLimit(int bytes) {
    Exclusive();
    return sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, bytes);
}

void TADOConnection::SetStatementGuard(bool on, const QStringList &allowedTables) {
    if (on)
        Exclusive();
    if (on)
        Translator(); // schema look-ups happen before the guard closes
    if (on != m_guardOn || allowedTables != m_allowedTables)
        FinalizeStatements(); // the guard judged them when they were prepared
    m_guardOn = on;
    m_allowedTables = allowedTables;
    if (!on)
        ReleaseExclusive();
}

int TADOConnection::Execute(const QString &jetSql, const QVariantList &params) {
    sqlite3 *db = Handle();
    const JetTranslation &translation = Translator().Translate(jetSql);
    if (m_guardOn && !startsWithDataKeyword(translation.sql))
        throw EDatabaseError(QStringLiteral("Statement refused: only data statements may run: ") +
                             jetSql.left(80));
    const StatementCache::Use stmt = Prepared(translation.sql);
    const int expected = sqlite3_bind_parameter_count(stmt.get());
    // A command given no values runs with its parameters null.
    if (!params.isEmpty() && params.size() < expected)
        throw EDatabaseError(QStringLiteral("Parameter %1 has no value").arg(params.size() + 1));
    for (int i = 0; i < expected && i < params.size(); ++i)
        bindValue(stmt.get(), i + 1, params[i], translation.dateParameters);
    runToEnd(stmt.get());
    return sqlite3_changes(db);
}

void TADOConnection::ForEachRow(const QString &jetSql, const QVariantList &params,
                                const std::function<void(const TRowReader &)> &row) {
    sqlite3 *db = Handle();
    const JetTranslation& translation = Translator().Translate(jetSql);
    const StatementCache::Use stmt = Prepared(translation.sql);
    bindValues(stmt.get(), params, translation.dateParameters);
    const TRowReader reader(stmt.get());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        row(reader);
    if (rc != SQLITE_DONE)
        fail(db, QStringLiteral("Query failed"));
}

bool TRowReader::IsNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 TRowReader::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

double TRowReader::Float(int column) const { return sqlite3_column_double(m_stmt, column); }

QString TRowReader::Text(int column) const {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

std::string_view TRowReader::Utf8(int column) const {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, column)))
                : std::string_view();
}

TPreparedStatement::TPreparedStatement(TADOConnection &db, const QString &jetSql) {
    m_db = db.Handle();
    const JetTranslation &translation = db.Translator().Translate(jetSql);
    if (db.StatementGuard() && !startsWithDataKeyword(translation.sql))
        throw EDatabaseError(QStringLiteral("Statement refused: only data statements may run: ") +
                             jetSql.left(80));
    m_statement = db.Prepared(translation.sql);
    m_stmt = m_statement.get();
    m_parameters = sqlite3_bind_parameter_count(m_stmt);
    m_texts.resize(size_t(m_parameters));
    m_dates = translation.dateParameters;
}

TPreparedStatement::~TPreparedStatement() = default;

// A value SQLite refuses (longer than the connection's length limit) fails as
// the general path's binding fails, and leaves no value behind.
void TPreparedStatement::check(int rc, int position) {
    if (rc == SQLITE_OK)
        return;
    sqlite3_clear_bindings(m_stmt);
    throw EDatabaseError(QStringLiteral("Parameter %1 cannot be bound: %2")
                             .arg(position)
                             .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

void TPreparedStatement::BindNull(int position) {
    check(sqlite3_bind_null(m_stmt, position), position);
}

void TPreparedStatement::BindInt(int position, qint64 value) {
    check(sqlite3_bind_int64(m_stmt, position, value), position);
}

void TPreparedStatement::BindDouble(int position, double value) {
    check(sqlite3_bind_double(m_stmt, position, value), position);
}

void TPreparedStatement::BindText(int position, QStringView text) {
    // The UTF-8 is kept in the parameter's own buffer for as long as it is
    // bound, so SQLite reads it without a copy of its own. An ASCII text
    // (nearly every one) is its own UTF-8.
    if (position < 1 || position > m_parameters) {
        check(SQLITE_RANGE, position);
        return;
    }
    // A text given for a date goes in as the day it names.
    if (position <= m_dates.size() && m_dates[position - 1].Active) {
        const DateParameter& date = m_dates[position - 1];
        double day = 0;
        try {
            day = DayOfDateText(text.toString(), date.Column, date.Use);
        } catch (...) {
            sqlite3_clear_bindings(m_stmt);
            throw;
        }
        BindDouble(position, day);
        return;
    }
    QByteArray &utf8 = m_texts[size_t(position - 1)];
    const auto ascii = std::find_if(text.begin(), text.end(),
                                    [](QChar c) { return c.unicode() >= 0x80; }) == text.end();
    if (ascii) {
        utf8.resize(text.size());
        std::transform(text.begin(), text.end(), utf8.data(),
                       [](QChar c) { return char(c.unicode()); });
    } else {
        utf8 = text.toUtf8();
    }
    check(sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_STATIC),
          position);
}

void TPreparedStatement::ClearBindings() { sqlite3_clear_bindings(m_stmt); }

int TPreparedStatement::Step() {
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        fail(m_db, QStringLiteral("Statement failed"));
    return sqlite3_changes(m_db);
}

StatementCache::Use TADOConnection::Prepared(const QString& sqliteSql) {
    return m_statements.Take(Handle(), sqliteSql);
}

void TADOConnection::FinalizeStatements() {
    m_statements.Clear();
}

void TADOConnection::ExecuteNative(const QString &sqliteSql) {
    sqlite3 *db = Handle();
    const bool guard = std::exchange(m_guardOn, false);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sqliteSql.toUtf8().constData(), nullptr, nullptr, &error);
    m_guardOn = guard;
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        if (const QString classified = classifiedFailure(db, sqlite3_extended_errcode(db));
            !classified.isEmpty())
            throw EDatabaseError(classified);
        throw EDatabaseError(QStringLiteral("Statement failed: ") + message);
    }
    m_translator.reset(); // the schema may have changed
    FinalizeStatements();
}

void TADOConnection::UpdateStatistics() {
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("Statistics are refreshed after the transaction"));
    // A bounded sample of each index keeps this quick on a full database while
    // still telling the planner which indexes are selective.
    ExecuteNative(QStringLiteral("PRAGMA analysis_limit=2000; ANALYZE; PRAGMA analysis_limit=0"));
}

bool TADOConnection::HasStatistics() {
    sqlite3 *db = Handle();
    const bool guard = std::exchange(m_guardOn, false);
    sqlite3_stmt *stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_stat1'", -1,
                           &stmt, nullptr) == SQLITE_OK)
        found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    m_guardOn = guard;
    return found;
}

void TADOConnection::EnsureStatistics() {
    Open();
    if (!m_readOnly && !HasStatistics())
        UpdateStatistics();
}

// ---------------------------------------------------------------------------
// Data sets

TCustomADODataSet::TCustomADODataSet() = default;
TCustomADODataSet::~TCustomADODataSet() { CancelOpen(); }

void TCustomADODataSet::SetCommandText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    m_paramsDirty = true;
}

TADOConnection &TCustomADODataSet::connection() {
    if (Connection)
        return *Connection;
    if (!m_ownConnection || m_ownConnection->ConnectionString != ConnectionString) {
        m_ownConnection = std::make_unique<TADOConnection>(ConnectionString);
    }
    m_ownConnection->Open();
    return *m_ownConnection;
}

TParameters &TCustomADODataSet::Parameters() {
    if (m_paramsDirty) {
        m_paramsDirty = false;
        QStringList names;
        if (!m_text.trimmed().isEmpty())
            names = connection().Translator().Translate(m_text).paramNames;
        m_params.Resize(names);
    }
    return m_params;
}

void TCustomADODataSet::Open() {
    if (m_active)
        return;
    TADOConnection &db = connection();
    TParameters &params = Parameters();
    const JetTranslation translation = db.Translator().Translate(m_text);
    const StatementCache::Use stmt = db.Prepared(translation.sql);
    sqlite3_stmt *s = stmt.get();
    bindValues(s, parameterValues(params), translation.dateParameters);
    int rc;
    {
        // The connection's mutex is held once over all rows: one locking call
        // a row's cells, not one a cell.
        const ConnectionLock lock(db.Handle());
        // The columns are read after the first step: a kept statement whose
        // tables changed since it was prepared is prepared anew inside that
        // step and only then has the columns a new statement would have.
        rc = sqlite3_step(s);
        setFields(s, translation);
        TRowEncoder rows(m_fields.size());
        for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
            rows.AddRow(s);
            if (rows.PendingRows() >= kRowsABatch)
                m_rows.Append(rows.TakeBatch());
        }
        m_rows.Append(rows.TakeBatch());
    }
    if (rc != SQLITE_DONE)
        fail(db.Handle(), QStringLiteral("Query failed"));
    m_active = true;
    m_state = State::Browse;
    First();
}

// ---- Opening in the background -----------------------------------------------

// The reading thread's side of a background opening. The thread owns its
// connection and statement; what it hands over goes through the mutex.
struct TCustomADODataSet::Loader {
    QString ConnectionString;
    QString Sql;
    QVariantList Values;
    QList<DateParameter> DateParameters;

    std::mutex Mutex;
    bool HeaderReady = false; // Names and Declarations are set
    QStringList Names;
    QList<QByteArray> Declarations;
    std::vector<TRowBatch> Batches;
    bool Done = false;
    QString Error;
    sqlite3 *Db = nullptr; // to interrupt a long step
    std::atomic<bool> Cancelled{false};
    std::thread Thread;

    void run();
    void hand(TRowBatch &&batch) {
        const std::lock_guard lock(Mutex);
        Batches.push_back(std::move(batch));
    }
    void stop() {
        Cancelled = true;
        {
            const std::lock_guard lock(Mutex);
            if (Db)
                sqlite3_interrupt(Db);
        }
        if (Thread.joinable())
            Thread.join();
    }
};

void TCustomADODataSet::Loader::run() {
    try {
        TADOConnection db(ConnectionString);
        db.Open();
        // The reading passes over its pages once: they are read, not mapped
        // into the program nor kept in a large cache, so that the memory a
        // long list takes while it loads is its rows'.
        sqlite3_exec(db.Handle(), "PRAGMA mmap_size=0; PRAGMA cache_size=-8192", nullptr,
                     nullptr, nullptr);
        {
            const std::lock_guard lock(Mutex);
            Db = db.Handle();
        }
        const StatementCache::Use stmt = db.Prepared(Sql);
        sqlite3_stmt *s = stmt.get();
        bindValues(s, Values, DateParameters);
        int rc = Cancelled ? SQLITE_INTERRUPT : sqlite3_step(s);
        {
            const std::lock_guard lock(Mutex);
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                Names << QString::fromUtf8(sqlite3_column_name(s, c));
                const char *declared = sqlite3_column_decltype(s, c);
                Declarations << (declared ? QByteArray(declared) : QByteArray());
            }
            HeaderReady = true;
        }
        // The first rows go at once, so that they can be shown; later ones in
        // batches a few times a second.
        TRowEncoder rows(size_t(sqlite3_column_count(s)));
        auto handed = std::chrono::steady_clock::now();
        size_t wanted = kFirstRows;
        for (; rc == SQLITE_ROW && !Cancelled; rc = sqlite3_step(s)) {
            rows.AddRow(s);
            if (rows.PendingRows() < wanted)
                continue;
            const auto now = std::chrono::steady_clock::now();
            if (rows.PendingRows() >= kRowsABatch || now - handed >= kBatchTime) {
                hand(rows.TakeBatch());
                handed = now;
                wanted = kFirstRows;
            }
        }
        hand(rows.TakeBatch());
        const std::lock_guard lock(Mutex);
        if (rc != SQLITE_DONE && !Cancelled)
            Error = failureMessage(Db, QStringLiteral("Query failed"));
        Db = nullptr;
    } catch (const std::exception &e) {
        const std::lock_guard lock(Mutex);
        Error = QString::fromUtf8(e.what());
        Db = nullptr;
    }
    const std::lock_guard lock(Mutex);
    HeaderReady = true;
    Done = true;
}

void TCustomADODataSet::StartOpen() {
    if (m_active)
        return;
    TADOConnection &db = connection();
    const QString file = db.FileName();
    if (db.InTransaction() || file.isEmpty() || file == u":memory:") {
        Open();
        return;
    }
    m_loadTranslation = db.Translator().Translate(m_text);
    auto loader = std::make_unique<Loader>();
    loader->ConnectionString = db.ConnectionString;
    loader->Sql = m_loadTranslation.sql;
    loader->Values = parameterValues(Parameters());
    loader->DateParameters = m_loadTranslation.dateParameters;
    ++m_generation;
    m_fields.clear();
    m_rows.Reset(0);
    m_active = true;
    m_state = State::Browse;
    m_cursor = 0;
    m_bof = m_eof = true;
    Loader *reader = loader.get();
    loader->Thread = std::thread([reader] { reader->run(); });
    m_loader = std::move(loader);
}

bool TCustomADODataSet::TakeRows() {
    if (!m_loader)
        return false;
    std::vector<TRowBatch> batches;
    bool done = false;
    QString error;
    {
        const std::lock_guard lock(m_loader->Mutex);
        if (!m_loader->HeaderReady)
            return true;
        if (m_fields.empty() && !m_loader->Names.isEmpty())
            setFields(m_loader->Names, m_loader->Declarations, m_loadTranslation);
        batches.swap(m_loader->Batches);
        done = m_loader->Done;
        error = m_loader->Error;
    }
    const bool wasEmpty = m_rows.empty();
    for (TRowBatch &batch : batches)
        m_rows.Append(std::move(batch));
    if (wasEmpty && !m_rows.empty())
        First();
    if (!done)
        return true;
    m_loader->Thread.join();
    m_loader.reset();
    if (!error.isEmpty())
        throw EDatabaseError(error);
    return false;
}

void TCustomADODataSet::CancelOpen() {
    if (!m_loader)
        return;
    m_loader->stop();
    m_loader.reset();
}

// The fields of a result: names, date fields and sources as the translation
// gives them, SQLite's own names and declarations where it gives none.
void TCustomADODataSet::setFields(sqlite3_stmt* stmt, const JetTranslation& translation) {
    QStringList names;
    QList<QByteArray> declarations;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* declared = sqlite3_column_decltype(stmt, c);
        declarations << (declared ? QByteArray(declared) : QByteArray());
    }
    setFields(names, declarations, translation);
}

void TCustomADODataSet::setFields(const QStringList& names, const QList<QByteArray>& declarations,
                                  const JetTranslation& translation) {
    const int columns = int(names.size());
    ++m_generation;
    m_fields.clear();
    m_rows.Reset(size_t(columns));
    m_fields.resize(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        TField& f = m_fields[size_t(c)];
        f.m_owner = this;
        f.m_index = c;
        f.FieldName = c < translation.fieldNames.size() ? translation.fieldNames[c] : names[c];
        const QByteArray& declared = declarations[c];
        f.DataType = c < translation.dateFields.size() && translation.dateFields[c]
                         ? TFieldType::DateTime
                         : FieldTypeOfDeclaration(declared.isNull() ? nullptr
                                                                    : declared.constData());
        f.Source = c < translation.fieldSources.size() ? translation.fieldSources[c] : QString();
        f.SourceKnown = c < translation.fieldSources.size();
    }
}

void TCustomADODataSet::Close() {
    CancelOpen();
    ++m_generation;
    m_active = false;
    m_rows.Reset(0);
    m_fields.clear();
    m_cursor = 0;
    m_bof = m_eof = true;
    m_state = State::Browse;
}

int TCustomADODataSet::ExecSQL() {
    return connection().Execute(m_text, parameterValues(Parameters()));
}

void TCustomADODataSet::First() {
    m_cursor = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void TCustomADODataSet::Last() {
    m_cursor = m_rows.empty() ? 0 : int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    if (!m_rows.empty())
        m_eof = false;
    // As in ADO, Last leaves Eof false on a non-empty set; the next Next sets it.
}

void TCustomADODataSet::Next() {
    if (m_rows.empty()) {
        m_eof = true;
        return;
    }
    m_bof = false;
    if (m_cursor + 1 < int(m_rows.size()))
        ++m_cursor;
    else
        m_eof = true;
}

void TCustomADODataSet::Prior() {
    if (m_rows.empty()) {
        m_bof = true;
        return;
    }
    m_eof = false;
    if (m_cursor > 0)
        --m_cursor;
    else
        m_bof = true;
}

bool TCustomADODataSet::Eof() const { return !m_active || m_eof; }
bool TCustomADODataSet::Bof() const { return !m_active || m_bof; }
int TCustomADODataSet::RecordCount() const { return m_active ? int(m_rows.size()) : 0; }
int TCustomADODataSet::RecNo() const { return m_rows.empty() ? 0 : m_cursor + 1; }

void TCustomADODataSet::SetRecNo(int recNo) {
    if (m_rows.empty())
        return;
    m_cursor = std::clamp(recNo, 1, int(m_rows.size())) - 1;
    m_bof = false;
    m_eof = false;
}

bool TCustomADODataSet::Locate(const QString &keyFields, const QVariant &keyValues,
                               TLocateOptions options) {
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVariantList values;
    if (names.size() > 1)
        values = keyValues.toList();
    else
        values << keyValues;
    if (values.size() != names.size())
        throw EDatabaseError(QStringLiteral("Locate needs one value for each key field"));
    std::vector<int> indexes;
    for (const QString &n : names)
        indexes.push_back(FieldByName(n.trimmed())->m_index);

    const Qt::CaseSensitivity cs =
        (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        bool match = true;
        for (size_t k = 0; k < indexes.size() && match; ++k) {
            const QVariant &cell = m_rows.Cell(r, size_t(indexes[k]));
            const QVariant &wanted = values[int(k)];
            if (wanted.isNull() || !wanted.isValid()) {
                match = cell.isNull();
                continue;
            }
            if (cell.isNull()) {
                match = false;
                continue;
            }
            const bool numeric = wanted.typeId() != QMetaType::QString && cell.typeId() != QMetaType::QString;
            if (numeric) {
                match = cell.toDouble() == wanted.toDouble();
            } else {
                const QString text = FieldTextOf(cell, m_fields[size_t(indexes[k])].DataType);
                const QString want = wanted.toString();
                match = (options & loPartialKey) ? text.startsWith(want, cs)
                                                 : text.compare(want, cs) == 0;
            }
        }
        if (match) {
            m_cursor = int(r);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

TField *TCustomADODataSet::Fields(int index) {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return &m_fields[size_t(index)];
}

TField *TCustomADODataSet::FindField(const QString &name) {
    for (auto &f : m_fields)
        if (f.FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    // "alias.column" also finds a column that is unique in the result and so
    // carries its bare name, when it comes from that alias: never a column of
    // the same name from another source.
    const int dot = int(name.lastIndexOf(u'.'));
    if (dot <= 0)
        return nullptr;
    const QString source = name.left(dot);
    const QString column = name.mid(dot + 1);
    for (auto &f : m_fields)
        if (f.FieldName.compare(column, Qt::CaseInsensitive) == 0 &&
            (!f.SourceKnown || f.Source.compare(source, Qt::CaseInsensitive) == 0))
            return &f;
    return nullptr;
}

TField *TCustomADODataSet::FieldByName(const QString &name) {
    if (TField *f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList TCustomADODataSet::FieldNames() const {
    QStringList names;
    for (const auto &f : m_fields)
        names << f.FieldName;
    return names;
}

const QVariant &TCustomADODataSet::value(int field) const {
    static const QVariant null;
    if (m_state != State::Browse)
        return m_editRow[size_t(field)];
    if (!m_active || m_rows.empty())
        return null;
    return m_rows.Cell(size_t(m_cursor), size_t(field));
}

// --- editing ---------------------------------------------------------------

QString TCustomADODataSet::editTable() {
    if (m_editTable.isEmpty()) {
        static const QRegularExpression single(
            QStringLiteral("^\\s*select\\s+.+?\\s+from\\s+([A-Za-z_][A-Za-z_0-9]*)\\s*"
                           "(?:where\\b.*|order\\s+by\\b.*)?$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        const auto m = single.match(m_text);
        if (!m.hasMatch())
            throw EDatabaseError(QStringLiteral("Only a data set over one table can be edited"));
        m_editTable = m.captured(1);
    }
    return m_editTable;
}

void TCustomADODataSet::Insert() {
    if (!m_active)
        throw EDatabaseError(QStringLiteral("The data set is closed"));
    editTable();
    m_editRow.assign(m_fields.size(), QVariant());
    m_state = State::Insert;
}

void TCustomADODataSet::Edit() {
    if (!m_active || m_rows.empty())
        throw EDatabaseError(QStringLiteral("There is no row to edit"));
    editTable();
    m_editRow = m_rows.Row(size_t(m_cursor));
    m_state = State::Edit;
}

void TCustomADODataSet::Cancel() {
    m_state = State::Browse;
    m_editRow.clear();
}

void TCustomADODataSet::setEditValue(int field, const QVariant &v) {
    if (m_state == State::Browse)
        throw EDatabaseError(QStringLiteral("The data set is not in edit or insert mode"));
    // A text given for a date field is stored as the day it names, as a text
    // bound for a date column is.
    const TField& f = m_fields[size_t(field)];
    if (f.DataType == TFieldType::DateTime && v.typeId() == QMetaType::QString)
        m_editRow[size_t(field)] = StoredDayOfText(
            v.toString(), f.Source.isEmpty() ? f.FieldName : f.Source + u'.' + f.FieldName);
    else
        m_editRow[size_t(field)] = v;
}

namespace {
// "c1 IS ?1 AND c2 IS ?2 ..." identifying a row by all of its shown values.
QString rowIdentity(const std::vector<TField> &fields, int firstParam) {
    QStringList terms;
    for (size_t i = 0; i < fields.size(); ++i)
        terms << QStringLiteral("\"%1\" IS ?%2").arg(fields[i].FieldName).arg(firstParam + int(i));
    return terms.join(QStringLiteral(" AND "));
}
QString quotedIdentifier(const QString &name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
} // namespace

void TCustomADODataSet::Post() {
    if (m_state == State::Browse)
        return;
    TADOConnection &db = connection();
    const QString table = quotedIdentifier(editTable());
    QStringList columns;
    for (const auto &f : m_fields)
        columns << quotedIdentifier(f.FieldName);
    QVariantList values(m_editRow.begin(), m_editRow.end());
    QString sql;
    if (m_state == State::Insert) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?%1").arg(i + 1);
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(u','), marks.join(u','));
    } else {
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i)
            sets << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 LIMIT 1)")
                  .arg(table, sets.join(u','), rowIdentity(m_fields, int(columns.size()) + 1));
        for (const QVariant &v : m_rows.Row(size_t(m_cursor)))
            values << v;
    }
    const StatementCache::Use stmt = db.Prepared(sql);
    bindValues(stmt.get(), values);
    runToEnd(stmt.get());
    if (m_state == State::Insert) {
        m_rows.AppendRow(m_editRow);
        m_cursor = int(m_rows.size()) - 1;
    } else {
        m_rows.SetRow(size_t(m_cursor), m_editRow);
    }
    m_bof = m_eof = false;
    m_state = State::Browse;
    m_editRow.clear();
}

void TCustomADODataSet::Delete() {
    if (!m_active || m_rows.empty())
        throw EDatabaseError(QStringLiteral("There is no row to delete"));
    TADOConnection &db = connection();
    const QString table = quotedIdentifier(editTable());
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
            .arg(table, rowIdentity(m_fields, 1));
    const StatementCache::Use stmt = db.Prepared(sql);
    const std::vector<QVariant> row = m_rows.Row(size_t(m_cursor));
    bindValues(stmt.get(), QVariantList(row.begin(), row.end()));
    runToEnd(stmt.get());
    m_rows.EraseRow(size_t(m_cursor));
    m_state = State::Browse;
    if (m_rows.empty()) {
        m_cursor = 0;
        m_bof = m_eof = true;
    } else if (m_cursor >= int(m_rows.size())) {
        m_cursor = int(m_rows.size()) - 1;
    }
}

// ---------------------------------------------------------------------------
// Fields

const QVariant &TField::raw() const {
    return m_record < 0 ? m_owner->value(m_index) : m_owner->ValueAt(m_record, m_index);
}
bool TField::IsNull() const { return raw().isNull() || !raw().isValid(); }
QVariant TField::Value() const { return raw(); }
QString TField::AsString() const { return FieldTextOf(raw(), DataType); }
int TField::AsInteger() const { return int(FieldIntegerOf(raw(), FieldName)); }
qint64 TField::AsLargeInt() const { return FieldIntegerOf(raw(), FieldName); }
double TField::AsFloat() const { return FieldFloatOf(raw(), FieldName); }
double TField::AsDateTime() const { return FieldDateOf(raw(), FieldName); }
bool TField::AsBoolean() const { return FieldBooleanOf(raw(), FieldName); }
void TField::SetValue(const QVariant &value) { m_owner->setEditValue(m_index, value); }
void TField::SetAsDateTime(double dayNumber) { m_owner->setEditValue(m_index, dayNumber); }
void TField::Clear() { m_owner->setEditValue(m_index, QVariant()); }

// ---------------------------------------------------------------------------
// Query text and commands

void TADOQuery::TSQLStrings::SetText(const QString &text) {
    m_lines = text.split(u'\n');
    m_owner->SetCommandText(Text());
}
QString TADOQuery::TSQLStrings::Text() const { return m_lines.join(u'\n'); }
void TADOQuery::TSQLStrings::Add(const QString &line) {
    m_lines << line;
    m_owner->SetCommandText(Text());
}
void TADOQuery::TSQLStrings::Clear() {
    m_lines.clear();
    m_owner->SetCommandText(QString());
}

int TADOCommand::Execute() {
    TADOConnection *db = Connection;
    if (!db) {
        if (!m_ownConnection || m_ownConnection->ConnectionString != ConnectionString)
            m_ownConnection = std::make_unique<TADOConnection>(ConnectionString);
        db = m_ownConnection.get();
    }
    return db->Execute(CommandText, ParameterValues);
}

// ---------------------------------------------------------------------------
// Quoting

QString QuotedSql(const QString &text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString ParameterMarks(int first, int count) {
    QStringList marks;
    marks.reserve(count);
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral(":%1").arg(first + i);
    return marks.join(u',');
}

QString LikeLiteral(const QString &text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}
