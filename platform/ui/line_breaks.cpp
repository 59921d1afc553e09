/*
 * Builds the copy in one pass.
 */
#include "platform/ui/line_breaks.h"

QString WithWordsKeptWhole(const QString& text) {
    static constexpr QChar kWordJoiner(0x2060);
    QString kept;
    kept.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        kept += text[i];
        const bool joint = text[i] == u'-' || text[i] == u'/';
        // In "--db" both hyphens get a joiner; one before a space or at the end gets none.
        if (joint && i + 1 < text.size() && !text[i + 1].isSpace())
            kept += kWordJoiner;
    }
    return kept;
}
