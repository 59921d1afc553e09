#include "details/note_view.h"

#include "details/details_services.h"
#include "platform/ui/sealed_document.h"

#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

int MarkLinks(QTextDocument* document) {
    static const QRegularExpression address(
        QStringLiteral(R"((?:https?://|www\.|mailto:)[^\s<>"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    int made = 0;
    // One edit for the whole document: its views lay a changed paragraph out
    // again once at the end, not once a link, which made a long paragraph's
    // marking grow with the square of its length.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (auto it = address.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QString url = match.captured();
            // Punctuation that ends a sentence is no part of the address.
            while (!url.isEmpty() && QStringLiteral(".,;:!?)'").contains(url.back()))
                url.chop(1);
            if (url.isEmpty())
                continue;
            cursor.setPosition(block.position() + int(match.capturedStart()));
            cursor.setPosition(block.position() + int(match.capturedStart()) + int(url.size()),
                               QTextCursor::KeepAnchor);
            if (cursor.charFormat().isAnchor())
                continue;
            QTextCharFormat format;
            format.setAnchor(true);
            format.setAnchorHref(url.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                                     ? QStringLiteral("http://") + url
                                     : url);
            format.setFontUnderline(true);
            format.setForeground(QColor(Qt::blue));
            cursor.mergeCharFormat(format);
            ++made;
        }
    }
    cursor.endEditBlock();
    return made;
}

TNoteView::TNoteView(QWidget* parent, bool rewrite) : QTextBrowser(parent), m_rewrite(rewrite) {
    SealDocument(this);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { detailsServices().Open(url.toString(), m_rewrite); });
}

void TNoteView::paintEvent(QPaintEvent* event) {
    QTextBrowser::paintEvent(event);
    // A framed pane shows the focus in its frame.
    if (!hasFocus() || frameShape() != QFrame::NoFrame)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void TNoteView::focusInEvent(QFocusEvent* event) {
    QTextBrowser::focusInEvent(event);
    viewport()->update();
}

void TNoteView::focusOutEvent(QFocusEvent* event) {
    QTextBrowser::focusOutEvent(event);
    viewport()->update();
}

void TNoteView::ShowNote(const QString& text) {
    // The note is set and its links marked in a document of its own, which the
    // pane then shows: the pane lays the text out once, with its links, instead
    // of once for the text and again for the links (a long paragraph is laid
    // out whole each time).
    const QTextDocument* shown = document();
    auto* note = new SealedTextDocument(this);
    note->setDefaultFont(shown->defaultFont());
    note->setDefaultTextOption(shown->defaultTextOption());
    note->setDefaultStyleSheet(shown->defaultStyleSheet());
    note->setDocumentMargin(shown->documentMargin());
    note->setUndoRedoEnabled(false);
    if (Qt::mightBeRichText(text))
        note->setHtml(text);
    else
        note->setPlainText(text);
    MarkLinks(note);
    // Each paragraph keeps its shaped text after the layout: the cursor, the
    // focus frame and the painting each ask the first line's positions, and
    // without the cache every question shapes a long paragraph's text again.
    for (QTextBlock block = note->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    note->setUndoRedoEnabled(shown->isUndoRedoEnabled());
    // A note that cannot fit the pane (more characters than the pane has pixels
    // along its lines, each character at least one pixel wide) gets the scroll
    // bar before it is laid out: the scroll bar appearing after the layout would
    // narrow the pane and lay the note out again. The bar keeps showing only as
    // needed; a wrong guess costs that second layout, nothing more.
    const bool wrapped = lineWrapMode() != QTextEdit::NoWrap;
    const qint64 room = qint64(wrapped ? viewport()->width() : 1) *
                        (viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1);
    const bool overflows = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                           (wrapped ? note->characterCount() : note->blockCount()) > room;
    if (overflows)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The pane deletes its former document, a child of its own.
    setDocument(note);
    if (overflows)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TNoteView::SetWordWrap(bool on) {
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}
