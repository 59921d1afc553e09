#pragma once
// The match-statistics panel: the statistics of one match drawn as a picture, with
// buttons that step through a player's matches (or the matches between the player
// and one opponent), open the aggregate statistics windows and export to a
// workbook. The list panel is placed by the player details and head-to-head
// windows; the one-match panel by the match statistics window. The panel reads the
// tennis database through a connection of its own.

#include "panels/bevel_panel.h"
#include "platform/db/ado.h"

#include <QString>

class Canvas;
class QIcon;
class QSize;
enum class ProgramCommand;
class ExcelWorksheet;
class QLabel;
class QToolButton;

class TStats : public BevelPanel {
    Q_OBJECT
public:
    // The list panel of a player's matches in the tour (ids without tour offsets);
    // with an opponent it can switch to the matches between the two. It loads the
    // list and shows the newest match.
    TStats(QWidget* parent, int left, int top, int playerId, int opponentId, const QString& tour,
           const QString& connectionString, int pixelsPerInch, bool singlePlayer);
    // The one-match panel of the `stat_` row with this key; it draws nothing until
    // its creator calls Print.
    TStats(QWidget* parent, int left, int top, int id1, int id2, int idT, int idR,
           const QString& tour, const QString& connectionString, int pixelsPerInch);
    ~TStats() override;

    QLabel* Image = nullptr; // the picture, over the whole panel
    TADOConnection Connection;
    TADODataSet DataSet; // the list; its current row is the shown match
    QToolButton* SBack = nullptr;
    QToolButton* SForw = nullptr;
    QToolButton* SStart = nullptr; // to the newest match
    QToolButton* SEnd = nullptr;   // to the oldest match
    QToolButton* SExcel = nullptr;
    QToolButton* SExAll = nullptr;
    QToolButton* SStats = nullptr;
    QToolButton* SH2H = nullptr;
    QToolButton* S10Back = nullptr;
    QToolButton* S10Forw = nullptr;
    int PlayerId = 0;   // 0 in the one-match panel
    int LargeFonts = 0; // pixels per inch / 120
    int ExportRow = 1;
    int JumpStep = 1; // rows moved by S10Back and S10Forw
    int OpponentId = 0;
    bool SinglePlayer = false;
    QString Tour; // empty in the one-match panel

    // Draws the current row onto Image; false when the list is empty.
    bool Print();
    // Draws the current row onto a canvas of the panel's size.
    bool Print(Canvas& canvas);

    void SBackClick(QObject* sender);
    void SForwClick(QObject* sender);
    void SEndClick(QObject* sender);
    void SStartClick(QObject* sender);
    void S10BackClick(QObject* sender);
    void S10ForwClick(QObject* sender);
    // Reloads the list: the matches between the two players while SH2H is down and
    // there is an opponent, otherwise all the player's matches.
    void SH2HClick(QObject* sender);
    void SStatsClick(QObject* sender);
    // Export to a new workbook: the shown match, or every match of the list (oldest
    // first, 18 rows apart), the list then back on the match it showed.
    void SExcelClick(QObject* sender);
    void SExAllClick(QObject* sender);
    // Writes the current row as a block of 17 rows starting at ExportRow.
    void Export(ExcelWorksheet& sheet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_showHints = true;

    void BuildPanel(int left, int top, int pixelsPerInch);
    // A button with one of the panel's own glyphs (the moves and the zoom).
    QToolButton* MakeButton(const char* name, int left, const char* glyph,
                            void (TStats::*handler)(QObject*));
    // A button with the picture the command has in every window.
    QToolButton* MakeButton(const char* name, int left, ProgramCommand command,
                            void (TStats::*handler)(QObject*));
    QToolButton* MakeButton(const char* name, int left, const QIcon& icon, const QSize& iconSize,
                            void (TStats::*handler)(QObject*));
    void SetButtonHint(QToolButton* button, const QString& hint);
    void SetBackGroup(bool enabled);
    void SetForwardGroup(bool enabled);
    void AfterBackMove();
    void AfterForwardMove();
};
