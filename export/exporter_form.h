#pragma once
// The workbook exporter: the person chooses among the week's pending singles
// matches of both tours (tournaments in the upper list, the highlighted
// tournament's matches in the lower one, each list with buttons to check all,
// none or the inverse) and writes the chosen ones into a workbook with ranks,
// surface places, stored odds and, unless CheckBox1 says otherwise, the
// prediction's chances. The run shows its progress, cannot start twice, and
// keeps the window usable: marks changed meanwhile count for what is not yet
// written. Closing the window during a run stops it after the current match.

#include "export/exporter_data.h"
#include "platform/db/ado.h"

#include <QDate>
#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

class TExporterForm : public QDialog {
    Q_OBJECT
public:
    // Reads the week's draws; a database error leaves the constructor.
    explicit TExporterForm(QWidget* owner);

    QLabel* Label1 = nullptr;
    QListWidget* CheckListBox1 = nullptr; // tournaments
    QLabel* Label2 = nullptr;
    QListWidget* CheckListBox2 = nullptr; // the highlighted tournament's matches
    QPushButton* Button1 = nullptr;       // starts the run
    QPushButton* Button2 = nullptr;       // matches: all, none, invert
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr; // tournaments: all, none, invert
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // no prediction
    QProgressBar* ProgressBar1 = nullptr;

    TADOConnection ADOConnection1; // the tennis database
    TADOConnection ADOConnection2; // "MyData.mdb"

    std::vector<TExportTournament> Tournaments;
    QDate Today = QDate::currentDate(); // the day the prediction's periods count from
    bool Running() const { return m_running; }

    void CheckListBox1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    // The number of workbook rows (matches) the last run wrote.
    int LastRunWritten = 0;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override; // F1: the window's help page

private:
    void BuildWindow();
    void FillTournaments();
    int CurrentTournament() const;
    void SetMatchMarks(int mode); // 0 none, 1 all, 2 invert
    void SetTournamentMarks(int mode);
    void TournamentItemChanged(QListWidgetItem* item);
    void MatchItemChanged(QListWidgetItem* item);
    void ShowReached(size_t tournament, size_t match);

    bool m_filling = false;
    bool m_running = false;
    bool m_stop = false;
    bool m_closeAfterRun = false;
};

extern TExporterForm* ExporterForm;

// Opens the exporter modally, owned by the opener's window, and deletes it when
// it closes; a database error while reading the draws is shown instead.
void OpenExporterForm(QWidget* opener);
