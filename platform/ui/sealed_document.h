#pragma once
// A rich-text document that shows only what its own text holds: pictures,
// style sheets and other resources it names by a file path, a device or a
// network address are never read, and a picture held in the text shows only in
// a format of plain pixels (a drawing that names outside files does not show).
// Text that came from a note, a database or a file may name anything, so its
// panes use this document.

#include <QTextDocument>

class SealedTextDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Gives the pane (a QTextEdit or QTextBrowser) a sealed document of its own.
template <class Pane> void SealDocument(Pane* pane) {
    pane->setDocument(new SealedTextDocument(pane));
}
