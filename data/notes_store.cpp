/*
 * Finds, writes and removes single notes in SQL tables, choosing the database file from the kind
 * of key. One helper builds the where clause that reading, writing and deleting share, and these
 * try the key's own tour first and a row without a tour second. OpenNotesDatabase prepares the
 * connection a caller passes to them, whereas the functions that take a folder and return a note
 * or a flag open the file themselves and turn standard exceptions into an empty or false answer.
 */
#include "data/notes_store.h"

#include "core/code_tables.h"
#include "data/user_schema.h"
#include "platform/db/ado.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVariantList>

namespace {

// The condition of the key's own row (tagged with its tour) or, with
// `legacy`, of an older row without a tour; its parameters are numbered from
// `first` on and their values appended to `values`.
QString rowCondition(const TNoteKey& key, bool legacy, int first, QVariantList& values) {
    // A player key with first 1 gives "id=:1 and tour=:2"; a match key with first 3 gives :3 to :6
    // for the ids and :7 for the tour. The legacy form binds one value fewer, as its null test
    // takes no parameter.
    QStringList parts;
    const auto add = [&](const char* column, const QVariant& value) {
        values << value;
        parts << QLatin1String(column) + QStringLiteral("=:") + QString::number(first++);
    };
    if (key.IsMatch()) {
        add("id1_p", key.Id1);
        add("id2_p", key.Id2);
        add("id_t", key.IdT);
        add("id_r", key.IdR);
    } else {
        add("id", key.Id);
    }
    if (legacy)
        parts << QStringLiteral("tour is null");
    else
        add("tour", key.Tour);
    return parts.join(QStringLiteral(" and "));
}

// An absent row gives nullopt, a row with empty text an empty string; ReadNote's fallback and
// NoteExists depend on the difference.
std::optional<QString> readRow(TADOConnection& db, const TNoteKey& key, bool legacy) {
    QVariantList values;
    const QString condition = rowCondition(key, legacy, 1, values);
    TADODataSet query;
    query.Connection = &db;
    query.SetCommandText(QStringLiteral("select Note from notes where ") + condition);
    for (int i = 0; i < values.size(); ++i)
        query.Parameters()[i].Value = values[i];
    query.Open();
    if (query.IsEmpty())
        return std::nullopt;
    return query.Fields(0)->AsString();
}

// A database file of the folder; the database folder when none is given.
QString notesPath(const QString& folder, const QString& name) {
    return QDir(folder.isEmpty() ? DatabaseFolder() : folder).filePath(name);
}

} // namespace

int PlayerNoteKey(int playerId, const QString& tourSuffix) {
    return playerId + TourIdOffset(tourSuffix);
}

QString NotesFileName(const TNoteKey& key) {
    return QString::fromLatin1(key.IsMatch() ? MyMatchesFileName : MyNotesFileName);
}

void OpenNotesDatabase(TADOConnection& db, const QString& folder, const TNoteKey& key) {
    // The connection may still be open on the other notes file, so it is closed before its target
    // changes.
    db.Close();
    db.ConnectionString = QStringLiteral("Data Source=") + notesPath(folder, NotesFileName(key));
    OpenCreatingFile(db);
    if (key.IsMatch())
        CreateMatchNotesSchema(db);
    else
        CreateNotesSchema(db);
}

std::optional<QString> ReadNote(TADOConnection& db, const TNoteKey& key) {
    if (auto own = readRow(db, key, false))
        return own;
    return readRow(db, key, true);
}

void WriteNote(TADOConnection& db, const TNoteKey& key, const QString& text) {
    RunInTransaction(db, [&] {
        // The key's own row is tried before an older one, and the insert below is reached only
        // when neither exists, so saving again does not add a second row.
        for (bool legacy : {false, true}) {
            QVariantList values;
            if (TableRowCount(db, QStringLiteral("notes"), rowCondition(key, legacy, 1, values),
                              values) == 0)
                continue;
            QVariantList all{text, key.Tour};
            // Text and tour already take :1 and :2, so the condition is built again from 3; a
            // player note ends in "where id=:3 and tour=:4".
            const QString condition = rowCondition(key, legacy, 3, all);
            // Giving an older row the key's tour ends its sharing: other tours no longer find it.
            db.Execute(QStringLiteral("update notes set Note=:1, tour=:2 where ") + condition, all);
            // Leaves the whole lambda, not just the loop, so the insert is skipped.
            return;
        }
        if (key.IsMatch())
            db.Execute(QStringLiteral("insert into notes (id1_p, id2_p, id_t, id_r, Note, tour) "
                                      "values (:1, :2, :3, :4, :5, :6)"),
                       {key.Id1, key.Id2, key.IdT, key.IdR, text, key.Tour});
        else
            db.Execute(QStringLiteral("insert into notes (id, Note, tour) values (:1, :2, :3)"),
                       {key.Id, text, key.Tour});
    });
}

// Removes the key's own row or, failing that, the older one, but not both in one call. If both
// exist, the older row stays and ReadNote returns it afterwards.
bool DeleteNote(TADOConnection& db, const TNoteKey& key) {
    for (bool legacy : {false, true}) {
        QVariantList values;
        const QString condition = rowCondition(key, legacy, 1, values);
        if (db.Execute(QStringLiteral("delete from notes where ") + condition, values) > 0)
            return true;
    }
    return false;
}

QString ReadNoteQuietly(const QString& folder, const TNoteKey& key) {
    const QString file = notesPath(folder, NotesFileName(key));
    if (!QFileInfo::exists(file))
        return {};
    try {
        TADOConnection db(QStringLiteral("Data Source=") + file);
        db.Open();
        return ReadNote(db, key).value_or(QString());
    } catch (const std::exception&) {
        return {};
    }
}

QString ReadInfoNote(const QString& folder, int key) {
    const QString file = notesPath(folder, QString::fromLatin1(InfoFileName));
    if (!QFileInfo::exists(file))
        return {};
    try {
        TADODataSet query;
        query.ConnectionString = QStringLiteral("Data Source=") + file;
        query.SetCommandText(QStringLiteral("select Note from notes where id=:1"));
        query.Parameters()[0].Value = key;
        query.Open();
        return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
    } catch (const std::exception&) {
        return {};
    }
}

bool NoteExists(const QString& folder, const TNoteKey& key) {
    const QString file = notesPath(folder, NotesFileName(key));
    if (!QFileInfo::exists(file))
        return false;
    try {
        TADOConnection db(QStringLiteral("Data Source=") + file);
        db.Open();
        // A row with empty text counts as a note here, while ReadNoteQuietly returns the same
        // empty string for it and for no row.
        return ReadNote(db, key).has_value();
    } catch (const std::exception&) {
        return false;
    }
}
