#pragma once
// Today's matches: the tournaments of the current draws (filtered by category
// and week), the open matches of the chosen one with start times, seeds, rounds
// and the chosen bookmaker's odds, and the tournament's card. From here a
// person hands a player, a pair or the tournament over to the main window's
// views, or opens the draw, tournament details, odds, result entry, live
// score, notification and error report windows for the chosen match. What the
// window shows is decided by the functions of today_data.h.

#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"
#include "today/today_data.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QRadioButton;
class QToolButton;
struct TLiveMatch;

class TTodayForm : public QDialog {
    Q_OBJECT
public:
    explicit TTodayForm(QWidget* owner = nullptr);
    ~TTodayForm() override;

    // ---- Controls --------------------------------------------------------------
    QLabel* TodayPanel = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    QFrame* Tool = nullptr;
    QToolButton *Player1Button = nullptr, *Player2Button = nullptr, *TourButton = nullptr,
                *TourDetButton = nullptr, *CompareButton = nullptr, *QButton = nullptr,
                *DrawButton = nullptr, *Excel2SpeedButton = nullptr, *NotifySpeedButton = nullptr,
                *RatingButton = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
              *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr;
    QLabel *RangPanel = nullptr, *DatePanel = nullptr, *MoneyPanel = nullptr, *Panel1 = nullptr;
    QFrame *CountryPanel = nullptr, *CourtPanel = nullptr;
    QLabel *Flag1Image = nullptr, *Label11 = nullptr, *SurfImage = nullptr, *Label12 = nullptr;
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr,
           *Label8 = nullptr, *Label9 = nullptr;
    QToolButton *OddsButton = nullptr, *ResultButton = nullptr, *LiveResButton = nullptr;
    QComboBox* ComboBox = nullptr;
    QCheckBox* CheckBox = nullptr; // doubles
    QLabel* Label3 = nullptr;
    TStringGrid* MainGrid = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* E1 = nullptr;
    QFrame* SearchPanel = nullptr;
    QLabel *Image1 = nullptr, *Label10 = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr;
    std::array<QToolButton*, 28> KeyButtons{};

    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1; // the selected tournament's open matches, record r on grid row r
    TADODataSet ADODataSet2; // the tournament card

    // ---- Members -----------------------------------------------------------------
    QList<TTodayTour> Tours;    // list entry i is tournament Tours[i]
    QList<TTodayMatch> Matches; // a copy of ADODataSet1's records, in grid order
    int TourRank = 0;
    TCategoryPlayers CategoryPlayers;
    QString TourURL;
    QString TodayDate; // "dd.mm"
    bool RestoringDoubles = false;
    bool FirstLoad = true;

    // The id of list entry i, 0 outside the list.
    int TourIds(int i) const { return i >= 0 && i < Tours.size() ? Tours[i].Id : 0; }
    TTodayFilter Filter() const;

    void LoadTournaments();

    // ---- Handlers ----------------------------------------------------------------
    void FormResize();
    void FormClose();
    void CheckBox1Click();
    void CheckBox5Click();
    void CheckBoxClick();
    void ComboBoxChange();
    void SearchEditChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Panel1Click();
    void ListBox1Click();
    void MainGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                          const QRect& Rect, TGridDrawState State);
    void MainGridMouseDown(Qt::MouseButton Button, int X, int Y);
    void MainGridClick();
    void Player1ButtonClick();
    void Player2ButtonClick();
    void CompareButtonClick();
    void TourButtonClick();
    void DrawButtonClick();
    void QButtonClick();
    void TourDetButtonClick();
    void Excel2SpeedButtonClick();
    void RatingButtonClick();
    void OddsButtonClick();
    void ResultButtonClick();
    void LiveResButtonClick();
    void NotifySpeedButtonClick();
    void E1Click();
    void KeyButtonClick(int tag);
    // The window's keys, seen before the focused control; true when the key
    // is taken: it ran a command that closed the window, or opened the help.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // The match of the selected grid row, positioning ADODataSet1 on it; none
    // on a blank row, so that no command acts on a match nobody chose.
    std::optional<TTodayMatch> SelectedMatch();
    // The selected list entry's text, empty when none is selected.
    QString TourText() const;
    TLiveMatch LiveMatch(const TTodayMatch& match) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildLayout();
    void FormShow();
    void ReadSettings();
    void SetTexts();
    void LoadMatches();
    void FillCard(int tourId);
    void SetCommandStates();
    void RunIfUsable(QToolButton* button, void (TTodayForm::*handler)());
    void HandOver(bool toCompare);
    // Hands the player over to the main window's player view.
    void ShowPlayerView(const QString& name, int id);
    // Runs a handler; after construction a failure is shown, not thrown.
    void Safely(const std::function<void()>& work);
    bool m_closed = false;
    bool m_constructed = false;
    const QEvent* m_lastKey = nullptr; // the key event last previewed, and where
    QPointer<QWidget> m_lastKeyTarget;
    QPointer<QWidget> m_keyTarget; // the control a previewed key goes to
};

extern TTodayForm* TodayForm;
