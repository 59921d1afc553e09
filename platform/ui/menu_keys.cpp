/*
 * Goes through the texts of the bar and then of each menu in order, handing a string of taken
 * letters from one text to the next. A text that marks its own letter only adds it to that string;
 * another is rewritten with a mark before a free letter.
 */
#include "platform/ui/menu_keys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The position of the letter an "&" marks, or -1. "&&" stands for itself.
qsizetype markedAt(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            // Steps over the pair's second half, so that in "R&&D" it is not read as marking the
            // D.
            ++i;
            continue;
        }
        return text[i + 1].isLetterOrNumber() ? i + 1 : -1;
    }
    return -1;
}

void setKeys(const QList<QAction*>& actions) {
    QString taken;
    for (QAction* action : actions)
        if (!action->isSeparator() && !action->text().isEmpty())
            action->setText(WithAccessKey(action->text(), taken));
}

} // namespace

QString WithAccessKey(const QString& text, QString& taken) {
    if (const qsizetype marked = markedAt(text); marked >= 0) {
        taken += text[marked].toLower();
        return text;
    }
    // The "&"s of a text without a key are its own characters.
    QString plain = text;
    plain.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const auto keyAt = [&](bool wordStartsOnly) -> qsizetype {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain[i];
            const bool wordStart = i == 0 || !plain[i - 1].isLetterOrNumber();
            if (c.isLetterOrNumber() && (!wordStartsOnly || wordStart) &&
                !taken.contains(c, Qt::CaseInsensitive))
                return i;
        }
        return -1;
    };
    // Word starts come first: with "s" and "a" taken, "Save As" falls through to the second search
    // and becomes "Sa&ve As".
    qsizetype at = keyAt(true);
    if (at < 0)
        at = keyAt(false);
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == at)
            result += u'&';
        result += plain[i];
        // Undoes the folding above: "R&&D" was searched as "R&D" and comes out as "&R&&D".
        if (plain[i] == u'&')
            result += u'&';
    }
    if (at >= 0)
        taken += plain[at].toLower();
    return result;
}

void SetAccessKeys(QMenuBar* bar) {
    if (!bar)
        return;
    setKeys(bar->actions());
    for (QAction* title : bar->actions())
        if (QMenu* menu = title->menu())
            setKeys(menu->actions());
}
