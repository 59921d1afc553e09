#pragma once
// The tournament picker: the tournaments of one season of the current tour,
// narrowed by a part of the name, a court and a category, with the winners of
// the highlighted tournament's final; the view options (singles, doubles or
// both, qualifying rounds) and five period lists in place of one tournament,
// the last over a date interval picked in the interval dialog. OK hands the
// choice back through MainForm's Picked... members and keeps the filters in
// the settings key; any other way of closing hands nothing back.

#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <QDialog>
#include <QList>

class Canvas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;
class QPushButton;
struct TPickerState;
class TRadioGroup;

class TTourForm : public QDialog {
    Q_OBJECT
public:
    explicit TTourForm(QWidget* owner = nullptr);

    // `tours_.id_t` of the highlighted row, 0 when none.
    int SelectedTourId = 0;
    // The season of the list on screen.
    int ListYear = 0;

    TStringGrid* Grid = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QToolButton* SpeedButton1 = nullptr; // clear the search text
    QToolButton* SpeedButton3 = nullptr; // search for the clipboard text
    QList<QRadioButton*> SeasonRadios;   // "Radio1990" ... the season of today
    TRadioGroup* Group = nullptr;        // court: 0 all, else the court id
    TRadioGroup* TourRadio = nullptr;    // category choice 0 to 8
    QRadioButton* SRadio = nullptr;
    QRadioButton* DRadio = nullptr;
    QRadioButton* SDRadio = nullptr;
    QCheckBox* CheckBox2 = nullptr; // qualifying rounds included
    QComboBox* ComboBox1 = nullptr; // period choice
    QPushButton* Button1 = nullptr; // OK
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *WinnerLabel = nullptr, *FIOLabel = nullptr, *DFIOLabel = nullptr;
    QLabel *Image2 = nullptr, *Image3 = nullptr, *Image9 = nullptr;
    QFrame *Panel2 = nullptr, *Panel4 = nullptr;
    QTimer* Timer1 = nullptr; // the first load, 50 ms after creation

    TADOConnection ADOConnection1; // a connection of its own to the tennis database

    // The season radio of a year; nullptr when the year is not offered.
    QRadioButton* SeasonRadio(int year) const;
    // The year of the checked season radio, 0 when none is checked.
    int CheckedSeason() const;

    void FormCreate(QObject* Sender = nullptr);
    void FormShow(QObject* Sender = nullptr);
    void Timer1Timer(QObject* Sender = nullptr);
    // Every change of the season, the court, the category or the search text.
    void Radio1990Click(QObject* Sender = nullptr);
    void LoadTours();
    void GridSelectCell(TStringGrid* Sender, int ACol, int ARow, bool& CanSelect);
    void GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                      TGridDrawState State);
    void GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Button1Click(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr);
    void SpeedButton3Click(QObject* Sender = nullptr);
    void FormResize(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void ReadPlace();
    void SetHint(QWidget* widget, const QString& text);
    void SetWinnerLinesVisible(bool visible);
    void SizeNameColumn();

    TPickerState& m_main;
    bool m_closed = false;
};

extern TTourForm* TourForm;

// Runs the tournament picker modally (kept in TourForm meanwhile) and returns
// whether OK closed it. The choice is then in the main window's members
// PickedTourId (0: nothing chosen; 1000001 to 1000005: a period list),
// PickedTourSingles, PickedTourDoubles, PickedTourQualifying, PickedTourCourt,
// PickedTourCategory, PickedTourYear, TourDialogYear and TourDialogTourId, and
// for the own-interval period in IntervalFrom and IntervalTo.
bool RunTourPicker(QWidget& opener);
