#include "details/note_view.h"

#include "details/details_services.h"
#include "platform/ui/sealed_document.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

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

void TNoteView::ShowNote(const QString& text) {
    if (Qt::mightBeRichText(text))
        setHtml(text);
    else
        setPlainText(text);
    MarkLinks(document());
}

void TNoteView::SetWordWrap(bool on) {
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}
