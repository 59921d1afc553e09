// The head-to-head window's biorhythm tab: both players' biorhythms around a
// movable date, their records by biorhythm band, their zodiac signs and the
// pies of their matches by surface.

#include "headtohead/head_form.h"
#include "headtohead/head_widgets.h"

#include "platform/chart/chart.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

void THeadForm::BuildBioTab() {
    auto* layout = new QGridLayout(TabSheet4);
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
        side.Grid = MakeHeadGrid(TabSheet4, side.GridName, 4, 4, side.Tag);
        side.Analysis = MakeHeadGrid(TabSheet4, side.AnalysisName, 4, 4, side.Tag);
        grids->addWidget(side.Grid, 1);
        grids->addWidget(side.Analysis, 1);
        column->addLayout(grids, 1);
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
        if (i == 3)
            buttons->addStretch(1);
    }
    Bio1Button = MakeHeadButton(TabSheet4, "Bio1Button");
    connect(Bio1Button, &QPushButton::clicked, this, [this] { Bio1ButtonClick(); });
    buttons->insertWidget(5, Bio1Button);
    layout->addLayout(buttons, 1, 0, 1, 2);
}

void THeadForm::ShowBiorhythm(bool) {
    // The biorhythm of player 1 (false) or player 2 (true) around BioDate1 or
    // BioDate2 into BioValues and the charts.
}

void THeadForm::ShowZodiac() {
    // Zodiac1 and Zodiac2 with their names, dates and pictures.
}

void THeadForm::ZodiakImage1Click() {}
void THeadForm::ZodiakImage2Click() {}
void THeadForm::Bio1ButtonClick() {}
void THeadForm::Excel1SpeedButtonClick(QToolButton*) {}
