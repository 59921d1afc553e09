// The head-to-head window's biorhythm tab: both players' biorhythms around a
// movable date, their records by biorhythm band, their zodiac signs and the
// pies of their matches by surface.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include "core/program_pictures.h"
#include "core/zodiac.h"
#include "details/biorhythm.h"
#include "details/player_card.h"
#include "headtohead/h2h_biorhythm.h"
#include "headtohead/h2h_cell_looks.h"
#include "headtohead/h2h_texts.h"
#include "headtohead/head_services.h"
#include "platform/chart/chart.h"
#include "platform/excel/excel.h"
#include "platform/excel/excel_export.h"
#include "platform/format/date_format.h"
#include "platform/ui/click_filter.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/plain_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include <QVBoxLayout>
#include <algorithm>

// Creates both players' columns from one table and one loop, then the row of date buttons under
// them. The shape it leaves is relied on later: the heading is item 0 of each column, the columns
// stand at row 0 and the buttons at row 1 of the grid, and BuildBioReadouts finds its places by
// exactly these positions.
void THeadForm::BuildBioTab() {
    auto* layout = new QGridLayout(TabSheet4);
    // Most entries are references to the window's own pointer members, so an assignment through a
    // side in the loop sets the member itself, although the table is const. The names beside them
    // have to be kept in the same order as the members.
    const struct {
        QLabel*& Bio;
        const char* BioName;
        TChart*& BioChart;
        const char* ChartName;
        TStringGrid*& Grid;
        const char* GridName;
        TStringGrid*& Analysis;
        const char* AnalysisName;
        QFrame*& Zodiac;
        const char* ZodiacName;
        QLabel*& ZodiacImage;
        const char* ZodiacImageName;
        QLabel*& ZodiacLabel;
        const char* ZodiacLabelName;
        QLabel*& Today;
        const char* TodayName;
        TChart*& Pie;
        const char* PieName;
        TChartSeries*& PieSeries;
        const char* PieSeriesName;
        QLabel*& Spec;
        const char* SpecName;
        QToolButton*& Excel;
        const char* ExcelName;
        int Tag, Col;
    } sides[] = {{Bio1Label,
                  "Bio1Label",
                  Chart,
                  "Chart",
                  Bio1Grid,
                  "Bio1Grid",
                  BioAn1Grid,
                  "BioAn1Grid",
                  ZodiakPanel1,
                  "ZodiakPanel1",
                  ZodiakImage1,
                  "ZodiakImage1",
                  ZodiakLabel1,
                  "ZodiakLabel1",
                  TodayBio1Label,
                  "TodayBio1Label",
                  TotalChart,
                  "TotalChart",
                  PieSeries1,
                  "PieSeries1",
                  SpecLabel1,
                  "SpecLabel1",
                  Excel1SpeedButton,
                  "Excel1SpeedButton",
                  1,
                  0},
                 {Bio2Label,
                  "Bio2Label",
                  Chart1,
                  "Chart1",
                  Bio2Grid,
                  "Bio2Grid",
                  BioAn2Grid,
                  "BioAn2Grid",
                  ZodiakPanel2,
                  "ZodiakPanel2",
                  ZodiakImage2,
                  "ZodiakImage2",
                  ZodiakLabel2,
                  "ZodiakLabel2",
                  TodayBio2Label,
                  "TodayBio2Label",
                  Chart3,
                  "Chart3",
                  PieSeries2,
                  "PieSeries2",
                  SpecLabel2,
                  "SpecLabel2",
                  Excel2SpeedButton,
                  "Excel2SpeedButton",
                  2,
                  1}};
    for (const auto& side : sides) {
        auto* column = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        side.Bio = MakeHeadLabel(TabSheet4, side.BioName, true);
        side.Today = MakeHeadLabel(TabSheet4, side.TodayName);
        head->addWidget(side.Bio);
        head->addWidget(side.Today, 1);
        side.Excel = MakeHeadToolButton(TabSheet4, side.ExcelName);
        side.Excel->setText(QStringLiteral("XLS"));
        head->addWidget(side.Excel);
        column->addLayout(head);
        side.BioChart = MakeHeadChart(TabSheet4, side.ChartName);
        column->addWidget(side.BioChart, 2);
        auto* grids = new QHBoxLayout;
        // The size of 4 by 4 is provisional: BuildBioReadouts sets the real columns and rows. The
        // tag, 1 or 2, tells which player the grid belongs to, as TagId reads it.
        side.Grid = MakeHeadGrid(TabSheet4, side.GridName, 4, 4, side.Tag);
        side.Analysis = MakeHeadGrid(TabSheet4, side.AnalysisName, 4, 4, side.Tag);
        grids->addWidget(side.Grid, 1);
        grids->addWidget(side.Analysis, 0, Qt::AlignTop);
        column->addLayout(grids, 0);
        // The pair is kept for Bio1ButtonClick, which changes the stretch of this row. It starts
        // at 0 because both lists are hidden at first and the chart should have the height.
        BioListRows[size_t(side.Col)] = {column, grids};
        auto* lower = new QHBoxLayout;
        side.Zodiac = MakeHeadPanel(TabSheet4, side.ZodiacName);
        auto* zodiac = new QVBoxLayout(side.Zodiac);
        side.ZodiacImage = MakeHeadLabel(side.Zodiac, side.ZodiacImageName);
        side.ZodiacImage->setAlignment(Qt::AlignCenter);
        side.ZodiacImage->setCursor(Qt::PointingHandCursor);
        side.ZodiacLabel = MakeHeadLabel(side.Zodiac, side.ZodiacLabelName);
        zodiac->addWidget(side.ZodiacImage, 1);
        zodiac->addWidget(side.ZodiacLabel);
        lower->addWidget(side.Zodiac);
        auto* pie = new QVBoxLayout;
        side.Spec = MakeHeadLabel(TabSheet4, side.SpecName, true);
        side.Pie = MakeHeadChart(TabSheet4, side.PieName);
        side.PieSeries = side.Pie->AddSeries(TSeriesKind::Pie, QLatin1String(side.PieSeriesName));
        side.PieSeries->SetMarksVisible(true);
        side.PieSeries->SetMarksStyle(TMarksStyle::Percent);
        // The share is taken as a fraction and rounded on its own: 0.256 becomes "26%". Three
        // equal shares of 0.333 each give "33%", so the marks of a pie need not add up to 100.
        side.PieSeries->SetValueFormat(
            [](double share) { return QString::number(qRound(share * 100)) + u'%'; });
        pie->addWidget(side.Spec);
        pie->addWidget(side.Pie, 1);
        lower->addLayout(pie, 1);
        column->addLayout(lower, 2);
        layout->addLayout(column, 0, side.Col);
    }
    auto* buttons = new QHBoxLayout;
    QToolButton** dateButtons[] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4,
                                   &SpeedButton5, &SpeedButton6, &SpeedButton7, &SpeedButton8};
    const char* dateNames[] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                               "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8"};
    for (int i = 0; i < 8; ++i) {
        *dateButtons[i] = MakeHeadToolButton(TabSheet4, dateNames[i]);
        buttons->addWidget(*dateButtons[i]);
        // The stretch after the fourth button parts the two groups: SpeedButton1 to SpeedButton4
        // move player 1's date on the left, SpeedButton5 to SpeedButton8 player 2's on the right.
        if (i == 3)
            buttons->addStretch(1);
    }
    Bio1Button = MakeHeadButton(TabSheet4, "Bio1Button");
    connect(Bio1Button, &QPushButton::clicked, this, [this] { Bio1ButtonClick(); });
    // Four buttons fill items 0 to 3 and the stretch is item 4, so item 5 puts this button
    // directly before SpeedButton5. Another button or stretch added before it would shift this
    // index.
    buttons->insertWidget(5, Bio1Button);
    layout->addLayout(buttons, 1, 0, 1, 2);
    // Has to come last, since it copies the pointers set above and looks up the finished layouts
    // and Bio1Button to insert its own controls.
    BuildBioReadouts();
}

void THeadForm::ShowZodiac() {
    // Zodiac1 and Zodiac2 with their names, dates and pictures; a team has none,
    // and a birth date that is no date leaves the sign at -1.
    if (Doubles)
        return;
    const HeadServices& services = headServices();
    // The birth dates are read back from the profile labels, so those must be filled before this
    // step runs. Sign is a reference: the result goes straight into Zodiac1 or Zodiac2, where the
    // click handlers of the pictures find it.
    const struct {
        const QLabel* Birth;
        int& Sign;
        QLabel *Name, *Dates, *Image;
    } sides[] = {{Birthdate1, Zodiac1, NameZodiak1, DateZodiak1, ZodiakImage1},
                 {Birthdate2, Zodiac2, NameZodiak2, DateZodiak2, ZodiakImage2}};
    for (const auto& side : sides) {
        if (side.Birth->text() == QLatin1String("N/A"))
            continue;
        side.Sign = ZodiacSign(side.Birth->text());
        if (side.Sign < 0)
            continue;
        // The names of the signs lie in one run of texts starting at 248, in the order of the
        // sign's index: sign 3 reads text 251.
        side.Name->setText(services.Text(248 + side.Sign));
        side.Dates->setText(ZodiacDatesText(side.Sign));
        side.Image->setPixmap(ZodiacPicture(side.Sign));
    }
}

namespace {

// The birth date of a card label; invalid for "N/A" or a text that is no date.
QDate birthOf(const QLabel* label) {
    double day = 0;
    // Both failures give a null QDate, so callers need only isValid() to tell whether there is a
    // birth date to count from.
    if (label->text() == QLatin1String("N/A") || !TryParseDateText(label->text(), day))
        return {};
    return DayNumberToDate(day);
}

// The colour is given in TColor order, with blue in the high byte and red in the low one, and is
// converted here. An ordinary RGB number passed in would swap red and blue.
QLabel* readoutLabel(QWidget* parent, const char* name, int color) {
    QLabel* label = MakeHeadLabel(parent, name, true);
    SetFixedTextColor(label, ColorFromTColor(color));
    return label;
}

QLabel* valueLabel(QWidget* parent, const char* name, int background) {
    QLabel* label = MakeHeadValuePanel(parent, name);
    SetFixedFill(label, ColorFromTColor(background));
    // The minimum width keeps the box from shrinking around a short number, so the heading does
    // not shift when a value goes from three characters to one.
    label->setMinimumWidth(32);
    return label;
}

} // namespace

// Second half of building the tab: adds the curves, read-outs, legend and handlers to what
// BuildBioTab made. If the tab had no grid layout the controls would still be created, but not
// placed in any layout, hence the checks of grid below.
void THeadForm::BuildBioReadouts() {
    auto* grid = qobject_cast<QGridLayout*>(TabSheet4->layout());
    // Controls that exist already are held as plain pointers, copied when the table is built, so
    // they must be set by then. Those created in the loop are references to members and are filled
    // through the table.
    const struct {
        TChart* BioChart;
        TStringGrid *Grid, *Analysis;
        QLabel *Today, *&Date, *&Physic, *&Emot, *&Intel, *&F, *&E, *&I;
        const char *DateName, *PhysicName, *EmotName, *IntelName, *FName, *EName, *IName;
        TChartSeries *&S1, *&S2, *&S3;
        const char *S1Name, *S2Name, *S3Name;
        bool Second;
    } sides[] = {{Chart,          Bio1Grid,        BioAn1Grid,     TodayBio1Label, BioDateLabel1,
                  PhysicLabel1,   EmotLabel1,      IntelLabel1,    TodayF1Label,   TodayE1Label,
                  TodayI1Label,   "BioDateLabel1", "PhysicLabel1", "EmotLabel1",   "IntelLabel1",
                  "TodayF1Label", "TodayE1Label",  "TodayI1Label", Series1,        Series2,
                  Series3,        "Series1",       "Series2",      "Series3",      false},
                 {Chart1,         Bio2Grid,        BioAn2Grid,     TodayBio2Label, BioDateLabel2,
                  PhysicLabel2,   EmotLabel2,      IntelLabel2,    TodayF2Label,   TodayE2Label,
                  TodayI2Label,   "BioDateLabel2", "PhysicLabel2", "EmotLabel2",   "IntelLabel2",
                  "TodayF2Label", "TodayE2Label",  "TodayI2Label", LineSeries1,    LineSeries2,
                  LineSeries3,    "LineSeries1",   "LineSeries2",  "LineSeries3",  true}};
    for (const auto& side : sides) {
        // The curves: red, green and blue lines over fixed axes, the legend below.
        side.S1 = side.BioChart->AddSeries(TSeriesKind::Line, QLatin1String(side.S1Name));
        side.S2 = side.BioChart->AddSeries(TSeriesKind::Line, QLatin1String(side.S2Name));
        side.S3 = side.BioChart->AddSeries(TSeriesKind::Line, QLatin1String(side.S3Name));
        side.S1->SetColor(Qt::red);
        side.S2->SetColor(Qt::darkGreen);
        side.S3->SetColor(Qt::blue);
        // Fixed limits keep the scale the same for both players and all dates, so a curve's height
        // can be compared directly. Without them the axis could follow the values drawn.
        side.BioChart->LeftAxis().SetMinMax(-100, 100);
        side.BioChart->LeftAxis().SetLabelsVisible(false);
        side.BioChart->LeftAxis().SetGridVisible(false);
        // The horizontal position is the index of the day, from 0 to BioDays - 1, and not a date.
        // The dates come from the labels that ShowBiorhythm adds with the points.
        side.BioChart->BottomAxis().SetMinMax(0, BioDays - 1);
        side.BioChart->BottomAxis().SetGridVisible(false);
        side.BioChart->SetLegendVisible(true);
        const bool second = side.Second;
        // The player's side is captured by value because the handler outlives this function, while
        // the table of sides is local to it.
        side.BioChart->OnMouseMove = [this, second](const QPoint& at) {
            ChartMouseMove(second, at);
        };
        // The read-out of the day under the mouse, below the chart.
        auto* readout = new QHBoxLayout;
        side.Date = MakeHeadLabel(TabSheet4, side.DateName, true);
        // In TColor order 0x0000FF is red and 0xFF0000 is blue, so these three texts have the
        // colours of the curves they read out: Qt::red, Qt::darkGreen and Qt::blue.
        side.Physic = readoutLabel(TabSheet4, side.PhysicName, 0x0000FF);
        side.Emot = readoutLabel(TabSheet4, side.EmotName, 0x008000);
        side.Intel = readoutLabel(TabSheet4, side.IntelName, 0xFF0000);
        for (QLabel* label : {side.Date, side.Physic, side.Emot, side.Intel})
            readout->addWidget(label);
        readout->addStretch(1);
        // The centre day's values beside the heading, shown with the analysis.
        side.F = valueLabel(TabSheet4, side.FName, BioCurveColors[0]);
        side.E = valueLabel(TabSheet4, side.EName, BioCurveColors[1]);
        side.I = valueLabel(TabSheet4, side.IName, BioCurveColors[2]);
        // Each step of the lookup is checked, as itemAtPosition gives null for an empty place and
        // the casts give null for another kind of item. A label that finds no place remains a
        // child of the tab without a layout position.
        if (grid)
            if (QLayoutItem* item = grid->itemAtPosition(0, second ? 1 : 0))
                if (auto* column = qobject_cast<QBoxLayout*>(item->layout())) {
                    // The chart is item 1 of its column, so the read-out becomes item 2 and the
                    // lists move to item 3. BioListRows is not upset by this because it holds the
                    // layout itself and not its index.
                    column->insertLayout(column->indexOf(side.BioChart) + 1, readout);
                    if (auto* head = qobject_cast<QBoxLayout*>(column->itemAt(0)->layout())) {
                        // Counting up from the item after Today keeps the order of the three
                        // values: they take items 2, 3 and 4 of the heading, and the export button
                        // moves from 2 to 5.
                        int at = head->indexOf(side.Today) + 1;
                        for (QLabel* label : {side.F, side.E, side.I})
                            head->insertWidget(at++, label);
                    }
                }
        side.Grid->SetColCount(BioListColumns);
        side.Grid->SetRowCount(1);
        side.Grid->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row, const QRect& r,
                                       TGridDrawState st) {
            Bio1GridDrawCell(g, c, col, row, r, st);
        };
        side.Grid->OnMouseMove = [this](TStringGrid* g, Qt::KeyboardModifiers m, int x, int y) {
            Bio1GridMouseMove(g, m, x, y);
        };
        side.Analysis->SetColCount(4);
        side.Analysis->SetRowCount(BioBands);
        // Without scroll bars the table must be large enough for all its cells.
        // AnalysePlayerBiorhythm sees to that each time it sets the column widths.
        side.Analysis->SetScrollBars(ssNone);
        side.Analysis->OnDrawCell = [this](TStringGrid* g, Canvas& c, int col, int row,
                                           const QRect& r, TGridDrawState st) {
            BioAn1GridDrawCell(g, c, col, row, r, st);
        };
    }
    // The legend of the analysis' colours between the date buttons.
    Legend = MakeHeadPanel(TabSheet4, "Legend");
    auto* legend = new QHBoxLayout(Legend);
    legend->setContentsMargins(4, 1, 4, 1);
    QLabel** legendLabels[] = {&LegendLabel1, &LegendLabel2, &LegendLabel3};
    const char* legendNames[] = {"LegendLabel1", "LegendLabel2", "LegendLabel3"};
    for (int c = 0; c < BioCurves; ++c) {
        auto* square = new QLabel(Legend);
        square->setTextFormat(Qt::PlainText);
        square->setFixedSize(9, 9);
        // Same colour table as the centre day's value boxes above, so a curve's index stands for
        // one colour in the legend and the heading alike.
        SetFixedFill(square, ColorFromTColor(BioCurveColors[size_t(c)]));
        legend->addWidget(square);
        *legendLabels[c] = MakeHeadLabel(Legend, legendNames[c]);
        legend->addWidget(*legendLabels[c]);
    }
    // The legend goes right after Bio1Button, as item 6 of the button row. That button must be in
    // the row already: for a widget not found indexOf gives -1, and the legend would land at the
    // front.
    if (grid)
        if (QLayoutItem* item = grid->itemAtPosition(1, 0))
            if (auto* buttons = qobject_cast<QBoxLayout*>(item->layout()))
                buttons->insertWidget(buttons->indexOf(Bio1Button) + 1, Legend);
    // In each group the outer buttons move by one day and the inner ones by thirty, so on screen
    // they read "<", "<<", ">>", ">". The sign of Days gives the direction.
    const struct {
        QToolButton* Button;
        bool Second;
        int Days;
        const char* Glyph;
    } steps[] = {{SpeedButton1, false, -1, "<"},  {SpeedButton2, false, -30, "<<"},
                 {SpeedButton3, false, 30, ">>"}, {SpeedButton4, false, 1, ">"},
                 {SpeedButton5, true, -1, "<"},   {SpeedButton6, true, -30, "<<"},
                 {SpeedButton7, true, 30, ">>"},  {SpeedButton8, true, 1, ">"}};
    for (const auto& step : steps) {
        step.Button->setText(QLatin1String(step.Glyph));
        connect(step.Button, &QToolButton::clicked, this,
                [this, second = step.Second, days = step.Days] { StepBiorhythm(second, days); });
    }
    // One handler serves both players and tells them apart by the button it is given, so the
    // button is captured by value.
    for (QToolButton* excel : {Excel1SpeedButton, Excel2SpeedButton})
        connect(excel, &QToolButton::clicked, this,
                [this, excel] { Excel1SpeedButtonClick(excel); });
    OnClick(ZodiakImage1, [this] { ZodiakImage1Click(); });
    OnClick(ZodiakImage2, [this] { ZodiakImage2Click(); });
    // The curves are shown first.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             Bio1Grid, BioAn1Grid, Bio2Grid, BioAn2Grid, Legend, TodayF1Label, TodayE1Label,
             TodayI1Label, TodayF2Label, TodayE2Label, TodayI2Label, Excel1SpeedButton,
             Excel2SpeedButton})
        widget->hide();
}

// Computes one player's curves around his centre date, draws them and stores the values in
// BioValues, from which ChartMouseMove later reads without computing again. It has to be called
// again whenever the centre date changes.
void THeadForm::ShowBiorhythm(bool second) {
    const HeadServices& services = headServices();
    TChartSeries* series[BioCurves] = {second ? LineSeries1 : Series1,
                                       second ? LineSeries2 : Series2,
                                       second ? LineSeries3 : Series3};
    const int titles[BioCurves] = {TextPhysical, TextEmotional, TextIntellectual};
    // The titles of both charts' series, whichever is drawn.
    TChartSeries* all[2][BioCurves] = {{Series1, Series2, Series3},
                                       {LineSeries1, LineSeries2, LineSeries3}};
    for (auto& chartSeries : all)
        for (int c = 0; c < BioCurves; ++c)
            chartSeries[c]->SetTitle(services.Text(titles[c]));
    const QLabel* birthLabel = second ? Birthdate2 : Birthdate1;
    // With "N/A" the series are left as they are. A text that is there but is no date gets
    // further: the curves are cleared first and stay empty.
    if (birthLabel->text() == QLatin1String("N/A"))
        return;
    for (TChartSeries* s : series)
        s->Clear();
    const QDate birth = birthOf(birthLabel);
    if (!birth.isValid())
        return;
    const QDate centre = second ? BioDate2 : BioDate1;
    const TBiorhythm bio = ComputeBiorhythm(birth, centre, services.ExactBiorhythm());
    const size_t player = second ? 1 : 0;
    const QColor colors[BioCurves] = {Qt::red, Qt::darkGreen, Qt::blue};
    // BioValues has room for 15 days per curve and player, so BioDays must not grow beyond that
    // without the array growing too.
    for (int i = 0; i < BioDays; ++i)
        for (int c = 0; c < BioCurves; ++c) {
            const int value = bio.Values[size_t(c)][size_t(i)];
            BioValues[size_t(c)][player][size_t(i)] = value;
            // The day labels are added with the first curve only, since the three curves share the
            // bottom axis and have one point for the same day at the same index.
            series[c]->Add(value, c == 0 ? bio.Labels[size_t(i)] : QString(), colors[c]);
        }
    QLabel* today[BioCurves] = {second ? TodayF2Label : TodayF1Label,
                                second ? TodayE2Label : TodayE1Label,
                                second ? TodayI2Label : TodayI1Label};
    // These values are set even while the boxes are hidden, so they already match the centre date
    // when the analysis is opened. The date buttons are hidden in that view, so they cannot go out
    // of step there.
    for (int c = 0; c < BioCurves; ++c)
        today[c]->setText(QString::number(bio.Values[size_t(c)][BioCentreDay]));
    // A negative position stands for the centre day. The call must follow the loop above, as the
    // read-out is taken from the values just stored in BioValues.
    ChartMouseMove(second, {-1, -1});
}

// Turns a position on the chart into a day index, then shows that day's three stored values and
// its date. It draws nothing and leaves the centre date alone.
void THeadForm::ChartMouseMove(bool second, const QPoint& position) {
    TChart* chart = second ? Chart1 : Chart;
    TChartSeries* physical = second ? LineSeries1 : Series1;
    // The day under the mouse, or the centre day (position -1, -1) after drawing.
    int day = BioCentreDay;
    if (position.x() >= 0) {
        // With points drawn the chart itself finds the day. With an empty series the day is worked
        // out from the horizontal position alone, for which the size setting is needed.
        day = physical->Count() > 0 ? chart->IndexAt(physical, position)
                                    : BiorhythmDayAt(position.x(), headServices().Large());
        // No day at this place: the read-out keeps what it showed last.
        if (day < 0)
            return;
        // Keeps a position beyond the last point on the last day, so the index stays inside the
        // stored values.
        day = std::min(day, BioDays - 1);
    }
    const size_t player = second ? 1 : 0;
    QLabel* labels[BioCurves] = {second ? PhysicLabel2 : PhysicLabel1,
                                 second ? EmotLabel2 : EmotLabel1,
                                 second ? IntelLabel2 : IntelLabel1};
    // BioValues starts as zeros, so a player whose curves were never computed reads "0 %" for each
    // of them.
    for (int c = 0; c < BioCurves; ++c)
        labels[c]->setText(QString::number(BioValues[size_t(c)][player][size_t(day)]) +
                           QStringLiteral(" %"));
    // The index is turned into a date by its distance from the centre: two places after
    // BioCentreDay with the centre on 30 May gives 1 June, as addDays carries over the month.
    const QDate centre = second ? BioDate2 : BioDate1;
    (second ? BioDateLabel2 : BioDateLabel1)
        ->setText(DateText(DateToDayNumber(centre.addDays(day - BioCentreDay))) + u':');
}

void THeadForm::StepBiorhythm(bool second, int days) {
    // A reference, so the member itself moves and the next press goes on from there. Each player
    // has his own centre date, and the other one's chart stays where it is.
    QDate& centre = second ? BioDate2 : BioDate1;
    centre = centre.addDays(days);
    // Drawing again also sets the read-out back to the new centre day.
    ShowBiorhythm(second);
}

void THeadForm::ZodiakImage1Click() {
    // An unknown sign (no birth date, doubles) opens nothing.
    if (Zodiac1 >= 0 && Zodiac1 <= 11 && headServices().OpenZodiacPage)
        headServices().OpenZodiacPage(Zodiac1);
}

void THeadForm::ZodiakImage2Click() {
    // The signs run from 0 to 11, and -1 means none. The opener is tested too, so a click does
    // nothing where no opener has been set.
    if (Zodiac2 >= 0 && Zodiac2 <= 11 && headServices().OpenZodiacPage)
        headServices().OpenZodiacPage(Zodiac2);
}

void THeadForm::Bio1ButtonClick() {
    const HeadServices& services = headServices();
    // The analysis is shown while its list is; a press switches to the other view.
    const bool analysis = Bio1Grid->isHidden();
    // The caption names the view that the next press leads to, not the one on screen: while the
    // analysis is shown it offers the curves.
    Bio1Button->setText(services.Text(analysis ? TextBioCurves : TextBioAnalysis));
    FitHeadButtons(this);
    // In the analysis the lists take the stretch of 2 that the chart, now hidden, has in the
    // column, so the pies and the zodiac below keep their share. Going back to 0 returns the
    // height to the chart.
    for (const auto& [column, lists] : BioListRows)
        if (column)
            column->setStretchFactor(lists, analysis ? 2 : 0);
    // The same widgets are hidden at the end of BuildBioReadouts, so one added for the analysis
    // belongs in both lists. Bio1Grid has to stay among them, because its hidden state decides
    // which view a press opens.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             Bio1Grid, BioAn1Grid, Bio2Grid, BioAn2Grid, Legend, TodayF1Label, TodayE1Label,
             TodayI1Label, TodayF2Label, TodayE2Label, TodayI2Label, Excel1SpeedButton,
             Excel2SpeedButton})
        widget->setVisible(analysis);
    // The counterpart list, shown with the curves. The zodiac panels and pies are in neither list
    // and so remain visible in both views.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             Chart, Chart1, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5,
             SpeedButton6, SpeedButton7, SpeedButton8, BioDateLabel1, PhysicLabel1, EmotLabel1,
             IntelLabel1, BioDateLabel2, PhysicLabel2, EmotLabel2, IntelLabel2})
        widget->setVisible(!analysis);
    QLabel* legend[BioCurves] = {LegendLabel1, LegendLabel2, LegendLabel3};
    for (int c = 0; c < BioCurves; ++c) {
        QString text = services.Text(24 + c);
        // The last character of each text is dropped for the legend, whatever it is, so the three
        // texts must end in one that is not needed here. An empty text stays empty.
        text.chop(1);
        legend[c]->setText(text);
    }
    AnalysePlayerBiorhythm(false);
    AnalysePlayerBiorhythm(true);
}

void THeadForm::AnalysePlayerBiorhythm(bool second) {
    const HeadServices& services = headServices();
    const int large = services.Large();
    TStringGrid* list = second ? Bio2Grid : Bio1Grid;
    TStringGrid* bands = second ? BioAn2Grid : BioAn1Grid;
    // The widths must be set before the table is given its fixed size, because sizeHint is asked
    // for the room that the columns take.
    for (int col = 0; col < 4; ++col)
        bands->SetColWidths(col, BioBandColumnWidth(col, large));
    // The band table has no scroll bars: it takes the room of all its cells, and
    // the match list beside it the rest.
    bands->setFixedSize(bands->sizeHint());
    // A birth date that is not known or no date leaves the grids as they were.
    const QDate birth = birthOf(second ? Birthdate2 : Birthdate1);
    // Only the column widths of the list are still set here, for the number of rows it has at the
    // moment, so that it is laid out properly without an analysis.
    if (!birth.isValid()) {
        for (int col = 0; col < BioListColumns; ++col)
            list->SetColWidths(col, BioListColumnWidth(col, list->RowCount(), large));
        return;
    }
    const TBioAnalysis analysis =
        AnalyseBiorhythm(ADOConnection1, services.Tour(), second ? Player2Id : Player1Id, birth,
                         services.ExactBiorhythm());
    const int rows = int(analysis.Rows.size());
    // Cleared before the row count changes: with no matches one row remains, and it would
    // otherwise still show the first match of the earlier run.
    list->ClearCells();
    // The list keeps at least one row. With an empty result this is a blank one, which the export
    // leaves out by its empty first cell.
    list->SetRowCount(std::max(rows, 1));
    for (int r = 0; r < rows; ++r)
        list->SetRowTexts(r, analysis.Rows[size_t(r)]);
    // The designed widths, wider where a text would be cut.
    for (int col = 0; col < BioListColumns; ++col) {
        int width = BioListColumnWidth(col, rows, large);
        // The 6 is room beside the text. With a designed width of 80, a text of 90 widens the
        // column to 96, while one of 70 needs only 76 and leaves it at 80. Each row must have
        // BioListColumns texts, as they are read by index.
        for (const QStringList& row : analysis.Rows)
            width = std::max(width, list->TextWidth(row[col]) + 6);
        list->SetColWidths(col, width);
    }
    const std::vector<QStringList> table = analysis.BandRows();
    for (int b = 0; b < BioBands; ++b)
        bands->SetRowTexts(b, table[size_t(b)]);
}

void THeadForm::Bio1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                 const QRect& Rect, TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    // The look depends on the cell's own text and also on the first cell of its row, so changing
    // what column 0 holds affects how the whole row is painted. Sender supplies both, which lets
    // the two players' lists share this handler.
    DrawGridCellLook(Sender, canvas, Rect,
                     BioListCellLook(Sender->Cells(ACol, ARow), ACol, Sender->Cells(0, ARow),
                                     State.testFlag(gdSelected), services.Contrast(), colors),
                     colors);
}

void THeadForm::BioAn1GridDrawCell(TStringGrid* Sender, Canvas& canvas, int ACol, int ARow,
                                   const QRect& Rect, TGridDrawState State) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    DrawGridCellLook(Sender, canvas, Rect,
                     BioBandCellLook(Sender->Cells(ACol, ARow), ACol, State.testFlag(gdSelected),
                                     services.Contrast(), colors),
                     colors);
}

void THeadForm::Bio1GridMouseMove(TStringGrid* Sender, Qt::KeyboardModifiers, int X, int Y) {
    // An event at the place handled last is ignored. Otherwise the hint would be hidden and shown
    // again while the pointer rests.
    if (X == BioMouseX && Y == BioMouseY)
        return;
    BioMouseX = X;
    BioMouseY = Y;
    // The old hint is removed before the cell is looked up, so it also goes away over a cell that
    // fits and outside the cells.
    Sender->setToolTip(QString());
    QToolTip::hideText();
    int col = -1, row = -1;
    Sender->MouseToCell(X, Y, col, row);
    if (col < 0 || row < 0)
        return;
    // A clipped cell shows its whole text at once.
    const QString text = Sender->Cells(col, row);
    // The 3 allows for the cell's edge: in a column of 100 a text of 98 counts as clipped and gets
    // a hint, one of 97 does not.
    if (Sender->TextWidth(text) > Sender->ColWidths(col) - 3) {
        Sender->setToolTip(text);
        QToolTip::showText(Sender->mapToGlobal(QPoint(X, Y)), PlainTipText(text), Sender);
    }
}

void THeadForm::Excel1SpeedButtonClick(QToolButton* Sender) {
    const HeadServices& services = headServices();
    const TColorSettings colors = services.ColorSet();
    // Any button other than player 2's exports player 1's list.
    const TStringGrid* list = Sender == Excel2SpeedButton ? Bio2Grid : Bio1Grid;
    std::vector<QStringList> rows;
    for (int r = 0; r < list->RowCount(); ++r)
        if (!list->Cells(0, r).isEmpty())
            rows.push_back(list->RowTexts(r));
    const ExcelMessages messages{services.Text(1), services.Text(101), services.Text(102)};
    try {
        // The rows and colours are captured by reference, so the writing has to be finished before
        // RunExcelExport returns.
        RunExcelExport(this, messages, [&](ExcelApplication& excel) {
            WriteBiorhythmWorkbook(excel, rows, colors.WinCol, colors.LoseCol);
        });
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), services.Text(1),
                       QMessageBox::Critical);
    }
}
