#pragma once
// The update window: five steps driven by a timer (request, answer, versions,
// download and apply, refresh), each shown by a label and a state picture, with
// the status bars, the hidden log and the retry and close buttons.

#include "data/update_check.h"
#include "data/update_window_context.h"
#include "platform/net/http_client.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;

// The state pictures of a step: "upd_cur" (running), "upd_end" (done),
// "upd_err" (failed), drawn on a square of `side` logical pixels; an empty name
// gives no picture.
QPixmap UpdateStatePicture(const QString& name, int side = 16);

class TUpdateForm : public QDialog {
    Q_OBJECT
public:
    TUpdateForm(QWidget* owner, bool autoClose, TUpdateWindowContext context);
    ~TUpdateForm() override;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLabel *Image1, *Image2, *Image3, *Image4, *Image5, *Image6;
    QLabel* Label6;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* Memo1;
    QStatusBar* StatusBar1;
    QStatusBar* StatusBar2;
    QPushButton* Button1;
    QPushButton* Button2;
    QTimer* Timer1;
    QTimer* Timer2;
    HttpClient IdHTTP1;

    int Step = 0;
    int FileCount = 0;
    QString FilesURL;
    bool AutoClose = false;
    bool CanClose = true;
    bool LogKeyArmed = false;
    bool BadAnswer = false;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void Button1Click();
    void Button2Click();
    void Label6Click();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // Texts of the status bars' panels (bar 1 or 2, panel 0 or 1).
    QString StatusText(int bar, int panel) const;
    // The picture name an image shows ("" when empty).
    static QString ImageState(const QLabel* image);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunStep0();
    void RunStep1();
    void RunStep2();
    void RunStep3();
    void RunStep4();
    void FailFile(const EUpdateScriptError& error);
    void CancelFiles();
    void RequestCancel();
    void RereadVersion();
    void RetryAndClose();
    void CloseOnly();
    void EndCheck(bool closesByItself);
    void SetImage(QLabel* image, const QString& state);
    void SetBold(QLabel* label, bool bold);
    void SetStatus(int bar, int panel, const QString& text);
    void ContinueWith(int step);

    TUpdateWindowContext m_context;
    UpdateAnswer m_answer;
    QLabel* m_status[2][2] = {};
    int m_normalHeight = 278;
    bool m_closing = false; // the person closed the window
};

extern TUpdateForm* UpdateForm;
