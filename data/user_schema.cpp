#include "data/user_schema.h"

#include "platform/db/ado.h"
#include "platform/db/db_check.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

using namespace ColumnType;

const QString DefaultPresetName = QStringLiteral("Default");

// "insert into <table> values (:1, :2, ...)" with one parameter per value.
void insertRow(TADOConnection& db, const QString& table, const QVariantList& values) {
    QStringList placeholders;
    for (int i = 1; i <= values.size(); ++i)
        placeholders.append(':' + QString::number(i));
    db.Execute("insert into " + table + " values (" + placeholders.join(", ") + ")", values);
}

// Opens (creating when missing) one database file and runs its schema code.
// Closing the connection writes its log back into the file, so the stamp taken
// after it is the file's with everything the pass added.
template <typename Create> void openWithSchema(const QString& file, Create create) {
    TADOConnection db("Data Source=" + file);
    OpenCreatingFile(db);
    create(db);
    db.Close();
}

// Moves a damaged file and its journal files aside under a dated name; the name
// it now has, empty when it could not be moved.
QString moveAside(const QString& file) {
    const QString aside = file + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFileInfo::exists(aside) || !QFile::rename(file, aside))
        return {};
    for (const char* journal : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(file + QLatin1String(journal)))
            QFile::rename(file + QLatin1String(journal), aside + QLatin1String(journal));
    return aside;
}

// A file that another program holds, or that cannot be read for another
// reason than damage, is left as it is: said with what to do, and the program
// goes on without it.
QString leftAloneNotice(const QString& file, const TDatabaseLook& look) {
    return QStringLiteral("The database %1 %2. It was left as it is, and the program goes on "
                          "without it: close the program that uses it, or let the program read "
                          "it, and start the program again.")
        .arg(QDir::toNativeSeparators(file), look.Problem);
}

// Opens one database of the folder with its schema. Only a file SQLite finds
// damaged is damaged: one of the person's own is moved aside and a new one
// made; a damaged shipped file stays as it is. A file in use by another
// program or unreadable is never moved. Each case's notice says which file and
// what to do. Returns the file's stamp once it has the schema, empty when it
// was left as it was.
template <typename Create>
QString ensureDatabase(const QString& file, const char* fileName, Create create,
                       QStringList& notices, bool shipped = false) {
    const QString shown = QDir::toNativeSeparators(file);
    // A file another program holds is found by a look at its header (waiting
    // as a connection waits), before any statement of the schema waits on it.
    if (const TDatabaseLook look = LookAtDatabaseFile(file, DatabaseCheck::Header);
        look.Verdict == DatabaseVerdict::InUse || look.Verdict == DatabaseVerdict::Unreadable) {
        notices << leftAloneNotice(file, look);
        return {};
    }
    TDatabaseLook look;
    try {
        // A file that is not a database fails here, before anything is written
        // to it (SQLite reads the header first).
        openWithSchema(file, create);
        return DatabaseFileStamp(file);
    } catch (const EDatabaseError&) {
        // The whole-file check tells damage in words; any other failure (an
        // unwritable file) is not damage.
        look = LookAtDatabaseFile(file, DatabaseCheck::Deep);
        if (look.Verdict == DatabaseVerdict::Sound)
            throw;
    }
    if (look.Verdict != DatabaseVerdict::Damaged) {
        notices << leftAloneNotice(file, look);
        return {};
    }
    const QString problem = look.Problem;
    if (shipped) {
        notices << QStringLiteral("The database %1 %2. It came with the program: copy a sound "
                                  "%3 from the program's installation over it. Until then the "
                                  "notes it holds are not shown.")
                       .arg(shown, problem, QString::fromLatin1(fileName));
        return {};
    }
    const QString aside = moveAside(file);
    if (aside.isEmpty())
        throw EDatabaseError(QStringLiteral("The database %1 %2, and it could not be moved "
                                            "aside. Move it away and start the program again.")
                                 .arg(shown, problem));
    openWithSchema(file, create);
    notices << QStringLiteral("The database %1 %2. It was kept as %3, and a new, empty %4 "
                              "took its place.")
                   .arg(shown, problem, QDir::toNativeSeparators(aside),
                        QString::fromLatin1(fileName));
    return DatabaseFileStamp(file);
}

} // namespace

SchemaTable PlayerPresetsTable() {
    SchemaTable t{"player_presets", SchemaColumns(Text, {"name_preset"}), {}};
    t.Columns << SchemaColumns(Boolean, {"HARD", "CLAY", "IHARD", "CARPET", "GRASS", "ACRYLIC",
                                         "Y1996", "Y1997", "Y1998", "Y1999", "Y2000", "Y2001",
                                         "Y2002", "Y2003", "Y2004"})
              << SchemaColumns(Number, {"RESERVED1", "RESERVED2", "RESERVED3", "RESERVED4"})
              << SchemaColumns(Boolean, {"GS", "MS", "WS", "CS", "QL", "DC", "FS", "NE"})
              << SchemaColumns(Date, {"DT1", "DT2"})
              << SchemaColumns(Boolean, {"SHOW_S", "SHOW_D", "SHOW_SD"})
              << SchemaColumns(Integer, {"COUNTRY", "OPPONENT"})
              << SchemaColumns(Boolean,
                               {"ALL", "WIN", "LOS", "RET", "LOG1", "LOG2", "LOG3", "LOG4", "LOG5"})
              << SchemaColumns(Text, {"STR1", "STR2", "STR3", "STR4", "STR5"});
    // One row per name: saving under a name already taken fails instead of adding a
    // second row that loading would never pick.
    t.Indexes << SchemaIndexOn({"name_preset"}, true);
    return t;
}

SchemaTable PredictPresetsTable() {
    SchemaTable t{"predict_presets", SchemaColumns(Text, {"name_preset"}), {}};
    // Coefficients as stored integers (some scaled by 10 or 100), then nine spare
    // columns that are always written 0.
    t.Columns << SchemaColumns(
        Integer,
        {"kf30",   "kf31",   "kf32",   "kf20",   "kf21",   "kfos",   "kfsur",  "kfgam",  "kfsum",
         "k1",     "k2",     "k3",     "kfchal", "kdifr",  "kpntr",  "khome",  "k1time", "k2time",
         "knum",   "kust",   "kuoc",   "kotk",   "kooc",   "knat",   "ktur",   "kcf",    "kfir",
         "ksec",   "kthr",   "kfor",   "kqtr",   "ksem",   "kwin",   "k12p",   "log1",   "spare1",
         "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"});
    t.Indexes << SchemaIndexOn({"name_preset"}, true);
    return t;
}

SchemaTable CategoryNamesTable() {
    return {"categories",
            SchemaColumns(Integer, {"id_cat"}) + SchemaColumns(Text, {"name_cat"}),
            {SchemaIndexOn({"id_cat"}, true)}};
}

// The trailing `tour` ("atp", "wta", "mxt") tells apart notes whose keys the
// tours share: women's tournaments and mixed pairs, matches of every tour.
// Rows written before it existed have none and are read by every tour.
SchemaTable NotesTable() {
    return {"notes",
            SchemaColumns(Integer, {"id"}) + SchemaColumns(Text, {"Note", "tour"}),
            {SchemaIndexOn({"id"})}};
}

SchemaTable MatchNotesTable() {
    return {"notes",
            SchemaColumns(Integer, {"id1_p", "id2_p", "id_t", "id_r"}) +
                SchemaColumns(Text, {"Note", "tour"}),
            {SchemaIndexOn({"id1_p", "id2_p", "id_t", "id_r"})}};
}

QVariantList DefaultPlayerPresetValues() {
    QVariantList v;
    v << DefaultPresetName;
    v << 1 << 1 << 1 << 1 << 1 << 1;                // every surface
    v << 0 << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1; // the recent years, not the earliest box
    v << 0 << 0 << 0 << 0;                          // reserved
    v << 1 << 1 << 1 << 1 << 1 << 1 << 1 << 1;      // every tournament category
    v << 0.0 << 0.0;                                // years mode: zero dates
    v << 1 << 0 << 0;                               // singles
    v << 0 << 0;                                    // any place, any opponent
    v << 1 << 0 << 0 << 0;                          // every result
    v << 0 << 0 << 0 << 0 << 0;                     // no extra flags, AND joins
    v << QString("0|0") << QString("0") << QString("0") << QString("0") << QString("0");
    return v;
}

QVariantList DefaultPredictPresetValues() {
    QVariantList v;
    v << DefaultPresetName;
    v << 3 << 2 << 1 << 2 << 1;                           // kf30 .. kf21
    v << 10 << 120 << 25 << 90 << 150 << 100 << 50 << 60; // kfos .. kfchal, hundredths
    v << 10;                                              // kdifr
    v << 5 << 20;                                         // kpntr, khome, tenths
    v << 365 << 730 << 10 << 20;                          // k1time, k2time, knum, kust
    v << 30;                                              // kuoc, tenths
    v << 45;                                              // kotk
    v << 10 << 3;                                         // kooc, knat, tenths
    v << 40 << 10;                                        // ktur, kcf, tenths
    v << 2 << 4 << 6 << 8 << 12 << 20 << 30;              // kfir .. kwin
    v << 25;                                              // k12p
    v << 0;                                               // log1
    for (int i = 0; i < 9; ++i)
        v << 0;
    return v;
}

QString DefaultCategoryName(int n) {
    return "Category " + QString::number(n);
}

void CreateMyDataSchema(TADOConnection& db) {
    RunInTransaction(db, [&db] {
        CreateTable(db, PlayerPresetsTable());
        CreateTable(db, PredictPresetsTable());
        // Both preset lists expect a "Default" row, which the windows never delete.
        if (TableRowCount(db, "player_presets", "name_preset = :1", {DefaultPresetName}) == 0)
            insertRow(db, "player_presets", DefaultPlayerPresetValues());
        if (TableRowCount(db, "predict_presets", "name_preset = :1", {DefaultPresetName}) == 0)
            insertRow(db, "predict_presets", DefaultPredictPresetValues());
    });
}

void CreateMyCategoriesSchema(TADOConnection& db) {
    RunInTransaction(db, [&db] {
        CreateTable(db, CategoryNamesTable());
        // The windows read exactly thirty names, ids 1 to 30.
        for (int n = 1; n <= 30; ++n)
            if (TableRowCount(db, "categories", "id_cat = :1", {n}) == 0)
                insertRow(db, "categories", {n, DefaultCategoryName(n)});
        // Master copies of the membership flags; the windows name the table after the
        // current tour, mixed doubles included.
        // No query joins them, so they keep the plain index on the player.
        for (const QString& suffix : TennisTourSuffixes()) {
            SchemaTable table = CategoriesTable(suffix);
            for (SchemaIndex& idx : table.Indexes)
                idx.Unique = false;
            CreateTable(db, table);
        }
    });
}

namespace {

// A notes table made before the tour column existed gets it, empty.
void addTourColumn(TADOConnection& db) {
    try {
        db.ExecuteNative(QStringLiteral("SELECT tour FROM notes LIMIT 0"));
    } catch (const EDatabaseError&) {
        db.ExecuteNative(QStringLiteral("ALTER TABLE notes ADD COLUMN tour ") + Text);
    }
}

} // namespace

void CreateNotesSchema(TADOConnection& db) {
    CreateTable(db, NotesTable());
    addTourColumn(db);
}

void CreateMatchNotesSchema(TADOConnection& db) {
    CreateTable(db, MatchNotesTable());
    addTourColumn(db);
}

void CreateMyLinksSchema(TADOConnection& db) {
    CreateTable(db, LinksTable());
}

QStringList EnsureUserDatabases(const QString& folder) {
    return EnsureChangedUserDatabases(folder, QString()).Notices;
}

TUserDatabasesPass EnsureChangedUserDatabases(const QString& folder, const QString& record) {
    // The record: "schema N|MyData.mdb=<stamp>|mynotes.mdb=<stamp>|..."; stamps
    // hold neither "|" nor "=".
    const QString schemaPart = QStringLiteral("schema ") + QString::number(UserSchemaVersion);
    QHash<QString, QString> recorded;
    const QStringList parts = record.split(u'|');
    if (parts.value(0) == schemaPart)
        for (const QString& part : parts.mid(1)) {
            const qsizetype equals = part.indexOf(u'=');
            if (equals > 0)
                recorded.insert(part.left(equals), part.mid(equals + 1));
        }

    TUserDatabasesPass pass;
    QStringList vouched{schemaPart};
    const auto ensure = [&](const char* fileName, auto create, bool shipped = false) {
        const QString name = QString::fromLatin1(fileName);
        const QString file = QDir(folder).filePath(name);
        QString stamp = DatabaseFileStamp(file);
        const bool unchanged =
            !stamp.isEmpty() && recorded.value(name) == stamp && !DatabaseLogHoldsChanges(file);
        if (!unchanged)
            stamp = ensureDatabase(file, fileName, create, pass.Notices, shipped);
        if (!stamp.isEmpty())
            vouched << name + u'=' + stamp;
    };
    ensure(MyDataFileName, CreateMyDataSchema);
    ensure(MyCategoriesFileName, CreateMyCategoriesSchema);
    ensure(MyNotesFileName, CreateNotesSchema);
    ensure(InfoFileName, CreateNotesSchema, true);
    ensure(MyMatchesFileName, CreateMatchNotesSchema);
    ensure(MyLinksFileName, CreateMyLinksSchema);
    pass.Record = vouched.join(u'|');
    return pass;
}
