#pragma once
// Holds the user's input while work runs in a local event loop: the windows
// keep painting and their timers run, but clicks, keys and the wheel reach
// only the one window that may stop the work (and its children). So nothing
// the user does can start other work inside the loop.

#include <QObject>
#include <QPointer>
#include <QWidget>

class TInputHold : public QObject {
public:
    // `open` may be null: then every input is held.
    explicit TInputHold(QWidget* open);
    ~TInputHold() override;
    TInputHold(const TInputHold&) = delete;
    TInputHold& operator=(const TInputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_open;
};
