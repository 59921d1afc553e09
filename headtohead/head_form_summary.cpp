// The head-to-head window's second tab: the pair's own matches (Grid3), the
// chart of their matches by total games and the score boards.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include "platform/chart/chart.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

void THeadForm::BuildSummaryTab() {
    auto* layout = new QGridLayout(TabSheet2);
    Grid3 = MakeHeadGrid(TabSheet2, "Grid3", 10, 20, 1);
    Grid3->SetScrollBars(ssVertical);
    Grid3->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                               TGridDrawState s) { Grid3DrawCell(g, c, col, row, r, s); };
    Grid3->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
        Grid3MouseMove(g, m, x, y);
    };
    layout->addWidget(Grid3, 0, 0, 1, 2);
    Chart2 = MakeHeadChart(TabSheet2, "Chart2");
    Series5 = Chart2->AddSeries(TSeriesKind::Bar, QStringLiteral("Series5"));
    layout->addWidget(Chart2, 1, 0);
    auto* right = new QVBoxLayout;
    TotalLabel = MakeHeadLabel(TabSheet2, "TotalLabel", true);
    RadioButton1 = new QRadioButton(TabSheet2);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(TabSheet2);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    right->addWidget(TotalLabel);
    right->addWidget(RadioButton1);
    right->addWidget(RadioButton2);
    ParentPanel2 = MakeHeadPanel(TabSheet2, "ParentPanel2");
    ParentPanel2->setMinimumSize(260, 120);
    right->addWidget(ParentPanel2, 1);
    auto* photos = new QHBoxLayout;
    const struct {
        QLabel*& Image;
        const char* ImageName;
        QLabel*& Credit;
        const char* CreditName;
    } sides[] = {{Image1, "Image1", CopyrightLabel1, "CopyrightLabel1"},
                 {Image2, "Image2", CopyrightLabel2, "CopyrightLabel2"}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        side.Image = MakeHeadLabel(TabSheet2, side.ImageName);
        side.Image->setAlignment(Qt::AlignCenter);
        side.Image->setMinimumSize(90, 100);
        side.Credit = MakeHeadLabel(TabSheet2, side.CreditName);
        side.Credit->setAlignment(Qt::AlignCenter);
        column->addWidget(side.Image, 1);
        column->addWidget(side.Credit);
        photos->addLayout(column);
    }
    right->addLayout(photos);
    layout->addLayout(right, 1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
}

void THeadForm::LoadPairMatches() {
    // Fills Grid3 from Subject.PairMatches with the set-score and total-games
    // counts, then ShowH2HChart.
}

void THeadForm::CreateBoards() {
    // Creates the score boards on ParentPanel2 and the two Win-Lose boards,
    // calls RadioGroup1Click once and fills the set-score boards.
}

void THeadForm::ShowH2HChart() {
    // The pair's completed matches by total games in Chart2.
}

void THeadForm::RadioButton1Click() {
    ShowH2HChart();
}
