#pragma once
// Rich-text note panes: web addresses in a note become links, and a left click
// on one opens it through the main window's address opener (http, https and
// mailto only).

#include <QTextBrowser>

class QTextDocument;

// Turns the bare web and mail addresses of the document into links (underlined,
// blue); addresses already linked stay as they are. Returns how many it made.
int MarkLinks(QTextDocument* document);

// A read-only pane showing one note; links open with the address rewriting on
// or off as the window says.
class TNoteView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TNoteView(QWidget* parent = nullptr, bool rewrite = true);
    // Shows the note's text (Qt's HTML form, or plain text) with its links marked.
    void ShowNote(const QString& text);
    void SetWordWrap(bool on);

protected:
    // A pane without a frame marks the focus inside its edge itself.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_rewrite;
};
