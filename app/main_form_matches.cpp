// The main window's match list: the match query of every view, the player
// view's command text, the filling of the main grid and its score boards, and
// the grid's painting and hints. The decisions are plain functions of
// match_query.h, match_rows.h and main_grid.h; these members feed them the
// window's state and move their results onto the controls.

#include "app/main_form.h"

#include "browser/main_grid.h"
#include "browser/match_query.h"
#include "core/wait_form.h"
#include "panels/display_board.h"
#include "platform/format/date_format.h"
#include "platform/ui/input_hold.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// While a list loads: how long one slice of counting may keep the event loop
// waiting, how often the loop looks for rows and how often the columns are fitted.
constexpr qint64 kRowSliceMs = 25;
constexpr int kPollMs = 10;
constexpr qint64 kFitEveryMs = 250;

// Shows the hint text over a point of the grid's drawing area through the
// application's hint handling; an empty text hides the hint that is shown.
void showGridHint(TStringGrid* grid, const QString& text, const QPoint& at) {
    QWidget* area = grid->viewport();
    area->setToolTip(text);
    if (text.isEmpty())
        QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, area->mapToGlobal(at));
    QCoreApplication::sendEvent(area, &event);
}

} // namespace

void TMainForm::MatchQuery() {
    MatchSelect = MatchSelectText(TourSuffix, Bookie);
}

QString TMainForm::BuildMatchFilter(const QString& Code, int PlayerId, const QString& PlayerRank,
                                    bool Negate) const {
    return ::BuildMatchFilter(Code, PlayerId, PlayerRank, Negate);
}

// Seasons are matched in the text form that the database layer gives a date in
// a LIKE comparison, whatever short date format the user has.
QString TMainForm::YearPattern(int Season) const {
    return ::YearPattern(Season, QLatin1String(kDateLikeFormat));
}

void TMainForm::SetPlayerViewQuery(int Id, const QString& Rank, const QString& CardCountry) {
    ADODataSet1.Close();
    ADODataSet1.SetCommandText(MatchSelect +
                               PlayerFilterClause(MatchFilter, Id, Rank, CardCountry));
    ReferenceIds = PlayerViewIds(MatchFilter, Id);
    SecondSideIds.clear();
    const QList<double> dates = PlayerFilterParameters(MatchFilter);
    for (int i = 0; i < dates.size() && i < ADODataSet1.Parameters().Count(); ++i)
        ADODataSet1.Parameters()[i].SetAsDateTime(dates[i]);
}

void TMainForm::ShowBoardRecord(const TBoardRecord& Record) {
    TBoard* const boards[kBoardPairCount] = {AllBoard,    HardBoard,  ClayBoard, IhardBoard,
                                             CarpetBoard, GrassBoard, TieBoard,  FinalBoard,
                                             SemiBoard,   Set3Board,  Set5Board};
    for (int k = 0; k < kBoardPairCount; ++k)
        if (boards[k])
            boards[k]->SetValue(Record[size_t(k)].Won, Record[size_t(k)].Lost);
}

void TMainForm::CreateGrid() {
    if (Grid)
        return;
    QWidget* area = findChild<QWidget*>(QStringLiteral("ViewArea"));
    Grid = new TStringGrid(area ? area : centralWidget());
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(kMatchGridColumns);
    Grid->SetRowCount(2);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect |
                     goThumbTracking);
    Grid->DefaultDrawing = false;
    // The tournament id and the two stored names travel in hidden columns.
    for (int col = 9; col < kMatchGridColumns; ++col)
        Grid->SetColWidths(col, 0);
    Grid->OnDrawCell = [this](TStringGrid* sender, Canvas& canvas, int col, int row,
                              const QRect& rect, TGridDrawState state) {
        GridDrawCell(sender, canvas, col, row, rect, state);
    };
    Grid->OnMouseMove = [this](TStringGrid* sender, Qt::KeyboardModifiers shift, int x, int y) {
        GridMouseMove(sender, shift, x, y);
    };
    Grid->OnSelectCell = [this](TStringGrid* sender, int col, int row, bool& canSelect) {
        GridSelectCell(sender, col, row, canSelect);
    };
    Grid->OnDblClick = [this](TStringGrid*) { GridDblClick(); };
    // Enter does on the focused cell what a double click does on a cell.
    Grid->OnKeyDown = [this](TStringGrid* sender, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        OpenGridCell(sender->FocusCol(), sender->Row());
    };
    Grid->hide();
    CreateGridMenu(); // the right-click menu of every view
}

void TMainForm::FillMatchRows() {
    CreateGrid();
    if (Tool)
        Tool->hide();
    IndicatorRow = -1;
    // The list before goes first: its rows and texts are given back.
    MatchList.reset();
    Grid->SetCellSource({});
    Grid->ClearCells();
    const QStringList header = MatchGridHeader(LangTable);
    for (int col = 0; col < header.size(); ++col)
        Grid->SetCell(col, 0, header[col]);
    Grid->SetRowCount(2);
    Grid->show();
    // The keys work the list as soon as it is shown.
    Grid->setFocus(Qt::OtherFocusReason);
    if (StartHint)
        StartHint->hide();
    // The small boards take their captions' widths before they first show.
    FitSmallBoards();
    if (MatchCountBoard) {
        // The lists of recent matches are not counted.
        MatchCountBoard->setVisible(!(ViewMode == 2 && TourId > 1000000));
        MatchCountBoard->SetValue(0);
    }
    AllTimeRecord = {};
    SeasonRecord = {};
    ShowBoardRecord(AllTimeRecord);
    FormResize();

    if (ADODataSet1.Opening())
        WaitForViewRows();
    else
        ShowArrivedRows(0);

    const int count = MatchList ? MatchList->Shown() : 0;
    if (MatchCountBoard)
        MatchCountBoard->SetValue(count);
    if (ExcelButton)
        ExcelButton->setEnabled(count > 0);
    if (count == 0) {
        // The whole row, the hidden tournament id and names too: the commands
        // that act on the selected match then find none.
        Grid->SetCellSource({});
        for (int col = 0; col < kMatchGridColumns; ++col)
            Grid->SetCell(col, 1, QString());
        Grid->SetRowCount(2);
        Grid->SetSelection({0, 1, 0, 1});
        IndicatorRow = -1;
        bool canSelect = true;
        GridSelectCell(nullptr, 0, Grid->Row(), canSelect);
        return;
    }

    AllTimeRecord = MatchList->AllTime();
    SeasonRecord = MatchList->Season();
    FormResize(); // the columns fit the rows now in the grid
    for (int k = 0; k < MatchList->Failed(); ++k)
        ShowMessageBox(this, LangTable[105], LangTable[1], QMessageBox::Critical);
    if (ShowAllTime)
        ATImageClick();
    else
        CSImageClick();
    GridSearchText.clear();
    try {
        const int row = SelectRow >= 1 && SelectRow < Grid->RowCount() ? SelectRow : 1;
        // A new list starts with the keys on the row's first cell.
        Grid->SetSelection({0, row, 0, row});
        IndicatorRow = -1;
        bool canSelect = true;
        GridSelectCell(nullptr, 0, Grid->Row(), canSelect);
    } catch (const std::exception&) {
        // The list is shown; a row that cannot be described stays unselected.
    }
}

void TMainForm::ShowArrivedRows(qint64 budgetMs) {
    if (!ADODataSet1.Active())
        return;
    if (!MatchList && ADODataSet1.FieldCount() > 0) {
        TMatchRowContext context;
        context.ReferenceIds = ReferenceIds;
        context.DecimalSeparator = DecimalSeparator;
        MatchList = std::make_unique<TMatchList>(ADODataSet1, context, Grid->font());
        Grid->SetCellSource([this](int col, int row) {
            return MatchList ? MatchList->Cell(col, row - 1) : QString();
        });
    }
    if (!MatchList)
        return;
    const int before = MatchList->Shown();
    MatchList->Add(ADODataSet1.RecordCount(), budgetMs);
    const int shown = MatchList->Shown();
    if (shown == before)
        return;
    Grid->SetRowCount(shown + 1);
    if (MatchCountBoard)
        MatchCountBoard->SetValue(shown);
}

bool TMainForm::WaitForViewRows() {
    QEventLoop loop;
    bool cancelled = false;
    std::exception_ptr failure;
    TWaitForm* wait = EnsureWaitForm();
    wait->Progress->setRange(0, 0); // the count is known at the end only
    // Before the wait window shows, as after, clicks and keys cannot start
    // other work inside this loop; the wait window's Cancel and Escape can.
    const TInputHold hold(wait);
    // Hidden before it is made modeless: a window that hides while modal
    // leaves the application's list of modal windows only then.
    const auto stop = qScopeGuard([&] {
        wait->hide();
        wait->setWindowModality(Qt::NonModal);
        wait->SetCancel({});
    });
    QElapsedTimer sinceStart, sinceFit;
    sinceStart.start();
    sinceFit.start();
    QTimer poll;
    poll.setSingleShot(true);
    const auto step = [&] {
        bool more = true;
        try {
            more = ADODataSet1.TakeRows();
            // Counting is cut into slices, so that the window answers between them.
            ShowArrivedRows(kRowSliceMs);
        } catch (...) {
            failure = std::current_exception();
            loop.quit();
            return;
        }
        const int shown = MatchList ? MatchList->Shown() : 0;
        const bool behind = shown < ADODataSet1.RecordCount();
        if (!more && !behind) {
            loop.quit();
            return;
        }
        // The columns follow the widest texts while the rows come.
        if (sinceFit.elapsed() >= kFitEveryMs) {
            FormResize();
            sinceFit.start();
        }
        if (!wait->isVisible() && sinceStart.elapsed() >= ListProgressAfterMs) {
            // Nothing else may change the view while its rows arrive; the
            // Cancel keeps the rows read so far.
            wait->SetCancel([&] {
                cancelled = true;
                ADODataSet1.CancelOpen();
                loop.quit();
            });
            wait->setWindowModality(Qt::ApplicationModal);
            ShowWait(height(), width(), y(), x());
            wait->Progress->show();
            wait->activateWindow();
        }
        poll.start(behind ? 0 : kPollMs);
    };
    connect(&poll, &QTimer::timeout, &loop, step);
    poll.start(0);
    loop.exec();
    if (failure) {
        ADODataSet1.CancelOpen();
        std::rethrow_exception(failure);
    }
    // What arrived before a cancel is shown whole.
    ShowArrivedRows(0);
    const int count = MatchList ? MatchList->Shown() : 0;
    wait->Progress->setRange(0, count);
    wait->Progress->setValue(count);
    return !cancelled;
}

void TMainForm::GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                             const QRect& Rect, TGridDrawState State) {
    TMainGridView view;
    view.ViewMode = ViewMode;
    view.PlayerName = PlayerName;
    view.H2HName1 = H2HName1;
    view.H2HName2 = H2HName2;
    // The card's name label: the player or the tournament of the view.
    if (Label1)
        view.CardName = Label1->text();
    view.ContrCursor = ContrCursor;
    view.Colors = Colors;
    // The sides of the row by id, for the views that have a side of their own.
    if (MatchList && ARow > 0 && (ViewMode == 1 || ViewMode == 3)) {
        const auto [winner, loser] = MatchList->SideIds(ARow - 1);
        const auto sideOf = [this](int id) {
            return ReferenceIds.contains(id) ? 1 : SecondSideIds.contains(id) ? 2 : 0;
        };
        if (winner != 0 || loser != 0)
            view.RowSides = {sideOf(winner), sideOf(loser)};
    }
    const TMainGridCellLook look =
        MainGridCellLook(Sender->Cells(ACol, ARow), ACol, ARow, State.testFlag(gdSelected),
                         Sender->Cells(1, ARow), view);
    DrawMainGridCell(canvas, Rect, look, Sender->font(), Colors.CursorCol);
}

void TMainForm::GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers, int X, int Y) {
    if (X == GridMouseX && Y == GridMouseY)
        return;
    const QPoint at(X, Y);
    showGridHint(Sender, QString(), at);
    int col = -1, row = -1;
    Sender->MouseToCell(X, Y, col, row);
    const QPoint before = QCursor::pos();
    GridMouseX = X;
    GridMouseY = Y;

    const QString text = col >= 0 && row >= 0 ? Sender->Cells(col, row) : QString();
    QString ranking;
    if (row >= 0 && WantsRankingHint(col, text, ShowHints, RatingInHint)) {
        // The player's country and ranking at the tournament's date, by the
        // row's id: two players can share a name.
        try {
            const auto [winnerId, loserId] = RowSideIds(row);
            ranking = RankAtDateOfId(col == 0 ? winnerId : loserId, Sender->Cells(9, row),
                                     QString(), true);
        } catch (const std::exception&) {
            ranking.clear();
        }
    }
    if (col < 0 || row < 0 || col == 7)
        return;
    const QString hint = MainGridHintText(text, col, ranking);
    // A hint prepared while the mouse moved on is not shown.
    if (ShowsMainGridHint(col, Sender->TextWidth(text), Sender->ColWidths(col), text, hint) &&
        QCursor::pos() == before)
        showGridHint(Sender, hint, at);
    else
        Sender->viewport()->setToolTip(QString());
}

// ---- The grid as the shortcuts see it ----------------------------------------

bool TMainForm::GridVisible() const {
    return Grid && Grid->isVisibleTo(const_cast<TMainForm*>(this));
}

int TMainForm::GridRowCount() const {
    return Grid ? Grid->RowCount() : 0;
}

QString TMainForm::GridCell(int col, int row) const {
    return Grid ? Grid->Cells(col, row) : QString();
}

int TMainForm::GridRow() const {
    return Grid ? Grid->Row() : 0;
}

void TMainForm::SetGridRow(int row) {
    if (Grid && row >= Grid->FixedRows() && row < Grid->RowCount())
        Grid->SetRow(row);
}
