#pragma once
// The two-player statistics window: the summed match statistics of the
// head-to-head pair side by side under the period, surface, level, draw,
// opponents and category filters, their workbook, and the batch run that
// writes the figures of every unplayed singles match of the current draws.

#include "platform/db/ado.h"
#include "stats/stat_figures.h"
#include "stats/stat_grids.h"

#include <QDialog>

class ExcelWorksheet;
class QComboBox;
class QFrame;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QToolButton;
class TRadioGroup;
class TStringGrid;

// What one block of the statistics workbook shows: the names row, the five
// headings and the 26 rows of value, name, value.
struct TStatsBlock {
    QStringList Names;    // player 1, "", player 2
    QStringList Headings; // five
    QList<QStringList> Rows;
};

// Sets up the sheet "Vantero" of a new statistics workbook.
void SetUpStatsSheet(ExcelWorksheet& sheet);
// Writes block number `block` (from 0): 32 rows from row 33 × block + 1.
void WriteStatsBlock(ExcelWorksheet& sheet, int block, const TStatsBlock& what);

class TStatsForm : public QDialog {
    Q_OBJECT
public:
    // The players with the tour's id offset, and their names as the opener shows them.
    TStatsForm(QWidget* Owner, int Id1, int Id2, const QString& Name1, const QString& Name2);
    ~TStatsForm() override;

    int PlayerId1 = 0, PlayerId2 = 0;
    bool StopRequested = false;
    int ExportBlock = 0;

    TStringGrid* Grid1 = nullptr;
    StatGrids Grids;
    TRadioGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr,
                *RadioGroup4 = nullptr, *RadioGroup5 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QFrame* Tool = nullptr;
    QToolButton* ExcelSpeedButton = nullptr;
    QFrame* Panel1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    TADOConnection ADOConnection1;

    // Recomputes both columns with the chosen filters.
    void Update();
    // The filters of the controls; asks for the interval with "Select period".
    StatsFilter CurrentFilter();
    TStatsBlock Block() const;

    void Button1Click(QObject* Sender = nullptr);
    void ExcelSpeedButtonClick(QObject* Sender = nullptr);
    void SpeedButton1Click(QObject* Sender = nullptr);

private:
    bool m_running = false;
    QString m_tour;
    void SetRunning(bool on);
    bool Compute(); // Update; false after a reported failure
};

extern TStatsForm* StatsForm;
