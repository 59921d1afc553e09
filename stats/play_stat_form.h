#pragma once
// The one-player statistics window: a player's summed match statistics over a
// list of matches another window holds (the main window's match list or the
// tournament details window's record), in five grids under coloured headings.
// The window works on its own copy of the list.

#include "platform/db/ado.h"
#include "stats/stat_figures.h"
#include "stats/stat_grids.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

class TPlayStatForm : public QDialog {
    Q_OBJECT
public:
    // `PlayerId` is the player's id without the tour's offset; `FromTournament`
    // tells which window's list it is.
    TPlayStatForm(QWidget* Owner, int PlayerId, bool FromTournament, QList<StatMatch> List);
    ~TPlayStatForm() override;

    int PlayerId = 0;
    bool FromTournament = false;
    StatGrids Grids;
    QLabel* PlayerLabel = nullptr; // the player's name
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    TADOConnection ADOConnection1;

    // The computation, run once shortly after the window shows.
    void Timer1Timer(QObject* Sender = nullptr);

private:
    void ShowPlayerName(const QString& name);
    QList<StatMatch> m_list;
};

extern TPlayStatForm* PlayStatForm;

// The matches of a match list (fields id1_g, id2_g, id_r_g, result_g and the
// tournament id under `tourField`), read without moving the list's cursor.
QList<StatMatch> CopyStatMatches(TCustomADODataSet& list, const QString& tourField);
