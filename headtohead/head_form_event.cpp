// The head-to-head window's tournament tab: the coming match's tournament,
// court, country and round, and both players' records on its court, at its
// tournament and in its country.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

void THeadForm::BuildEventTab() {
    auto* layout = new QGridLayout(TabSheet3);
    TourPanel = MakeHeadPanel(TabSheet3, "TourPanel");
    TourPanel->setMinimumHeight(40);
    layout->addWidget(TourPanel, 0, 0, 1, 2);
    const struct {
        QLabel*& Label;
        const char* LabelName;
        TStringGrid*& Grid;
        const char* GridName;
        int Rows, Tag, Row, Col;
    } parts[] = {{Court1Label, "Court1Label", Court1Grid, "Court1Grid", 50, 1, 1, 0},
                 {Court2Label, "Court2Label", Court2Grid, "Court2Grid", 50, 2, 1, 1},
                 {Tour1Label, "Tour1Label", Tour1Grid, "Tour1Grid", 20, 1, 3, 0},
                 {Tour2Label, "Tour2Label", Tour2Grid, "Tour2Grid", 20, 2, 3, 1},
                 {Strana1Label, "Strana1Label", Country1Grid, "Country1Grid", 20, 1, 5, 0},
                 {Strana2Label, "Strana2Label", Country2Grid, "Country2Grid", 20, 2, 5, 1}};
    for (const auto& part : parts) {
        part.Label = MakeHeadLabel(TabSheet3, part.LabelName, true);
        part.Grid = MakeHeadGrid(TabSheet3, part.GridName, 7, part.Rows, part.Tag);
        part.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) { Grid1DrawCell(g, c, col, row, r, s); };
        part.Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
            Grid1MouseMove(g, m, x, y);
        };
        layout->addWidget(part.Label, part.Row, part.Col);
        layout->addWidget(part.Grid, part.Row + 1, part.Col);
        layout->setRowStretch(part.Row + 1, 1);
    }
}

void THeadForm::LoadEventTournament() {
    // The coming match's tournament, court, country and round into TourPanel,
    // EventCountry, EventCourt, EventTourName and EventRoundName, and the court
    // choice of the prediction tab.
}

void THeadForm::CopyRecordWidths() {
    // Grid1's widths of columns 0 to 6 to the record and category grids.
}

void THeadForm::LoadRecords() {
    // The captions of the record grids, then both players' records on the
    // coming match's court, at its tournament and in its country.
}
