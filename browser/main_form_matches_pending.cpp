// What the row filling needs of the main window's layout and row selection,
// in the form it takes until the view toolbar and the indicator panel are
// built: the grid fills the view area below the card, a selected row is only
// remembered, and the all-time and current-season switches put their record
// on the boards (their pictures belong to the indicator panel).

#include "app/main_form.h"

void TMainForm::FormResize(QObject*) {
    if (!Grid || !Grid->parentWidget())
        return;
    // Room for the card above the grid.
    constexpr int cardHeight = 150;
    const QRect area = Grid->parentWidget()->rect();
    Grid->setGeometry(0, cardHeight, area.width(), qMax(0, area.height() - cardHeight));
}

void TMainForm::GridSelectCell(TStringGrid*, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    if (ARow == 0 || ARow == IndicatorRow)
        return;
    IndicatorRow = ARow;
}

void TMainForm::ATImageClick(QObject*) {
    ShowAllTime = true;
    ShowBoardRecord(AllTimeRecord);
}

void TMainForm::CSImageClick(QObject*) {
    ShowAllTime = false;
    ShowBoardRecord(SeasonRecord);
}
