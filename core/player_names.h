#pragma once
// Player and pair names as grids show them. Names are words separated by
// blanks, surname last; a doubles team is two names joined by "/". A grid cell
// may put a seeding mark "(3) " before a name: every service here first drops
// everything up to and including the first ") ".

#include <QString>

class TADOConnection;
class TCustomADODataSet;

// The text after the first ") ", or the whole text when it holds none.
QString DropSeedMark(const QString& name);
// Initials of every word but the last, each followed by ". ", then the last word
// whole: Abel Bruno Corder gives A. B. Corder; one word stays as it is.
QString ShortName(const QString& name);
// Splits a pair at its first "/"; false, with both outputs untouched, when the
// name holds no "/".
bool SplitPair(const QString& pairName, QString& first, QString& second);
// Short names of both partners joined by "/"; empty when the name holds no "/".
QString ShortPairName(const QString& pairName);
// The stored name behind a grid cell's text. A pair written with short names is
// looked up in players_ + tour suffix: the pair stored under the text itself, or
// else the first whose short pair name is the text whole (never a longer pair
// that begins with it); without one the text with "%" in place of each ".".
// Any other name comes back trimmed and without its seeding mark. Database
// errors reach the caller.
QString FullName(TADOConnection& db, const QString& tourSuffix, const QString& gridName);
// The stored name of the player or pair a list row shows: the name of the
// row's id where the list keeps one (two pairs can share a short name), else
// FullName of the cell. Database errors reach the caller.
QString RowPlayerName(TADOConnection& db, const QString& tourSuffix, int id,
                      const QString& gridName);

// Whether a list cell names the player or pair whole, in full or in the short
// form the lists write: the cell itself without its seeding mark, or, for a
// single player, one partner of the pair the cell holds. A name inside or at
// the start of a longer one ("Bo Dane" in "Bo Danek") names another player.
// Case-sensitive; an empty name is named nowhere.
bool CellNamesPlayer(const QString& cell, const QString& name);

// Opens `select * from players_<tour>` on the data set for one player: the row
// of the id when that row bears the name (two players can share a name, and a
// list, row or history that names a player knows which one it meant), else the
// first row of the name. An id of 0 or below looks the name up alone. The data
// set is left empty when neither finds a row. Database errors reach the caller.
void OpenPlayerRow(TCustomADODataSet& data, const QString& tourSuffix, const QString& name, int id);
