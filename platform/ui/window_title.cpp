#include "platform/ui/window_title.h"

namespace {
// The blanks around an ellipsis: spaces, tabs and line ends.
bool isBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}
} // namespace

QString WindowTitleWithoutEllipsis(const QString& title) {
    // Read from the end: blanks, then "…" or two dots or more, then blanks. Every
    // window's title passes here as it is set, so no pattern is compiled for it.
    qsizetype end = title.size();
    while (end > 0 && isBlank(title.at(end - 1)))
        --end;
    qsizetype cut = end;
    if (cut > 0 && title.at(cut - 1) == QChar(0x2026)) {
        --cut;
    } else {
        while (cut > 0 && title.at(cut - 1) == u'.')
            --cut;
        if (end - cut < 2)
            return title;
    }
    while (cut > 0 && isBlank(title.at(cut - 1)))
        --cut;
    return title.left(cut);
}
