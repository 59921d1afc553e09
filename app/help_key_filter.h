#pragma once
// F1 in every window. A window with a page of its own opens it from its own
// key handler; the application-wide filter here opens a page only for an F1
// that the window left unhandled: the page of the nearest window up the owner
// chain that has one (see core/help_topic.h).

#include <QObject>

#include <functional>

class QEvent;

class HelpKeyFilter : public QObject {
public:
    // `open` shows the page of a topic in the interface language; topic 0
    // when no window up the chain has a page.
    HelpKeyFilter(std::function<void(int topic)> open, QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int topic)> m_open;
    QEvent* m_delivering = nullptr; // the F1 being handed to its window
};

// Puts the filter on the application for as long as `owner` lives.
void InstallHelpKeyFilter(std::function<void(int topic)> open, QObject* owner);
