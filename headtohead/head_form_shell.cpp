// The head-to-head window's shell: captions, keys and layout, the doubles
// partners tab, the statistics and categories tab, the notes' editing, the
// photos and the statistics panels of the closing phase.

#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "headtohead/head_widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void THeadForm::BuildPartnersTab() {
    auto* layout = new QGridLayout(TabSheet11);
    const struct {
        QLabel*& Label;
        const char* LabelName;
        TStringGrid*& Grid;
        const char* GridName;
        int Row, Col;
    } parts[] = {{P1D1Label, "P1D1Label", P1D1Grid, "P1D1Grid", 0, 0},
                 {P2D1Label, "P2D1Label", P2D1Grid, "P2D1Grid", 2, 0},
                 {P1D2Label, "P1D2Label", P1D2Grid, "P1D2Grid", 0, 1},
                 {P2D2Label, "P2D2Label", P2D2Grid, "P2D2Grid", 2, 1}};
    for (const auto& part : parts) {
        part.Label = MakeHeadLabel(TabSheet11, part.LabelName, true);
        part.Grid = MakeHeadGrid(TabSheet11, part.GridName, 7, 2, 0);
        part.Grid->SetFixedRows(1);
        part.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) {
            P1D1GridDrawCell(g, c, col, row, r, s);
        };
        layout->addWidget(part.Label, part.Row, part.Col);
        layout->addWidget(part.Grid, part.Row + 1, part.Col);
        layout->setRowStretch(part.Row + 1, 1);
    }
    Button4 = MakeHeadButton(TabSheet11, "Button4");
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    layout->addWidget(Button4, 4, 0, 1, 2, Qt::AlignLeft);
}

void THeadForm::BuildStatsTab() {
    auto* layout = new QGridLayout(TabSheet9);
    StatsPanel = new QFrame(TabSheet9);
    StatsPanel->setObjectName(QStringLiteral("StatsPanel"));
    StatsPanel->setMinimumHeight(120);
    layout->addWidget(StatsPanel, 0, 0, 1, 2);
    const struct {
        QLabel*& Label;
        const char* LabelName;
        QComboBox*& Box;
        const char* BoxName;
        TStringGrid*& Grid;
        const char* GridName;
        int Tag;
    } sides[] = {{Label7, "Label7", Cat1ComboBox, "Cat1ComboBox", CatGrid1, "CatGrid1", 1},
                 {Label8, "Label8", Cat2ComboBox, "Cat2ComboBox", CatGrid2, "CatGrid2", 2}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        side.Label = MakeHeadLabel(TabSheet9, side.LabelName, true);
        side.Box = new QComboBox(TabSheet9);
        side.Box->setObjectName(QLatin1String(side.BoxName));
        side.Box->setMinimumWidth(140);
        QComboBox* box = side.Box;
        connect(box, &QComboBox::activated, this, [this, box] { Cat1ComboBoxChange(box); });
        head->addWidget(side.Label);
        head->addWidget(side.Box, 1);
        column->addLayout(head);
        side.Grid = MakeHeadGrid(TabSheet9, side.GridName, 7, 20, side.Tag);
        side.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) { Grid1DrawCell(g, c, col, row, r, s); };
        side.Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
            Grid1MouseMove(g, m, x, y);
        };
        column->addWidget(side.Grid, 1);
        layout->addLayout(column, 1, side.Tag - 1);
    }
    layout->setRowStretch(1, 1);
}

void THeadForm::FormShow() {
    const HeadServices& services = headServices();
    setWindowTitle(services.Text(53));
    // A team's boxes carry its members' names from the profile step.
    if (!Doubles) {
        CatGroupBox1->setTitle(services.Text(86) + u':');
        CatGroupBox2->setTitle(services.Text(86) + u':');
    }
}

void THeadForm::FormResize() {
    // The window's minimum size; the tabs lay themselves out with their layouts.
    if (!Ready)
        return;
}

void THeadForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (headServices().ShowHelp)
            headServices().ShowHelp(7);
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

void THeadForm::SetFormCaptions() {
    // Captions, colours and hints of the biorhythm, recent-form and retirement controls.
}

void THeadForm::ShowCopyrights() {
    // Credit lines under the photos.
}

void THeadForm::LoadPhotos() {
    // Photos of both players.
}

void THeadForm::CreateStatsPanels() {
    // The two match-statistics panels on StatsPanel.
}

void THeadForm::Button1Click() {}
void THeadForm::Button4Click() {}
void THeadForm::Button5Click() {}
void THeadForm::CopyrightLabel1Click() {}
void THeadForm::DBRichEdit1DblClick() {}
void THeadForm::DBRichEdit2DblClick() {}
void THeadForm::Cat1ComboBoxChange(QComboBox*) {}
void THeadForm::P1D1GridDrawCell(TStringGrid*, Canvas&, int, int, const QRect&, TGridDrawState) {}
