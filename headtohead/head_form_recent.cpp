// The head-to-head window's recent-form tab: set scores, totals and odds of
// the newest matches of each player against a games line, the per-year
// boards and the series panels.

#include "headtohead/h2h_cell_looks.h"
#include "headtohead/head_career.h"
#include "headtohead/head_form.h"
#include "headtohead/head_services.h"
#include "headtohead/head_widgets.h"
#include "panels/display_board.h"
#include "platform/ui/fixed_colors.h"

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
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// Creates the tab's widgets in four layout rows and sends changes of period, games line or filters
// to ComboBox1Change. That method packs the settings into one TFormOptions, runs RecentForm for
// each player's entry in FormMatches and spreads the figures over grids and captions.
// BuildRecentTab has to run first, because the other methods use the pointers it sets.
// FillRecentFormChoices then starts the computing, so the matches belong in place by that time.
// The season buttons work apart from this: RadioGroup1Click looks up one year's wins and losses
// and passes them to the two boards.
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
    // Room for the widest line, "52,0".
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("888,88")) + 12);
    UpDown1 = new QSpinBox(Panel8);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(120, 520);
    UpDown1->setSingleStep(5);
    UpDown1->setValue(215);
    // An up-down control beside Edit1, which shows the line: only its arrows,
    // not its raw position.
    {
        // The style is asked where the up arrow would begin in a box 60 pixels wide, and the part
        // from there to the right edge becomes the control's width. If the arrows began at 42, the
        // control would be 18 pixels wide and the number field would have no room left.
        QStyleOptionSpinBox option;
        option.initFrom(UpDown1);
        option.rect = QRect(0, 0, 60, UpDown1->sizeHint().height());
        const QRect arrows = UpDown1->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                              QStyle::SC_SpinBoxUp, UpDown1);
        UpDown1->setFixedWidth(option.rect.width() - arrows.left());
    }
    line->addWidget(Label13);
    line->addWidget(Edit1);
    line->addWidget(UpDown1);
    top->addWidget(Panel8);
    GroupBox2 = MakeHeadGroupBox(TabSheet7, "GroupBox2");
    // Two rows: the match lengths in the first column, the courts beside them.
    auto* boxes = new QGridLayout(GroupBox2);
    // Each entry holds a reference to the form's own pointer, so assigning check.Box in the loop
    // sets the member itself. The order of the entries decides where the boxes land in the grid.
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
    int index = 0;
    for (const auto& check : checks) {
        check.Box = new QCheckBox(QString::fromLatin1(check.Text), GroupBox2);
        check.Box->setObjectName(QLatin1String(check.Name));
        // Boxes run down two rows before moving one column right: index 0 and 1 are the match
        // lengths in column 0, index 2 (Hard) is row 0 of column 1, and index 7 (Acrylic) is row 1
        // of column 3.
        boxes->addWidget(check.Box, index % 2, index / 2);
        ++index;
        // The clicked signal comes from the user's action and not from setChecked, so code that
        // sets a box has to call ComboBox1Change itself to refresh the figures.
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
    // The list holds addresses of the panel members so that the loop can fill them in. Its order
    // is the order on screen, and ComboBox1Change later inserts the first player's count labels
    // just before Fav2Panel.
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
    // ComboBox1Change finds this row again through itemAtPosition(2, 0) to add its count labels.
    // If the row moves to another cell, that lookup has to move with it.
    layout->addLayout(panels, 2, 0, 1, 2);

    // Series of each player, the per-year boards and the common-opponents button.
    const struct {
        // As in the tables above, the references make the loop write straight to the form's
        // members. Names and pointers stand in the same sequence, so a new pair has to be added at
        // matching places in both.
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
        // The heading stays on top of its panel at the foot of the tab.
        column->addStretch(1);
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
        // Comparing addresses works because side is a reference into the array; a copy would never
        // match. The year panel is added after the first column, which puts it between the two
        // players with twice the stretch of either.
        if (&side == &series[0]) {
            YearPanel = MakeHeadPanel(TabSheet7, "YearPanel");
            YearPanel->setMinimumSize(240, 110);
            auto* yearLayout = new QVBoxLayout(YearPanel);
            // The season buttons keep their text's width and scroll when the
            // window is too small to show every season.
            auto* yearScroll = new QScrollArea(YearPanel);
            yearScroll->setObjectName(QStringLiteral("YearScroll"));
            yearScroll->setFrameShape(QFrame::NoFrame);
            yearScroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the buttons in it
            yearScroll->setWidgetResizable(true);
            RadioGroup1 = MakeHeadGroupBox(YearPanel, "RadioGroup1");
            auto* radios = new QGridLayout(RadioGroup1);
            // One season a button, 1994 up to the current year.
            const int lastYear = QDate::currentDate().year();
            // The position in YearRadios stands for the year, 1994 being index 0, and
            // RadioGroup1Click turns it back by adding 1994. Both places need the same first year
            // and an unbroken sequence.
            for (int year = 1994; year <= lastYear; ++year) {
                auto* radio = new QRadioButton(QString::number(year), RadioGroup1);
                radio->setObjectName(QStringLiteral("Radio%1").arg(year));
                const int index = year - 1994;
                // A starting arrangement of eight buttons a row, so 2003 with index 9 sits in row
                // 1, column 1. FlowYearRadios replaces it once it is given a width.
                radios->addWidget(radio, index / 8, index % 8);
                YearRadios << radio;
                connect(radio, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });
            }
            yearScroll->setWidget(RadioGroup1);
            // The buttons flow into as many columns as the visible width holds.
            yearScroll->viewport()->installEventFilter(this);
            yearLayout->addWidget(yearScroll, 1);
            bottom->addWidget(YearPanel, 2);
        }
    }
    // These two signals are connected after the widgets exist and after UpDown1 got its start
    // value. Connected earlier, setValue(215) would have started a computation while the result
    // grids were not yet made.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { UpDown1Click(); });
    Button5 = MakeHeadButton(TabSheet7, "Button5");
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    bottom->addWidget(Button5, 0, Qt::AlignBottom);
    layout->addLayout(bottom, 3, 0, 1, 2);
}

// Rearranges the season buttons for the given viewport width. All columns are counted as wide as
// the widest button, so the result does not depend on which year lands where. Without buttons or a
// grid layout there is nothing to do.
void THeadForm::FlowYearRadios(int width) {
    auto* grid = qobject_cast<QGridLayout*>(RadioGroup1->layout());
    if (!grid || YearRadios.isEmpty())
        return;
    int widest = 0;
    for (const QRadioButton* radio : YearRadios)
        widest = std::max(widest, radio->sizeHint().width());
    // horizontalSpacing can be -1 when the layout has no single spacing value, and such a value
    // would distort the column count below.
    const int spacing = std::max(0, grid->horizontalSpacing());
    const QMargins margins = grid->contentsMargins();
    const int frame = RadioGroup1->width() - RadioGroup1->contentsRect().width();
    const int room = width - frame - margins.left() - margins.right();
    // n columns need n widths and n - 1 gaps, hence the extra spacing added to the room. With 400
    // pixels of room, a widest button of 60 and a spacing of 6, 406 / 66 gives 6 columns, which
    // take 390. At least one column remains however narrow the view is.
    const int columns = std::max(1, (room + spacing) / (widest + spacing));
    // The last column count is kept as a property of the group box. Before the first call it is
    // unset and reads as 0, which differs from any valid count, so the first call does arrange the
    // buttons; later widths giving the same count leave the layout alone.
    if (RadioGroup1->property("columns").toInt() == columns)
        return;
    // The buttons are taken out before being placed again, so none is held by two cells.
    // removeWidget ends only the layout's hold on them; they remain children of the group box and
    // keep their checked state.
    RadioGroup1->setProperty("columns", columns);
    for (QRadioButton* radio : YearRadios)
        grid->removeWidget(radio);
    for (int index = 0; index < YearRadios.size(); ++index)
        grid->addWidget(YearRadios[index], index / columns, index % columns);
}

void THeadForm::FillRecentFormChoices() {
    // The seven periods, the second chosen, and the first computation.
    const HeadServices& services = headServices();
    // Clearing a filled box, adding the first item and choosing the second each change the current
    // index and thereby already run ComboBox1Change. The result grids and their data therefore
    // have to be ready before the box is filled.
    ComboBox1->clear();
    // The item's position, not its text, goes to RecentForm as the period, so reordering these
    // entries changes what each choice computes.
    for (int entry : {831, 412, 413, 414, 696, 994, 995})
        ComboBox1->addItem(services.Text(entry));
    ComboBox1->setCurrentIndex(1);
    ComboBox1Change();
}

// Writes the score labels into column 0 of both set grids. ComboBox1Change fills column 1 by row
// number alone, so the labels have to stand in the same order as the figures in SetScores.
void THeadForm::SetSetGridHeads() {
    const QStringList labels = FormSetScoreLabels();
    for (int row = 0; row < labels.size(); ++row) {
        Set1Grid->SetCell(0, row, labels[row]);
        Set2Grid->SetCell(0, row, Set1Grid->Cells(0, row));
    }
    Set1Grid->FitColsToTexts({0});
    Set2Grid->FitColsToTexts({0});
}

namespace {

// The caption of one of the record panels: a label inside the panel, made on
// first use.
QLabel* panelCaption(QFrame* panel) {
    // The label is found again by a name derived from its panel, for example BR1PanelCaption
    // inside BR1Panel. This lets each refresh reuse it; a second pass through the code below would
    // try to give the panel another layout, and a widget accepts just one.
    const QString name = panel->objectName() + QStringLiteral("Caption");
    if (auto* label = panel->findChild<QLabel*>(name))
        return label;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 1, 4, 1);
    auto* label = new QLabel(panel);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    return label;
}

void setCaption(QFrame* panel, const QString& text) {
    panelCaption(panel)->setText(text);
}

// A count label of the games line beside the record panels.
QLabel* lineLabel(QWidget* parent, const char* name, const QColor& color, bool right) {
    QLabel* label = MakeHeadLabel(parent, name, true);
    SetFixedTextColor(label, color);
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Shows one value and its count per row. Old cells are wiped first, and an empty map still leaves
// one blank row in the grid instead of none.
void fillHistogram(TStringGrid* grid, const std::map<int, int>& counts, int large) {
    const std::vector<std::pair<int, int>> rows = FormHistogramRows(counts);
    grid->ClearCells();
    grid->SetRowCount(std::max<int>(int(rows.size()), 1));
    for (int r = 0; r < int(rows.size()); ++r) {
        grid->SetCell(0, r, QString::number(rows[size_t(r)].first));
        grid->SetCell(1, r, QString::number(rows[size_t(r)].second));
    }
    // The column widths are computed from the row count, so this has to follow SetRowCount.
    for (int col = 0; col < 2; ++col)
        grid->SetColWidths(col, FormHistogramColumnWidth(col, grid->RowCount(), large));
}

} // namespace

// The one place where the figures are computed, reached from the period box, the line's arrows and
// each filter box. It reads the settings from the controls anew each time and refreshes both
// players together.
void THeadForm::ComboBox1Change() {
    const HeadServices& services = headServices();
    const int large = services.Large();
    Edit1->setText(FormGamesLineText(UpDown1->value(), services.Decimal()));
    TFormOptions options;
    // The current index is -1 while the box is empty, for instance during clear(); the first
    // period is used then.
    options.Period = std::max(ComboBox1->currentIndex(), 0);
    options.Line = FormGamesLine(UpDown1->value());
    options.SkipBestOfThree = s3CheckBox->isChecked();
    options.SkipBestOfFive = s5CheckBox->isChecked();
    // The order here defines the court codes: Hard is 1, Clay 2, I.hard 3, Carpet 4, Grass 5 and
    // Acrylic 6. A ticked box leaves its court out, so ticking Grass sets SkipCourt[5]; slot 0 is
    // not touched here.
    const QCheckBox* courts[] = {HardCheckBox,   ClayCheckBox,  IhardCheckBox,
                                 CarpetCheckBox, GrassCheckBox, AcrylicCheckBox};
    for (int code = 1; code <= 6; ++code)
        options.SkipCourt[size_t(code)] = courts[code - 1]->isChecked();
    // The six labels are made once, on the first run that finds the row. Where the row is not
    // found they stay unset, which the loop below allows for.
    if (!Label9) {
        // The counts over, under and on the line stand beside the record panels.
        if (auto* grid = qobject_cast<QGridLayout*>(TabSheet7->layout()))
            if (QLayoutItem* item = grid->itemAtPosition(2, 0))
                if (auto* row = qobject_cast<QBoxLayout*>(item->layout())) {
                    Label9 = lineLabel(TabSheet7, "Label9", Qt::red, false);
                    Label14 = lineLabel(TabSheet7, "Label14", Qt::darkGreen, false);
                    Label10 = lineLabel(TabSheet7, "Label10", Qt::blue, false);
                    Label11 = lineLabel(TabSheet7, "Label11", Qt::red, true);
                    Label15 = lineLabel(TabSheet7, "Label15", Qt::darkGreen, true);
                    Label12 = lineLabel(TabSheet7, "Label12", Qt::blue, true);
                    // Each insertion moves Fav2Panel one place right, and at++ keeps the labels in
                    // order: Label9, Label14 and Label10 end up between BR1Panel and Fav2Panel.
                    // The second player's labels go to the end of the row.
                    int at = row->indexOf(Fav2Panel);
                    for (QLabel* label : {Label9, Label14, Label10})
                        row->insertWidget(at++, label);
                    for (QLabel* label : {Label11, Label15, Label12})
                        row->addWidget(label);
                }
    }
    // This table copies the label pointers, so it has to be built after the block that creates
    // them; otherwise the first run would show no counts. The match lists are held by reference
    // and not copied.
    const struct {
        int Id;
        const std::vector<TFormMatch>& Matches;
        TStringGrid *Set, *Tot, *Odd;
        QFrame *Balance, *Favourite, *Underdog;
        QLabel *Over, *Equal, *Under;
    } sides[] = {{Player1Id, FormMatches[0], Set1Grid, Tot1Grid, Odd1Grid, BR1Panel, Fav1Panel,
                  Dog1Panel, Label9, Label14, Label10},
                 {Player2Id, FormMatches[1], Set2Grid, Tot2Grid, Odd2Grid, BR2Panel, Fav2Panel,
                  Dog2Panel, Label11, Label15, Label12}};
    for (const auto& side : sides) {
        const TFormFigures f = RecentForm(side.Matches, side.Id, options);
        for (int row = 0; row < FormSetScoreRows; ++row)
            side.Set->SetCell(1, row, QString::number(f.SetScores[size_t(row)]));
        for (int col = 0; col < 2; ++col)
            side.Set->SetColWidths(col, FormSetGridColumnWidth(col, large));
        side.Set->FitColsToTexts({0, 1});
        fillHistogram(side.Tot, f.Totals, large);
        fillHistogram(side.Odd, f.Handicaps, large);
        // The caption's colour follows the sign of the balance: green above zero, red below, black
        // at zero. It is set at each refresh because another period or filter can turn the sign.
        QLabel* balance = panelCaption(side.Balance);
        balance->setText(FormBalanceText(f.Balance));
        const int sign = FormBalanceSign(f.Balance);
        SetFixedTextColor(balance, sign > 0 ? Qt::darkGreen : sign < 0 ? Qt::red : Qt::black);
        setCaption(side.Favourite,
                   QString::number(f.FavouriteWins) + u'-' + QString::number(f.FavouriteLosses));
        setCaption(side.Underdog,
                   QString::number(f.UnderdogWins) + u'-' + QString::number(f.UnderdogLosses));
        if (side.Over) {
            side.Over->setText(QStringLiteral(">: ") + QString::number(f.Over));
            side.Under->setText(QStringLiteral("<: ") + QString::number(f.Under));
            side.Equal->setText(QStringLiteral("=: ") + QString::number(f.Equal));
        }
    }
}

// The line is one of the options given to RecentForm, so a new position means computing both
// players again and not just rewriting the text.
void THeadForm::UpDown1Click() {
    Edit1->setText(FormGamesLineText(UpDown1->value(), headServices().Decimal()));
    ComboBox1Change();
}

// Shows the checked season on the two boards. With no button checked, find_if stops at the end,
// the index equals the list's size and the boards keep what they show.
void THeadForm::RadioGroup1Click() {
    const int index =
        int(std::find_if(YearRadios.begin(), YearRadios.end(),
                         [](const QRadioButton* radio) { return radio->isChecked(); }) -
            YearRadios.begin());
    if (index >= YearRadios.size())
        return;
    const size_t slot = size_t(SeasonSlot(1994 + index));
    // The yearly vectors may end before the chosen season; a slot past the end counts as 0, so the
    // board shows zeros instead of reading outside the vector.
    const auto at = [slot](const std::vector<int>& counts) {
        return slot < counts.size() ? counts[slot] : 0;
    };
    if (WinLoseBoard1)
        WinLoseBoard1->SetValue(at(YearWins1), at(YearLosses1));
    if (WinLoseBoard2)
        WinLoseBoard2->SetValue(at(YearWins2), at(YearLosses2));
}

// Shared by the six result grids of the tab. The column and the grid's Tag are passed on so that
// FormCellLook can tell totals, odds and set scores apart, while the painting itself is the same
// for each.
void THeadForm::Tot1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                 const QRect& Rect, TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    DrawGridCellLook(Sender, canvas, Rect,
                     FormCellLook(Sender->Cells(ACol, ARow), ACol, Sender->Tag,
                                  State.testFlag(gdSelected), services.Contrast(), colors),
                     colors);
}
