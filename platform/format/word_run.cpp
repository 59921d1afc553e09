#include "platform/format/word_run.h"

namespace {

// A character that belongs to a word: letters and the accents that combine
// with them.
bool isWordChar(QChar c) {
    return c.isLetter() || c.isMark();
}

} // namespace

bool ContainsWordRun(QStringView text, QStringView run) {
    if (run.isEmpty())
        return false;
    const bool wordStart = isWordChar(run.front());
    const bool wordEnd = isWordChar(run.back());
    for (qsizetype at = text.indexOf(run, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(run, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + run.size();
        const bool startFree = !wordStart || at == 0 || !isWordChar(text[at - 1]);
        const bool endFree = !wordEnd || end == text.size() || !isWordChar(text[end]);
        if (startFree && endFree)
            return true;
    }
    return false;
}
