#pragma once
// The facts window: the yearly figures of every player of a season side by
// side, one row a player and one column a figure, sortable by each figure
// with a double click on its head, with a name search (typed or with the
// on-screen letters) and a legend that marks the column under the mouse.
// The list comes from facts_list.h; this class moves it onto the controls.

#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <QDialog>
#include <QList>

#include <array>

class Canvas;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class TFactsForm : public QDialog {
    Q_OBJECT
public:
    explicit TFactsForm(QWidget* Owner);
    ~TFactsForm() override;

    TStringGrid* Grid = nullptr;
    std::array<QLabel*, 18> Labels{}; // Label1 .. Label18, the legend
    QFrame* Bevel1 = nullptr;
    QWidget* SearchPanel = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    std::array<QToolButton*, 28> LetterButtons{};
    // The season buttons, "Radio" + year, from the first season to this year.
    QList<QRadioButton*> YearButtons;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label20 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QFrame* Tool = nullptr;
    QToolButton* ExcelSpeedButton = nullptr;

    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1;

    int LastMouseX = -1;
    int LastMouseY = -1;

    // The season of the checked year button.
    int Season() const;
    // Fills the list of the season by a sort column (0: the database's order);
    // returns the number of players listed.
    int FillFromFacts(int sortColumn);

    void GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void GridDblClick(TStringGrid* Sender);
    void GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                      TGridDrawState State);
    void SearchEditChange(QObject* Sender = nullptr);
    void SpeedButton3Click(QObject* Sender = nullptr);
    void SpeedButton4Click(QObject* Sender = nullptr);
    void SpeedButton5Click(QObject* Sender = nullptr);
    void LetterButtonClick(QObject* Sender);
    void Radio2004Click(QObject* Sender = nullptr);
    void RadioButton1Click(QObject* Sender = nullptr);
    // The own figures from the match statistics: switch to them (the list stays
    // empty until a surface is chosen), choose a surface, fill.
    void RadioButton2Click(QObject* Sender = nullptr);
    void ComboBox1Change(QObject* Sender = nullptr);
    void FillFromStatistics();
    // The list as shown into a new workbook, sheet "Matchfacts".
    void ExcelSpeedButtonClick(QObject* Sender = nullptr);
    QList<QStringList> GridRows() const;

protected:
    void done(int result) override;

private:
    bool m_closed = false;
};

extern TFactsForm* FactsForm;
