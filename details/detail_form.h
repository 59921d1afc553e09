#pragma once
// The player details window: the player card with photo, zodiac sign, best
// ranking and the user's notes, and the tabs of the career lists, titles and
// Grand Slam grids, win-loss cross-tables, categories and statistics, charts,
// biorhythm, tie-breaks and retirements. It is modal, opened by the main
// window for a singles player of the men's or women's tour.

#include "core/grid_draw.h"
#include "details/career.h"
#include "details/cross_tables.h"
#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPixmap>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QPainter;
class QTimer;
class QToolButton;
class QWidget;
class Canvas;
class TChart;
class TChartSeries;
class TNoteView;
class TStats;
class TStringGrid;

// What the main window's card shows of the player, handed to the window.
struct TDetailSubject {
    int PlayerId = 0; // players_.id_p, without tour offset
    int NoteKey = 0;  // the player's note key
    QString Tour;     // "atp" or "wta"
    QString Name;
    QString BirthDate; // the birth date text, or "N/A"
    QString Country;
    QString RankText; // the current ranking line
    QPixmap Flag;
    QString FlagHint; // the country's name
};

// The rows of each career match list: the newest matches.
inline constexpr int kCareerListRows = 50;

class TDetailForm : public QDialog {
    Q_OBJECT
public:
    TDetailForm(QWidget* owner, const TDetailSubject& subject);
    ~TDetailForm() override;

    TDetailSubject Subject;
    int PlayerId = 0;
    int ZodiacIndex = -1;
    quint16 TodayYear = 0, TodayMonth = 0, TodayDay = 0;
    QDate ChosenDate; // the biorhythm's date
    // Filled by the career lists, charts and biorhythm (by surface code 1 to 6).
    std::array<int, 7> SinglesTieWon{}, SinglesTieLost{}, DoublesTieWon{}, DoublesTieLost{};
    std::array<int, 7> SinglesBySurface{}, DoublesBySurface{}, SinglesWinsBySurface{},
        DoublesWinsBySurface{};
    std::array<int, 4> SeasonStartDay{}, SeasonStartMonth{};
    std::array<quint8, 4> SeasonYearShift{};
    bool SeasonMode = true;
    // A chart was drawn on the charts tab (the tab draws the season bars the
    // first time it opens, never showing empty charts).
    bool ChartsDrawn = false;
    std::array<std::vector<QString>, 4> WeekHints; // by season, then week: the tournament
    std::array<std::array<int, 15>, 3> BioValues{};
    QList<int> PairIds; // the player's doubles pairs, found by the career load
    // The winner's and loser's id of each row of the singles and the doubles
    // career list (StringGrid1, StringGrid2): the player's own cells are told
    // by these, as two players can share a name.
    std::array<TMatchListRowIds, 2> CareerListIds;
    std::array<QCheckBox*, 30> CategoryBoxes{};

    // Above the tabs.
    QFrame* NamePanel = nullptr;
    QLabel *NameLabel = nullptr, *Flag1Image = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr, *TabSheet6 = nullptr, *TabSheet7 = nullptr;

    // The card, photo, zodiac, map button and notes (first tab).
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label42 = nullptr,
           *Label43 = nullptr;
    QFrame* Panel11 = nullptr;
    QLabel *Image2 = nullptr, *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel6 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QLabel* Label32 = nullptr;
    TNoteView* DBRichEdit1 = nullptr;
    TNoteView* DBRichEdit3 = nullptr;
    QPushButton* Button5 = nullptr;

    // Career lists (second tab).
    QLabel *Label7 = nullptr, *Label6 = nullptr;
    TStringGrid *StringGrid1 = nullptr, *StringGrid2 = nullptr;
    // Titles and Grand Slam grids (third tab).
    QLabel *Label12 = nullptr, *Label10 = nullptr, *Label14 = nullptr, *Label13 = nullptr;
    TStringGrid *Grid1 = nullptr, *Grid2 = nullptr, *GrandGridSingles = nullptr,
                *GrandGridDoubles = nullptr;
    // Cross-tables, surface pies, streaks and surface ranks (fourth tab).
    QLabel* Label20 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TStringGrid* MainGrid = nullptr;
    QLabel *Label24 = nullptr, *Label11 = nullptr;
    TChart *Chart3 = nullptr, *Chart4 = nullptr;
    QRadioButton *RadioButton7 = nullptr, *RadioButton8 = nullptr;
    TChartSeries *PieSeries2 = nullptr, *PieSeries3 = nullptr;
    QFrame *Panel5 = nullptr, *Panel12 = nullptr;
    QLabel *Label16 = nullptr, *Label37 = nullptr, *Label17 = nullptr, *Label18 = nullptr,
           *Label15 = nullptr, *Label39 = nullptr, *Label38 = nullptr, *Label40 = nullptr;
    // Longest winning run, longest losing run and current run of each discipline.
    QLabel *Win1Panel = nullptr, *Lose1Panel = nullptr, *Current1Panel = nullptr,
           *Win2Panel = nullptr, *Lose2Panel = nullptr, *Current2Panel = nullptr;
    QFrame* Panel7 = nullptr;
    QLabel *RBSPanel = nullptr, *HardPanel = nullptr, *ClayPanel = nullptr, *IhardPanel = nullptr,
           *CarpetPanel = nullptr, *GrassPanel = nullptr;
    // Categories, statistics and adjacent weeks (fifth tab).
    QScrollArea* ScrollBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    TStats* Stats = nullptr;
    QLabel *PrevCapPanel = nullptr, *CurrCapPanel = nullptr, *NextCapPanel = nullptr;
    QFrame *PrevPanel = nullptr, *CurrPanel = nullptr, *NextPanel = nullptr;
    QLabel *PrevValPanel = nullptr, *CurrValPanel = nullptr, *NextValPanel = nullptr;
    QPushButton* Button3 = nullptr;
    // Season and ranking charts (sixth tab).
    QLabel* Label41 = nullptr;
    TChart *Chart1 = nullptr, *Chart2 = nullptr, *Chart5 = nullptr, *Chart6 = nullptr;
    TChartSeries *Series4 = nullptr, *Series5 = nullptr, *Series6 = nullptr, *BarSeries1 = nullptr,
                 *BarSeries2 = nullptr, *BarSeries3 = nullptr;
    QPushButton *Button2 = nullptr, *Button8 = nullptr;
    QRadioButton *WeekRadioButton = nullptr, *TourRadioButton = nullptr;
    QList<QRadioButton*> YearRadios; // "Radio2003" up to the current year
    // Biorhythm, tie-breaks and retirements (seventh tab).
    QLabel* Label19 = nullptr;
    QFrame *Panel9 = nullptr, *Panel10 = nullptr, *Panel2 = nullptr;
    TChart* BioChart = nullptr; // objectName "Chart"
    TChartSeries *Series1 = nullptr, *Series2 = nullptr, *Series3 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr;
    QLabel *BioDate = nullptr, *PhysicLabel = nullptr, *EmotLabel = nullptr, *IntelLabel = nullptr;
    QLabel *Label25 = nullptr, *Label34 = nullptr, *Label23 = nullptr, *Label33 = nullptr;
    // Tie-break points: "All" and surfaces 1 to 5 (RadioButton1 to 6, RadioButton9 to 14).
    std::array<QRadioButton*, 6> SinglesTieRadios{}, DoublesTieRadios{};
    QLabel *Label26 = nullptr, *Label27 = nullptr, *Label35 = nullptr, *Label36 = nullptr;
    QLabel *TieWinPanel = nullptr, *TieLosePanel = nullptr, *Panel3 = nullptr, *Panel4 = nullptr;
    TStringGrid *RetSGrid = nullptr, *RetDGrid = nullptr;
    // In place of the doubles grids while doubles are switched off.
    QLabel *Label44 = nullptr, *Label45 = nullptr, *Label46 = nullptr;
    QTimer* Timer2 = nullptr; // starts the career load once the window runs

    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1;

    void FormShow();
    void Image2Click();
    void Button5Click();
    void SpeedButton5Click();
    // Greys or enables only the chart tab's controls; the rest stays usable.
    void SetEnabled(bool Value);
    // Reads the user's note into the notes pane again.
    void LoadNote();

    // Career lists, titles, Grand Slam grids, streaks, pies, tie-breaks, retirements.
    void Timer2Timer();
    void LoadCareer();
    void ShowTieBreaks();
    void RadioButton7Click();
    void InjuryGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                            const QRect& Rect, TGridDrawState State);
    bool CareerLoaded() const { return m_careerLoaded; }
    // Biorhythm around ChosenDate, with the read-out of the day under the mouse.
    void ShowBiorhythm();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void ChartMouseMove(const QPoint& position);
    // Season bars and the ranking curve of a year.
    void Button8Click();
    void Button2Click();
    void TourRadioButtonClick();
    void Chart2AfterDraw(TChart* chart, QPainter& painter);
    void Chart6MouseMove(TChart* chart, const QPoint& position);
    // Saves the 30 category flags of the player in both copies.
    void Button1Click();
    // The tournaments of last week, this week and next week.
    void Button3Click();
    // Win-loss cross-tables.
    void ComboBox1Change();
    void MainGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                          const QRect& Rect, TGridDrawState State);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_tabsMeasured = false; // every tab was brought forward once
    void BuildNamePanel();
    void BuildCardTab();
    void BuildCareerTabs();
    void BuildStatsTab();
    void BuildChartTabs();
    void FillCard();
    void FillBestRank();
    void FillCategories();
    void FillPhoto();
    void BuildTieBreakPanel(QFrame* panel, QLabel*& heading, const char* headingName,
                            std::array<QRadioButton*, 6>& radios, int firstRadio,
                            QLabel*& wonCaption, const char* wonName, QLabel*& wonValue,
                            const char* wonValueName, QLabel*& lostCaption, const char* lostName,
                            QLabel*& lostValue, const char* lostValueName);
    void FillCareerTabs(const TCareer& career, TCareerKind kind);
    void FillGrandSlamGrid(TStringGrid* grid, const TGrandSlamResults& slams);
    // Column widths from the texts the grids hold, in the window's font.
    void WidenGrandSlamGrid(TStringGrid* grid);
    void WidenMatchList(TStringGrid* list);
    // Whether a cell of a career list names the player (singles) or one of
    // his pairs (doubles), by the row's ids.
    bool CareerListSubjectCell(const TStringGrid* list, int col, int row) const;
    // The titles grid's columns across its drawing area; only while it is shown.
    void FitTitlesGrid(TStringGrid* grid);
    void SetUpGrids();
    void HideDoubles();
    bool m_placeSaved = false;
    bool m_careerLoaded = false;
    void ShowBioDay(int day);
    std::vector<TCrossMatch> m_crossMatches; // the main window's list when the window opened
};

extern TDetailForm* DetailForm;
