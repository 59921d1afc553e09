#pragma once
// The local import window: applies the numbered update files of the local
// update folder by itself, 10 ms after it was created, and shows the folder,
// the versions and the outcome.

#include "data/update_window_context.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TAddToDBForm : public QDialog {
    Q_OBJECT
public:
    TAddToDBForm(QWidget* owner, TUpdateWindowContext context);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLabel *Panel1, *Panel2, *Panel3, *Panel4;
    QPushButton* Button1;
    QPlainTextEdit* Memo1;
    QTimer* Timer1;

    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Shows the log under the button, growing the window to make room.
    void ShowLog();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QString VersionText(const QString& version);

    TUpdateWindowContext m_context;
};

extern TAddToDBForm* AddToDBForm;
