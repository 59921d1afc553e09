#pragma once
// The common-opponents window: the opponents both players of the head-to-head
// window met in a chosen period, each with the matches of player 1 and then of
// player 2 against him. Opened modally from the head-to-head window, which
// hands it a copy of the pair; it searches 10 ms after it is built and again
// after each change of the period, and exports what the grid holds.

#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QRadioButton;
class QTimer;
class QToolButton;

// The pair as the head-to-head window shows it.
struct TContendersPair {
    int Id1 = 0, Id2 = 0; // players_.id_p, without tour offset
    QString Name1, Name2; // the captions of the two name panels
    bool Doubles = false;
};

class TContendersForm : public QDialog {
    Q_OBJECT
public:
    TContendersForm(QWidget* owner, const TContendersPair& pair);

    TContendersPair Pair;
    TADOConnection ADOConnection1;
    TStringGrid* Grid = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr;
    QToolButton* ExcelButton = nullptr;
    QTimer* Timer1 = nullptr;
    // The day the period starts on (tests fix it); today by default.
    std::function<QDate()> Today;
    // The rank lookup of the name hints (tests replace it).
    std::function<QString(const QString&, const QString&)> RankLookup;

    void FormShow();
    void Timer1Timer();
    void RadioButton1Click();
    void GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                      TGridDrawState State);
    void GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void ExcelButtonClick();

    bool Searching() const { return m_searching; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    int PeriodIndex() const;
    void SetSearching(bool on);

    // The winner's and loser's ids of each grid row ({0, 0} for rows without a
    // match), so the name hints rank the row's player and not another of his name.
    std::vector<std::array<int, 2>> m_rowIds;
    QPoint m_lastHintPos{0, 0};
    bool m_searching = false;
    bool m_placeSaved = false;
};

extern TContendersForm* ContendersForm;
