// Painting and hints of the head-to-head window's match grids.

#include "headtohead/head_form.h"

#include "core/player_names.h"
#include "core/rank_services.h"
#include "headtohead/head_grid_look.h"
#include "headtohead/head_services.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

// Sets the text as the viewport's tooltip and then sends it a tooltip event, so the hint appears
// at once instead of after the usual hover delay. An empty text removes the hint. The point is in
// viewport coordinates.
void showGridHint(TStringGrid* grid, const QString& text, const QPoint& at) {
    QWidget* area = grid->viewport();
    area->setToolTip(text);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QHelpEvent event(QEvent::ToolTip, at, area->mapToGlobal(at));
    // sendEvent returns after the event is handled, so the event may live on the stack; postEvent
    // would need one on the heap.
    QCoreApplication::sendEvent(area, &event);
}

} // namespace

// Gives 0 for a grid that belongs to neither player, so callers must not take 0 for a match.
int THeadForm::TagId(const TStringGrid* grid) const {
    if (grid->Tag == 1)
        return Player1Id;
    if (grid->Tag == 2)
        return Player2Id;
    return 0;
}

// Gives the winner's id for column 0 and the loser's for column 1, and 0 when the grid has no ids,
// the column is another one or the row lies past the records. With three records, row 3 gives 0.
int THeadForm::RowPlayerId(const TStringGrid* grid, int col, int row) const {
    const auto ids = m_rowIds.find(grid);
    if (ids == m_rowIds.end() || col < 0 || col > 1 || row < 0 || size_t(row) >= ids->second.size())
        return 0;
    return ids->second[size_t(row)][size_t(col)];
}

QString THeadForm::CachedRank(const TStringGrid* grid, int col, int row, const QString& date) {
    const QString name = grid->Cells(col, row);
    // The name is part of the key because the id can be 0, and two players without ids must not
    // share a rank.
    const int id = RowPlayerId(grid, col, row);
    // Each player and date is looked up once while the window is open, so
    // moving the mouse over a list does not query the database again and again.
    const auto key = std::make_tuple(id, name, date);
    if (const auto found = m_rankCache.find(key); found != m_rankCache.end())
        return found->second;
    QString rank;
    try {
        // A RankLookup that is set replaces the database query and gets only the name and date,
        // not the id.
        if (RankLookup)
            rank = RankLookup(name, date);
        else
            rank = RankAtDateOfRow(ADOConnection1, headServices().Tour(), id, name, date, true,
                                   headServices().Text(181));
    } catch (const std::exception&) {
        rank.clear();
    }
    // An empty rank from a failed lookup is stored too, so the failing query is not repeated on
    // each mouse move.
    m_rankCache.emplace(key, rank);
    return rank;
}

void THeadForm::Grid1DrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                              const QRect& Rect, TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    const int id = RowPlayerId(Sender, ACol, ARow);
    // The flag marks the grid's own player. In a grid with Tag 1 and Player1Id 57, a row with ids
    // 57 and 12 gives true in column 0 and false in column 1. The test for 0 keeps cells without
    // an id from matching a grid without a player.
    TGridCellLook look =
        HeadListCellLook(Sender->Cells(ACol, ARow), ACol, id != 0 && id == TagId(Sender), colors);
    ApplyGridSelection(look, State.testFlag(gdSelected), services.Contrast(), colors);
    DrawGridCellLook(Sender, canvas, Rect, look, colors);
}

void THeadForm::Grid3DrawCell(TStringGrid*, Canvas& canvas, int ACol, int ARow, const QRect& Rect,
                              TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    const int id = RowPlayerId(Grid3, ACol, ARow);
    // This list shows both players, so the look depends on the side, 1 or 2. An id of 0 is sorted
    // out first, as it could equal a player id that is itself 0.
    const int side = id == 0 ? 0 : id == Player1Id ? 1 : id == Player2Id ? 2 : 0;
    TGridCellLook look = PairListCellLook(Grid3->Cells(ACol, ARow), ACol, side, colors);
    ApplyGridSelection(look, State.testFlag(gdSelected), services.Contrast(), colors);
    DrawGridCellLook(Grid3, canvas, Rect, look, colors);
}

void THeadForm::Grid1MouseMove(TStringGrid* Sender, Qt::KeyboardModifiers, int X, int Y) {
    const QPoint at(X, Y);
    if (at == m_lastGridHintPos && Sender == m_lastGridHintGrid)
        return;
    // Stored before the work starts, so a hint that fails is not tried again until the mouse
    // moves.
    m_lastGridHintPos = at;
    m_lastGridHintGrid = Sender;
    try {
        int col = -1, row = -1;
        Sender->MouseToCell(X, Y, col, row);
        // Only a missing row ends here. With a column of -1 the hint is still built, from columns
        // 5 and 6 of the row.
        if (row < 0)
            return;
        const HeadServices& services = headServices();
        const QString cell = col >= 0 ? Sender->Cells(col, row) : QString();
        QString rank;
        // Pairs, recognised by the slash, get no rank, and neither do rows whose column 5 is
        // empty. The settings are checked before CachedRank so that disabled hints cost no query.
        if ((col == 0 || col == 1) && !cell.contains(u'/') && services.Hints() &&
            services.RanksInHints() && !Sender->Cells(5, row).isEmpty())
            rank = CachedRank(Sender, col, row, WithoutMarker(Sender->Cells(2, row)));
        const bool team = Doubles && (col == 0 || col == 1);
        const QString full = team ? RowPlayerName(ADOConnection1, services.Tour(),
                                                  RowPlayerId(Sender, col, row), cell)
                                  : QString();
        const QString hint = HeadListHint(Sender->Cells(5, row), Sender->Cells(6, row), cell, col,
                                          Doubles, full, rank);
        // If another move was handled during the lookups, the remembered point differs and this
        // older hint is dropped.
        if (m_lastGridHintPos == at && m_lastGridHintGrid == Sender)
            showGridHint(Sender, hint, at);
    } catch (const std::exception&) {
        // A hint that cannot be made leaves the last one.
    }
}

void THeadForm::Grid3MouseMove(TStringGrid*, Qt::KeyboardModifiers, int X, int Y) {
    const QPoint at(X, Y);
    if (at == m_lastH2HHintPos)
        return;
    // The old hint goes before the early return below, so none lingers when the mouse leaves the
    // cells.
    showGridHint(Grid3, QString(), at);
    m_lastH2HHintPos = at;
    int col = -1, row = -1;
    Grid3->MouseToCell(X, Y, col, row);
    if (col < 0 || row < 0)
        return;
    // Compared again after the lookups: a hint is not shown if the cursor moved on while the
    // database was read.
    const QPoint before = QCursor::pos();
    const HeadServices& services = headServices();
    const QString cell = Grid3->Cells(col, row);
    QString rank, full;
    try {
        // The match date is in column 3 of this list, not in column 2 as in the record lists.
        if ((col == 0 || col == 1) && !cell.contains(u'/') && services.Hints() &&
            services.RanksInHints())
            rank = CachedRank(Grid3, col, row, WithoutMarker(Grid3->Cells(3, row)));
        if (Doubles && (col == 0 || col == 1))
            full =
                RowPlayerName(ADOConnection1, services.Tour(), RowPlayerId(Grid3, col, row), cell);
    } catch (const std::exception&) {
        // Unlike in Grid1MouseMove, a failure costs only the rank; the hint is still built from
        // the rest.
        rank.clear();
    }
    const TPairHint hint =
        PairListHint(cell, col, Doubles, full, rank, Grid3->TextWidth(cell), Grid3->ColWidths(col));
    if (hint.Show && QCursor::pos() == before)
        showGridHint(Grid3, hint.Text, at);
    else
        Grid3->viewport()->setToolTip(QString());
}

void THeadForm::Titles1GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers, int X, int Y) {
    const QPoint at(X, Y);
    if (at == m_lastTitlesHintPos && Sender == m_lastTitlesHintGrid)
        return;
    showGridHint(Sender, QString(), at);
    m_lastTitlesHintPos = at;
    m_lastTitlesHintGrid = Sender;
    int col = -1, row = -1;
    Sender->MouseToCell(X, Y, col, row);
    if (col < 0 || row < 0)
        return;
    const QString cell = Sender->Cells(col, row);
    const QString text = col == 0 ? WithoutMarker(cell) : cell;
    // The hint appears only for text that does not fit, measured with its marker as it stands in
    // the cell. In a column 100 wide, text of 98 gets a hint (97 < 98) and text of 97 does not.
    if (Sender->ColWidths(col) - 3 < Sender->TextWidth(cell))
        showGridHint(Sender, text, at);
}
