// The details window's career tabs: match lists, titles, Grand Slam grids,
// streaks, surface pies, tie-break points and retirements, loaded once the
// window is on the screen; and the win-loss cross-tables of the main window's
// match list.

#include "details/detail_form.h"

#include "core/code_tables.h"
#include "core/grid_draw.h"
#include "details/details_services.h"
#include "platform/chart/chart.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/message_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace {

// Runs the events waiting in the queue. LoadCareer also hands it to the free ::LoadCareer as a
// callback, so clicks and repaints can be handled in the middle of a load. Handlers must therefore
// cope with half-filled tabs; the tie-break and pie tallies, for example, start at zero.
void pump() {
    QCoreApplication::processEvents();
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// The timer is stopped before the load, not after it: LoadCareer processes events, so a timer
// still running could fire again and start a second load inside the first.
void TDetailForm::Timer2Timer() {
    Timer2->stop();
    LoadCareer();
}

// Loads and shows singles completely before doubles are queried, so the first results are on the
// screen early. An exception ends the load at that point: what was filled stays, and
// m_careerLoaded remains false because it is set last.
void TDetailForm::LoadCareer() {
    const DetailsServices& services = detailsServices();
    const QString tour = Subject.Tour;
    try {
        pump();
        // The leading :: picks the free function; without it the name would mean this method.
        const TCareer singles = ::LoadCareer(ADOConnection1, tour, {PlayerId}, pump);
        FillCareerTabs(singles, TCareerKind::Singles);
        // The tie-break panels and pies are drawn from tallies that FillCareerTabs has just
        // stored, so both calls must come after it. They go through the same code as the radio
        // buttons and respect the choice currently checked.
        ShowTieBreaks();
        RadioButton7Click();
        pump();
        if (services.NoDoubles()) {
            HideDoubles();
        } else {
            // PairIds has to be set before the doubles tabs are filled, because
            // CareerListSubjectCell reads it when the column widths are measured.
            PairIds = DoublesPairIds(ADOConnection1, tour, Subject.Name);
            // Without pairs the doubles grid shows every event as not played.
            const TCareer doubles = ::LoadCareer(ADOConnection1, tour, PairIds, pump);
            // With no pairs only the Grand Slam grid is filled. The doubles list, titles, runs and
            // retirements are left as they are, and the doubles tallies keep their zeros.
            if (PairIds.isEmpty())
                FillGrandSlamGrid(GrandGridDoubles, doubles.GrandSlams);
            else
                FillCareerTabs(doubles, TCareerKind::Doubles);
            pump();
            ShowTieBreaks();
            RadioButton7Click();
        }
        m_careerLoaded = true;
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), services.Text(1),
                       QMessageBox::Critical);
    }
}

// InitGrandSlamGrid comes first to lay out the grid, and gets the same last year as
// GrandSlamYearRow, so that years and rows agree. Events 0 to 3 go to columns 1 to 4, as column 0
// is kept for the years.
void TDetailForm::FillGrandSlamGrid(TStringGrid* grid, const TGrandSlamResults& slams) {
    InitGrandSlamGrid(*grid, detailsServices().Large(), slams.LastYear);
    for (int year = TGrandSlamResults::FirstYear; year <= slams.LastYear; ++year)
        for (int event = 0; event < 4; ++event)
            grid->SetCell(event + 1, GrandSlamYearRow(year, slams.LastYear),
                          slams.Cell(year, event));
    WidenGrandSlamGrid(grid);
}

void TDetailForm::WidenGrandSlamGrid(TStringGrid* grid) {
    const TColorSettings colors = detailsServices().ColorSet();
    WidenColumnsToTexts(*grid, [grid, &colors](int col, int row) {
        return GrandSlamCellLook(grid->Cells(col, row), col, row, false, colors);
    });
    // Every event in view beside the years; the rows scroll.
    int width = 2 * grid->frameWidth() +
                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    // Adds each column with its grid line to the two frame edges and the scroll bar. With columns
    // of 50, 40, 40, 40 and 40, a line of 1, a frame of 1 and a scroll bar of 16, the minimum is 2
    // + 16 + 215 = 233.
    for (int col = 0; col < grid->ColCount(); ++col)
        width += grid->ColWidths(col) + grid->GridLineWidth();
    grid->setMinimumWidth(width);
}

// The look of a cell depends on whether it names the player, so CareerListIds must already match
// the rows when the texts are measured. The list keeps 50 rows even when there are fewer ids, so
// rows without an id are asked about as well.
void TDetailForm::WidenMatchList(TStringGrid* list) {
    const TColorSettings colors = detailsServices().ColorSet();
    WidenColumnsToTexts(*list, [this, list, &colors](int col, int row) {
        return MatchListCellLook(list->Cells(col, row), col, false, false,
                                 CareerListSubjectCell(list, col, row), colors);
    });
}

// Tells the lists apart by pointer: slot 0 of CareerListIds belongs to singles and is compared
// with the player's own id, slot 1 to doubles and is compared with all his pairs. Any other grid
// gives false.
bool TDetailForm::CareerListSubjectCell(const TStringGrid* list, int col, int row) const {
    if (list == StringGrid1)
        return IsSubjectCell(CareerListIds[0], col, row, {PlayerId});
    if (list == StringGrid2)
        return IsSubjectCell(CareerListIds[1], col, row, PairIds);
    return false;
}

void TDetailForm::FitTitlesGrid(TStringGrid* grid) {
    // A grid that is not on the screen has no width of its own yet; it is
    // sized when it shows and whenever its drawing area changes.
    if (!grid->isVisible())
        return;
    // Columns are name 0, date 1 and surface 2. In a drawing area of 400 with a date of 80, a
    // surface of 60 and lines of 1, the rest is 400 - 140 - 3 = 257. A longest name of 200 gives
    // the name column 257; one of 300 gives it 300, and the columns then run past the area.
    const int LF = detailsServices().Large();
    const TColorSettings colors = detailsServices().ColorSet();
    const TCellLookOf look = [grid, &colors](int col, int row) {
        return TitlesCellLook(grid->Cells(col, row), col, false, false, colors);
    };
    const int date = std::max(TitlesColumnWidth(1, 0, 0, 0, LF), ColumnTextWidth(*grid, 1, look));
    const int surface =
        std::max(TitlesColumnWidth(2, 0, 0, 0, LF), ColumnTextWidth(*grid, 2, look));
    // The name takes what the date and surface leave of the drawing area, and
    // never less than its longest name.
    const int rest = grid->viewport()->width() - date - surface - 3 * grid->GridLineWidth();
    grid->SetColWidths(1, date);
    grid->SetColWidths(2, surface);
    grid->SetColWidths(0, std::max(rest, ColumnTextWidth(*grid, 0, look)));
}

// Refits a titles grid when it or its viewport is shown or resized. The event is always passed on
// to QDialog, so the filter only watches and does not swallow anything.
bool TDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        for (TStringGrid* titles : {Grid1, Grid2})
            if (watched == titles || watched == titles->viewport())
                FitTitlesGrid(titles);
    return QDialog::eventFilter(watched, event);
}

// Fills the tabs of one discipline; the kind picks the target grids, panels and tallies. Grids are
// cleared before filling, so no text of an earlier, longer result stays behind. The tie-break
// panels and pies are not refreshed here: the caller must do that afterwards.
void TDetailForm::FillCareerTabs(const TCareer& career, TCareerKind kind) {
    const bool singles = kind == TCareerKind::Singles;
    const int LF = detailsServices().Large();
    TStringGrid* list = singles ? StringGrid1 : StringGrid2;
    TStringGrid* titles = singles ? Grid1 : Grid2;
    TStringGrid* retired = singles ? RetSGrid : RetDGrid;

    // The 50 newest matches; the list keeps its 50 rows.
    list->ClearCells();
    // Ids are added in step with the rows, so entry i describes row i. They are rebuilt before
    // WidenMatchList, which already reads them.
    TMatchListRowIds& ids = CareerListIds[singles ? 0 : 1];
    ids.clear();
    // Stops at whichever ends first: 30 matches fill 30 rows and leave 20 blank, 120 matches fill
    // only the first 50. Won runs parallel to Matches and is read with the same index.
    for (size_t i = 0; i < career.Matches.size() && i < size_t(kCareerListRows); ++i) {
        const TCareerMatch& match = career.Matches[i];
        list->SetRowTexts(int(i), CareerMatchRow(match, career.Won[i], kind));
        ids.push_back({match.WinnerId, match.LoserId});
    }
    SizeMatchListGrid(*list, LF);
    WidenMatchList(list);

    titles->ClearCells();
    // Keeps one blank row for a player without titles; otherwise there is a row for each title,
    // with no upper limit.
    titles->SetRowCount(std::max<int>(1, int(career.Titles.size())));
    for (size_t i = 0; i < career.Titles.size(); ++i) {
        const TCareerTitle& title = career.Titles[i];
        // The category number is joined straight to the name: "Rome " and 3 give "Rome 3", so any
        // space between them must come from TourName.
        titles->SetRowTexts(int(i), {title.TourName + QString::number(title.Category),
                                     dateText(title.TourDate), title.SurfaceName});
    }
    // Has no effect while the third tab is hidden; eventFilter then does the fitting when the grid
    // appears.
    FitTitlesGrid(titles);

    FillGrandSlamGrid(singles ? GrandGridSingles : GrandGridDoubles, career.GrandSlams);

    const TCareerStreaks& streaks = career.Streaks;
    (singles ? Win1Panel : Win2Panel)->setText(QString::number(streaks.LongestWin));
    (singles ? Lose1Panel : Lose2Panel)->setText(QString::number(streaks.LongestLose));
    (singles ? Current1Panel : Current2Panel)->setText(streaks.CurrentText());

    retired->ClearCells();
    // The limit of 4 matches the row count given to these grids in SetUpGrids; further retirements
    // are not shown.
    for (size_t i = 0; i < career.Retirements.size() && i < 4; ++i) {
        const TCareerRetirement& r = career.Retirements[i];
        retired->SetRowTexts(int(i), {r.WinnerName, dateText(r.TourDate), r.Score});
    }
    WidenColumnsToTexts(*retired);

    (singles ? SinglesTieWon : DoublesTieWon) = career.TieWon;
    (singles ? SinglesTieLost : DoublesTieLost) = career.TieLost;
    (singles ? SinglesBySurface : DoublesBySurface) = career.MatchesBySurface;
    (singles ? SinglesWinsBySurface : DoublesWinsBySurface) = career.WinsBySurface;
}

// Each of the three large doubles grids gives way to a label with the same text, while the
// remaining doubles controls just disappear. LoadCareer takes this path instead of querying
// doubles at all.
void TDetailForm::HideDoubles() {
    const QString off = detailsServices().Text(993);
    const std::pair<QWidget*, QLabel*> replaced[] = {
        {StringGrid2, Label44}, {Grid2, Label45}, {GrandGridDoubles, Label46}};
    for (auto [grid, label] : replaced) {
        grid->hide();
        label->setText(off);
        label->show();
    }
    // The casts give the braced list a single element type; with labels, frames, a chart and a
    // grid mixed, the compiler could not deduce one.
    for (QWidget* control : {static_cast<QWidget*>(Label37), static_cast<QWidget*>(Panel12),
                             static_cast<QWidget*>(Label11), static_cast<QWidget*>(Chart4),
                             static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Label33),
                             static_cast<QWidget*>(RetDGrid)})
        control->hide();
}

// Radio 0 means all surfaces and radio n means surface n. With wins of 3, 5, 0, 0 and 1 for
// surfaces 1 to 5, "All" shows 9 and radio 2 shows 5. Both disciplines are refreshed on each call,
// whichever button was clicked.
void TDetailForm::ShowTieBreaks() {
    const auto show = [](const std::array<QRadioButton*, 6>& radios, const std::array<int, 7>& won,
                         const std::array<int, 7>& lost, QLabel* wonPanel, QLabel* lostPanel) {
        int w = 0, l = 0;
        for (int surface = 1; surface <= 5; ++surface)
            if (radios[0]->isChecked() || radios[size_t(surface)]->isChecked()) {
                w += won[size_t(surface)];
                l += lost[size_t(surface)];
            }
        wonPanel->setText(QString::number(w));
        lostPanel->setText(QString::number(l));
    };
    show(SinglesTieRadios, SinglesTieWon, SinglesTieLost, TieWinPanel, TieLosePanel);
    show(DoublesTieRadios, DoublesTieWon, DoublesTieLost, Panel3, Panel4);
}

// Redraws both pies from the stored tallies, as matches played or as wins. The series is cleared
// first so repeated calls do not pile up slices, and a surface with a zero count gets none: 40,
// 25, 0, 0 and 10 give three slices.
void TDetailForm::RadioButton7Click() {
    const TColorSettings colors = detailsServices().ColorSet();
    const bool matches = RadioButton7->isChecked();
    const auto fill = [&colors](TChartSeries* series, const std::array<int, 7>& counts) {
        series->Clear();
        for (int surface = 1; surface <= 5; ++surface)
            if (counts[size_t(surface)] != 0)
                series->Add(counts[size_t(surface)], SurfaceName(surface),
                            ColorFromTColor(SurfaceColor(surface, colors)));
    };
    fill(PieSeries2, matches ? SinglesBySurface : SinglesWinsBySurface);
    fill(PieSeries3, matches ? DoublesBySurface : DoublesWinsBySurface);
}

// Rows alternate between two backgrounds, starting with the first colour on row 0. The plain look
// must be complete before ApplyGridSelection, which adapts it for a selected cell.
void TDetailForm::InjuryGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                     const QRect& Rect, TGridDrawState State) {
    const DetailsServices& services = detailsServices();
    const TColorSettings colors = services.ColorSet();
    TGridCellLook look;
    look.Text = Sender->Cells(ACol, ARow);
    look.Background = ARow % 2 == 0 ? 0xE1E4FF : 0xCBC0FF;
    look.Fill = look.Background;
    look.TextColor = 0;
    ApplyGridSelection(look, State.testFlag(gdSelected), services.Contrast(), colors);
    DrawGridCellLook(Sender, canvas, Rect, look, colors);
}

// Builds the chosen table from m_crossMatches, so it covers the match list as it was when the
// window opened, not the career loaded from the database.
void TDetailForm::ComboBox1Change() {
    const DetailsServices& services = detailsServices();
    const TCrossTable table = BuildCrossTable(
        ComboBox1->currentIndex(), m_crossMatches, PlayerId,
        {[&services](int entry) { return services.Text(entry); }, Subject.Tour, TodayYear},
        services.Large());
    // An empty result leaves the previous table and its size in place.
    if (table.Cells.empty())
        return;
    MainGrid->ClearCells();
    MainGrid->SetRowCount(table.RowCount());
    MainGrid->SetColCount(table.ColCount());
    MainGrid->SetFixedRows(1);
    MainGrid->SetFixedCols(1);
    for (int row = 0; row < table.RowCount(); ++row)
        MainGrid->SetRowTexts(row, table.Cells[size_t(row)]);
    for (int col = 0; col < table.ColCount(); ++col)
        MainGrid->SetColWidths(col, table.Widths[size_t(col)]);
    // The widths must be final before the size is added up below. The cursor goes to cell 1, 1,
    // the first one outside the fixed row and column.
    WidenColumnsToTexts(*MainGrid);
    MainGrid->SetCol(1);
    MainGrid->SetRow(1);
    // The grid takes no scrolling: it is as large as its rows and columns, the
    // newest seasons and the totals included.
    const int line = MainGrid->GridLineWidth();
    // The height starts from the same two frame edges as the width. With a frame and line of 1,
    // three columns of 60 and four rows of 18 give 2 + 183 = 185 by 2 + 76 = 78.
    int width = 2 * MainGrid->frameWidth(), height = width;
    for (int col = 0; col < MainGrid->ColCount(); ++col)
        width += MainGrid->ColWidths(col) + line;
    for (int row = 0; row < MainGrid->RowCount(); ++row)
        height += MainGrid->RowHeights(row) + line;
    MainGrid->setMinimumSize(width, height);
}

// The draw state is ignored, so a selected cell looks like any other. Cells for which
// CrossCellColor returns no colour are painted in the grid's fixed colour.
void TDetailForm::MainGridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                   const QRect& Rect, TGridDrawState) {
    const DetailsServices& services = detailsServices();
    const QString text = Sender->Cells(ACol, ARow);
    const std::optional<int> color =
        CrossCellColor(text, ACol, ARow, services.Text(231), Subject.Tour, services.ColorSet());
    canvas.fillRect(Rect, color ? ColorFromTColor(*color) : Sender->FixedColor);
    // The division is in whole numbers: at 96 dpi it adds 0 and the text starts 2 pixels down, at
    // 120 dpi it adds 1 and the text starts 3 pixels down.
    canvas.drawText(Rect.topLeft() + QPoint(2, 2 + logicalDpiY() / 120), text, Sender->font(),
                    Qt::black);
}

// Gives the grids their shape and drawing handlers before any career data arrives. The row height
// follows Large(): 0 gives 18 and 1 gives 22.
void TDetailForm::SetUpGrids() {
    const DetailsServices& services = detailsServices();
    const int LF = services.Large();
    const int rowHeight = 18 + 4 * LF;
    for (TStringGrid* grid : {Grid1, Grid2, StringGrid1, StringGrid2, GrandGridSingles,
                              GrandGridDoubles, RetSGrid, RetDGrid, MainGrid})
        grid->SetDefaultRowHeight(rowHeight);
    for (TStringGrid* list : {StringGrid1, StringGrid2}) {
        list->SetColCount(10);
        list->SetRowCount(kCareerListRows);
        SizeMatchListGrid(*list, LF);
        WidenMatchList(list);
        list->OnDrawCell = [this](TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                  const QRect& Rect, TGridDrawState State) {
            // Colours and contrast are fetched at each drawing rather than captured, so a changed
            // setting shows at the next repaint.
            const DetailsServices& s = detailsServices();
            DrawMatchListCell(Sender, canvas, ACol, ARow, Rect, State, s.ColorSet(), s.Contrast(),
                              CareerListSubjectCell(Sender, ACol, ARow));
        };
    }
    for (TStringGrid* titles : {Grid1, Grid2}) {
        titles->SetColCount(3);
        titles->SetRowCount(1);
        // Both the grid and its viewport are watched, because the drawing area can change alone,
        // for instance when a scroll bar appears.
        titles->installEventFilter(this);
        titles->viewport()->installEventFilter(this);
        titles->OnDrawCell = [](TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                const QRect& Rect, TGridDrawState State) {
            const DetailsServices& s = detailsServices();
            DrawTitlesCell(Sender, canvas, ACol, ARow, Rect, State, s.ColorSet(), s.Contrast());
        };
    }
    for (TStringGrid* slams : {GrandGridSingles, GrandGridDoubles}) {
        // TodayYear must be set by now, as it decides the last year of the empty grid;
        // FillGrandSlamGrid later lays it out again with the last year of the loaded results.
        InitGrandSlamGrid(*slams, LF, TodayYear);
        WidenGrandSlamGrid(slams);
        slams->OnDrawCell = [](TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                               const QRect& Rect, TGridDrawState State) {
            DrawGrandSlamCell(Sender, canvas, ACol, ARow, Rect, State,
                              detailsServices().ColorSet());
        };
    }
    for (TStringGrid* retired : {RetSGrid, RetDGrid}) {
        retired->SetColCount(3);
        retired->SetRowCount(4);
        retired->Tag = 2;
        // Starting widths for name, date and score: 167, 59 and 146 when LF is 0, and 232, 69 and
        // 158 when it is 1. WidenColumnsToTexts then adjusts them to the texts, and runs again
        // once the retirements are filled in.
        const int widths[] = {167 + 65 * LF, 59 + 10 * LF, 146 + 12 * LF};
        for (int col = 0; col < 3; ++col)
            retired->SetColWidths(col, widths[col]);
        WidenColumnsToTexts(*retired);
        retired->OnDrawCell = [this](TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                     const QRect& Rect, TGridDrawState State) {
            InjuryGridDrawCell(Sender, canvas, ACol, ARow, Rect, State);
        };
    }
    // The cross-table grid takes no selection of its own; the keys move and
    // scroll it as in every list.
    MainGrid->OnDrawCell = [this](TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                  const QRect& Rect, TGridDrawState State) {
        MainGridDrawCell(Sender, canvas, ACol, ARow, Rect, State);
    };
}
