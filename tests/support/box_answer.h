#pragma once
// Answers the next message box the program shows with a key, as a person
// does: once the box is the active window, the key goes to the control that
// holds the keyboard focus. A box that the key does not close (a window in
// front of it takes the input) is closed after a few seconds, so that the test
// fails instead of hanging.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class BoxAnswer {
public:
    explicit BoxAnswer(Qt::Key key);
    ~BoxAnswer();
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    bool Seen = false;     // a box was shown and the key sent
    bool Answered = false; // the key closed it
    QString Text;          // the box's text
    // The button holding the focus, and the box's default button, when the key went.
    QMessageBox::StandardButton Focused = QMessageBox::NoButton;
    QMessageBox::StandardButton Default = QMessageBox::NoButton;
    // Runs when the box has come to the front, before the key goes.
    std::function<void(QMessageBox*)> OnShown;

private:
    void Poll();
    Qt::Key m_key;
    QTimer m_timer;
    QPointer<QMessageBox> m_box;
    int m_waited = 0;
};
