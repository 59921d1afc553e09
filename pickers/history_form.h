#pragma once
// The pair picker: two lists of players (or doubles pairs) side by side, each
// narrowed by its own search text, a list filter common to both (ranked
// players, the top 100, all single players, pairs) and the surface of the
// head-to-head list. Search texts are typed, picked from the recent players,
// pasted or entered with on-screen letter keys. OK hands the two names and the
// surface back through MainForm's PickedH2HName1, PickedH2HName2 and
// PickedH2HSurface when both lists have a selection.

#include "platform/db/ado.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
struct TPickerState;

class THistoryForm : public QDialog {
    Q_OBJECT
public:
    explicit THistoryForm(QWidget* owner = nullptr);

    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QComboBox* Player1ComboBox = nullptr; // search text of side 1, recent players
    QComboBox* Player2ComboBox = nullptr;
    QComboBox* ComboBox1 = nullptr; // list filter
    QComboBox* ComboBox2 = nullptr; // surface: 0 all, else the court id
    QPushButton* Button1 = nullptr; // OK
    // Side 1: clear, delete the last letter, paste; side 2: the same.
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton5 = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton6 = nullptr;
    QLineEdit* Edit1 = nullptr; // hidden clipboard buffer of the paste buttons
    QFrame* KeyPanel = nullptr;
    QList<QToolButton*> Keys; // "A" to "Z", a blank and "/"; key i has the tag i
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *ShowLabel = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QTimer* Timer1 = nullptr; // the first load, 50 ms after creation

    TADOConnection ADOConnection1; // a connection of its own to the tennis database

    void FormCreate(QObject* Sender = nullptr);
    void FormShow(QObject* Sender = nullptr);
    void Timer1Timer(QObject* Sender = nullptr);
    void LoadList1();
    void LoadList2();
    void Player1ComboBoxChange(QObject* Sender = nullptr);
    void Player2ComboBoxChange(QObject* Sender = nullptr);
    void ComboBox1Change(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr);
    void ListBox1DblClick(QObject* Sender = nullptr);
    void ListBox2DblClick(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr);
    void SpeedButton2Click(QObject* Sender = nullptr);
    void SpeedButton3Click(QObject* Sender = nullptr);
    void SpeedButton4Click(QObject* Sender = nullptr);
    void SpeedButton5Click(QObject* Sender = nullptr);
    void SpeedButton6Click(QObject* Sender = nullptr);
    void KeyClick(QObject* Sender);
    void FormClose(QObject* Sender = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void CreateKeys();
    void ReadPlace();
    void SetHint(QWidget* widget, const QString& text);
    // Rebuilds one side's list (0 or 1) from its search text.
    void LoadList(int side);
    // Sets a side's search text without the change handler and rebuilds its list.
    void SetSearchText(int side, const QString& text);
    // The side (0 or 1) whose search field or list has the focus; -1 for neither.
    int FocusedSide() const;

    TPickerState& m_main;
    bool m_closed = false;
};

extern THistoryForm* HistoryForm;

// Runs the pair picker modally (kept in HistoryForm meanwhile) and returns
// whether OK closed it. With both lists selected, the main window's
// PickedH2HName1, PickedH2HName2 and PickedH2HSurface then hold the choice;
// the names stay empty otherwise.
bool RunPairPicker(QWidget& opener);
