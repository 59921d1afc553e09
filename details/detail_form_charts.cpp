// The details window's biorhythm, the tournaments of the adjacent weeks and the
// season and ranking charts.

#include "details/detail_form.h"

#include "details/adjacent_weeks.h"
#include "details/biorhythm.h"
#include "details/career_charts.h"
#include "details/categories.h"
#include "details/details_services.h"
#include "platform/chart/chart.h"
#include "platform/format/date_format.h"
#include "platform/ui/message_box.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

// Titles are set before the birth date is parsed, so they appear even when the chart itself stays
// unchanged. The rest recomputes fifteen days centred on ChosenDate and keeps the numbers in
// BioValues, from which ShowBioDay later fills the labels.
void TDetailForm::ShowBiorhythm() {
    const DetailsServices& services = detailsServices();
    Series1->SetTitle(services.Text(212));
    Series2->SetTitle(services.Text(213));
    Series3->SetTitle(services.Text(214));
    double birth = 0;
    // Without a birth date the chart keeps what it showed.
    if (!TryParseDateText(Subject.BirthDate, birth))
        return;
    const TBiorhythm bio =
        ComputeBiorhythm(DayNumberToDate(birth), ChosenDate, services.ExactCycles());
    BioValues = bio.Values;
    // Without clearing, a second call would append to the old points, and ChartMouseMove answers
    // only while Series1 holds exactly 15.
    for (TChartSeries* series : {Series1, Series2, Series3})
        series->Clear();
    for (int d = 0; d < 15; ++d) {
        Series1->Add(BioValues[0][size_t(d)], bio.Labels[size_t(d)], Qt::red);
        Series2->Add(BioValues[1][size_t(d)], QString(), QColor(0, 0x80, 0));
        Series3->Add(BioValues[2][size_t(d)], QString(), Qt::blue);
    }
    // Index 7 is the middle of the indexes 0 to 14, so the read-out returns to ChosenDate itself
    // after a recalculation.
    ShowBioDay(7);
}

// The day is an index from 0 to 14, not a date. With ChosenDate on 10 March, index 9 reads 12
// March, because 9 - 7 = 2 days are added.
void TDetailForm::ShowBioDay(int day) {
    PhysicLabel->setText(QString::number(BioValues[0][size_t(day)]) + QStringLiteral(" %"));
    EmotLabel->setText(QString::number(BioValues[1][size_t(day)]) + QStringLiteral(" %"));
    IntelLabel->setText(QString::number(BioValues[2][size_t(day)]) + QStringLiteral(" %"));
    BioDate->setText(ChosenDate.addDays(day - 7).toString(QStringLiteral("dd.MM.yyyy")) + u':');
}

void TDetailForm::SpeedButton1Click() {
    ChosenDate = ChosenDate.addDays(-1);
    ShowBiorhythm();
}

// The step is a fixed thirty days rather than a calendar month: from 31 March it lands on 1 March.
void TDetailForm::SpeedButton2Click() {
    ChosenDate = ChosenDate.addDays(-30);
    ShowBiorhythm();
}

void TDetailForm::SpeedButton3Click() {
    ChosenDate = ChosenDate.addDays(30);
    ShowBiorhythm();
}

void TDetailForm::SpeedButton4Click() {
    ChosenDate = ChosenDate.addDays(1);
    ShowBiorhythm();
}

void TDetailForm::ChartMouseMove(const QPoint& position) {
    // Only the days drawn have values; elsewhere the read-out stays as it is.
    if (Series1->Count() != 15)
        return;
    // Series1 alone is searched; the three series are filled in the same loop, so its index also
    // fits the others.
    const int day = BioChart->IndexAt(Series1, position);
    if (day >= 0 && day < 15)
        ShowBioDay(day);
}

void TDetailForm::Button3Click() {
    // The player and, once the career has found them, his doubles pairs.
    QList<int> ids = PairIds;
    // The list is a local copy, so the player's own id goes in front without changing PairIds.
    ids.prepend(PlayerId);
    Button3->setEnabled(false);
    try {
        const TAdjacentWeeks weeks =
            AdjacentWeeks(ADOConnection1, Subject.Tour, ids, QDate::currentDate());
        // The panels are written after the query has returned, so a failed one leaves their former
        // texts in place.
        PrevValPanel->setText(weeks.Previous);
        CurrValPanel->setText(weeks.Current);
        NextValPanel->setText(weeks.Next);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
    }
    // Placed after the catch block, so the button comes back after a reported error as well as
    // after success.
    Button3->setEnabled(true);
}

void TDetailForm::Button1Click() {
    TCategoryFlags flags{};
    // Box i supplies flag i, so CategoryBoxes must hold at least thirty boxes in the order
    // SaveCategoryFlags expects.
    for (int i = 0; i < 30; ++i)
        flags[size_t(i)] = CategoryBoxes[size_t(i)]->isChecked();
    const DetailsServices& services = detailsServices();
    try {
        // An unset service gives an empty connection string; calling an empty std::function would
        // throw instead.
        TADOConnection master(services.CategoriesConnection ? services.CategoriesConnection()
                                                            : QString());
        SaveCategoryFlags(master, ADOConnection1, Subject.Tour, PlayerId, flags);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), services.Text(1),
                       QMessageBox::Critical);
    }
}

namespace {

// Greys the chart controls while a chart is computed and enables them again
// however the computation ends.
struct ChartControlsOff {
    // The form is borrowed and must outlive this guard. The chart handlers keep the guard as a
    // local, so an early exit also runs the destructor.
    explicit ChartControlsOff(TDetailForm* form) : m_form(form) { m_form->SetEnabled(false); }
    ~ChartControlsOff() { m_form->SetEnabled(true); }
    TDetailForm* m_form;
};

// The tag counts seasons back from TodayYear: 0 is the current one, 3 the oldest drawn. A chart
// without the property reads as 0.
int chartTag(const TChart* chart) {
    return chart->property("Tag").toInt();
}

} // namespace

// Stores where the four seasons begin and draws nothing; Button8Click uses the values at its next
// run. With the button off, each season begins on 1 January of its own year.
void TDetailForm::TourRadioButtonClick() {
    if (!TourRadioButton->isChecked()) {
        SeasonStartDay.fill(1);
        SeasonStartMonth.fill(1);
        SeasonYearShift.fill(0);
        return;
    }
    try {
        for (int s = 0; s < 4; ++s) {
            // A year without tournaments keeps its season on 1 January.
            const std::optional<QDate> monday =
                FirstTournamentMonday(ADOConnection1, Subject.Tour, TodayYear - s);
            const QDate start = monday.value_or(QDate(TodayYear - s, 1, 1));
            SeasonStartDay[size_t(s)] = start.day();
            SeasonStartMonth[size_t(s)] = start.month();
            // A season may open in the December before it. If the first Monday for 2025 is 30
            // December 2024, the shift is 1 and Button8Click builds its start from 2025 - 1.
            SeasonYearShift[size_t(s)] = start.month() == 12 ? 1 : 0;
        }
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
    }
}

void TDetailForm::Button8Click() {
    const ChartControlsOff off(this);
    ChartsDrawn = true;
    SeasonMode = true;
    Chart5->show();
    Chart6->show();
    for (TChartSeries* series : {Series4, Series5, Series6, BarSeries1, BarSeries2, BarSeries3})
        series->Clear();
    for (TChart* chart : {Chart5, Chart6})
        chart->SetAxesVisible(false);
    // Button2Click leaves these two charts with inverted, fixed axes, which would turn the season
    // bars upside down.
    for (TChart* chart : {Chart2, Chart1}) {
        chart->LeftAxis().SetInverted(false);
        chart->LeftAxis().SetAutomatic(true);
        chart->BottomAxis().SetAutomatic(true);
        chart->SetAxesVisible(false);
    }
    // Lets the emptied charts repaint before the queries block the window; the controls are
    // already disabled by then.
    QCoreApplication::processEvents();
    // The position here is the season's offset from TodayYear. Chart6MouseMove repeats the same
    // order, so the two arrays must change together.
    TChartSeries* const bars[] = {Series4, BarSeries1, BarSeries2, BarSeries3};
    try {
        for (int s = 0; s < 4; ++s) {
            const int seasonYear = TodayYear - s;
            const QDate start(seasonYear - SeasonYearShift[size_t(s)], SeasonStartMonth[size_t(s)],
                              SeasonStartDay[size_t(s)]);
            const std::vector<TSeasonWeek> weeks = SeasonWeeks(
                ADOConnection1, Subject.Tour, PlayerId, start, SeasonWeekCount(start, seasonYear));
            WeekHints[size_t(s)].clear();
            for (const TSeasonWeek& week : weeks) {
                // One bar and one hint are added per week, so a bar's index also finds its
                // tournament in WeekHints.
                bars[s]->Add(week.Matches, QString(), QColor(0, 0xFF, 0xFF));
                WeekHints[size_t(s)].push_back(week.Tournament);
            }
            QCoreApplication::processEvents();
        }
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
    }
}

// Draws one year's ranking positions in two halves, on the charts that otherwise show seasons.
// SeasonMode goes off so that the year caption and the week hints stop.
void TDetailForm::Button2Click() {
    const ChartControlsOff off(this);
    ChartsDrawn = true;
    SeasonMode = false;
    Chart5->hide();
    Chart6->hide();
    for (TChartSeries* series : {Series4, Series5, Series6, BarSeries1, BarSeries2, BarSeries3})
        series->Clear();
    for (TChart* chart : {Chart2, Chart1}) {
        // This wide scale remains when the query fails or the year has no position.
        chart->LeftAxis().SetMinMax(1, 900);
        chart->LeftAxis().SetInverted(true); // the top position at the top
        chart->BottomAxis().SetMinMax(0, 25);
        chart->SetAxesVisible(true);
    }
    QCoreApplication::processEvents();
    // TodayYear stands if no year button is checked.
    int year = TodayYear;
    for (QRadioButton* radio : YearRadios)
        if (radio->isChecked())
            year = radio->text().toInt();
    try {
        const std::vector<TRankingWeek> weeks =
            RankingWeeks(ADOConnection1, Subject.Tour, PlayerId, year, QDate::currentDate());
        // Zero means that no position has been found yet; it cannot clash with a real one, since
        // positions of zero or less are skipped.
        int best = 0, worst = 0;
        // The index advances over skipped weeks too, so gaps keep their place. Index 30 goes to
        // Series6 at x = 30 % 26 = 4.
        for (size_t i = 0; i < weeks.size(); ++i) {
            const TRankingWeek& week = weeks[i];
            // A week without a position stays empty.
            if (week.Position <= 0)
                continue;
            best = best == 0 ? week.Position : std::min(best, week.Position);
            worst = std::max(worst, week.Position);
            const QString label =
                QStringLiteral("%1.%2").arg(week.Monday.day()).arg(week.Monday.month());
            (i < 26 ? Series5 : Series6)->AddXY(double(i % 26), week.Position, label, Qt::red);
        }
        // Both charts get the same scale, one place wider at each end: positions 12 to 40 give 11
        // to 41. The lower limit stops at 1 and the upper at 900.
        if (best != 0)
            for (TChart* chart : {Chart2, Chart1})
                chart->LeftAxis().SetMinMax(std::max(best - 1, 1), std::min(worst + 1, 900));
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
    }
}

void TDetailForm::Chart2AfterDraw(TChart* chart, QPainter& painter) {
    if (!SeasonMode)
        return;
    // The season's year in the top right corner.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(Qt::blue);
    // With TodayYear 2024, a chart tagged 2 is captioned 2022. The font must be set before this
    // text is measured.
    const QString year = QString::number(TodayYear - chartTag(chart));
    const int width = painter.fontMetrics().horizontalAdvance(year);
    // The vertical coordinate is the text's baseline, so the ascent is added to keep the top of
    // the letters below the edge.
    painter.drawText(chart->width() - width - 8, painter.fontMetrics().ascent() + 4, year);
}

void TDetailForm::Chart6MouseMove(TChart* chart, const QPoint& position) {
    if (!SeasonMode) {
        chart->SetHint(QString());
        return;
    }
    const int season = chartTag(chart);
    TChartSeries* const bars[] = {Series4, BarSeries1, BarSeries2, BarSeries3};
    // A tag outside 0 to 3 would read past the end of the array.
    if (season < 0 || season > 3)
        return;
    const int week = chart->IndexAt(bars[season], position);
    const std::vector<QString>& hints = WeekHints[size_t(season)];
    // IndexAt may find no bar, and the hint list may be shorter than the index; the old hint text
    // then stays.
    if (week < 0 || week >= int(hints.size()))
        return;
    chart->SetHint(hints[size_t(week)]);
    chart->ShowHint(position);
}
