/*
 * Builds charts from values, labels, colours and axis settings, then checks what is really drawn.
 * Most tests follow one path: fill a TChart, call Refresh or Render, and read the result back from
 * the Qt Charts objects behind DrawnView, the texts in its scene, ShownMarks, or the pixels of the
 * image. The drawn side is read only after such a call, and it is fetched anew after each later
 * one. Small helpers collect series, axes and texts with their boxes, and the filling functions
 * near the end are shared by the tests of crowded and of tiny charts.
 */
#include "platform/chart/chart.h"
#include "platform/format/number_format.h"
#include "tests/support/test_support.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Gives the drawn series of one Qt type, in the chart's own order. qobject_cast yields null for a
// series of another kind, so a wrong kind shows up in the tests as a wrong list size.
template <class T> QList<T*> drawnSeries(TChart& chart) {
    QList<T*> list;
    for (QAbstractSeries* s : DrawnView(chart)->chart()->series())
        if (auto* typed = qobject_cast<T*>(s))
            list.append(typed);
    return list;
}

// Null when no horizontal axis is drawn, so callers test the result, or the cast of it, before
// using it.
QAbstractAxis* bottomAxis(TChart& chart) {
    const auto axes = DrawnView(chart)->chart()->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : axes.first();
}

// QCategoryAxis derives from QValueAxis, so this cast accepts an axis with written labels too.
// Tests that need the labels cast the result once more.
QValueAxis* leftAxis(TChart& chart) {
    const auto axes = DrawnView(chart)->chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

} // namespace

// Covers both sides of a bar series: the values as the series gives them back, and the bars as
// drawn after Refresh. The last case has value 0, no label and an invalid colour, to reach each
// fallback.
TEST(Chart, BarsKeepValueLabelAndColourOfEachAddAndDrawThemInTheirColours) {
    TestApplication();
    TChart chart;
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar, "Series4");
    bars->SetMarksVisible(true);
    bars->SetMarksStyle(TMarksStyle::LabelValue);
    bars->SetValueFormat([](double v) { return FormatFloat("#,##0.##", v); });
    struct Case {
        double value;
        QString label;
        QColor color;
    };
    const Case cases[] = {
        {21.5, "R128", QColor(Qt::red)},
        {19, "R64", QColor(Qt::green)},
        {24.333, "F", QColor(Qt::red)},
        {0, "", QColor()},
    };
    // Gives the fourth bar its colour: QColor() is invalid, so that bar must take the series'
    // grey, while the other three keep the colour they were added with.
    bars->SetColor(Qt::gray);
    for (const Case& c : cases)
        bars->Add(c.value, c.label, c.color);

    ASSERT_EQ(bars->Count(), 4);
    // LabelValue puts the label, a space and the formatted value together; without a label only
    // the value stands, with no leading space. The mask keeps at most two decimals, so 24.333
    // becomes "24,33", and 19 gets no separator at all.
    const QString marks[] = {"R128 21,5", "R64 19", "F 24,33", "0"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars->YValue(i), cases[i].value);
        EXPECT_EQ(bars->Label(i), cases[i].label);
        EXPECT_EQ(bars->MarkText(i), marks[i]);
    }
    EXPECT_EQ(bars->ValueColor(1), QColor(Qt::green));
    EXPECT_EQ(bars->ValueColor(3), QColor(Qt::gray)) << "no colour of its own: the series' colour";

    chart.Refresh();
    const auto stacked = drawnSeries<QStackedBarSeries>(chart);
    ASSERT_EQ(stacked.size(), 1);
    // One set per colour; each bar stands at its own position in its colour's set.
    ASSERT_EQ(stacked[0]->count(), 3);
    // Red, green and grey make three sets, each with a place for all four bars. The red set holds
    // 21.5, 0, 24.333, 0 and the green one 0, 19, 0, 0. The zeros keep the positions in step, so
    // that stacking the sets leaves each bar at its own height.
    for (QBarSet* set : stacked[0]->barSets()) {
        for (int i = 0; i < 4; ++i) {
            const bool own = bars->ValueColor(i) == set->color();
            EXPECT_EQ(set->at(i), own ? cases[i].value : 0) << set->color().name().toStdString();
        }
    }
    auto* labels = qobject_cast<QCategoryAxis*>(bottomAxis(chart));
    ASSERT_NE(labels, nullptr);
    // Four bars give three labels: the bar with the empty label takes up a position but adds no
    // category.
    EXPECT_EQ(labels->categoriesLabels(), (QStringList{"R128", "R64", "F"}));

    // Clearing removes the bars and not the series: after Refresh one stacked series is still
    // drawn, now without a set.
    bars->Clear();
    EXPECT_EQ(bars->Count(), 0);
    chart.Refresh();
    ASSERT_EQ(drawnSeries<QStackedBarSeries>(chart).size(), 1);
    EXPECT_EQ(drawnSeries<QStackedBarSeries>(chart)[0]->count(), 0);
}

// A QCategoryAxis tells its categories apart by their text and does not take the same text twice,
// so two bars labelled "28-29" need texts that differ in the axis and still read alike.
TEST(Chart, EqualAndEmptyBarLabelsAllReachTheAxis) {
    TestApplication();
    TChart chart;
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar);
    for (const char* label : {"28-29", "", "28-29", "x"})
        bars->Add(1, label, Qt::blue);
    chart.Refresh();
    auto* axis = qobject_cast<QCategoryAxis*>(bottomAxis(chart));
    ASSERT_NE(axis, nullptr);
    ASSERT_EQ(axis->count(), 3);
    // The first label may differ from "28-29" only by white space at its ends, and the second only
    // after its first five characters.
    EXPECT_EQ(axis->categoriesLabels()[0].trimmed(), axis->categoriesLabels()[1].left(5));
    // The second "28-29" is the third bar and ends at position 2: the unlabelled bar before it
    // keeps position 1, and later labels do not move up.
    EXPECT_EQ(axis->endValue(axis->categoriesLabels()[1]), 2);
}

TEST(Chart, PieSlicesShowTheirShareInTheMaskAndTheirColour) {
    TestApplication();
    TChart chart;
    TChartSeries* pie = chart.AddSeries(TSeriesKind::Pie, "PieSeries2");
    pie->SetMarksStyle(TMarksStyle::Percent);
    // The format receives the share as a fraction of the whole, not the value added. The sum is
    // 60, so 30 gives 0.5 and "50%", 10 gives 0.1667 and "17%", and 20 gives 0.3333 and "33%".
    pie->SetValueFormat([](double share) { return FormatFloat("##0%", share); });
    pie->Add(30, "Hard", QColor(0, 0, 255));
    pie->Add(10, "Clay", QColor(255, 128, 0));
    pie->Add(20, "Grass", QColor(0, 160, 0));

    chart.Refresh();
    const auto pies = drawnSeries<QPieSeries>(chart);
    ASSERT_EQ(pies.size(), 1);
    const auto slices = pies[0]->slices();
    ASSERT_EQ(slices.size(), 3);
    const QString texts[] = {"50%", "17%", "33%"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slices[i]->label(), texts[i]);
        EXPECT_EQ(slices[i]->color(), pie->ValueColor(i));
        EXPECT_TRUE(slices[i]->isLabelVisible());
    }
    pie->Clear();
    chart.Refresh();
    EXPECT_TRUE(drawnSeries<QPieSeries>(chart)[0]->slices().isEmpty());
}

// Goes through three states of one chart: ranges found from the values, ranges fixed by the
// caller, and an automatic axis with no values left. Each state needs its own Refresh before the
// axes are read.
TEST(Chart, LinesShareTheLabelAxisAndKeepFixedInvertedRanges) {
    TestApplication();
    TChart chart;
    TChartSeries* k1 = chart.AddSeries(TSeriesKind::Line, "Series1");
    TChartSeries* k2 = chart.AddSeries(TSeriesKind::Line, "Series2");
    k1->SetColor(Qt::red);
    k2->SetColor(Qt::blue);
    // Points added without an x stand at 0, 1, 2 in the order of adding. Both lines have "10:05"
    // at 0 and "10:40" at 1, so the shared axis writes these once and takes "11:15" from the
    // longer line.
    k1->Add(1.80, "10:05", Qt::red);
    k1->Add(1.75, "10:40", Qt::red);
    k2->Add(2.00, "10:05", QColor(0, 0, 255));
    k2->Add(2.10, "10:40", Qt::blue);
    // Green differs from the line's blue, so this point alone needs a colour of its own in the
    // drawn series; the blue point before it must have none.
    k2->Add(2.05, "11:15", Qt::green);

    chart.Refresh();
    const auto lines = drawnSeries<QLineSeries>(chart);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]->color(), QColor(Qt::red));
    EXPECT_EQ(lines[1]->count(), 3);
    EXPECT_EQ(lines[1]->at(2), QPointF(2, 2.05));
    // A point drawn in another colour than its line keeps that colour.
    EXPECT_TRUE(lines[1]->pointConfiguration(2).contains(QXYSeries::PointConfiguration::Color));
    EXPECT_FALSE(lines[1]->pointConfiguration(1).contains(QXYSeries::PointConfiguration::Color));
    auto* labels = qobject_cast<QCategoryAxis*>(bottomAxis(chart));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->categoriesLabels(), (QStringList{"10:05", "10:40", "11:15"}));
    QValueAxis* left = leftAxis(chart);
    ASSERT_NE(left, nullptr);
    // The automatic range must reach past the lowest value, 1.75, and the highest, 2.10, so that
    // no point lies on the plot's edge.
    EXPECT_LT(left->min(), 1.75);
    EXPECT_GT(left->max(), 2.10);
    EXPECT_TRUE(qobject_cast<QCategoryAxis*>(left)->categoriesLabels().contains("1,8"))
        << "numbers written with the program's decimal separator";

    // Fixed bounds are taken exactly, without added room. The labels stand on round steps of 200,
    // so neither 1 nor 900 is written.
    chart.LeftAxis().SetMinMax(1, 900);
    chart.LeftAxis().SetInverted(true);
    chart.BottomAxis().SetMinMax(0, 25);
    chart.Refresh();
    left = leftAxis(chart);
    EXPECT_EQ(left->min(), 1);
    EXPECT_EQ(left->max(), 900);
    EXPECT_TRUE(left->isReverse());
    EXPECT_EQ(qobject_cast<QCategoryAxis*>(left)->categoriesLabels(),
              (QStringList{"200", "400", "600", "800"}))
        << "round steps inside a fixed range";
    EXPECT_EQ(qobject_cast<QValueAxis*>(bottomAxis(chart))->max(), 25);

    // With both lines emptied, the automatic axis has no values to take a range from. Refresh must
    // still work and leave the line drawn with no points.
    chart.LeftAxis().SetAutomatic(true);
    k1->Clear();
    k2->Clear();
    chart.Refresh();
    EXPECT_EQ(drawnSeries<QLineSeries>(chart)[0]->count(), 0);
}

TEST(Chart, NumbersOfBothAxesUseTheProgramsDecimalSeparator) {
    TestApplication();
    TChart chart;
    chart.SetDecimalSeparator(u',');
    TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
    // No labels are given, so the bottom axis writes numbers too, and both axes can be checked in
    // the same way.
    line->AddXY(0.5, 0.25);
    line->AddXY(1, 0.5);
    chart.Refresh();
    // The cast gives both entries one type, which the braced list needs to be deduced.
    for (QAbstractAxis* axis : {bottomAxis(chart), static_cast<QAbstractAxis*>(leftAxis(chart))}) {
        auto* numbers = qobject_cast<QCategoryAxis*>(axis);
        ASSERT_NE(numbers, nullptr);
        const QStringList labels = numbers->categoriesLabels();
        EXPECT_FALSE(labels.isEmpty());
        EXPECT_TRUE(labels.filter(QStringLiteral(".")).isEmpty())
            << labels.join(u' ').toStdString();
        // The check for points alone would also pass if every label were a whole number, so at
        // least one label must hold a comma.
        EXPECT_FALSE(labels.filter(QStringLiteral(",")).isEmpty())
            << labels.join(u' ').toStdString();
    }
}

TEST(Chart, DateTimeAxisWritesPositionsInItsFormat) {
    TestApplication();
    TChart chart;
    chart.BottomAxis().SetDateTimeFormat("HH:mm");
    TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
    // Positions on a date axis are milliseconds since the epoch. The two points lie 3600 seconds
    // apart, and the axis must run exactly from the first to the last, without added room.
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0));
    line->AddXY(start.toMSecsSinceEpoch(), 1.8);
    line->AddXY(start.addSecs(3600).toMSecsSinceEpoch(), 1.7);
    chart.Refresh();
    auto* axis = qobject_cast<QDateTimeAxis*>(bottomAxis(chart));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->format(), "HH:mm");
    EXPECT_EQ(axis->min(), start);
    EXPECT_EQ(axis->max(), start.addSecs(3600));
}

TEST(Chart, RendersWithTextAfterDrawingAndReportsTheValueUnderTheMouse) {
    TestApplication();
    TChart chart;
    chart.resize(400, 200);
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar);
    for (int i = 0; i < 10; ++i)
        bars->Add(i + 1, {}, QColor(0, 255, 255));
    int afterDraw = 0;
    // The hook is counted with "at least one" because a chart may be painted more than once. Its
    // square lies in the top left corner, where a chart drawn after the hook would cover it.
    chart.OnAfterDraw = [&](QPainter& painter) {
        ++afterDraw;
        painter.fillRect(QRect(0, 0, 6, 6), Qt::magenta);
    };
    const QImage image = chart.Render();
    EXPECT_EQ(image.size(), QSize(400, 200));
    EXPECT_GE(afterDraw, 1);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::magenta)) << "drawn over the finished chart";

    QPoint moved(-1, -1);
    chart.OnMouseMove = [&](const QPoint& p) { moved = p; };
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Maps position 2 at height 1 to a pixel. The third bar has value 3, so the point lies well
    // inside it and IndexAt must answer 2. OnMouseMove and IndexAt are both held to the pixel
    // coordinates of the view.
    const QPointF third = DrawnView(chart)->chart()->mapToPosition(
        QPointF(2, 1), DrawnView(chart)->chart()->series()[0]);
    QTest::mouseMove(DrawnView(chart)->viewport(), third.toPoint());
    EXPECT_EQ(moved, third.toPoint());
    EXPECT_EQ(chart.IndexAt(bars, third.toPoint()), 2);
    EXPECT_EQ(chart.IndexAt(bars, QPoint(399, 100)), -1) << "right of the last bar";

    chart.SetHint("Roland Garros");
    EXPECT_EQ(chart.toolTip(), "Roland Garros");
}

namespace {

// The texts the chart's scene shows, as a person reads them.
QStringList shownTexts(TChart& chart) {
    // Rendering first lays the texts out; the items are read from the scene afterwards. Zero-width
    // spaces are removed, since nobody sees them and they would spoil a comparison with the text
    // as given.
    chart.Render(QSize(400, 240));
    QStringList texts;
    for (QGraphicsItem* item : DrawnView(chart)->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText().remove(QChar(0x200B));
    return texts;
}

} // namespace

TEST(Chart, TextsWithMarkupCharactersShowAsWritten) {
    TestApplication();
    // QGraphicsTextItem can hold rich text, and toPlainText gives what is left once markup has
    // been understood. A label passed on unescaped would lose its tags, "<b>bold</b>" coming back
    // as "bold", and would not be found.
    const QString texts[] = {"<16", "16-17", ">31", "a & b", "<b>bold</b>"};
    // Bar labels on the bottom axis.
    TChart bars;
    TChartSeries* series = bars.AddSeries(TSeriesKind::Bar);
    for (const QString& text : texts)
        series->Add(1, text, Qt::red);
    QStringList shown = shownTexts(bars);
    for (const QString& text : texts)
        EXPECT_TRUE(shown.contains(text))
            << text.toStdString() << " in " << shown.join(u'|').toStdString();

    // Slice labels, series titles in the legend, axis titles and the chart's title.
    TChart pies;
    TChartSeries* pie = pies.AddSeries(TSeriesKind::Pie);
    pie->SetMarksStyle(TMarksStyle::Label);
    pie->Add(2, "<28", Qt::blue);
    pie->Add(1, "Grass & clay", Qt::green);
    TChart lines;
    lines.SetLegendVisible(true);
    lines.SetTitle("<Form>");
    lines.LeftAxis().SetTitle("<%>");
    TChartSeries* line = lines.AddSeries(TSeriesKind::Line);
    line->SetTitle("<physical>");
    line->Add(1, "1");
    line->Add(2, "2");
    // The two charts are rendered apart and their texts joined, so the loop below only asks that
    // each text is found in one of them.
    shown = shownTexts(pies) + shownTexts(lines);
    for (const char* text : {"<28", "Grass & clay", "<Form>", "<%>", "<physical>"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(text)))
            << text << " in " << shown.join(u'|').toStdString();
}

namespace {

// The visible texts of the chart's scene drawn at the size, with their boxes.
std::vector<std::pair<QString, QRectF>> shownTextBoxes(TChart& chart, const QSize& size) {
    // The boxes are in scene coordinates and still include the blank margin that a text item keeps
    // around its words, so a box inside the chart means that the words are inside as well.
    chart.Render(size);
    std::vector<std::pair<QString, QRectF>> boxes;
    for (QGraphicsItem* item : DrawnView(chart)->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            boxes.emplace_back(text->toPlainText().remove(QChar(0x200B)),
                               text->sceneBoundingRect());
    return boxes;
}

} // namespace

TEST(Chart, PieLabelsStandWholeInsideTheChartAtEachSize) {
    TestApplication();
    // Each text also serves as the value: "45%" without its last character is 45, and the three
    // add up to 100.
    const QString shares[] = {"45%", "33%", "22%"};
    for (const QSize size : {QSize(110, 190), QSize(150, 150), QSize(220, 110), QSize(400, 240)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        TChart chart;
        TChartSeries* pie = chart.AddSeries(TSeriesKind::Pie);
        pie->SetMarksVisible(true);
        pie->SetMarksStyle(TMarksStyle::Label);
        for (const QString& share : shares)
            pie->Add(share.chopped(1).toDouble(), share, Qt::blue);
        const auto boxes = shownTextBoxes(chart, size);
        for (const QString& share : shares) {
            // The search is for the exact text, so a label that was shortened counts as missing,
            // just like one that was left out.
            const auto found = std::find_if(boxes.begin(), boxes.end(),
                                            [&](const auto& box) { return box.first == share; });
            ASSERT_NE(found, boxes.end()) << share.toStdString() << " is cut";
            EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(found->second))
                << share.toStdString() << " runs out of the chart";
        }
    }
}

TEST(Chart, BottomAxisLabelsNeverRunOverEachOtherAtAnyWidth) {
    TestApplication();
    // A half year of weeks, labelled by their Mondays, as the ranking charts are.
    for (const int width : {160, 300, 500, 900}) {
        SCOPED_TRACE(testing::Message() << width);
        TChart chart;
        chart.BottomAxis().SetMinMax(0, 25);
        TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
        const QDate first(2024, 7, 1);
        QStringList labels;
        for (int week = 0; week < 26; ++week) {
            const QDate monday = first.addDays(7 * week);
            // Labels run from "1.7" to "23.12", all different. They are remembered here so that
            // the numbers of the left axis can be told from the weeks in the list of texts.
            labels << QStringLiteral("%1.%2").arg(monday.day()).arg(monday.month());
            line->AddXY(week, 100 - week, labels.last(), Qt::red);
        }
        std::vector<QRectF> shown;
        for (const auto& [text, box] : shownTextBoxes(chart, QSize(width, 200)))
            if (labels.contains(text))
                shown.push_back(box);
        // With fewer than two labels the loop below would compare nothing and pass.
        EXPECT_GE(shown.size(), 2u);
        // The scene does not list its items from left to right, and only neighbours are compared,
        // so the boxes are sorted first. One pixel of overlap is allowed.
        std::sort(shown.begin(), shown.end(),
                  [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_LE(shown[i - 1].right(), shown[i].left() + 1) << "label " << i;
    }
}

TEST(Chart, GridLinesFollowEachAxisSetting) {
    TestApplication();
    // Rows and columns of the plot that are mostly drawn in a colour other than
    // the plot's white: the horizontal and vertical grid lines of the picture.
    const auto lines = [](TChart& chart) {
        const QImage image = chart.Render(QSize(300, 200));
        // Three pixels are taken off each side so that an axis line or frame at the plot's edge is
        // not counted as a grid line.
        const QRect plot =
            DrawnView(chart)->chart()->plotArea().toAlignedRect().adjusted(3, 3, -3, -3);
        const auto drawn = [&image](int x, int y) {
            return image.pixel(x, y) != qRgb(255, 255, 255);
        };
        int rows = 0, cols = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            int count = 0;
            for (int x = plot.left(); x <= plot.right(); ++x)
                count += drawn(x, y);
            // Adds one for a row with more than half its pixels coloured. An upright grid line
            // colours only a few pixels of any row, so it does not count here; the columns below
            // are judged in the same way.
            rows += count > plot.width() / 2;
        }
        for (int x = plot.left(); x <= plot.right(); ++x) {
            int count = 0;
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                count += drawn(x, y);
            cols += count > plot.height() / 2;
        }
        return std::pair{rows, cols};
    };
    const struct {
        bool left, bottom;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << ", bottom " << c.bottom);
        TChart chart;
        // Both backgrounds must be pure white, because the count takes any other colour as drawn.
        // The line gets no points for the same reason, and the ranges are fixed since there are no
        // values to find them from.
        chart.SetBackground(Qt::white);
        chart.SetPlotBackground(Qt::white);
        TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
        line->SetVisible(true);
        chart.LeftAxis().SetMinMax(0, 100);
        chart.BottomAxis().SetMinMax(0, 10);
        chart.LeftAxis().SetGridVisible(c.left);
        chart.BottomAxis().SetGridVisible(c.bottom);
        const auto [rows, cols] = lines(chart);
        // The left axis' grid runs across the plot, the bottom axis' up it.
        EXPECT_EQ(rows > 0, c.left) << rows << " rows";
        EXPECT_EQ(cols > 0, c.bottom) << cols << " columns";
    }
}

TEST(Chart, WithoutItsLibraryAChartKeepsItsValuesAndSaysWhyItIsNotDrawn) {
    TestApplication();
    QTemporaryDir dir;
    const QString library = TChart::Library();
    // The library's path is shared by all charts, so it is put back as soon as this one chart has
    // been made. That leaves the chart without a library for good, while the one made at the end
    // of the test finds it again.
    TChart::SetLibrary(dir.filePath(QStringLiteral("missing.so")));
    TChart chart;
    TChart::SetLibrary(library);
    TChartSeries* line = chart.AddSeries(TSeriesKind::Line, "Series1");
    line->Add(3, "US Open");
    chart.SetTitle("Roland Garros");
    chart.resize(300, 160);
    // Everything that needs the drawn view must cope with its absence: IndexAt answers -1, Render
    // still gives an image of the widget's size, and the values and labels stay readable.
    EXPECT_EQ(chart.View(), nullptr);
    EXPECT_FALSE(chart.DrawingError().isEmpty());
    EXPECT_EQ(chart.IndexAt(line, QPoint(10, 10)), -1);
    EXPECT_EQ(chart.Render().size(), QSize(300, 160));
    EXPECT_EQ(line->Label(0), "US Open");

    // Its place says why, and a chart made later draws again.
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Takes the corner pixel as the background and counts the pixels that differ from it; an empty
    // surface would give 0.
    const QImage shown = chart.grab().toImage();
    int written = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            written += shown.pixel(x, y) != shown.pixel(0, 0);
    EXPECT_GT(written, 50) << "the reason is written in the chart's place";
    TChart drawn;
    EXPECT_NE(drawn.View(), nullptr);
}

namespace {

// A year's ranking curve as the details window draws it: 26 Mondays on a fixed
// bottom axis, the places on an inverted axis one place either side, every
// point marked with its place.
void fillRankingCurve(TChart& chart, const std::vector<int>& places) {
    // The axis is fixed at 1 to 3, so the places passed in should lie in that range. Inverting it
    // puts place 1 at the top.
    chart.LeftAxis().SetMinMax(1, 3);
    chart.LeftAxis().SetInverted(true);
    chart.BottomAxis().SetMinMax(0, 25);
    TChartSeries* line = chart.AddSeries(TSeriesKind::Line);
    line->SetMarksVisible(true);
    line->SetPointsVisible(true);
    const QDate first(2024, 1, 1);
    for (int week = 0; week < 26; ++week) {
        const QDate monday = first.addDays(7 * week);
        // The places repeat over the 26 weeks: {1, 1, 2, 1} puts place 2 at weeks 2, 6, 10 and so
        // on. The list must not be empty, as its size is the divisor.
        line->AddXY(week, places[size_t(week) % places.size()],
                    QStringLiteral("%1.%2").arg(monday.day()).arg(monday.month()), Qt::red);
    }
}

// The pixels of the marks' pale background in the chart's outermost rows and
// columns: a mark cut at the chart's edge.
int marksAtTheEdge(const QImage& image) {
    // Compares with the exact colour, so the chart's own background must be a different one; the
    // caller sets it to white. A corner pixel is counted in both loops, which does not matter to a
    // test for 0.
    const QRgb mark = qRgb(255, 255, 225);
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += (image.pixel(x, 0) == mark) + (image.pixel(x, image.height() - 1) == mark);
    for (int y = 0; y < image.height(); ++y)
        count += (image.pixel(0, y) == mark) + (image.pixel(image.width() - 1, y) == mark);
    return count;
}

} // namespace

TEST(Chart, RankingCurveShowsEveryLabelAndMarkWholeAndOnlyWholePlaces) {
    TestApplication();
    for (const QSize size : {QSize(260, 90), QSize(500, 140), QSize(900, 200)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        TChart chart;
        chart.SetBackground(Qt::white);
        fillRankingCurve(chart, {1, 1, 2, 1});
        const auto boxes = shownTextBoxes(chart, size);
        const QRectF whole(QPointF(0, 0), size);
        for (const auto& [text, box] : boxes) {
            if (!text.isEmpty()) {
                EXPECT_TRUE(whole.contains(box)) << '"' << text.toStdString() << "\" is cut";
            }
        }
        const QImage image = chart.Render(size);
        EXPECT_EQ(marksAtTheEdge(image), 0) << "a mark is cut at the chart's edge";
        // value(0) gives null for an empty list, and the cast passes null on, so a missing axis
        // ends in the assertion below and not in a crash.
        auto* places =
            qobject_cast<QCategoryAxis*>(DrawnView(chart)->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(places, nullptr);
        // Between 1 and 3 there would be room for steps of a half, but there is no place 1.5.
        EXPECT_EQ(places->categoriesLabels(), QStringList({"1", "2", "3"}));
    }
}

// The single count is the hardest case: a range of about one unit invites steps such as 0,5, which
// would make no sense for a count.
TEST(Chart, AxesOfWholeNumbersStepByWholeNumbers) {
    TestApplication();
    const struct {
        const char* What;
        std::vector<double> Values;
        bool Whole;
    } cases[] = {
        {"counts of a few matches", {0, 1, 3, 2}, true},
        {"a single count", {1}, true},
        {"shares of a match", {0.25, 0.5, 0.75}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TChart chart;
        TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar);
        for (double value : c.Values)
            bars->Add(value, QStringLiteral("x"), Qt::blue);
        chart.Refresh();
        auto* numbers =
            qobject_cast<QCategoryAxis*>(DrawnView(chart)->chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(numbers, nullptr);
        const QStringList labels = numbers->categoriesLabels();
        EXPECT_FALSE(labels.isEmpty());
        // A comma in any label means that the axis steps by fractions. Shares such as 0.25 need
        // them, so the test fails both when they appear for counts and when they are absent for
        // shares.
        const bool fractions = !labels.filter(QStringLiteral(",")).isEmpty();
        EXPECT_EQ(fractions, !c.Whole) << labels.join(u' ').toStdString();
    }
}

namespace {

std::string boxText(const QRectF& box) {
    return QStringLiteral("(%1, %2 to %3, %4)")
        .arg(box.left())
        .arg(box.top())
        .arg(box.right())
        .arg(box.bottom())
        .toStdString();
}

// Every text a person reads on the chart drawn at the size: the scene's
// texts (axis labels, slice labels, titles, the legend) without the blank
// margin their items keep around them, and the marks drawn over the bars and
// points.
std::vector<TChartText> readTexts(TChart& chart, const QSize& size) {
    // Must come before both readings, so that the scene's items and ShownMarks describe the same
    // size.
    chart.Render(size);
    std::vector<TChartText> texts;
    for (QGraphicsItem* item : DrawnView(chart)->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().trimmed().isEmpty())
            continue;
        // Neighbouring items may overlap in their blank margins while their words stay apart, so
        // the margin is taken off all four sides before boxes are compared.
        const double margin = text->document()->documentMargin();
        texts.push_back({text->toPlainText().remove(QChar(0x200B)),
                         text->sceneBoundingRect().adjusted(margin, margin, -margin, -margin)});
    }
    // Marks over bars and points are not among the scene's text items; the chart reports them with
    // their boxes itself.
    const std::vector<TChartText> marks = chart.ShownMarks();
    texts.insert(texts.end(), marks.begin(), marks.end());
    return texts;
}

// The charts of the program's windows, each with the values that crowd its
// texts most.
void headToHeadGames(TChart& chart) {
    // Full-width bars on a narrow margin: the top number of the counts.
    chart.SetMargins(2, 2, 2, 2);
    chart.SetPlotBackground(Qt::white);
    chart.LeftAxis().SetGridVisible(false);
    chart.BottomAxis().SetGridVisible(false);
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar);
    bars->SetBarWidthPercent(100);
    const int counts[] = {0, 1, 0, 4, 2, 0, 1, 3, 0, 1};
    const char* labels[] = {"<16",   "16-17", "18-19", "20-21", "22-23",
                            "24-25", "26-27", "28-29", "30-31", ">31"};
    for (int i = 0; i < 10; ++i)
        bars->Add(counts[i], labels[i], Qt::yellow);
}

void roundAverages(TChart& chart) {
    // Neighbouring bars of about the same height, each with its round and value.
    chart.SetTitle("Games a match on average, by round");
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar);
    bars->SetMarksVisible(true);
    bars->SetMarksStyle(TMarksStyle::LabelValue);
    // Makes marks such as "q-First 40,48", which are wide for bars this close together and of
    // nearly equal height.
    bars->SetValueFormat([](double v) { return FormatFloat("#,##0.##", v); });
    bars->SetBarWidthPercent(98);
    const double values[] = {40.48, 36.81, 40.3, 40.34, 37.77, 37.31, 37.88, 40, 32, 47};
    const char* rounds[] = {"q-First", "q-Second", "Qualifying", "First", "Second",
                            "Third",   "Fourth",   "1/4",        "1/2",   "Final"};
    for (int i = 0; i < 10; ++i)
        bars->Add(values[i], rounds[i], Qt::lightGray);
}

// Gives the curve the plain signature that the table of charts needs.
void rankingCurve(TChart& chart) {
    fillRankingCurve(chart, {1, 1, 2, 1});
}

void seasonBars(TChart& chart) {
    // Fifty weeks of match counts over hidden axes.
    chart.SetAxesVisible(false);
    chart.SetMargins(1, 5, 1, 4);
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar);
    bars->SetMarksVisible(true);
    // Weeks 2, 11, 20, 29, 38 and 47 get 5, the multiples of 7 get 1 and all others 0, so most
    // marks stand side by side at the foot of the chart.
    for (int week = 0; week < 50; ++week)
        bars->Add(week % 9 == 2 ? 5 : week % 7 == 0 ? 1 : 0, {}, Qt::cyan);
}

void surfacePie(TChart& chart) {
    // Two small slices side by side, and a surface without matches.
    TChartSeries* pie = chart.AddSeries(TSeriesKind::Pie);
    pie->SetMarksStyle(TMarksStyle::Percent);
    pie->SetValueFormat([](double share) { return QString::number(qRound(share * 100)) + u'%'; });
    // The counts add up to 100, so each share reads as its count: 0.53 becomes "53%". The 5 and
    // the 2 are the narrow neighbours.
    const double matches[] = {53, 18, 22, 0, 5, 2}; // no matches on carpet
    for (double count : matches)
        pie->Add(count, {}, Qt::blue);
}

} // namespace

TEST(Chart, EveryTextOfEveryChartStandsWholeAndClearOfTheOthers) {
    TestApplication();
    const struct {
        const char* What;
        void (*Fill)(TChart&);
        std::vector<QSize> Sizes;
        bool EveryMark; // room for every mark at these sizes
    } cases[] = {
        {"head-to-head games", headToHeadGames, {{400, 260}, {300, 160}, {160, 120}}, true},
        {"averages by round", roundAverages, {{753, 360}, {500, 260}}, true},
        {"ranking curve", rankingCurve, {{260, 90}, {500, 140}, {900, 200}}, false},
        {"season bars", seasonBars, {{300, 85}, {800, 110}}, false},
        {"surface pie", surfacePie, {{270, 190}, {200, 150}, {150, 150}}, true},
    };
    for (const auto& c : cases) {
        for (const QSize& size : c.Sizes) {
            SCOPED_TRACE(testing::Message()
                         << c.What << " at " << size.width() << "x" << size.height());
            // A new chart for each size, so that no layout is carried over from the size before.
            TChart chart;
            c.Fill(chart);
            const std::vector<TChartText> texts = readTexts(chart, size);
            const QRectF whole(QPointF(0, 0), size);
            for (size_t i = 0; i < texts.size(); ++i) {
                const TChartText& text = texts[i];
                EXPECT_TRUE(whole.contains(text.Box))
                    << '"' << text.Text.toStdString() << "\" is cut";
                // Starts at i + 1 so that each pair is compared once and no text with itself.
                // Boxes that only touch along an edge do not intersect.
                for (size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(text.Box.intersects(texts[j].Box))
                        << '"' << text.Text.toStdString() << "\" and \""
                        << texts[j].Text.toStdString()
                        << "\" cover each other: " << boxText(text.Box) << " and "
                        << boxText(texts[j].Box);
            }
            if (c.EveryMark) {
                // Slice labels are texts of the scene, so pies add nothing here, and for the
                // surface pie ShownMarks must be empty. For the averages by round it must hold all
                // ten marks.
                int marks = 0;
                for (const TChartSeries* series : chart.Series())
                    if (series->Kind() != TSeriesKind::Pie && series->MarksVisible())
                        marks += series->Count();
                EXPECT_EQ(int(chart.ShownMarks().size()), marks);
            }
        }
    }
}

// Charts too small for their texts, and pies of nothing, draw without a text
// running out of them or over another: a text with no room is left out.
TEST(Chart, TinyChartsAndPiesOfNothingLeaveOutWhatHasNoRoom) {
    TestApplication();
    // Five zeros have the sum 0, so no share can be worked out by dividing by it.
    const auto emptyPie = [](TChart& chart) {
        TChartSeries* pie = chart.AddSeries(TSeriesKind::Pie);
        pie->SetMarksStyle(TMarksStyle::Percent);
        for (int i = 0; i < 5; ++i)
            pie->Add(0, {}, Qt::blue);
    };
    // The slice of 7 is the whole pie, and the zero beside it must not claim a label at the same
    // place.
    const auto onlySlice = [](TChart& chart) {
        TChartSeries* pie = chart.AddSeries(TSeriesKind::Pie);
        pie->SetMarksStyle(TMarksStyle::Percent);
        pie->Add(0, {}, Qt::red);
        pie->Add(7, {}, Qt::blue);
    };
    const struct {
        const char* What;
        std::function<void(TChart&)> Fill;
    } cases[] = {{"averages by round", roundAverages},
                 {"season bars", seasonBars},
                 {"surface pie", surfacePie},
                 {"pie of nothing", emptyPie},
                 {"one slice", onlySlice}};
    for (const auto& c : cases) {
        // Down to a single pixel, where no text fits. Having no marks at all is a valid result
        // here, so the number shown is not checked.
        for (const QSize size : {QSize(1, 1), QSize(30, 20), QSize(90, 60)}) {
            SCOPED_TRACE(testing::Message()
                         << c.What << " at " << size.width() << "x" << size.height());
            TChart chart;
            c.Fill(chart);
            chart.Render(size);
            const QRectF whole(QPointF(0, 0), size);
            const std::vector<TChartText> marks = chart.ShownMarks();
            for (size_t i = 0; i < marks.size(); ++i) {
                EXPECT_TRUE(whole.contains(marks[i].Box))
                    << marks[i].Text.toStdString() << " " << boxText(marks[i].Box);
                for (size_t j = i + 1; j < marks.size(); ++j)
                    EXPECT_FALSE(marks[i].Box.intersects(marks[j].Box));
            }
            // Only pies have slices to look at; for the other charts the cast gives null and the
            // loop does nothing.
            for (QAbstractSeries* series : DrawnView(chart)->chart()->series())
                if (auto* pie = qobject_cast<QPieSeries*>(series))
                    for (const QPieSlice* slice : pie->slices())
                        if (slice->value() <= 0) {
                            EXPECT_FALSE(slice->isLabelVisible()) << "a slice of nothing";
                        }
        }
    }
}
