/*
 * Shows stored match statistics one record at a time as a picture and exports them to a workbook.
 * The list variant loads a player's matches through SH2HClick; the one-match variant opens a query
 * for a single key and does not draw by itself. The cursor of the shared DataSet is the panel's
 * position: buttons move it, and both Print and Export read the record it stands on. A move
 * therefore ends by updating the button groups and redrawing. Geometry must be set before buttons
 * are made, and the connection before the list is loaded.
 */
#include "panels/stats_panel.h"

#include "core/code_tables.h"
#include "core/command_pictures.h"
#include "panels/panel_glyphs.h"
#include "panels/panel_services.h"
#include "panels/stats_export.h"
#include "panels/stats_picture.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen_picture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The tour suffix names tables, so it may only be a plain word ("atp", "wta", "mxt").
QString checkedSuffix(const QString& tour) {
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
    // An empty tour fails as well, because the pattern needs at least one letter.
    if (!word.match(tour).hasMatch())
        throw EDatabaseError(QStringLiteral("Invalid tour suffix '%1'").arg(tour));
    return tour;
}

// The list's select with its joins: the statistics row with both players, the
// tournament, the match and the round.
QString statsSelect(const QString& tour) {
    // Tour "atp" gives Stat_atp, Tours_atp, Games_atp and Players_atp; Rounds is shared by the
    // tours and has no suffix.
    const QString t = checkedSuffix(tour);
    const QString stat = "Stat_" + t;
    const QString tours = "Tours_" + t;
    const QString games = "Games_" + t;
    const QString players = "Players_" + t;
    // The players table is joined twice, under two aliases, to get both names. All joins are
    // inner, so a statistics row without its players, tournament, game or round does not appear in
    // the list. The game must agree in round, tournament and both ids in the same order.
    return "SELECT Player1.ID_P, Player1.NAME_P, Player2.NAME_P, " + tours + ".ID_C_T, " + tours +
           ".NAME_T, " + tours + ".date_t, " + games + ".RESULT_G, " + games + ".date_g, " + stat +
           ".*, Rounds.NAME_R FROM ((((" + stat + " INNER JOIN " + players + " AS Player2 ON " +
           stat + ".ID2 = Player2.ID_P) INNER JOIN " + players + " AS Player1 ON " + stat +
           ".ID1 = Player1.ID_P) INNER JOIN " + tours + " ON " + stat + ".ID_T = " + tours +
           ".ID_T) INNER JOIN " + games + " ON (" + stat + ".ID_R = " + games + ".ID_R_G) AND (" +
           stat + ".ID_T = " + games + ".ID_T_G) AND (" + stat + ".ID2 = " + games +
           ".ID2_G) AND (" + stat + ".ID1 = " + games + ".ID1_G)) INNER JOIN Rounds ON " + stat +
           ".ID_R = Rounds.ID_R";
}

} // namespace

TStats::TStats(QWidget* parent, int left, int top, int playerId, int opponentId,
               const QString& tour, const QString& connectionString, int pixelsPerInch,
               bool singlePlayer)
    : BevelPanel(parent) {
    SinglePlayer = singlePlayer;
    BuildPanel(left, top, pixelsPerInch);

    // Buttons stand 27 pixels apart and are 23 wide, which leaves gaps of 4. The right-hand ones
    // count back from the panel's width, so BuildPanel has to run first.
    const int w = width();
    SBack = MakeButton("SBack", 3, "Backbmp", &TStats::SBackClick);
    // The glyph names do not match the actions: the jump buttons show the two-triangle pictures
    // and the buttons to either end the three-triangle ones.
    S10Back = MakeButton("S10Back", 30, "StatEnd", &TStats::S10BackClick);
    SEnd = MakeButton("SEnd", 57, "Back10bmp", &TStats::SEndClick);
    SExcel = MakeButton("SExcel", 84, ProgramCommand::ExportWorkbook, &TStats::SExcelClick);
    SExAll = MakeButton("SExAll", 111, ProgramCommand::ExportAllToWorkbook, &TStats::SExAllClick);
    // Only the matches between the two players: the head-to-head picture.
    SH2H = MakeButton("SH2H", w - 135, ProgramCommand::HeadToHead, &TStats::SH2HClick);
    SStats = MakeButton("SStats", w - 108, "zoombmp", &TStats::SStatsClick);
    SStart = MakeButton("SStart", w - 81, "Forw10bmp", &TStats::SStartClick);
    S10Forw = MakeButton("S10Forw", w - 54, "StatStart", &TStats::S10ForwClick);
    SForw = MakeButton("SForw", w - 27, "Forwbmp", &TStats::SForwClick);
    SH2H->setCheckable(true);
    SetForwardGroup(false);

    const PanelServices& services = panelServices();
    SetButtonHint(SBack, services.Text(798));
    SetButtonHint(SForw, services.Text(799));
    SetButtonHint(SEnd, services.Text(800));
    SetButtonHint(SStart, services.Text(801));
    SetButtonHint(SExcel, services.Text(802));
    SetButtonHint(SExAll, services.Text(803));
    SetButtonHint(SH2H, services.Text(942));
    SetButtonHint(SStats, services.Text(SinglePlayer ? 901 : 900));

    Connection.ConnectionString = connectionString;
    DataSet.Connection = &Connection;
    PlayerId = playerId;
    OpponentId = opponentId;
    Tour = tour;

    // Loads the first list with the button unchecked, so it holds all the player's matches. The
    // call does not go through the button's error handler, so a database error leaves the
    // constructor and reaches its caller.
    SH2HClick(nullptr);

    // Without an opponent there is no head-to-head list and no two-player window to open; only the
    // one-player window keeps its button.
    if (OpponentId == 0) {
        SH2H->setVisible(false);
        SStats->setVisible(false);
        if (SinglePlayer)
            SStats->setVisible(true);
    }
}

TStats::TStats(QWidget* parent, int left, int top, int id1, int id2, int idT, int idR,
               const QString& tour, const QString& connectionString, int pixelsPerInch)
    : BevelPanel(parent) {
    BuildPanel(left, top, pixelsPerInch);
    SExcel = MakeButton("SExcel", 80, ProgramCommand::ExportWorkbook, &TStats::SExcelClick);
    SetButtonHint(SExcel, panelServices().Text(802));

    Connection.ConnectionString = connectionString;
    DataSet.Connection = &Connection;
    DataSet.Close();
    const QString t = checkedSuffix(tour);
    // All four key values are needed to select one match: the same two players can meet again in
    // another tournament or round.
    DataSet.SetCommandText(statsSelect(t) + " where id1=:1 and id2=:2 and stat_" + t +
                           ".id_t=:3 and stat_" + t + ".id_r=:4 order by Tours_" + t +
                           ".date_t, stat_" + t + ".id_t desc, stat_" + t + ".id_r desc, date_g");
    // Parameters are indexed from 0, so index 0 fills :1 and index 3 fills :4. They are set after
    // the command text that holds the markers.
    DataSet.Parameters()[0].Value = id1;
    DataSet.Parameters()[1].Value = id2;
    DataSet.Parameters()[2].Value = idT;
    DataSet.Parameters()[3].Value = idR;
    DataSet.Open();
    if (DataSet.RecordCount() == 0)
        SExcel->setEnabled(false);
}

TStats::~TStats() = default;

void TStats::BuildPanel(int left, int top, int pixelsPerInch) {
    m_showHints = panelServices().ShowHints;
    // Whole-number division: 96 pixels per inch gives 0, while 120 and 144 give 1. The panel's
    // width and the picture both depend on the result.
    LargeFonts = pixelsPerInch / 120;
    setGeometry(left, top, StatsPanelWidth(LargeFonts), StatsPanelHeight);
    SetBevels(Bevel::None, Bevel::None);
    // The picture label covers the whole panel. It is created before the buttons, so they stack
    // above it and stay clickable.
    Image = new QLabel(this);
    Image->setTextFormat(Qt::PlainText);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(0, 0, width(), height());
}

QToolButton* TStats::MakeButton(const char* name, int left, const char* glyph,
                                void (TStats::*handler)(QObject*)) {
    const QImage picture = PanelGlyph(QString::fromLatin1(glyph), PictureRatio(this));
    return MakeButton(name, left, QIcon(QPixmap::fromImage(picture)), LogicalSize(picture),
                      handler);
}

QToolButton* TStats::MakeButton(const char* name, int left, ProgramCommand command,
                                void (TStats::*handler)(QObject*)) {
    return MakeButton(name, left, CommandPicture(command), QSize(16, 16), handler);
}

QToolButton* TStats::MakeButton(const char* name, int left, const QIcon& icon,
                                const QSize& iconSize, void (TStats::*handler)(QObject*)) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // The buttons sit in a row 4 pixels above the lower edge, so the panel must already have its
    // height.
    button->setGeometry(left, height() - 26, 23, 22);
    button->setIcon(icon);
    button->setIconSize(iconSize);
    button->installEventFilter(this);
    // With the panel as context object the connection ends when the panel is destroyed.
    connect(button, &QToolButton::clicked, this, [this, button, handler] {
        // Database errors of a move or a reload end here, never in the event loop.
        try {
            (this->*handler)(button);
        } catch (const std::exception& e) {
            ShowMessageBox(this, QString::fromUtf8(e.what()), panelServices().Text(1),
                           QMessageBox::Critical);
        }
    });
    return button;
}

void TStats::SetButtonHint(QToolButton* button, const QString& hint) {
    if (button)
        button->setToolTip(hint);
}

bool TStats::eventFilter(QObject* watched, QEvent* event) {
    // The hint setting of the main window at construction decides whether the
    // buttons' hints show.
    if (event->type() == QEvent::ToolTip && !m_showHints)
        return true;
    return BevelPanel::eventFilter(watched, event);
}

bool TStats::Print() {
    QPixmap picture = RatioPixmap(size(), PictureRatio(this));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PainterCanvas canvas(painter);
    const bool drawn = Print(canvas);
    // Painting has to end before the label takes over the picture. The label gets it even when
    // nothing was drawn, and then shows what is on the white ground.
    painter.end();
    Image->setPixmap(picture);
    return drawn;
}

bool TStats::Print(Canvas& canvas) {
    StatsView view;
    view.LargeFonts = LargeFonts;
    view.PlayerId = PlayerId;
    // With a closed or empty data set the view keeps its default match and record numbers, and
    // DrawStatsPicture still runs.
    if (DataSet.Active() && DataSet.RecordCount() > 0) {
        StatsMatch match = ReadStatsMatch(DataSet);
        match.SurfaceName = SurfaceName(match.SurfaceCode);
        view.Match = match;
        view.RecordNumber = DataSet.RecNo();
        view.RecordCount = DataSet.RecordCount();
    }
    return DrawStatsPicture(canvas, view);
}

void TStats::SetBackGroup(bool enabled) {
    // Buttons that were not created are skipped.
    for (QToolButton* button : {SBack, S10Back, SEnd})
        if (button)
            button->setEnabled(enabled);
}

void TStats::SetForwardGroup(bool enabled) {
    for (QToolButton* button : {SForw, S10Forw, SStart})
        if (button)
            button->setEnabled(enabled);
}

// After a step back there is a later match, so the forward group comes on. Record numbers count
// from 1; reaching 1 turns the back group off, which keeps further clicks from running past the
// start.
void TStats::AfterBackMove() {
    SetForwardGroup(true);
    if (DataSet.RecNo() <= 1)
        SetBackGroup(false);
    Print();
}

void TStats::AfterForwardMove() {
    SetBackGroup(true);
    if (DataSet.RecNo() >= DataSet.RecordCount())
        SetForwardGroup(false);
    Print();
}

void TStats::SBackClick(QObject*) {
    DataSet.Prior();
    AfterBackMove();
}

void TStats::S10BackClick(QObject*) {
    // The jump stops at the first record: with a step of 10, record 4 moves back three times.
    for (int i = 0; i < JumpStep && DataSet.RecNo() > 1; ++i)
        DataSet.Prior();
    AfterBackMove();
}

void TStats::SEndClick(QObject*) {
    DataSet.First();
    // The back group is enabled only in lists of two or more records, so after going to the first
    // one there is a match ahead.
    SetForwardGroup(true);
    SetBackGroup(false);
    Print();
}

void TStats::SForwClick(QObject*) {
    DataSet.Next();
    AfterForwardMove();
}

void TStats::S10ForwClick(QObject*) {
    for (int i = 0; i < JumpStep && DataSet.RecNo() < DataSet.RecordCount(); ++i)
        DataSet.Next();
    AfterForwardMove();
}

void TStats::SStartClick(QObject*) {
    DataSet.Last();
    SetBackGroup(true);
    SetForwardGroup(false);
    Print();
}

// Reloads the list for the current state of the head-to-head button, which has already toggled
// when its click arrives. The position starts over at the last record, so the match shown before
// is not kept.
void TStats::SH2HClick(QObject*) {
    const QString t = checkedSuffix(Tour);
    const bool headToHead = OpponentId != 0 && SH2H && SH2H->isChecked();
    DataSet.Close();
    // The player's rows are found through the index of each side, then joined.
    const QString stat = "stat_" + t;
    // A player can stand on either side of a row, so one subquery searches id1 and the other id2.
    // Because the outer query only tests whether a row is in that set, a row found twice would
    // still be listed once.
    DataSet.SetCommandText(
        statsSelect(t) + " where " + stat + ".rowid in (select rowid from " + stat + " where " +
        (headToHead
             ? "id1=:1 and id2=:2 union all select rowid from " + stat + " where id1=:3 and id2=:4)"
             : "id1=:1 union all select rowid from " + stat + " where id2=:2)") +
        " order by tours_" + t + ".date_t, stat_" + t + ".id_t, stat_" + t + ".id_r, date_g");
    TParameters& params = DataSet.Parameters();
    if (headToHead) {
        // The head-to-head query needs both orders of the pair, as either player may be the one
        // stored in id1.
        params[0].Value = PlayerId;
        params[1].Value = OpponentId;
        params[2].Value = OpponentId;
        params[3].Value = PlayerId;
    } else {
        params[0].Value = PlayerId;
        params[1].Value = PlayerId;
    }
    DataSet.Open();
    // The list is sorted by ascending tournament date, so the last record is the most recent match
    // and is shown first.
    DataSet.Last();

    // A jump covers a tenth of the list: 57 matches give 5. Below ten matches the division gives
    // 0, which is raised to 1 so that the buttons still move.
    JumpStep = qMax(1, DataSet.RecordCount() / 10);
    const PanelServices& services = panelServices();
    const QString step = " (" + QString::number(JumpStep) + ")";
    SetButtonHint(S10Back, services.Text(941) + step);
    SetButtonHint(S10Forw, services.Text(940) + step);

    // The cursor is on the last record, so going back makes sense only with at least two and going
    // forward not at all.
    SetBackGroup(DataSet.RecordCount() >= 2);
    SetForwardGroup(false);
    Print();
}

void TStats::SStatsClick(QObject*) {
    const PanelServices& services = panelServices();
    const std::function<void()>& open =
        SinglePlayer ? services.OpenPlayStatForm : services.OpenStatsForm;
    // Until the main window has set the callback, a click does nothing.
    if (open)
        open();
}

void TStats::SExcelClick(QObject*) {
    if (!DataSet.Active() || DataSet.RecordCount() == 0)
        return;
    RunExcelExport(this, StatsExcelMessages(), [this](ExcelApplication& excel) {
        ExcelWorksheet& sheet = OpenStatsWorkbook(excel);
        // Only the current record is written, as a single block from the sheet's first row.
        ExportRow = 1;
        Export(sheet);
    });
}

void TStats::SExAllClick(QObject*) {
    if (!DataSet.Active() || DataSet.RecordCount() == 0)
        return;
    // The window keeps painting while the list is written; the panel's buttons,
    // which would move the list under the export, wait until it is done. The
    // panel may close meanwhile: then the export stops and shows what it wrote.
    const QPointer<TStats> self(this);
    QList<QPointer<QToolButton>> locked;
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->isEnabled()) {
            button->setEnabled(false);
            locked << button;
        }
    // The destructor enables the buttons again on each way out, an exception included. It uses
    // only the local list, whose pointers become null if the panel has been destroyed, and never
    // the panel itself.
    struct Unlock {
        QList<QPointer<QToolButton>>& buttons;
        ~Unlock() {
            for (const QPointer<QToolButton>& button : buttons)
                if (button)
                    button->setEnabled(true);
        }
    } unlock{locked};

    RunExcelExport(this, StatsExcelMessages(), [this, &self](ExcelApplication& excel) {
        ExcelWorksheet& sheet = OpenStatsWorkbook(excel);
        // The export moves the cursor that the panel also displays from, so the record is
        // remembered and set again at the end. No Print call is needed, since the picture was not
        // redrawn meanwhile.
        const int shown = DataSet.RecNo();
        const int count = DataSet.RecordCount();
        DataSet.First();
        for (int i = 0; i < count; ++i) {
            // Blocks start at rows 1, 19, 37 and so on: 17 rows of content and an empty one.
            ExportRow = StatsBlockStep * i + 1;
            Export(sheet);
            DataSet.Next();
            QCoreApplication::processEvents();
            // Handling events may have destroyed the panel, so this test must come before the next
            // use of a member such as DataSet or ExportRow.
            if (!self)
                return;
        }
        DataSet.SetRecNo(shown);
    });
}

// Writes the current record with ExportRow, set by the caller, as the block's first row. In a
// block starting at 19 the match time, offset 16, goes to row 35. Cells missing from the list are
// left untouched.
void TStats::Export(ExcelWorksheet& sheet) {
    StatsMatch match = ReadStatsMatch(DataSet);
    match.SurfaceName = SurfaceName(match.SurfaceCode);
    for (const StatsExportCell& cell : StatsExportCells(match))
        sheet.Cells(ExportRow + cell.RowOffset, cell.Column).SetValue(cell.Text);
}
