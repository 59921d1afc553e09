#include "data/tennis_schema.h"

#include "platform/db/ado.h"
#include "platform/format/date_format.h"
#include "platform/settings/file_for_writing.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace ColumnType;

// Identifiers are written quoted: some column names (`ALL`) are SQL keywords.
QString quotedName(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

SchemaTable playersTable(const QString& suffix) {
    SchemaTable t{"players_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_p"}) << SchemaColumns(Text, {"name_p"})
              << SchemaColumns(Date, {"date_p"}) << SchemaColumns(Text, {"country_p"})
              << SchemaColumns(Integer, {"rank_p", "progress_p", "point_p"})
              << SchemaColumns(Number, {"prize_p", "ch_p"}) << SchemaColumns(Integer, {"dr_p"})
              << SchemaColumns(Number, {"dp_p", "do_p", "hardpoint_p", "claypoint_p",
                                        "ihardpoint_p", "carpetpoint_p", "grasspoint_p"})
              << SchemaColumns(Integer, {"hardtour_p", "claytour_p", "ihardtour_p", "carpettour_p",
                                         "grasstour_p"});
    t.Indexes << SchemaIndexOn({"id_p"}, true) << SchemaIndexOn({"name_p"});
    // A player's place on a surface counts the players before him, and the
    // exporter reads a surface's list from the top: both walk these indexes
    // (points, then id for ties) instead of the whole table.
    for (const char* points :
         {"hardpoint_p", "claypoint_p", "ihardpoint_p", "carpetpoint_p", "grasspoint_p"})
        t.Indexes << SchemaIndexOn({points, "id_p"});
    return t;
}

SchemaTable toursTable(const QString& suffix) {
    SchemaTable t{"tours_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_t"}) << SchemaColumns(Text, {"name_t"})
              << SchemaColumns(Date, {"date_t"}) << SchemaColumns(Integer, {"rank_t", "id_c_t"})
              << SchemaColumns(Text, {"country_t", "prize_t"})
              << SchemaColumns(
                     Integer, {"link_t", "rating_t", "entry_t", "race_t", "singles_t", "doubles_t"})
              << SchemaColumns(Real, {"latitude_t", "longitude_t"})
              << SchemaColumns(Text, {"site_t", "url_t", "tier_t", "reserve_char_t"});
    t.Indexes << SchemaIndexOn({"id_t"}) << SchemaIndexOn({"date_t"}) << SchemaIndexOn({"link_t"});
    return t;
}

SchemaTable gamesTable(const QString& suffix) {
    SchemaTable t{"games_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id1_g", "id2_g", "id_t_g", "id_r_g"})
              << SchemaColumns(Text, {"result_g"}) << SchemaColumns(Date, {"date_g"});
    // A player's matches are read by either side through a narrow index of
    // each. The exporter's batch reads every match of a week's players: for
    // it each side has also an index holding every column, from which it
    // takes a player's rows on a few neighbouring pages instead of one table
    // page a match. SQLite's planner weighs an index as wide as the row like
    // the table itself, and with such indexes at hand it walked every
    // tournament by date for a player's view of a small database; so they
    // hold only the matches that name a tournament, under a condition no view
    // states (`id_t_g = id_t_g`, which SQLite does not derive from a join),
    // and only the batch, which states it, reads them.
    const auto wide = [](std::initializer_list<const char*> names) {
        SchemaIndex index = SchemaIndexOn(names);
        index.Where = QString::fromLatin1(WideMatchIndexCondition);
        return index;
    };
    t.Indexes << SchemaIndexOn({"id1_g"}) << SchemaIndexOn({"id2_g"})
              << wide({"id1_g", "id2_g", "id_t_g", "id_r_g", "date_g", "result_g"})
              << wide({"id2_g", "id1_g", "id_t_g", "id_r_g", "date_g", "result_g"})
              << SchemaIndexOn({"id_t_g", "id_r_g"});
    return t;
}

SchemaTable ratingsTable(const QString& suffix) {
    SchemaTable t{"ratings_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_p_r"}) << SchemaColumns(Date, {"date_r"})
              << SchemaColumns(Integer, {"pos_r"}) << SchemaColumns(Number, {"point_r"});
    t.Indexes << SchemaIndexOn({"date_r", "pos_r"}) << SchemaIndexOn({"id_p_r", "date_r"});
    return t;
}

// Statistics of one match: the key, 18 figures of each player, the return points
// and the match time.
SchemaTable statTable(const QString& suffix) {
    SchemaTable t{"stat_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id1", "id2", "id_t", "id_r"});
    static const char* const figures[] = {"fs",    "fsof", "aces",  "df",   "ue",  "w1s",
                                          "w1sof", "w2s",  "w2sof", "wis",  "bp",  "bpof",
                                          "na",    "naof", "tpw",   "fast", "a1s", "a2s"};
    for (const char* side : {"_1", "_2"})
        for (const char* figure : figures)
            t.Columns.append({QString::fromLatin1(figure) + QString::fromLatin1(side), Integer});
    t.Columns << SchemaColumns(Integer, {"rpw_1", "rpwof_1", "rpw_2", "rpwof_2"})
              << SchemaColumns(Text, {"mt"});
    // A player's rows are looked up by either side; a season's rows by the
    // tournaments of the season.
    t.Indexes << SchemaIndexOn({"id1", "id2", "id_t", "id_r"})
              << SchemaIndexOn({"id2", "id1", "id_t", "id_r"}) << SchemaIndexOn({"id_t"});
    return t;
}

SchemaTable todayTable(const QString& suffix) {
    SchemaTable t{"today_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"tour", "id1", "id2", "round", "draw"})
              << SchemaColumns(Text, {"result"}) << SchemaColumns(Date, {"date_game"});
    // Draw lists select by tournament; the advancement rule by tournament, round and
    // position.
    t.Indexes << SchemaIndexOn({"tour", "round", "draw"});
    return t;
}

SchemaTable seedTable(const QString& suffix) {
    SchemaTable t{"seed_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_t_s", "id_p_s"}) << SchemaColumns(Text, {"seeding"});
    t.Indexes << SchemaIndexOn({"id_t_s", "id_p_s"});
    return t;
}

SchemaTable oddsTable(const QString& suffix) {
    SchemaTable t{"odds_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id1_o", "id2_o", "id_t_o", "id_r_o", "id_b_o"})
              << SchemaColumns(Real,
                               {"k1", "k2", "total", "ktm", "ktb", "f1", "kf1", "f2", "kf2", "k20",
                                "k21", "k12", "k02", "k30", "k31", "k32", "k23", "k13", "k03"});
    // Queries match the pair in either order.
    t.Indexes << SchemaIndexOn({"id1_o", "id2_o", "id_t_o", "id_r_o", "id_b_o"})
              << SchemaIndexOn({"id2_o", "id1_o", "id_t_o", "id_r_o", "id_b_o"});
    return t;
}

SchemaTable injuryTable(const QString& suffix) {
    SchemaTable t{"injury_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_p_i"}) << SchemaColumns(Date, {"date_i"})
              << SchemaColumns(Text, {"injury_i"});
    t.Indexes << SchemaIndexOn({"id_p_i"});
    return t;
}

SchemaTable factsTable(const QString& suffix) {
    SchemaTable t{"facts_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_p_f", "year_f"})
              << SchemaColumns(Number, {"tmw_f", "tml_f", "tbw_f", "tbl_f", "mf_f", "aces_f",
                                        "df_f", "srv1_f", "won1_f", "won2_f", "sgw_f", "bps_f",
                                        "pwr1s_f", "pwr2s_f", "bpw_f", "rgw_f", "prize_f"});
    t.Indexes << SchemaIndexOn({"year_f"}) << SchemaIndexOn({"id_p_f"});
    return t;
}

SchemaTable epTable(const QString& suffix) {
    SchemaTable t{"ep_" + suffix, {}, {}};
    t.Columns << SchemaColumns(Integer, {"id_p"})
              << SchemaColumns(Text, {"twitter", "facebook", "instagram"});
    t.Indexes << SchemaIndexOn({"id_p"});
    return t;
}

QList<SchemaTable> sharedTables() {
    QList<SchemaTable> tables;
    tables.append({"rounds",
                   SchemaColumns(Integer, {"id_r"}) + SchemaColumns(Text, {"name_r"}),
                   {SchemaIndexOn({"id_r"}, true)}});
    tables.append({"courts",
                   SchemaColumns(Integer, {"id_c"}) + SchemaColumns(Text, {"name_c"}),
                   {SchemaIndexOn({"id_c"}, true)}});
    tables.append({"points",
                   SchemaColumns(Integer, {"id_pnt"}) +
                       SchemaColumns(Number, {"win_pnt", "fin_pnt", "sem_pnt", "qtr_pnt", "for_pnt",
                                              "thr_pnt", "sec_pnt", "fir_pnt", "qlf_pnt", "q3_pnt",
                                              "q2_pnt", "q1_pnt"}),
                   {SchemaIndexOn({"id_pnt"})}});
    tables.append({"version",
                   SchemaColumns(Integer, {"ver"}) + SchemaColumns(Date, {"dat"}) +
                       SchemaColumns(Text, {"atp", "wta"}),
                   {}});
    tables.append({"url",
                   SchemaColumns(Integer, {"id_url"}) + SchemaColumns(Text, {"link_url"}),
                   {SchemaIndexOn({"id_url"})}});
    tables.append(LinksTable());
    return tables;
}

// Round names by code 0 to 17 and surface names by code 1 to 6.
const char* const roundNames[] = {"Pre-q",    "q-First",  "q-Second", "Qualifying", "First",
                                  "Second",   "Third",    "Fourth",   "Robin",      "1/4",
                                  "1/2",      "Bronze",   "Final",    "Rubber 1",   "Rubber 2",
                                  "Rubber 3", "Rubber 4", "Rubber 5"};
const char* const surfaceNames[] = {"Hard", "Clay", "I.hard", "Carpet", "Grass", "Acrylic"};

QString indexName(const SchemaTable& table, const SchemaIndex& idx) {
    return "ix_" + table.Name + '_' + idx.Columns.join('_');
}

// Whether the table holds an index of that name, and whether it is unique.
struct IndexState {
    bool Exists = false;
    bool Unique = false;
};

// One integer read by a statement of SQLite's own SQL with text arguments.
int nativeInt(TADOConnection& db, const char* sql, const QStringList& args) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db.Handle())));
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray utf8 = args[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

IndexState indexState(TADOConnection& db, const QString& table, const QString& index) {
    const int unique = nativeInt(db, "select \"unique\" from pragma_index_list(?1) where name = ?2",
                                 {table, index});
    return {unique >= 0, unique > 0};
}

// Databases written before a key became unique may hold several rows of one key
// (a player's category rows, a round or court code twice). The category sync gives
// every row of a player the same flags, so the first row of each key stands for all
// of them: the later ones go, and the plain index gives way to the unique one.
void migrateUniqueKeys(TADOConnection& db, const SchemaTable& table) {
    for (const SchemaIndex& idx : table.Indexes) {
        if (!idx.Unique)
            continue;
        const QString name = indexName(table, idx);
        const IndexState state = indexState(db, table.Name, name);
        if (state.Unique ||
            nativeInt(db, "select count(*) from sqlite_master where type = 'table' and name = ?1",
                      {table.Name}) == 0)
            continue;
        QStringList quoted;
        for (const QString& column : idx.Columns)
            quoted.append(quotedName(column));
        const QString key = quoted.join(", ");
        QStringList notNull;
        for (const QString& column : quoted)
            notNull.append(column + " is not null");
        db.ExecuteNative("delete from " + quotedName(table.Name) + " where " +
                         notNull.join(" and ") + " and rowid not in (select min(rowid) from " +
                         quotedName(table.Name) + " group by " + key + ")");
        if (state.Exists)
            db.ExecuteNative("drop index " + quotedName(name));
    }
}

// SQLite's own SQL, true when a value stored in a date column is no day number
// of the plausible span (a text, or a day before it or after it). Any reader of
// the file understands it; the span's end moves on with the calendar year, read
// from the clock at each statement. It is short on purpose: SQLite reads every
// check at each opening of the file. A NULL compares to nothing and passes; a
// text or a blob sorts after every number, so it is never below the span's end.
QString implausibleDay(const QString& value) {
    // julianday('1899-12-30'): day 0 of the stored day numbers.
    constexpr double julianDayOfDayZero = 2415018.5;
    return QStringLiteral("not (%1 >= %2 and %1 < julianday('now', 'localtime', 'start of year', "
                          "'+%3 years') - %4)")
        .arg(value)
        .arg(FirstPlausibleDay(), 0, 'f', 0)
        .arg(PlausibleYearsAhead + 1)
        .arg(julianDayOfDayZero, 0, 'f', 1);
}

// Every date column refuses a value outside the plausible span in the database
// itself, whatever writes it (a script line of any form, a downloaded update, a
// window): the statement fails with the column's name and stores nothing. A
// value that is no number at all (a text the statement did not turn into a
// day) is refused as no date; a day outside the span as outside the years.
void createDateChecks(TADOConnection& db, const SchemaTable& table) {
    for (const SchemaColumn& column : table.Columns) {
        if (column.Type != QLatin1String(Date))
            continue;
        const QString value = "new." + quotedName(column.Name);
        const QString noDate =
            QStringLiteral("The value stored in %1.%2 is not a date").arg(table.Name, column.Name);
        const QString outside =
            QStringLiteral("The date stored in %1.%2 lies outside the years %3 to %4 years ahead")
                .arg(table.Name, column.Name)
                .arg(EarliestPlausibleYear)
                .arg(PlausibleYearsAhead);
        const QString when = implausibleDay(value);
        const QString body = " when " + when + " begin select raise(abort, " + QuotedSql(noDate) +
                             ") where typeof(" + value +
                             ") not in ('integer', 'real'); select raise(abort, " +
                             QuotedSql(outside) + "); end";
        const QString name = "plausible_" + table.Name + '_' + column.Name;
        // A check made by an earlier version of this code (another condition or
        // other messages) gives way to this one.
        for (const QString& kind : {QStringLiteral("_insert"), QStringLiteral("_update")})
            if (nativeInt(db,
                          "select count(*) from sqlite_master where type = 'trigger' and "
                          "name = ?1 and (instr(sql, ?2) = 0 or instr(sql, ?3) = 0)",
                          {name + kind, noDate, when}) > 0)
                db.ExecuteNative("drop trigger " + quotedName(name + kind));
        db.ExecuteNative("create trigger if not exists " + quotedName(name + "_insert") +
                         " before insert on " + quotedName(table.Name) + body);
        db.ExecuteNative("create trigger if not exists " + quotedName(name + "_update") +
                         " before update of " + quotedName(column.Name) + " on " +
                         quotedName(table.Name) + body);
    }
}

} // namespace

QStringList SchemaTable::ColumnNames() const {
    QStringList names;
    for (const SchemaColumn& column : Columns)
        names.append(column.Name);
    return names;
}

QList<SchemaColumn> SchemaColumns(const char* type, std::initializer_list<const char*> names) {
    QList<SchemaColumn> result;
    for (const char* name : names)
        result.append({QString::fromLatin1(name), QString::fromLatin1(type)});
    return result;
}

SchemaIndex SchemaIndexOn(std::initializer_list<const char*> names, bool unique) {
    SchemaIndex result;
    for (const char* name : names)
        result.Columns.append(QString::fromLatin1(name));
    result.Unique = unique;
    return result;
}

QStringList CreateTable(TADOConnection& db, const SchemaTable& table) {
    QStringList definitions;
    for (const SchemaColumn& column : table.Columns)
        definitions.append(quotedName(column.Name) + ' ' + column.Type);
    db.ExecuteNative("CREATE TABLE IF NOT EXISTS " + quotedName(table.Name) + " (" +
                     definitions.join(", ") + ")");
    QStringList created;
    for (const SchemaIndex& idx : table.Indexes) {
        QStringList quoted;
        for (const QString& column : idx.Columns)
            quoted.append(quotedName(column));
        const QString name = indexName(table, idx);
        if (!indexState(db, table.Name, name).Exists)
            created.append(name);
        db.ExecuteNative(QString("CREATE %1INDEX IF NOT EXISTS ").arg(idx.Unique ? "UNIQUE " : "") +
                         quotedName(name) + " ON " + quotedName(table.Name) + " (" +
                         quoted.join(", ") + ")" +
                         (idx.Where.isEmpty() ? QString() : " WHERE " + idx.Where));
    }
    return created;
}

void OpenCreatingFile(TADOConnection& db) {
    if (db.Connected())
        return;
    const QString fileName = db.FileName();
    if (!fileName.isEmpty() && !QFileInfo::exists(fileName)) {
        // An empty file is an empty SQLite database.
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        // Only ever a new file: nothing that took the name meanwhile is opened.
        QFile file;
        const QString problem =
            OpenRegularFileForWriting(file, fileName, QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!problem.isEmpty())
            throw EDatabaseError("Cannot create the database file " + fileName + ": it " + problem);
    }
    db.Open();
}

int TableRowCount(TADOConnection& db, const QString& table, const QString& condition,
                  const QVariantList& params) {
    TADOQuery query;
    query.Connection = &db;
    query.SQL.SetText("select count(*) as row_count from " + table +
                      (condition.isEmpty() ? QString() : " where " + condition));
    for (int i = 0; i < params.size(); ++i)
        query.Parameters()[i].Value = params[i];
    query.Open();
    return query.Fields(0)->AsInteger();
}

void RunInTransaction(TADOConnection& db, const std::function<void()>& work) {
    if (db.InTransaction()) {
        work();
        return;
    }
    db.BeginTrans();
    try {
        work();
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

QStringList TennisTourSuffixes() {
    return {"atp", "wta", "mxt"};
}

SchemaTable CategoriesTable(const QString& suffix) {
    SchemaTable t{
        "categories_" + suffix, SchemaColumns(Integer, {"id_p"}), {SchemaIndexOn({"id_p"}, true)}};
    for (int n = 1; n <= 30; ++n)
        t.Columns.append({"cat" + QString::number(n), Boolean});
    return t;
}

SchemaTable LinksTable() {
    // The first column is written 0 by every insert; lang_id 8 marks a link for every
    // interface language.
    return {"links",
            SchemaColumns(Integer, {"id", "lang_id"}) +
                SchemaColumns(Text, {"category", "name", "link"}),
            {SchemaIndexOn({"category"})}};
}

QList<SchemaTable> TennisTables() {
    QList<SchemaTable> tables;
    for (const QString& suffix : TennisTourSuffixes()) {
        tables << playersTable(suffix) << toursTable(suffix) << gamesTable(suffix)
               << ratingsTable(suffix) << statTable(suffix) << todayTable(suffix)
               << seedTable(suffix) << oddsTable(suffix) << injuryTable(suffix)
               << factsTable(suffix) << CategoriesTable(suffix) << epTable(suffix);
    }
    tables << sharedTables();
    return tables;
}

QStringList TennisTableNames() {
    QStringList names;
    for (const SchemaTable& table : TennisTables())
        names.append(table.Name);
    return names;
}

void CreateTennisSchema(TADOConnection& db) {
    RunInTransaction(db, [&db] {
        QStringList created;
        for (const SchemaTable& table : TennisTables()) {
            migrateUniqueKeys(db, table);
            created += CreateTable(db, table);
            createDateChecks(db, table);
        }
        // A database whose planner statistics were gathered before an index was
        // added gets that index's figures too, so the planner weighs it as the others.
        if (nativeInt(db, "select count(*) from sqlite_master where name = 'sqlite_stat1'", {}) > 0)
            for (const QString& index : created)
                db.ExecuteNative("analyze " + quotedName(index));

        // The code tables come filled with the program's own names; a database that
        // already holds rows keeps its own.
        if (TableRowCount(db, "rounds") == 0) {
            int code = 0;
            for (const char* name : roundNames)
                db.Execute("insert into rounds (id_r, name_r) values (:1, :2)",
                           {code++, QString::fromLatin1(name)});
        }
        if (TableRowCount(db, "courts") == 0) {
            int code = 1;
            for (const char* name : surfaceNames)
                db.Execute("insert into courts (id_c, name_c) values (:1, :2)",
                           {code++, QString::fromLatin1(name)});
        }
        // Version 0 and no ranking stamps: the first ranking refresh of each tour runs.
        if (TableRowCount(db, "version") == 0)
            db.Execute("insert into version (ver, dat, atp, wta) values (:1, NULL, :2, :3)",
                       {0, QString(""), QString("")});
    });
}

void EnsureTennisDatabase(const QString& connectionString) {
    TADOConnection db(connectionString);
    OpenCreatingFile(db);
    CreateTennisSchema(db);
    db.EnsureStatistics();
    db.Close();
}
