#pragma once
// The head-to-head window: two players, or two doubles teams, side by side.
// It is modal, opened by the main window for the pair of its head-to-head
// view, and loads everything it shows while it is built, in one fixed
// sequence (THeadForm::THeadForm); its handlers later recompute views from
// what the construction loaded, from its controls and from the copy of the
// pair's matches it was given.
//
// The definitions are split by tab and concern:
//   head_form.cpp          construction sequence, window place, notes, profiles,
//                          match lists, titles and Grand Slam grids
//   head_form_grids.cpp    painting and hints of the match-list grids
//   head_form_summary.cpp  the pair's own matches, boards and chart
//   head_form_event.cpp    the coming match's tournament and the records there
//   head_form_recent.cpp   recent form, per-year boards and series panels
//   head_form_bio.cpp      biorhythm and zodiac
//   head_form_shell.cpp    captions, keys, layout, notes links, categories,
//                          partners, photos, statistics panels, closing phase
//   head_form_predict.cpp  the prediction tab
// The career pass behind the match lists is a plain function (head_career.h).

#include "headtohead/h2h_recent_form.h"
#include "headtohead/h2h_records.h"
#include "headtohead/head_subject.h"
#include "platform/db/ado.h"
#include "platform/ui/string_grid.h"
#include "prediction/predict_params.h"
#include "prediction/predict_preset_control.h"

#include <QDate>
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TBoard;
class TChart;
class TChartSeries;
class TNoteView;
class TStats;
class TStringGrid;
class Canvas;

class THeadForm : public QDialog {
    Q_OBJECT
public:
    THeadForm(QWidget* owner, const THeadSubject& subject);
    ~THeadForm() override;

    THeadSubject Subject;

    // ---- Members beyond the layout -----------------------------------------
    TBoard* GamesBoard = nullptr;
    TBoard* SetsBoard = nullptr;
    TBoard* MatchesBoard = nullptr;
    TBoard* WinLoseBoard1 = nullptr;
    TBoard* WinLoseBoard2 = nullptr;
    std::array<TBoard*, 5> SetScoreBoards{}; // "2-0", "2-1", "3-0", "3-1", "3-2"
    QString EventCountry;                    // the coming tournament's country
    QDate BioDate1, BioDate2;
    std::array<std::array<std::array<int, 15>, 2>, 3> BioValues{};
    int Zodiac1 = -1, Zodiac2 = -1;
    int EventCourt = 0;
    int BioMouseX = 0, BioMouseY = 0;
    int Player1Id = 0, Player2Id = 0; // players_.id_p without tour offset
    // Wins and losses per season: index = season - 1986 (earlier seasons in 0),
    // up to the current year.
    std::vector<int> YearWins1, YearWins2, YearLosses1, YearLosses2;
    QString ProfileName;
    QString EventRoundName, EventTourName;
    TStats* Stats1 = nullptr;
    TStats* Stats2 = nullptr;
    bool Ready = false;
    bool Doubles = false;
    // The built-in coefficients until a preset is loaded over them.
    TPredictParams Predict = DefaultPredictParams();
    // The coming match's tournament and round as this window uses them.
    int EventTourId = 0;
    int EventRound = 0;
    // Set when the window found the tournament itself (it clears it on close).
    bool EventTourFound = false;

    // ---- Above the tabs ----------------------------------------------------
    // The names: Panel1Caption / Panel2Caption hold the captions of Panel1 and
    // Panel2 (player 1's and player 2's names as the view shows them).
    QFrame *Panel1 = nullptr, *Panel2 = nullptr;
    QLabel *Panel1Caption = nullptr, *Panel2Caption = nullptr;
    QLabel *Flag1Image = nullptr, *Flag1ImageD = nullptr, *Flag2Image = nullptr,
           *Flag2ImageD = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet11 = nullptr, *TabSheet7 = nullptr,
            *TabSheet3 = nullptr, *TabSheet5 = nullptr, *TabSheet4 = nullptr, *TabSheet6 = nullptr,
            *TabSheet9 = nullptr, *TabSheet8 = nullptr;
    QPushButton* Button1 = nullptr; // below the tabs, with a coming match
    // Progress of the construction, shown while it loads.
    QLabel* ProgressLabel = nullptr;

    // ---- TabSheet1: profiles, match lists, retirements -----------------------
    QFrame *Parent1Panel1 = nullptr, *Parent2Panel1 = nullptr;
    QLabel *Birthdate1Label = nullptr, *Birthdate1 = nullptr, *Age1Label = nullptr, *Age1 = nullptr,
           *Day1Label = nullptr, *Day1 = nullptr, *Country1Label = nullptr, *Country1 = nullptr,
           *Rank1Label = nullptr, *Rank1 = nullptr, *Point1Label = nullptr,
           *PointValue1Label = nullptr, *Prize1Label = nullptr, *PrizeValue1Label = nullptr;
    QLabel *Birthdate2Label = nullptr, *Birthdate2 = nullptr, *Age2Label = nullptr, *Age2 = nullptr,
           *Day2Label = nullptr, *Day2 = nullptr, *Country2Label = nullptr, *Country2 = nullptr,
           *Rank2Label = nullptr, *Rank2 = nullptr, *Point2Label = nullptr,
           *PointValue2Label = nullptr, *Prize2Label = nullptr, *PrizeValue2Label = nullptr;
    QLabel *NameZodiak1 = nullptr, *DateZodiak1 = nullptr, *NameZodiak2 = nullptr,
           *DateZodiak2 = nullptr;
    QGroupBox *CatGroupBox1 = nullptr, *CatGroupBox1D = nullptr, *CatGroupBox2 = nullptr,
              *CatGroupBox2D = nullptr;
    QLabel *Cat1Label = nullptr, *Label16 = nullptr, *Cat2Label = nullptr, *Label17 = nullptr;
    QGroupBox *RBSGroupBox1 = nullptr, *RBSGroupBox2 = nullptr;
    QLabel *HardPanel1 = nullptr, *ClayPanel1 = nullptr, *IhardPanel1 = nullptr,
           *CarpetPanel1 = nullptr, *GrassPanel1 = nullptr;
    QLabel *HardPanel2 = nullptr, *ClayPanel2 = nullptr, *IhardPanel2 = nullptr,
           *CarpetPanel2 = nullptr, *GrassPanel2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr; // heads of Grid1 and Grid2
    TStringGrid *Grid1 = nullptr, *Grid2 = nullptr;
    QLabel *RetLabel1 = nullptr, *RetLabel2 = nullptr;
    TStringGrid *Ret1Grid = nullptr, *Ret2Grid = nullptr;

    // ---- TabSheet2: the pair's matches, chart, boards, photos ----------------
    TStringGrid* Grid3 = nullptr;
    TChart* Chart2 = nullptr;
    TChartSeries* Series5 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QLabel* TotalLabel = nullptr;
    QFrame* ParentPanel2 = nullptr; // the score boards
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QLabel *CopyrightLabel1 = nullptr, *CopyrightLabel2 = nullptr;

    // ---- TabSheet11: doubles partners ----------------------------------------
    QLabel *P1D1Label = nullptr, *P2D1Label = nullptr, *P1D2Label = nullptr, *P2D2Label = nullptr;
    TStringGrid *P1D1Grid = nullptr, *P2D1Grid = nullptr, *P1D2Grid = nullptr, *P2D2Grid = nullptr;
    QPushButton* Button4 = nullptr;

    // ---- TabSheet7: recent form, per-year boards, series ---------------------
    QComboBox* ComboBox1 = nullptr;
    QLabel *Set1Label = nullptr, *Set2Label = nullptr, *Tot1Label = nullptr, *Tot2Label = nullptr,
           *Odd1Label = nullptr, *Odd2Label = nullptr;
    TStringGrid *Set1Grid = nullptr, *Set2Grid = nullptr, *Tot1Grid = nullptr, *Tot2Grid = nullptr,
                *Odd1Grid = nullptr, *Odd2Grid = nullptr;
    QFrame* Panel8 = nullptr; // the games line
    QLabel* Label13 = nullptr;
    QLineEdit* Edit1 = nullptr;  // the games line, read-only
    QSpinBox* UpDown1 = nullptr; // 120 to 520 by 5; the line is its value / 10
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox *s3CheckBox = nullptr, *s5CheckBox = nullptr, *HardCheckBox = nullptr,
              *ClayCheckBox = nullptr, *IhardCheckBox = nullptr, *CarpetCheckBox = nullptr,
              *GrassCheckBox = nullptr, *AcrylicCheckBox = nullptr;
    QFrame *Fav1Panel = nullptr, *Fav2Panel = nullptr, *Dog1Panel = nullptr, *Dog2Panel = nullptr,
           *BR1Panel = nullptr, *BR2Panel = nullptr;
    QFrame* YearPanel = nullptr; // holds RadioGroup1 and the two Win-Lose boards
    QGroupBox* RadioGroup1 = nullptr;
    QList<QRadioButton*> YearRadios;             // one per season, 1994 up to the current year
    QFrame *Panel5 = nullptr, *Panel4 = nullptr; // series of player 1 and player 2
    QLabel *SeriesLabel1 = nullptr, *SeriesLabel2 = nullptr;
    QLabel *Win1Label = nullptr, *Lose1Label = nullptr, *Current1Label = nullptr;
    QLabel *Win2Label = nullptr, *Lose2Label = nullptr, *Current2Label = nullptr;
    QLabel *Win1Panel = nullptr, *Lose1Panel = nullptr, *Current1Panel = nullptr;
    QLabel *Win2Panel = nullptr, *Lose2Panel = nullptr, *Current2Panel = nullptr;
    QPushButton* Button5 = nullptr; // common opponents

    // ---- TabSheet3: the coming match's tournament and records there ----------
    QFrame* TourPanel = nullptr;
    QLabel *Court1Label = nullptr, *Court2Label = nullptr, *Tour1Label = nullptr,
           *Tour2Label = nullptr, *Strana1Label = nullptr, *Strana2Label = nullptr;
    TStringGrid *Court1Grid = nullptr, *Court2Grid = nullptr, *Tour1Grid = nullptr,
                *Tour2Grid = nullptr, *Country1Grid = nullptr, *Country2Grid = nullptr;

    // ---- TabSheet5: titles and Grand Slam results ------------------------------
    QLabel *Titles1Label = nullptr, *Titles2Label = nullptr, *Total1Label = nullptr,
           *Total2Label = nullptr, *Total1Value = nullptr, *Total2Value = nullptr,
           *Grand1Label = nullptr, *Grand2Label = nullptr;
    TStringGrid *Titles1Grid = nullptr, *Titles2Grid = nullptr, *Grand1Grid = nullptr,
                *Grand2Grid = nullptr;

    // ---- TabSheet4: biorhythm, zodiac, surface pies ---------------------------
    QLabel *Bio1Label = nullptr, *Bio2Label = nullptr;
    TChart *Chart = nullptr, *Chart1 = nullptr;      // biorhythms of player 1 and 2
    TChart *TotalChart = nullptr, *Chart3 = nullptr; // matches by surface
    TChartSeries *PieSeries1 = nullptr, *PieSeries2 = nullptr;
    QLabel *SpecLabel1 = nullptr, *SpecLabel2 = nullptr;
    TStringGrid *Bio1Grid = nullptr, *Bio2Grid = nullptr, *BioAn1Grid = nullptr,
                *BioAn2Grid = nullptr;
    QFrame *ZodiakPanel1 = nullptr, *ZodiakPanel2 = nullptr;
    QLabel *ZodiakImage1 = nullptr, *ZodiakImage2 = nullptr, *ZodiakLabel1 = nullptr,
           *ZodiakLabel2 = nullptr;
    QLabel *TodayBio1Label = nullptr, *TodayBio2Label = nullptr;
    QPushButton* Bio1Button = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;
    QToolButton *Excel1SpeedButton = nullptr, *Excel2SpeedButton = nullptr;

    // ---- TabSheet6: notes ----------------------------------------------------
    TNoteView *DBRichEdit1 = nullptr, *DBRichEdit2 = nullptr; // the user's notes
    TNoteView *DBRichEdit3 = nullptr, *DBRichEdit4 = nullptr; // the shipped information
    QLabel *ExtraLabel1 = nullptr, *ExtraLabel2 = nullptr;

    // ---- TabSheet9: statistics panels and records by category ------------------
    QFrame* StatsPanel = nullptr; // holds Stats1 and Stats2
    QLabel *Label7 = nullptr, *Label8 = nullptr;
    QComboBox *Cat1ComboBox = nullptr, *Cat2ComboBox = nullptr;
    TStringGrid *CatGrid1 = nullptr, *CatGrid2 = nullptr;

    // ---- TabSheet8: prediction -------------------------------------------------
    TStringGrid* PredictGrid = nullptr;
    QToolButton* PredictSpeedButton = nullptr;
    QComboBox *PresetComboBox = nullptr, *CourtComboBox = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr; // captions of the preset and court boxes
    QPushButton* TunePredict = nullptr;
    QToolButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr; // preset save, delete
    QToolButton* ExcelSpeedButton = nullptr;
    QLabel* WarningLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // shown while a run reads

    // ---- Data ------------------------------------------------------------------
    TADOConnection ADOConnection1; // the tennis database
    TADODataSet ADODataSet1;
    TADODataSet ADODataSet2;
    TADOConnection ADOConnection2; // "MyData.mdb"
    TADODataSet ADODataSet7;

    // ---- Construction steps (in their order) -----------------------------------
    void ReadWindowPlace();         // 2
    void FindEventTournament();     // 6
    void ApplyDoublesFlag();        // 7
    void InstallNoteLinks();        // 8
    void AssignTitleDrawHandlers(); // 9
    void ColourSurfacePanels();     // 10
    void SetFixedCaptions();        // 13
    void SetRowHeights();           // 14
    void LoadNotes();               // 16
    void ShowFlags();               // 17
    void ShowComingMatchControls(); // 18
    void ShowCards();               // 19
    void LoadProfiles();            // 20
    void LoadCareers();             // 21
    void LoadPairMatches();         // 22: Grid3, then ShowH2HChart
    void CreateBoards();            // 23: score boards, RadioGroup1Click, set-score boards
    void LoadEventTournament();     // 24
    void CopyRecordWidths();        // 26
    void LoadRecords();             // 27
    void ShowZodiac();              // 28
    void SetFormCaptions();         // 29
    void ShowCopyrights();          // 30
    void LoadPhotos();              // 31
    void CreateStatsPanels();       // 32
    void FillRecentFormChoices();   // 33: ComboBox1's items, item 1, ComboBox1Change
    void SetSetGridHeads();         // 34
    void SizeTitleGrids();          // 35
    void ChoosePreset();            // 36: ProfileName, FillPresets

    // ---- Handlers ----------------------------------------------------------------
    void FormShow();
    void FormResize();
    void Grid1DrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State);
    void Grid1MouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Grid3DrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State);
    void Grid3MouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Titles1GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Tot1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                          const QRect& Rect, TGridDrawState State);
    void P1D1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                          const QRect& Rect, TGridDrawState State);
    void ComboBox1Change();
    void UpDown1Click();
    void RadioGroup1Click();
    void FlowYearRadios(int width); // the season buttons in as many columns as fit
    void RadioButton1Click();
    void ShowH2HChart();
    void ShowBiorhythm(bool second);
    void Button1Click();
    void Button4Click();
    void Button5Click();
    void CopyrightLabel1Click();
    void DBRichEdit1DblClick();
    void DBRichEdit2DblClick();
    void Cat1ComboBoxChange(QComboBox* Sender);
    void ZodiakImage1Click();
    void ZodiakImage2Click();
    void Bio1ButtonClick();
    void Excel1SpeedButtonClick(QToolButton* Sender);
    void FillPresets(const QString& name);
    void PredictSpeedButtonClick();
    void PresetComboBoxChange();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void TunePredictClick();
    void ExcelSpeedButtonClick();

    // The rank lookup of the name hints (tests replace it); the name, the date
    // text. Ranks are read once per name and date while the window is open.
    std::function<QString(const QString&, const QString&)> RankLookup;
    // Failures of construction steps that were shown and skipped. A damaged
    // database is not listed: it is told alone (StepDamage), once a run.
    QStringList StepFailures;
    QString StepDamage;

    // ---- Summary, records, recent form and biorhythm views --------------------
    QLabel* TourPanelCaption = nullptr;                 // the caption of TourPanel
    std::optional<TEventTour> EventTour;                // the coming match's tournament
    std::array<std::vector<TRecordRow>, 2> TourRecords; // each player's matches at it
    std::array<std::vector<TFormMatch>, 2> FormMatches; // newest first, for the recent form
    // The curves' read-out under the mouse and the values of the centre day.
    QLabel *BioDateLabel1 = nullptr, *PhysicLabel1 = nullptr, *EmotLabel1 = nullptr,
           *IntelLabel1 = nullptr;
    QLabel *BioDateLabel2 = nullptr, *PhysicLabel2 = nullptr, *EmotLabel2 = nullptr,
           *IntelLabel2 = nullptr;
    QLabel *TodayF1Label = nullptr, *TodayE1Label = nullptr, *TodayI1Label = nullptr;
    QLabel *TodayF2Label = nullptr, *TodayE2Label = nullptr, *TodayI2Label = nullptr;
    TChartSeries *Series1 = nullptr, *Series2 = nullptr, *Series3 = nullptr;
    TChartSeries *LineSeries1 = nullptr, *LineSeries2 = nullptr, *LineSeries3 = nullptr;
    QFrame* Legend = nullptr;
    // The recent form's counts over (red), on (green) and under (blue) the line.
    QLabel *Label9 = nullptr, *Label14 = nullptr, *Label10 = nullptr;
    QLabel *Label11 = nullptr, *Label15 = nullptr, *Label12 = nullptr;
    QLabel *LegendLabel1 = nullptr, *LegendLabel2 = nullptr, *LegendLabel3 = nullptr;
    void BuildBioReadouts();
    // The read-out of a player's curves for the day under the mouse.
    void ChartMouseMove(bool second, const QPoint& position);
    // SpeedButton1Click to SpeedButton8Click: a player's centre date moved by days.
    void StepBiorhythm(bool second, int days);
    // One player's record by biorhythm band into his match list and band table.
    void AnalysePlayerBiorhythm(bool second);
    void Bio1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                          const QRect& Rect, TGridDrawState State);
    void BioAn1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                            const QRect& Rect, TGridDrawState State);
    void Bio1GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers Shift, int X, int Y);

    // ---- Notes editing and the common opponents ---------------------------------
    // Opens the editor on player 1's or player 2's own note and shows it again.
    void EditOwnNote(bool second);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each biorhythm column and the row of its band lists, which takes the
    // column's spare height only while the record by band is shown.
    std::array<std::pair<QBoxLayout*, QLayout*>, 2> BioListRows{};
    // Building the controls, one tab each.
    void BuildHead();
    void BuildProfileTab();
    void BuildSummaryTab();
    void BuildPartnersTab();
    void BuildRecentTab();
    void BuildEventTab();
    void BuildTitlesTab();
    void BuildBioTab();
    void BuildNotesTab();
    void BuildStatsTab();
    void BuildPredictTab();
    // Runs one construction step; a failure is shown over the window and the
    // rest of the construction goes on.
    void RunStep(const QString& name, const std::function<void()>& step);
    void ShowProgress(const QString& text);
    // The id of the player (or pair) that a grid's Tag names: Player1Id for 1,
    // Player2Id for 2, else 0.
    int TagId(const TStringGrid* grid) const;
    // The rank at a date of the player in a name column of a match list's row.
    QString CachedRank(const TStringGrid* grid, int col, int row, const QString& date);
    // The id of the player or pair in a name column (0 or 1) of a match list's
    // row; 0 where the list keeps none.
    int RowPlayerId(const TStringGrid* grid, int col, int row) const;

    void RunSequence();
    void FitTitlesGrid(TStringGrid* grid);
    void ShowSingleAge(QLabel* birth, QLabel* ageCaption, QLabel* age, QLabel* dayCaption,
                       QLabel* day, QLabel* zodiacName, QLabel* zodiacDates);

    std::map<std::tuple<int, QString, QString>, QString> m_rankCache; // id, name, date
    // The winner's and loser's ids of each row of the match lists (the career,
    // retirement, record and category lists and Grid3): two players can share a
    // name, so the lists colour each side and a hint ranks the row's player by
    // these.
    std::map<const TStringGrid*, std::vector<std::array<int, 2>>> m_rowIds;
    // The last pointer place each hint handler took, with its grid.
    QPoint m_lastGridHintPos{-1, -1}, m_lastH2HHintPos{-1, -1}, m_lastTitlesHintPos{-1, -1};
    const TStringGrid* m_lastGridHintGrid = nullptr;
    const TStringGrid* m_lastTitlesHintGrid = nullptr;
    bool m_placeSaved = false;
    std::unique_ptr<TPredictPresetControl> m_presets; // the prediction's presets
    bool m_failuresShown = false;
};

extern THeadForm* HeadForm;
