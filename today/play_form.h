#pragma once
// The point-by-point replay window: plays the odds window's record back, one
// line a step, on a match board (the games of every set) and a game board (the
// points of the current game), with the serve picture beside the server's name
// and, when chosen, a sound at every new score. Made when first opened, it
// lives until the main window goes.

#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TBoard;

class TPlayForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlayForm(QWidget* owner = nullptr);

    TBoard* MatchBoard = nullptr;
    TBoard* GameBoard = nullptr;
    int LinePos = 0; // the next line of the record to play

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton* UpButton = nullptr; // the two arrows of UpDown1
    QToolButton* DownButton = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Plays the point sound (tests count the calls through it).
    static std::function<void()> PointSound;
    // The record played: the odds window's downloaded lines (tests set their own).
    std::function<QStringList()> Record;

    void StartReplay();
    void SaveSettings();
    void Timer1Timer();
    void Button1Click();
    void Edit1Change();
    void UpDown1Click(bool up);
    void CheckBox1Click();
    void FormClose();
    // The interval in milliseconds the timer runs at.
    int Interval() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_changing = false;
};

extern TPlayForm* PlayForm;

// The replay window, made the first time the person opens it.
TPlayForm* EnsurePlayForm();
