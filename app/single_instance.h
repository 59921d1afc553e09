#pragma once
// One running copy of the program: the first start listens on a local socket
// named "Vantero"; a later start connects to it, which asks the running copy to
// bring its window to the front, and then ends.
//
// The socket is a plain Unix-domain socket watched by the event loop, so the
// start does not load a network library for it.

#include <QObject>
#include <QString>

class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name: "Vantero" in the user's runtime folder when there is one,
    // else in the temporary folder.
    static QString DefaultName();

    explicit SingleInstance(const QString& name = DefaultName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy runs: this one then listens for later starts.
    // False when another copy answered; it has been asked to come forward.
    bool Claim(int timeoutMs = 1000);

signals:
    // A later start asked this copy to show its window.
    void ActivationRequested();

private:
    void AcceptStarts();

    QString m_path;
    int m_listener = -1;
    QSocketNotifier* m_notifier = nullptr;
};
