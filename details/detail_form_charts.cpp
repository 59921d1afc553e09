// The details window's biorhythm, the tournaments of the adjacent weeks and the
// season and ranking charts.

#include "details/detail_form.h"

#include "details/adjacent_weeks.h"
#include "details/biorhythm.h"
#include "details/details_services.h"
#include "platform/chart/chart.h"
#include "platform/format/date_format.h"
#include "platform/ui/message_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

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
    for (TChartSeries* series : {Series1, Series2, Series3})
        series->Clear();
    for (int d = 0; d < 15; ++d) {
        Series1->Add(BioValues[0][size_t(d)], bio.Labels[size_t(d)], Qt::red);
        Series2->Add(BioValues[1][size_t(d)], QString(), QColor(0, 0x80, 0));
        Series3->Add(BioValues[2][size_t(d)], QString(), Qt::blue);
    }
    ShowBioDay(7);
}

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
    const int day = BioChart->IndexAt(Series1, position);
    if (day >= 0 && day < 15)
        ShowBioDay(day);
}

void TDetailForm::Button3Click() {
    // The player and, once the career has found them, his doubles pairs.
    QList<int> ids = PairIds;
    ids.prepend(PlayerId);
    Button3->setEnabled(false);
    try {
        const TAdjacentWeeks weeks =
            AdjacentWeeks(ADOConnection1, Subject.Tour, ids, QDate::currentDate());
        PrevValPanel->setText(weeks.Previous);
        CurrValPanel->setText(weeks.Current);
        NextValPanel->setText(weeks.Next);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromStdString(error.what()), detailsServices().Text(1),
                       QMessageBox::Critical);
    }
    Button3->setEnabled(true);
}
