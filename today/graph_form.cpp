/*
 * Builds a dialog with a line chart beside three radio buttons and plots the odds held in a grid
 * of the odds window. The constructor chooses the grid once, through Source, creates the widgets
 * and then fills the chart with Update. Each click on a radio button runs Update again, which
 * reads the grid anew, so nothing is kept between two fillings.
 */
#include "today/graph_form.h"

#include "platform/chart/chart.h"
#include "today/odds_data.h"
#include "today/odds_form.h"
#include "today/today_services.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TGraphForm* GraphForm = nullptr;

namespace {

QString lang(int entry) {
    return todayServices().Text(entry);
}

} // namespace

TGraphForm::TGraphForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("GraphForm"));
    // Follows the choice made in the odds window and must be set before the title and the first
    // Update, which both depend on it.
    Source = OddsForm ? OddsForm->GraphSource : true;
    setWindowTitle(lang(877) + QStringLiteral(" (") + lang(Source ? 879 : 880) + u')');

    Chart1 = new TChart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->SetLegendVisible(false);
    Chart1->SetTitle(QString());
    Chart1->SetPlotBackground(QColor());
    Chart1->SetDecimalSeparator(todayServices().Decimal());
    Chart1->setMinimumSize(593, 344);
    Series1 = Chart1->AddSeries(TSeriesKind::Line, QStringLiteral("Series1"));
    Series1->SetColor(Qt::red);
    Series2 = Chart1->AddSeries(TSeriesKind::Line, QStringLiteral("Series2"));
    Series2->SetColor(Qt::blue);
    for (TChartSeries* series : {Series1, Series2}) {
        series->SetMarksVisible(false);
        series->SetPointsVisible(false);
    }

    RadioButton1 = new QRadioButton(QStringLiteral("K1"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // One button has to be checked before Update runs at the end of the constructor, or neither
    // series would be asked for. The three exclude each other because they share a parent.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("K2"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(lang(878), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    auto* choices = new QVBoxLayout;
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) {
        choices->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    }
    choices->addStretch();
    // Over an empty chart: why it is empty.
    EmptyLabel = new QLabel(lang(885), this);
    EmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel->setTextFormat(Qt::PlainText);
    EmptyLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel->setWordWrap(true);
    auto* plot = new QGridLayout;
    plot->addWidget(Chart1, 0, 0);
    // Shares the chart's cell, so the label lies over the plot instead of taking room beside it.
    plot->addWidget(EmptyLabel, 0, 0, Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    choices->setContentsMargins(0, 8, 0, 0);
    layout->addLayout(plot, 1);
    layout->addLayout(choices);
    resize(659, 344);
    Update();
}

void TGraphForm::Update() {
    Series1->Clear();
    Series2->Clear();
    if (!OddsForm)
        return;
    const bool both = RadioButton3->isChecked();
    // The third button asks for both series. A change in either player's odds makes a point in
    // each series asked for, so K1 shown alone can repeat its value where only K2 moved.
    const GraphSeries series =
        OddsGraphSeries(TOddsForm::GridRows(Source ? OddsForm->PinGrid : OddsForm->MFGrid),
                        RadioButton1->isChecked() || both, RadioButton2->isChecked() || both);
    for (const GraphPoint& point : series.K1)
        Series1->Add(point.Value, point.Label, Qt::red);
    for (const GraphPoint& point : series.K2)
        Series2->Add(point.Value, point.Label, Qt::blue);
    // A grid without changes gives an empty chart: no axes around a range that
    // no value set.
    const bool empty = series.K1.isEmpty() && series.K2.isEmpty();
    Chart1->SetAxesVisible(!empty);
    EmptyLabel->setVisible(empty);
    Chart1->Refresh();
}

void TGraphForm::RadioButton1Click() {
    Update();
}
