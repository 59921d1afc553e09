// The head-to-head window's recent-form tab: set scores, totals and odds of
// the newest matches of each player against a games line, the per-year
// boards and the series panels.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

void THeadForm::BuildRecentTab() {
    auto* layout = new QGridLayout(TabSheet7);
    // Top row: the choice of matches, the games line and the filters.
    auto* top = new QHBoxLayout;
    ComboBox1 = new QComboBox(TabSheet7);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    top->addWidget(ComboBox1);
    Panel8 = MakeHeadPanel(TabSheet7, "Panel8");
    auto* line = new QHBoxLayout(Panel8);
    line->setContentsMargins(4, 2, 4, 2);
    Label13 = MakeHeadLabel(Panel8, "Label13", true);
    Edit1 = new QLineEdit(Panel8);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setMaximumWidth(60);
    UpDown1 = new QSpinBox(Panel8);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(120, 520);
    UpDown1->setSingleStep(5);
    UpDown1->setValue(215);
    line->addWidget(Label13);
    line->addWidget(Edit1);
    line->addWidget(UpDown1);
    top->addWidget(Panel8);
    GroupBox2 = MakeHeadGroupBox(TabSheet7, "GroupBox2");
    auto* boxes = new QHBoxLayout(GroupBox2);
    const struct {
        QCheckBox*& Box;
        const char* Name;
        const char* Text;
    } checks[] = {{s3CheckBox, "s3CheckBox", "3 set"},
                  {s5CheckBox, "s5CheckBox", "5 set"},
                  {HardCheckBox, "HardCheckBox", "Hard"},
                  {ClayCheckBox, "ClayCheckBox", "Clay"},
                  {IhardCheckBox, "IhardCheckBox", "I.hard"},
                  {CarpetCheckBox, "CarpetCheckBox", "Carpet"},
                  {GrassCheckBox, "GrassCheckBox", "Grass"},
                  {AcrylicCheckBox, "AcrylicCheckBox", "Acrylic"}};
    for (const auto& check : checks) {
        check.Box = new QCheckBox(QString::fromLatin1(check.Text), GroupBox2);
        check.Box->setObjectName(QLatin1String(check.Name));
        boxes->addWidget(check.Box);
        connect(check.Box, &QCheckBox::clicked, this, [this] { ComboBox1Change(); });
    }
    top->addWidget(GroupBox2, 1);
    layout->addLayout(top, 0, 0, 1, 2);

    // The result grids of each player.
    const struct {
        QLabel*& Label;
        const char* LabelName;
        TStringGrid*& Grid;
        const char* GridName;
        int Rows, Tag, Col;
    } grids[] = {{Set1Label, "Set1Label", Set1Grid, "Set1Grid", 12, 3, 0},
                 {Tot1Label, "Tot1Label", Tot1Grid, "Tot1Grid", 11, 1, 1},
                 {Odd1Label, "Odd1Label", Odd1Grid, "Odd1Grid", 11, 2, 2},
                 {Set2Label, "Set2Label", Set2Grid, "Set2Grid", 12, 3, 3},
                 {Tot2Label, "Tot2Label", Tot2Grid, "Tot2Grid", 11, 1, 4},
                 {Odd2Label, "Odd2Label", Odd2Grid, "Odd2Grid", 11, 2, 5}};
    auto* gridRow = new QGridLayout;
    for (const auto& part : grids) {
        part.Label = MakeHeadLabel(TabSheet7, part.LabelName, true);
        part.Grid = MakeHeadGrid(TabSheet7, part.GridName, 2, part.Rows, part.Tag);
        part.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState s) {
            Tot1GridDrawCell(g, c, col, row, r, s);
        };
        part.Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
            Grid1MouseMove(g, m, x, y);
        };
        gridRow->addWidget(part.Label, 0, part.Col);
        gridRow->addWidget(part.Grid, 1, part.Col);
    }
    gridRow->setRowStretch(1, 1);
    layout->addLayout(gridRow, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);

    // Favourite, underdog and balance panels.
    auto* panels = new QHBoxLayout;
    for (auto [panel, name] : {std::pair{&Fav1Panel, "Fav1Panel"},
                               {&Dog1Panel, "Dog1Panel"},
                               {&BR1Panel, "BR1Panel"},
                               {&Fav2Panel, "Fav2Panel"},
                               {&Dog2Panel, "Dog2Panel"},
                               {&BR2Panel, "BR2Panel"}}) {
        *panel = MakeHeadPanel(TabSheet7, name);
        (*panel)->setMinimumSize(60, 20);
        panels->addWidget(*panel);
    }
    layout->addLayout(panels, 2, 0, 1, 2);

    // Series of each player, the per-year boards and the common-opponents button.
    const struct {
        QFrame*& Panel;
        const char* PanelName;
        QLabel*& Series;
        const char* SeriesName;
        QLabel *&Win, *&WinValue, *&Lose, *&LoseValue, *&Current, *&CurrentValue;
        const char *WinName, *WinValueName, *LoseName, *LoseValueName, *CurrentName,
            *CurrentValueName;
    } series[] = {{Panel5, "Panel5", SeriesLabel1, "SeriesLabel1", Win1Label, Win1Panel, Lose1Label,
                   Lose1Panel, Current1Label, Current1Panel, "Win1Label", "Win1Panel", "Lose1Label",
                   "Lose1Panel", "Current1Label", "Current1Panel"},
                  {Panel4, "Panel4", SeriesLabel2, "SeriesLabel2", Win2Label, Win2Panel, Lose2Label,
                   Lose2Panel, Current2Label, Current2Panel, "Win2Label", "Win2Panel", "Lose2Label",
                   "Lose2Panel", "Current2Label", "Current2Panel"}};
    auto* bottom = new QHBoxLayout;
    for (const auto& side : series) {
        auto* column = new QVBoxLayout;
        side.Series = MakeHeadLabel(TabSheet7, side.SeriesName, true);
        column->addWidget(side.Series);
        side.Panel = MakeHeadPanel(TabSheet7, side.PanelName);
        auto* grid = new QGridLayout(side.Panel);
        side.Win = MakeHeadLabel(side.Panel, side.WinName);
        side.WinValue = MakeHeadValuePanel(side.Panel, side.WinValueName);
        side.Lose = MakeHeadLabel(side.Panel, side.LoseName);
        side.LoseValue = MakeHeadValuePanel(side.Panel, side.LoseValueName);
        side.Current = MakeHeadLabel(side.Panel, side.CurrentName);
        side.CurrentValue = MakeHeadValuePanel(side.Panel, side.CurrentValueName);
        grid->addWidget(side.Win, 0, 0);
        grid->addWidget(side.WinValue, 0, 1);
        grid->addWidget(side.Lose, 1, 0);
        grid->addWidget(side.LoseValue, 1, 1);
        grid->addWidget(side.Current, 2, 0);
        grid->addWidget(side.CurrentValue, 2, 1);
        grid->setColumnStretch(1, 1);
        column->addWidget(side.Panel);
        bottom->addLayout(column, 1);
        if (&side == &series[0]) {
            YearPanel = MakeHeadPanel(TabSheet7, "YearPanel");
            YearPanel->setMinimumSize(240, 110);
            auto* yearLayout = new QVBoxLayout(YearPanel);
            RadioGroup1 = MakeHeadGroupBox(YearPanel, "RadioGroup1");
            auto* radios = new QGridLayout(RadioGroup1);
            // One season a button, 1994 up to the current year.
            const int lastYear = QDate::currentDate().year();
            for (int year = 1994; year <= lastYear; ++year) {
                auto* radio = new QRadioButton(QString::number(year), RadioGroup1);
                radio->setObjectName(QStringLiteral("Radio%1").arg(year));
                const int index = year - 1994;
                radios->addWidget(radio, index / 8, index % 8);
                YearRadios << radio;
                connect(radio, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
            }
            yearLayout->addWidget(RadioGroup1);
            bottom->addWidget(YearPanel, 2);
        }
    }
    Button5 = MakeHeadButton(TabSheet7, "Button5");
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    bottom->addWidget(Button5, 0, Qt::AlignBottom);
    layout->addLayout(bottom, 3, 0, 1, 2);
}

void THeadForm::FillRecentFormChoices() {
    // ComboBox1's seven items, item 1 chosen, then one ComboBox1Change.
}

void THeadForm::SetSetGridHeads() {
    // Row heads of Set1Grid and Set2Grid.
}

void THeadForm::ComboBox1Change() {
    // The recent-form figures of both players from Grid1 and Grid2.
}

void THeadForm::UpDown1Click() {
    // Edit1 shows the games line, then ComboBox1Change.
}

void THeadForm::RadioGroup1Click() {
    // One season's wins and losses of both players on the Win-Lose boards.
}

void THeadForm::Tot1GridDrawCell(TStringGrid*, Canvas&, int, int, const QRect&, TGridDrawState) {
    // Painting of the six recent-form grids.
}
