#pragma once
// The one "Please, wait..." window: borderless, on top, shown by
// TMainForm::ShowWait over an area of the caller, who drives Progress and
// hides the window when the work is done.

#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class TWaitForm : public QWidget {
    Q_OBJECT
public:
    explicit TWaitForm(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* Image = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* Progress = nullptr;
    // Shown below the progress while work that can be stopped runs.
    QPushButton* CancelButton = nullptr;

    // Clicking the picture hides the window.
    void ImageClick(QObject* Sender = nullptr);
    // Work that can be stopped: the Cancel button (and Escape) run onCancel
    // and the window takes the keys; an empty function takes the button away.
    void SetCancel(std::function<void()> onCancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onCancel;
};

extern TWaitForm* WaitForm;

// The wait window, made the first time something shows it.
TWaitForm* EnsureWaitForm();
