#pragma once
// The one "Please, wait..." window: borderless, on top, shown by
// TMainForm::ShowWait over an area of the caller, who drives Progress and
// hides the window when the work is done.

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

class TWaitForm : public QWidget {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* Image = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* Progress = nullptr;

    // Clicking the picture hides the window.
    void ImageClick(QObject* Sender = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TWaitForm* WaitForm;

// The wait window, made the first time something shows it.
TWaitForm* EnsureWaitForm();
