#pragma once
// Answers the next save dialog the program shows as a person does: once the
// dialog is the active window, types the name into its file-name box and
// presses Enter; when the dialog is still open after that (a question about
// replacing a file was answered No), presses Esc. Answer the question itself
// with a BoxAnswer. A dialog that will not close is closed after a few seconds,
// so that the test fails instead of hanging.

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

class FileDialogAnswer {
public:
    explicit FileDialogAnswer(QString name);
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    bool Seen = false;       // a dialog was shown and the name typed
    bool StayedOpen = false; // Enter left the dialog open (it was then cancelled)
    bool Closed = false;     // the dialog is gone

private:
    void Poll();
    QString m_name;
    QTimer m_timer;
    QPointer<QFileDialog> m_dialog;
    bool m_busy = false;
    int m_waited = 0;
};
