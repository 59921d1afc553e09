#pragma once
// The rankings window of the current tour: the weekly singles or doubles
// ranking with movements, the week's new, dropped, climbing and falling
// players, the surface rating with its computation, the titles list and the
// prize-money list; a name search over the lists, week navigation, the
// workbook of each tab and the facts window. A double click on a player shows
// his matches in the main window and closes this window. The lists come from
// ranking_lists.h and surface_rating.h; this class moves them onto the controls.

#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class Canvas;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
struct TRankingExport;

class TRatingForm : public QDialog {
    Q_OBJECT
public:
    explicit TRatingForm(QWidget* Owner);
    ~TRatingForm() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr;
    TStringGrid* Grid = nullptr;
    QLabel* Label4 = nullptr; // "Please, wait...", or the message of an empty ranking
    QWidget* Panel1 = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QRadioButton *SinglesRadioButton = nullptr, *DoublesRadioButton = nullptr;
    QLabel *NewLabel = nullptr, *OutLabel = nullptr, *UpLabel = nullptr, *DownLabel = nullptr;
    TStringGrid *NewGrid = nullptr, *OutGrid = nullptr, *UpGrid = nullptr, *DownGrid = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    TStringGrid* SurGrid = nullptr;
    TStringGrid* ChampGrid = nullptr;
    TStringGrid* MoneyGrid = nullptr;
    QLabel* Label3 = nullptr;
    QFrame *Tool = nullptr, *Panel2 = nullptr;
    QToolButton *ExcelSpeedButton = nullptr, *FactsSpeedButton = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QTimer* Timer1 = nullptr;

    TADOConnection ADOConnection1;

    // The stored weeks (day numbers); empty when the tour has no ranking.
    std::optional<double> LatestDate;
    std::optional<double> EarliestDate;
    // The week before the one shown; empty at the earliest week.
    std::optional<double> PreviousDate;
    bool StopRequested = false;

    // The week the picker shows, as a day number.
    double ShownWeek() const;

    void Timer1Timer(QObject* Sender = nullptr);
    void FillRatingLists();
    void FillChampList();
    void FillMoneyList();
    void FillSurfaceList();
    void Edit1Change(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr);
    void SpeedButton2Click(QObject* Sender = nullptr);
    void SpeedButton3Click(QObject* Sender = nullptr);
    void SpeedButton4Click(QObject* Sender = nullptr);
    void DateTimePicker1CloseUp(QObject* Sender = nullptr);
    void DoublesRadioButtonClick(QObject* Sender = nullptr);
    void GridDblClick(TStringGrid* Sender);
    void ComboBox1Change(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr);
    void Button2Click(QObject* Sender = nullptr);
    void FactsSpeedButtonClick(QObject* Sender = nullptr);
    void ExcelSpeedButtonClick(QObject* Sender = nullptr);
    void GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                      TGridDrawState State);
    void MoneyGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                           const QRect& Rect, TGridDrawState State);
    void SurGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                         TGridDrawState State);

    // What the workbook of the active tab holds.
    TRankingExport ExportContent() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void BuildRankingTab();
    void BuildChangesTab();
    void BuildSurfaceTab();
    void BuildListTab(QWidget* tab, TStringGrid*& grid, const char* name, int tag);
    void ShowWeek(double week);
    // Runs a handler's database work; a failure is shown over the window and
    // leaves the lists as they were shown (false).
    bool Guarded(const std::function<void()>& work);
    void SetWeekControls(bool singles);
    void SetColumns(TStringGrid* grid, const QList<std::pair<int, int>>& widths);
    bool m_closed = false;
    bool m_computing = false;
    double m_loadedWeek = 0; // the week the singles list shows
    std::optional<int> m_closeResult; // closed while the rating was computed
};

extern TRatingForm* RatingForm;

// Shows the rankings window modally over the opener, kept in RatingForm
// meanwhile and deleted afterwards; a window that cannot be made or loaded
// says why over the opener.
void OpenRatingForm(QWidget* opener);
