#pragma once
// The result-entry dialog: the final score of one match of the current week's
// draws, typed, pasted or mirrored from the loser's side, with a button that
// turns the pair round when the second-named side won. Saving stores the match
// (data/result_entry.h), counts five seconds down in the status line while the
// window stays responsive, tells the opener (which reloads its match list) and
// closes.

#include "data/result_entry.h"
#include "platform/db/ado.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

class TResultForm : public QDialog {
    Q_OBJECT
public:
    TResultForm(QWidget* Owner, int Id1, int Id2, int TourId, int Round, const QString& Name1,
                const QString& Name2, const QString& TourName, int Draw);

    int WinnerId = 0;
    int LoserId = 0;
    int RowId1 = 0;
    int RowId2 = 0;
    int TourId = 0;
    int Round = 0;
    int Draw = 0;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QFrame *Panel1, *Panel2;
    QPushButton *Button1, *Button2;
    QLineEdit* Edit1;
    QToolButton *SpeedButton1, *SpeedButton5;
    QTimer* Timer1; // the countdown after a save, one tick a second
    TADOConnection ADOConnection1;

    // Run once the result is stored and the countdown has ended (the opener
    // reloads its matches here), just before the dialog closes.
    std::function<void()> OnStored;
    // Seconds left of the countdown; 0 while none runs.
    int Countdown = 0;

    void FormCreate();
    void Button1Click();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void Button2Click();
    void Timer1Timer();
    void FormClose();

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowStatus(const QString& text);
    bool m_closed = false;
};

extern TResultForm* ResultForm;
