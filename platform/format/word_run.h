#pragma once
// Finding a name or mark inside a longer text as whole words. Names are
// compared in any letter case, as the database compares them; a plain
// "contains" would then find "us open -" inside "Cyprus Open - Nicosia" and
// "wimbledon" inside "Wimbledonian". A run counts only where it stands as
// words of its own: where it begins with a letter, the character before it is
// no letter; where it ends with one, the character after it is none either.
// Everything but letters separates words: blanks and signs, and digits too,
// which stand beside marks as seeds and amounts ("1WC", "ITF25"). A run that
// begins or ends with a separator ("US Open -") carries its own boundary there.

#include <QStringView>

// True when `run` stands in `text` as a whole word run, in any letter case.
// An empty run stands nowhere.
bool ContainsWordRun(QStringView text, QStringView run);
