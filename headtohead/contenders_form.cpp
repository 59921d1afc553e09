/*
 * Builds the common-opponents dialog, searches the database and fills the grid, then draws the
 * cells, shows hints and exports the texts. A single-shot timer starts the search once the event
 * loop runs; choosing a period clears the grid and starts the timer again. m_rowIds runs parallel
 * to the grid rows and tells drawing and hints which player a name cell belongs to, so whatever
 * writes or clears rows must keep it in step. Events are processed during a search, so m_searching
 * bars a second search, a period change or an export until it ends.
 */
#include "headtohead/contenders_form.h"

#include "core/command_pictures.h"
#include "core/player_names.h"
#include "core/rank_services.h"
#include "core/settings_values.h"
#include "headtohead/contenders.h"
#include "headtohead/head_grid_look.h"
#include "headtohead/head_services.h"
#include "platform/excel/excel_export.h"
#include "platform/format/date_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_place.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

TContendersForm* ContendersForm = nullptr;

namespace {

// Row heights carry meaning in ContendersCellLook, so the normal height must differ from the
// separators' 3 and 10.
constexpr int kDefaultRowHeight = 16;

} // namespace

TContendersForm::TContendersForm(QWidget* owner, const TContendersPair& pair)
    : QDialog(owner), Pair(pair) {
    setObjectName(QStringLiteral("ContendersForm"));
    const HeadServices& services = headServices();
    const int large = services.Large();
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Addresses of the members, so that the loop can fill them; position i is also the period
    // index.
    QRadioButton** radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                               &RadioButton5};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // The clicked signal comes from the user's click and not from setChecked. That matters
        // below, where a button is checked before Grid and Timer1 exist.
        connect(radio, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
        top->addWidget(radio);
        *radios[i] = radio;
    }
    // Index 2 is the one-year period, the same 365 days that ContendersPeriodDays gives for no
    // choice.
    RadioButton3->setChecked(true);
    top->addStretch(1);
    ExcelButton = new QToolButton(this);
    ExcelButton->setObjectName(QStringLiteral("ExcelButton"));
    ExcelButton->setAutoRaise(true);
    ExcelButton->setIcon(CommandPicture(ProgramCommand::ExportWorkbook));
    ExcelButton->setIconSize(QSize(24, 24));
    connect(ExcelButton, &QToolButton::clicked, this, [this] { ExcelButtonClick(); });
    top->addWidget(ExcelButton);
    layout->addLayout(top);

    Grid = new TStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(kContendersColumns);
    Grid->SetRowCount(kContendersRows);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetDefaultRowHeight(kDefaultRowHeight + 4 * large);
    Grid->SetOptions(Grid->Options() | goColSizing | goRowSelect | goDrawFocusSelected);
    // A window narrower than the columns scrolls sideways too.
    Grid->SetScrollBars(ssBoth);
    const int widths[] = {128 + 30 * large, 128 + 30 * large, 184 + 48 * large, 58 + 8 * large,
                          50 + 8 * large,   41 + 8 * large,   135 + 40 * large};
    // The ten statistics columns get width 0: out of sight, but their texts stay in the grid and
    // reach the export.
    for (int c = 0; c < kContendersColumns; ++c)
        Grid->SetColWidths(c, c < 7 ? widths[c] : 0);
    QStringList visible;
    for (int entry = 40; entry <= 46; ++entry)
        visible << services.Text(entry);
    // A date and every heading fit their columns in the font in use.
    for (int c = 0; c < 7; ++c) {
        // Widths only grow here: a column of 58 whose heading needs 70 becomes 70, and one that is
        // already wider keeps its width.
        int needed = Grid->TextWidth(visible[c]) + 6;
        if (c == 3)
            needed = std::max(needed, Grid->TextWidth(QStringLiteral("00.00.0000")) + 6);
        Grid->SetColWidths(c, std::max(Grid->ColWidths(c), needed));
    }
    Grid->SetRowTexts(0, ContendersHeads(visible));
    Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                              TGridDrawState s) { GridDrawCell(g, c, col, row, r, s); };
    Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
        GridMouseMove(g, m, x, y);
    };
    layout->addWidget(Grid, 1);
    setToolTipDuration(-1);

    ADOConnection1.ConnectionString = services.Connection();
    // Wide enough for every visible column, the scores whole.
    int columns = 0;
    // One pixel more per column for the grid line.
    for (int c = 0; c < 7; ++c)
        columns += Grid->ColWidths(c) + 1;
    const QMargins margins = layout->contentsMargins();
    const int needed = columns + Grid->verticalScrollBar()->sizeHint().width() +
                       2 * Grid->frameWidth() + margins.left() + margins.right() + 2;
    resize(std::max(769, needed), 478);
    setMinimumSize(560, 240);
    // Comes after resize, so a stored place is applied to a window that has its size. The key is
    // the one done() saves under.
    try {
        const TWindowPlace place =
            ReadWindowPlace(QStringLiteral("Contenders"), services.SavePlaces(), false);
        RestoreWindowPlace(this, place.Position);
    } catch (const std::exception&) {
        // An unreadable place leaves the window centred on its opener.
    }

    // The search waits for the event loop, so the constructor returns without touching the
    // database, and the caller can still set Today or RankLookup before the first search.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    FormShow();
}

void TContendersForm::showEvent(QShowEvent* event) {
    // Sets the texts anew each time the window is shown, besides the call in the constructor.
    FormShow();
    QDialog::showEvent(event);
}

void TContendersForm::FormShow() {
    const HeadServices& services = headServices();
    setWindowTitle(services.Text(864));
    const QStringList captions = ContendersPeriodCaptions();
    const QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                    RadioButton5};
    for (int i = 0; i < 5; ++i)
        const_cast<QRadioButton*>(radios[i])->setText(captions[i]);
}

void TContendersForm::done(int result) {
    // The flag is set before the attempt, so a failed save is not tried again on a further call.
    if (!m_placeSaved) {
        m_placeSaved = true;
        try {
            SavePosition(QStringLiteral("Contenders"), x(), y());
        } catch (const std::exception&) {
            // A settings file that cannot be written keeps the old place.
        }
    }
    QDialog::done(result);
}

// The index into the period table, or -1 when no button is checked.
int TContendersForm::PeriodIndex() const {
    const QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                    RadioButton5};
    for (int i = 0; i < 5; ++i)
        if (radios[i]->isChecked())
            return i;
    return -1;
}

void TContendersForm::SetSearching(bool on) {
    // A period change or an export in the middle of a search would work on a
    // grid that is still being filled: they wait until it ends.
    m_searching = on;
    for (QRadioButton* radio :
         {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        radio->setEnabled(!on);
    ExcelButton->setEnabled(!on);
}

// Finds the common opponents, reads their blocks and writes them from row 1 down. Each opponent
// takes a name row, player 1's matches, a separator of height 3, player 2's matches and a
// separator of height 10. With two matches and one match that is 1 + 2 + 1 + 1 + 1 = 6 rows, so
// the next opponent starts at row 7.
void TContendersForm::Timer1Timer() {
    Timer1->stop();
    // Events processed by a running search can include this timer's.
    if (m_searching)
        return;
    const HeadServices& services = headServices();
    SetSearching(true);
    // Becomes null if the form is destroyed while events are processed; it is checked before the
    // message box and before the final SetSearching.
    QPointer<TContendersForm> alive(this);
    // Called with 0, 0 because the number of opponents is not known yet; the loop below passes k
    // and count.
    if (services.WaitOver)
        services.WaitOver(this, 0, 0);
    try {
        const QString tour = services.Tour();
        const QDate today = Today ? Today() : QDate::currentDate();
        // The query wants tournaments that began after this day. With the one-year button, one
        // that began exactly 365 days ago is out and one that began 364 days ago is in.
        const double from = DateToDayNumber(today.addDays(-ContendersPeriodDays(PeriodIndex())));
        const std::vector<int> opponents =
            CommonOpponents(ADOConnection1, tour, Pair.Id1, Pair.Id2, from);
        const int count = int(opponents.size());
        // Lets repaints and timers through while clicks and keys are held back, so the user cannot
        // act on a half-filled grid.
        auto pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
        const std::vector<TContenderBlock> blocks =
            ContenderBlocks(ADOConnection1, tour, Pair.Id1, Pair.Id2, opponents, from, pump);
        // The next free row, below the headings. Both lambdas and the loop advance the same
        // counter, so their calls must follow the order on screen.
        int row = 1;
        auto writeMatches = [this, &row](const std::vector<QStringList>& matches,
                                         const std::vector<std::array<int, 2>>& ids) {
            for (size_t i = 0; i < matches.size(); ++i) {
                if (Grid->RowCount() < row + 1)
                    Grid->SetRowCount(row + 1);
                // Name and separator rows are not entered by themselves; growing the vector fills
                // them with {0, 0}. With a name in row 1 and a match in row 2, the size becomes 3
                // and entries 0 and 1 are zero.
                if (int(m_rowIds.size()) < row + 1)
                    m_rowIds.resize(size_t(row + 1));
                m_rowIds[size_t(row)] = i < ids.size() ? ids[i] : std::array<int, 2>{};
                Grid->SetRowTexts(row++, matches[i]);
            }
        };
        // Only the height is set and the texts stay empty, which together make ContendersCellLook
        // paint a separator.
        auto separator = [this, &row](int height) {
            if (Grid->RowCount() < row + 1)
                Grid->SetRowCount(row + 1);
            Grid->SetRowHeights(row++, height);
        };
        for (int k = 0; k < count; ++k) {
            if (services.WaitOver)
                services.WaitOver(this, k, count);
            // ContenderBlocks returns one block per opponent in the same order, so k fits both.
            const TContenderBlock& block = blocks[size_t(k)];
            if (Grid->RowCount() < row + 1)
                Grid->SetRowCount(row + 1);
            // Only cell 0 is filled: the empty cell 1 makes the name bold and keeps hints off this
            // row.
            Grid->SetCell(0, row++, block.Doubles ? ShortPairName(block.Name) : block.Name);
            writeMatches(block.Matches1, block.Ids1);
            separator(3);
            writeMatches(block.Matches2, block.Ids2);
            separator(10);
        }
        // Names, tournaments, rounds and scores show whole; the grid scrolls sideways.
        Grid->FitColsToTexts({0, 1, 2, 3, 4, 5, 6});
    } catch (const std::exception& error) {
        // The wait window goes away and the rows found so far stay.
        if (services.EndProgress)
            services.EndProgress();
        if (alive)
            ShowMessageBox(this, QString::fromUtf8(error.what()), services.Text(1),
                           QMessageBox::Critical);
    }
    // Reached on success and after an error alike. After an error it is the second call, so
    // EndProgress has to bear being called twice.
    if (services.EndProgress)
        services.EndProgress();
    if (alive)
        SetSearching(false);
}

void TContendersForm::RadioButton1Click() {
    if (m_searching)
        return;
    // Heights are reset along with the texts: a blank row left at 3 or 10 would still be painted
    // as a separator. Row 0 keeps its headings.
    for (int row = 1; row < Grid->RowCount(); ++row) {
        Grid->SetRowHeights(row, Grid->DefaultRowHeight());
        for (int col = 0; col < kContendersColumns; ++col)
            Grid->SetCell(col, row, QString());
    }
    // Old ids would otherwise colour and rank cells of the next result.
    m_rowIds.clear();
    Grid->SetRowCount(kContendersRows);
    // Starting a timer that is already waiting begins its interval again, so two quick clicks lead
    // to one search.
    Timer1->start();
}

void TContendersForm::GridDrawCell(TStringGrid*, Canvas& canvas, int ACol, int ARow,
                                   const QRect& Rect, TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    // The pair's own cells by the row's ids: an opponent can bear the name of
    // either of them.
    const int id = (ACol == 0 || ACol == 1) && ARow >= 0 && size_t(ARow) < m_rowIds.size()
                       ? m_rowIds[size_t(ARow)][size_t(ACol)]
                       : 0;
    // If Id1 is 12 and the row's ids are {12, 40}, cell 0 gives side 1 and cell 1 gives side 0. An
    // id of 0 is tested first, so a row without a match never takes a side.
    const int side = id == 0 ? 0 : id == Pair.Id1 ? 1 : id == Pair.Id2 ? 2 : 0;
    TGridCellLook look =
        ContendersCellLook(Grid->RowTexts(ARow), ACol, ARow, Grid->RowHeights(ARow), side, colors);
    // ApplyGridSelection works on the look itself; the weight is put back so that an opponent's
    // name stays bold in a selected row.
    const bool bold = look.Bold;
    ApplyGridSelection(look, State.testFlag(gdSelected), services.Contrast(), colors);
    look.Bold = bold;
    DrawGridCellLook(Grid, canvas, Rect, look, colors);
}

void TContendersForm::GridMouseMove(TStringGrid*, Qt::KeyboardModifiers, int X, int Y) {
    const QPoint at(X, Y);
    // Move events can repeat at the same point, for instance when a tooltip appears; without this
    // test each would repeat the lookups below.
    if (at == m_lastHintPos)
        return;
    m_lastHintPos = at;
    QWidget* area = Grid->viewport();
    // Cleared first, so that each early return below leaves no old hint behind.
    area->setToolTip(QString());
    try {
        int col = -1, row = -1;
        Grid->MouseToCell(X, Y, col, row);
        // Hints only on match rows and the heading row.
        if (col < 0 || row < 0 || Grid->Cells(1, row).isEmpty())
            return;
        const HeadServices& services = headServices();
        const QString cell = Grid->Cells(col, row);
        const QString tour = services.Tour();
        QString rank, full;
        // The row's player by his id: two players (or pairs) can share a name.
        const int id = (col == 0 || col == 1) && size_t(row) < m_rowIds.size()
                           ? m_rowIds[size_t(row)][size_t(col)]
                           : 0;
        // Ranks are looked up for single players on match rows only: a slash means a pair, and row
        // 0 holds headings.
        if ((col == 0 || col == 1) && !cell.contains(u'/') && row > 0 && services.Hints() &&
            services.RanksInHints()) {
            // The date cell ends in "g" or "t", which has to go before the text can serve as a
            // date.
            const QString date = WithoutMarker(Grid->Cells(3, row));
            rank = RankLookup ? RankLookup(cell, date)
                              : RankAtDateOfRow(ADOConnection1, tour, id, cell, date, true,
                                                services.Text(181));
        }
        if (Pair.Doubles && (col == 0 || col == 1))
            full = RowPlayerName(ADOConnection1, tour, id, cell);
        // Only the tournament and score cells are measured; the other columns pass 0 as their text
        // width.
        const int textWidth =
            (col == 2 || col == 6) ? Grid->fontMetrics().horizontalAdvance(cell) : 0;
        const TPairHint hint =
            PairListHint(cell, col, Pair.Doubles, full, rank, textWidth, Grid->ColWidths(col));
        if (!hint.Show || hint.Text.isEmpty())
            return;
        area->setToolTip(hint.Text);
        // Setting the text alone would wait for Qt's hover delay; sending the event shows the hint
        // at once. sendEvent returns after delivery, so the event can live on the stack.
        QHelpEvent event(QEvent::ToolTip, at, area->mapToGlobal(at));
        QCoreApplication::sendEvent(area, &event);
    } catch (const std::exception&) {
        // A hint that cannot be made is not shown.
    }
}

void TContendersForm::ExcelButtonClick() {
    if (m_searching)
        return;
    const HeadServices& services = headServices();
    // Blank and separator rows are copied too, because WriteContendersWorkbook derives the sheet
    // row from the position in this list and does the skipping itself.
    std::vector<QStringList> rows;
    for (int r = 0; r < Grid->RowCount(); ++r)
        rows.push_back(Grid->RowTexts(r));
    const ExcelMessages messages{services.Text(1), services.Text(101), services.Text(102)};
    try {
        RunExcelExport(this, messages,
                       [&](ExcelApplication& excel) { WriteContendersWorkbook(excel, rows); });
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), services.Text(1),
                       QMessageBox::Critical);
    }
}
