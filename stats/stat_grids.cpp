#include "stats/stat_grids.h"

#include "platform/ui/canvas.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/string_grid.h"
#include "stats/stat_figures.h"

#include <QBoxLayout>
#include <QFont>

namespace {

void SetUpGrid(TStringGrid* grid, int cols, int rows, int rowHeight) {
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    grid->SetDefaultRowHeight(rowHeight);
    grid->SetScrollBars(ssNone);
    grid->SetOptions(goVertLine | goHorzLine | goColSizing);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

StatGrids BuildStatGrids(QWidget* owner, QBoxLayout* layout, int columns, int valueWidth,
                         int nameWidth, int rowHeight, const QStringList& headings,
                         const QStringList& names) {
    StatGrids grids;
    static const int tags[] = {1, 3, 3, 2, 2};
    const int width = columns == 3 ? 2 * valueWidth + nameWidth + 3 : valueWidth + nameWidth + 2;
    int name = 0;
    layout->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        auto* heading =
            NamedWidget<TStringGrid>(owner, QStringLiteral("StringGrid") + QString::number(i + 1));
        SetUpGrid(heading, 1, 1, rowHeight);
        heading->SetColWidths(0, width);
        heading->Tag = tags[i];
        heading->SetCell(0, 0, headings.value(i));
        heading->OnDrawCell = [](TStringGrid* g, Canvas& c, int, int, const QRect& r,
                                 TGridDrawState) { DrawHeadingCell(g, c, r); };
        heading->setFixedSize(width, rowHeight + 2);
        auto* stats =
            NamedWidget<TStringGrid>(owner, QStringLiteral("StatGrid") + QString::number(i + 1));
        const int rows = StatGridRows[size_t(i)];
        SetUpGrid(stats, columns, rows, rowHeight);
        stats->Tag = 3;
        stats->SetColWidths(0, valueWidth);
        stats->SetColWidths(1, nameWidth);
        if (columns == 3)
            stats->SetColWidths(2, valueWidth);
        for (int r = 0; r < rows; ++r)
            stats->SetCell(1, r, names.value(name++));
        stats->OnDrawCell = [](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                               TGridDrawState) { DrawStatCell(g, c, col, row, r); };
        stats->setFixedSize(width, rows * (rowHeight + 1) + 1);
        layout->addWidget(heading);
        layout->addWidget(stats);
        grids.Headings[size_t(i)] = heading;
        grids.Stats[size_t(i)] = stats;
    }
    return grids;
}

void SetStatColumn(const StatGrids& grids, int column, const QStringList& texts) {
    int k = 0;
    for (size_t i = 0; i < 5; ++i) {
        for (int r = 0; r < StatGridRows[i]; ++r)
            grids.Stats[i]->SetCell(column, r, texts.value(k++));
        grids.Stats[i]->viewport()->update();
    }
}

void DrawStatCell(TStringGrid* grid, Canvas& canvas, int col, int row, const QRect& rect) {
    canvas.fillRect(rect, Qt::white);
    const QFont font = FontOfWeight(grid->font(), grid->Tag == 1);
    const QString cell = grid->Cells(col, row);
    const int w = canvas.textWidth(cell, font);
    int x = rect.left() + 2;
    if (col == 1)
        x = rect.left() + rect.width() / 2 - w / 2;
    else if (col == 2)
        x = rect.right() + 1 - w - 4;
    canvas.drawText(QPoint(x, rect.top() + 2), cell, font, Qt::black);
}

void DrawHeadingCell(TStringGrid* grid, Canvas& canvas, const QRect& rect) {
    const QColor fill = grid->Tag == 1   ? QColor(Qt::darkGreen)
                        : grid->Tag == 2 ? QColor(Qt::blue)
                                         : QColor(Qt::red);
    canvas.fillRect(rect, fill);
    const QFont font = FontOfWeight(grid->font(), true);
    const QString text = grid->Cells(0, 0);
    canvas.drawText(QPoint(rect.width() / 2 - canvas.textWidth(text, font) / 2, rect.top() + 1),
                    text, font, Qt::white);
}
