#pragma once
// The tournament details window: one edition's card with its picture, links,
// earlier editions and the champions of every edition; points and prize money
// per round with the person's note on each edition; the chart of mean games per
// round with the export of the edition's match statistics; and a player's record
// at the tournament over all editions. What it shows comes from the plain
// functions of tour_det_data.h; this class moves it onto the controls.

#include "core/grid_draw.h"
#include "platform/db/ado.h"
#include "tournament/tour_det_data.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class QWidget;
class TBoard;
class TChart;
class TChartSeries;
class TStringGrid;

class TTourDetForm : public QDialog {
    Q_OBJECT
public:
    TTourDetForm(int tourId, QWidget* Owner);
    ~TTourDetForm() override;

    // Card.
    QFrame* NamePanel = nullptr;
    QLabel* FlagImage = nullptr;
    QLabel* NameLabel = nullptr;
    QLabel* SurfImage = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    QLabel* Image = nullptr;
    QLabel *Label7 = nullptr, *RankLabel = nullptr, *Label6 = nullptr, *CountryLabel = nullptr,
           *Label3 = nullptr, *DateLabel = nullptr, *Label5 = nullptr, *SurfLabel = nullptr,
           *Label4 = nullptr, *PrizeLabel = nullptr, *Label8 = nullptr, *TierLabel = nullptr;
    QLabel* OfSiteLabel = nullptr;
    QLabel* FedPageLabel = nullptr;
    QLabel *Label9 = nullptr, *Label1 = nullptr, *Label2 = nullptr;
    TStringGrid* StringGrid = nullptr;
    TStringGrid* SinglesWinnerGrid = nullptr;
    TStringGrid* DoublesWinnerGrid = nullptr;
    QFrame* Panel6 = nullptr;
    QToolButton* SpeedButton5 = nullptr;

    // Points and notes.
    QLabel *Label10 = nullptr, *Label11 = nullptr;
    TStringGrid* PointsGrid = nullptr;
    QTextBrowser* DBRichEdit1 = nullptr;
    QToolButton *PrevButton = nullptr, *NextButton = nullptr, *EditButton = nullptr;
    QLabel* TourLabel = nullptr;
    QTimer* NoteTimer = nullptr; // reads the note again after the editor has closed

    // Chart.
    QLabel* Label12 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    TChart* Chart2 = nullptr;
    TChartSeries* Series4 = nullptr;
    QToolButton* ExcelSpeedButton = nullptr;

    // A player's record.
    QLabel *Label01 = nullptr, *Label02 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLineEdit* Edit = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    std::array<QToolButton*, 28> KeyButtons{};
    QLabel* Image1 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TStringGrid* SetGrid = nullptr;
    TBoard *AllBoard = nullptr, *FinalsBoard = nullptr, *TieBreakBoard = nullptr,
           *SetsBoard = nullptr, *GamesBoard = nullptr;
    QPushButton* Button1 = nullptr;

    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1; // a player's record: what the statistics window walks
    TADODataSet ADODataSet4; // the statistics list of the chart's selection

    int TourId = 0;
    TTourCard Card;
    QList<TEdition> Editions; // the given edition first, then older ones
    int EditionIndex = 0;     // the edition whose note is shown
    QString EditionIdList;
    QString SiteUrl;
    QString FedPageUrl;
    QString SavedPlayerName;
    int RecordPlayerId = 0;
    // The winner's and loser's id of each row of the record's match list: the
    // player's own cells are told by these, as two players can share a name.
    TMatchListRowIds RecordRowIds;

    // The note key of the edition shown on the notes tab.
    int ShownNoteKey() const;
    void ShowNoteEdition();
    void ReadNote(int editionIndex);

    void FormShow(QObject* Sender = nullptr);
    void PrevButtonClick(QObject* Sender = nullptr);
    void NextButtonClick(QObject* Sender = nullptr);
    void EditButtonClick(QObject* Sender = nullptr);
    void ComboBox1Change(QObject* Sender = nullptr);
    void ExcelSpeedButtonClick(QObject* Sender = nullptr);
    void SpeedButton5Click(QObject* Sender = nullptr);
    void OfSiteLabelClick(QObject* Sender = nullptr);
    void FedPageLabelClick(QObject* Sender = nullptr);
    void PageControl1Change(QObject* Sender = nullptr);
    void SearchPlayers();
    void KeyButtonClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender = nullptr);
    void SpeedButton2Click(QObject* Sender = nullptr);
    void SpeedButton3Click(QObject* Sender = nullptr);
    void ListBox1DblClick(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // The statistics list into a workbook; stops when the window closes meanwhile.
    void WriteStatsWorkbook(const QPointer<TTourDetForm>& self);
    void BuildCard();
    void BuildPoints();
    void BuildChart();
    void BuildRecord();
    void FillCard();
    void FillNotesAfterEdit();
    bool m_closed = false;
};

extern TTourDetForm* TourDetForm;

// Opens the details of a tournament of the current tour modally over `owner`;
// nothing in the mixed tour.
void OpenTourDetForm(QWidget* owner, int tourId);
