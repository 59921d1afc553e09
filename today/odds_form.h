#pragma once
// The odds window: the stored odds of both bookmakers for one match, turned to
// the shown pair, with the odds movement of each bookmaker and the match's
// point-by-point record downloaded from the maker's server. Made when first
// opened, it lives until the main window goes, stays on top and is modeless: a
// caller loads a match with ShowMatch and shows it; closing only hides it. The
// main window hides it before it opens today's matches.

#include "platform/db/ado.h"
#include "today/odds_data.h"
#include "today/odds_download.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class HttpClient;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TStringGrid;
class Canvas;

class TOddsForm : public QWidget {
    Q_OBJECT
public:
    explicit TOddsForm(QWidget* owner = nullptr);
    ~TOddsForm() override;

    // Loads the current record of the main window's match list (fromToday
    // false), or of the data set today's window hands over (its record and the
    // tournament text of its list).
    void ShowMatch(bool fromToday);
    void ShowMatchFromRecord(TCustomADODataSet& data, bool fromToday, const QString& tourText);

    // Controls, named as the other windows and the tests find them.
    QFrame* Panel1 = nullptr;
    QLabel* Flag1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Flag2 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label3 = nullptr;
    TStringGrid* Grid = nullptr;
    QLabel* Label5 = nullptr;
    std::array<QToolButton*, 14> SpeedButtons{}; // SpeedButton1 .. SpeedButton13 at 1..13
    TStringGrid* PinGrid = nullptr;
    QFrame* Panel3 = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label6 = nullptr;
    TStringGrid* MFGrid = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QLabel* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QToolButton* SpeedButton(int n) const { return SpeedButtons[size_t(n)]; }

    OddsAddresses URLs;
    // Row of the highest K1 and K2 in MFGrid (index 0) and PinGrid (index 1).
    std::array<int, 2> BestK1Row{-1, -1};
    std::array<int, 2> BestK2Row{-1, -1};
    bool GraphSource = true; // the graph plots PinGrid (true) or MFGrid
    OddsMatch Match;         // the match shown
    int SkippedLines = 0;    // lines of the last download that could not be read

    // Handlers.
    void FormShow();
    void FormClose();
    void FormResize();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                      int State);
    void Button4Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void Timer1Timer();
    void SpeedButton1Click();        // Pinnacle movement
    void SpeedButton6Click();        // Marathonbet movement
    void SpeedButton11Click();       // point by point
    void SpeedButton12Click();       // replay
    void SpeedButton2Click();        // copy PinGrid
    void SpeedButton7Click();        // copy MFGrid
    void SpeedButton13Click();       // copy Memo1
    void CopyStoredOdds();           // Ctrl+O
    void SpeedButton3Click(int tag); // PinGrid (0) or MFGrid to a workbook
    void SpeedButton4Click();        // graph of PinGrid
    void SpeedButton9Click();        // graph of MFGrid
    void SpeedButton5Click();        // bookmaker's page
    void SpeedButton10Click();       // Marathonbet's site
    void PinGridDblClick();
    void MFGridDblClick();

    // A download is running (its buttons are off meanwhile).
    bool Downloading() const { return m_client != nullptr; }
    // Stops a running download; its answer is dropped.
    void CancelDownload();
    // A grid's rows from row 1 on, as texts.
    static QList<QStringList> GridRows(const TStringGrid* grid, int fromRow = 1);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ReadSettings();
    void LoadMatch(const OddsMatch& match, bool fromToday, const QString& tourText,
                   const QString& result);
    void LoadStoredOdds();
    void SetStatus(const QString& text);
    void ShowMovement(bool pinnacle, const MovementTable& table);
    void DownloadMovementInto(bool pinnacle);
    // Runs one request with a client of its own; nothing when it did not run
    // or its answer belongs to a match no longer shown.
    std::optional<OddsFetchOutcome>
    RunDownload(const std::function<OddsFetchOutcome(HttpClient&)>& fetch);
    void ShowOutcome(OddsFetchOutcome outcome, HttpFailure failure, int missingEntry, int skipped);
    void SetDownloadButtonsEnabled(bool on);
    void SetFittingColWidth(TStringGrid* grid, int col, int width);
    // Runs the three downloads of the match shown, or, while a stopped request
    // is still on its way out, as soon as it has gone.
    void StartAutomaticDownload();
    void OpenGraph(bool pinnacle);
    QString DoneStatus() const;

    TADOConnection ADOConnection1;
    TADODataSet ADODataSet1;
    HttpClient* m_client = nullptr;
    int m_generation = 0; // counts the matches loaded, so late answers are dropped
    bool m_downloadWaiting = false; // the automatic download waits for a request to end
};

extern TOddsForm* OddsForm;

// The odds window, made the first time the person opens it.
TOddsForm* EnsureOddsForm();

// The odds window's stored place, size and switches, read in their stored
// order: the first value missing ends the reading and leaves the rest unread.
struct TOddsWindowSettings {
    std::optional<QPoint> Place; // only when windows keep their places
    std::optional<QSize> Size;
    bool SizeMissing = false; // no stored size at all: the window takes its smallest
    bool AutoDownload = false;
    bool PointByPoint = false;
};
TOddsWindowSettings ReadOddsWindowSettings(bool savePlaces);

// Whether the point lines are shown whole ("point by point"): the odds window's
// check box, or before the window was made, the switch it starts with.
bool OddsPointByPoint();
