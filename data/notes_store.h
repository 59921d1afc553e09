#pragma once
// The user's notes on players, pairs, tournaments and matches, and the player
// notes shipped with the photos. A note is rich text kept as Qt's HTML form of
// the document. Player, pair and tournament notes live in "mynotes.mdb" under
// their note key; match notes in "mymatches.mdb" under the winner's, loser's,
// tournament's and round's ids; both carry the tour they belong to, since the
// keys alone do not tell every tour apart (a women's tournament and a mixed
// pair share a key range; matches carry no tour offset). A row without a tour
// was written before the tour was kept and is read by every tour.

#include <QString>

#include <optional>

class TADOConnection;

// The note key of a player or pair: id_p + the tour's offset (TourNoteKey of
// browser/tour_view.h makes a tournament's).
int PlayerNoteKey(int playerId, const QString& tourSuffix);

// One note: a player, pair or tournament note by Id, or a match note when Id1
// is not 0.
struct TNoteKey {
    int Id = 0;
    int Id1 = 0, Id2 = 0, IdT = 0, IdR = 0;
    QString Tour; // "atp", "wta" or "mxt"

    bool IsMatch() const { return Id1 != 0; }
    static TNoteKey Person(int key, const QString& tour) { return {key, 0, 0, 0, 0, tour}; }
    static TNoteKey Match(int id1, int id2, int idT, int idR, const QString& tour) {
        return {0, id1, id2, idT, idR, tour};
    }
};

// "mynotes.mdb" or "mymatches.mdb".
QString NotesFileName(const TNoteKey& key);

// The notes database of a key in the folder, opened and created with its table
// when missing.
void OpenNotesDatabase(TADOConnection& db, const QString& folder, const TNoteKey& key);

// The note's text; nothing when the note has no row. A row of the key's tour
// wins over an older row without a tour.
std::optional<QString> ReadNote(TADOConnection& db, const TNoteKey& key);
// Writes the note: updates its row (an older row without a tour takes the
// key's tour) or inserts one.
void WriteNote(TADOConnection& db, const TNoteKey& key, const QString& text);
// Deletes the note's row; false when it had none.
bool DeleteNote(TADOConnection& db, const TNoteKey& key);

// The note of a key in the folder's notes database, or an empty text when the
// database or the note is missing or cannot be read.
QString ReadNoteQuietly(const QString& folder, const TNoteKey& key);
// The shipped player note of "Info.mdb" under the note key (by key alone),
// empty when missing or unreadable.
QString ReadInfoNote(const QString& folder, int key);
// True when the note has a row; false also when its database cannot be read.
bool NoteExists(const QString& folder, const TNoteKey& key);
