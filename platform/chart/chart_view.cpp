// The chart library: the drawn form of the program's charts on Qt Charts,
// loaded when the first chart is made.

#include "platform/chart/chart.h"
#include "platform/chart/chart_drawing.h"
#include "platform/chart/chart_labels.h"
#include "platform/format/number_format.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>
#include <vector>

namespace {

// Qt Charts reads its texts as rich text: a label such as "<16" would vanish as
// an unknown tag. Every text the chart is given is shown as written.
QString plainText(const QString& text) {
    return text.toHtmlEscaped();
}

// Qt's label axes need distinct labels; equal ones get invisible blanks appended.
QString distinctLabel(const QString& label, QStringList& seen) {
    QString text = label;
    while (seen.contains(text))
        text += QChar(0x200B);
    seen.append(text);
    return text;
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into about five.
double niceStep(double span) {
    const double raw = std::max(span, 1e-12) / 5;
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    const double r = raw / magnitude;
    return (r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10) * magnitude;
}

// The smallest step of 1, 2 or 5 times a power of ten that is at least `least`.
double niceStepAtLeast(double least) {
    const double magnitude = std::pow(10, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * magnitude >= least * (1 - 1e-9))
            return factor * magnitude;
    return 10 * magnitude;
}

// Labels at round steps over the axis's range, written by our own number
// format (its decimal separator), never by the axis's printf-style one. An
// axis of whole numbers (places, counts, days) steps by whole numbers; the
// step is at least `least` (labels that need that much room apart).
void labelNumbers(QCategoryAxis* axis, QChar decimalSeparator, bool whole, double least = 0) {
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    double step = niceStep(axis->max() - axis->min());
    if (whole)
        step = std::max(step, 1.0);
    if (least > step)
        step = niceStepAtLeast(least);
    for (double k = std::ceil(axis->min() / step - 1e-9); k * step <= axis->max() + step * 1e-9;
         ++k) {
        const double value = k * step;
        axis->append(FloatToStr(k == 0 ? 0 : value, decimalSeparator), value);
    }
}

// Every how many labels the axis shows so that no label runs over the next:
// the smallest step at which each shown label's centre stands at least half
// of both labels' widths and a gap from the next one's. One when the axis is
// not laid out.
int labelStride(const std::vector<std::pair<double, int>>& labels, double pixelsPerUnit, int gap) {
    const int count = int(labels.size());
    if (pixelsPerUnit <= 0)
        return 1;
    for (int stride = 1; stride < count; ++stride) {
        bool apart = true;
        for (int i = 0; i + stride < count && apart; i += stride) {
            const auto& [x, width] = labels[size_t(i)];
            const auto& [nextX, nextWidth] = labels[size_t(i + stride)];
            apart = (nextX - x) * pixelsPerUnit >= (width + nextWidth) / 2.0 + gap;
        }
        if (apart)
            return stride;
    }
    return std::max(count, 1);
}

constexpr int kLabelPadding = 4;
// The arm of a pie slice's label, in radii (Qt's own length); a crowded
// label stands out further.
constexpr double kArmFactor = 0.15;
// The free pixels between a pie's labels and the plot area's edges.
constexpr double kPieMargin = 4;

// True when every value is a whole number.
bool allWhole(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::abs(v - std::round(v)) < 1e-9; });
}

// The font of the marks over bars and points.
QFont markFont(QFont font) {
    font.setPointSize(8);
    return font;
}

// How far a pie and the arm of a label beside it may reach from the centre of
// the plot area so that the label stays whole inside it.
double pieReach(const QSizeF& plot, const QSizeF& label) {
    return std::min(plot.width() / 2 - label.width() - kPieMargin,
                    plot.height() / 2 - label.height() - kPieMargin);
}

void styleAxis(QAbstractAxis* axis, const TChartAxis& ours, bool axesVisible) {
    axis->setVisible(axesVisible && ours.Visible());
    axis->setLabelsVisible(ours.LabelsVisible());
    axis->setGridLineVisible(ours.Visible() && axesVisible && ours.GridVisible());
    axis->setTitleText(plainText(ours.Title()));
    axis->setReverse(ours.Inverted());
    axis->setLineVisible(ours.LineVisible());
    axis->setTruncateLabels(false); // a label runs over its neighbours rather than turn into "..."
    QFont font = axis->labelsFont();
    font.setPointSize(8);
    axis->setLabelsFont(font);
}

class TChartView : public QChartView, public TChartDrawing {
public:
    explicit TChartView(TChart* owner);

    QWidget* Widget() override { return this; }
    void ApplyLook() override;
    void Rebuild() override;
    int IndexAt(const TChartSeries* series, const QPoint& position) override;
    QImage Render(const QSize& size) override;
    std::vector<TChartText> ShownMarks() const override { return m_shownMarks; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawMarks(QPainter& painter);
    // Fits the texts to the plot area as laid out: every so many labels of the
    // bottom axis so that none runs over the next, and pies small enough that
    // their slice labels stand whole beside them.
    void FitTexts();
    void FitAxisLabels();
    void FitPies();
    // The arm of each label of a pie in the plot area, in radii, and which
    // labels are shown; sets the pie's size and turn that leave room for them.
    TPieArms PieArms(const QRectF& plot, const std::vector<TPieLabel>& labels, const QSizeF& widest,
                     QPieSeries& pie);
    // Margins that keep the marks over the highest bars and points and the
    // texts at both ends of both axes whole inside the chart.
    void FitMargins();
    void FitLeftEnds(QMargins& margins);
    // The heights of the left axis's numbers, in the chart's pixels.
    std::vector<double> NumberHeights() const;
    // The lowest number reaches down into the row of the bottom axis's labels.
    bool LowestNumberReachesBelowPlot() const;
    // Steps of the left axis's numbers far enough apart that no number runs
    // over the next at the plot's height.
    void FitLeftLabels();
    // Where marks may stand: inside the chart, below its title, above the
    // bottom axis's labels and right of the left axis's.
    QRectF MarkBounds() const;

    TChart* m_owner;
    // The bottom axis's labels by position, when it shows the values' labels.
    std::map<double, QString> m_axisLabels;
    QCategoryAxis* m_labelAxis = nullptr;
    // The left axis's numbers, when they are shown, and whether they are whole.
    QCategoryAxis* m_numberAxis = nullptr;
    bool m_wholeNumbers = false;
    // The bottom axis's range and the texts centred on its positions (axis
    // labels and marks), with their widths: the ends need room for half of them.
    double m_lowX = 0, m_highX = 0;
    struct CentredText {
        double X = 0;
        int Width = 0;
        bool Mark = false; // a mark at its point's height, beside the left axis' labels
    };
    std::vector<CentredText> m_bottomTexts;
    bool m_marks = false;   // marks stand over bars or points
    bool m_laidOut = false; // shown or drawn at a size: the plot area is the real one
    // The drawn series of each of the chart's, for mapping values to pixels.
    std::vector<std::pair<const TChartSeries*, QAbstractSeries*>> m_drawn;
    std::vector<TChartText> m_shownMarks; // as last drawn
};

TChartView::TChartView(TChart* owner) : QChartView(new QChart, owner), m_owner(owner) {
    setObjectName(QStringLiteral("ChartView"));
    // A picture: nothing in it answers a key, so Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    chart()->setBackgroundRoundness(0);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setAnimationOptions(QChart::NoAnimation);
    ApplyLook();
}

void TChartView::ApplyLook() {
    QChart* c = chart();
    c->setTitle(plainText(m_owner->Title()));
    c->legend()->setVisible(m_owner->LegendVisible());
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(m_owner->Margins());
    FitMargins();
    if (m_owner->Background().style() != Qt::NoBrush)
        c->setBackgroundBrush(m_owner->Background());
    const QColor plot = m_owner->PlotBackground();
    c->setPlotAreaBackgroundVisible(plot.isValid());
    if (plot.isValid())
        c->setPlotAreaBackgroundBrush(plot);
}

void TChartView::Rebuild() {
    m_drawn.clear();
    m_axisLabels.clear();
    m_labelAxis = nullptr;
    m_numberAxis = nullptr;
    m_bottomTexts.clear();
    m_marks = false;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }

    // Ranges of the values of the bar and line series.
    bool anyXY = false, anyBar = false;
    double lowY = 0, highY = 0, lowX = 0, highX = 0;
    bool first = true;
    std::map<double, QString> labels; // position -> first label there
    std::vector<double> xs, ys;       // every position and value, for the axes' steps
    for (const TChartSeries* s : m_owner->Series()) {
        if (s->Kind() == TSeriesKind::Pie || !s->Visible())
            continue;
        anyXY = true;
        anyBar = anyBar || s->Kind() == TSeriesKind::Bar;
        for (int i = 0; i < s->Count(); ++i) {
            const TChartValue& v = s->Value(i);
            if (first) {
                lowY = highY = v.Y;
                lowX = highX = v.X;
                first = false;
            }
            lowY = std::min(lowY, v.Y);
            highY = std::max(highY, v.Y);
            lowX = std::min(lowX, v.X);
            highX = std::max(highX, v.X);
            if (!v.Label.isEmpty() && !labels.count(v.X))
                labels[v.X] = v.Label;
            xs.push_back(v.X);
            ys.push_back(v.Y);
        }
    }

    QAbstractAxis* axisX = nullptr;
    QValueAxis* axisY = nullptr;
    if (anyXY) {
        const bool dateTime = !m_owner->BottomAxis().DateTimeFormat().isEmpty();
        double minX = lowX, maxX = highX;
        if (!dateTime) {
            // Half a position on each side keeps the end bars, points and labels whole.
            minX -= 0.5;
            maxX += 0.5;
        } else if (minX == maxX) {
            minX -= 60000;
            maxX += 60000;
        }
        if (!m_owner->BottomAxis().Automatic()) {
            minX = m_owner->BottomAxis().Minimum();
            maxX = m_owner->BottomAxis().Maximum();
        }
        if (dateTime) {
            auto* axis = new QDateTimeAxis;
            axis->setFormat(m_owner->BottomAxis().DateTimeFormat());
            axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(minX)),
                           QDateTime::fromMSecsSinceEpoch(qint64(maxX)));
            axisX = axis;
        } else if (!labels.empty()) {
            auto* axis = new QCategoryAxis;
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            axis->setRange(minX, maxX);
            for (const auto& [x, label] : labels)
                if (x >= minX && x <= maxX)
                    m_axisLabels[x] = label;
            m_labelAxis = axis;
            axisX = axis;
        } else {
            auto* axis = new QCategoryAxis;
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            axis->setRange(minX, maxX);
            const TChartAxis& bottom = m_owner->BottomAxis();
            if (!bottom.Automatic())
                xs.insert(xs.end(), {bottom.Minimum(), bottom.Maximum()});
            labelNumbers(axis, m_owner->DecimalSeparator(), allWhole(xs));
            axisX = axis;
        }
        styleAxis(axisX, m_owner->BottomAxis(), m_owner->AxesVisible());

        double minY = lowY, maxY = highY;
        if (anyBar) {
            minY = std::min(minY, 0.0);
            maxY = std::max(maxY, 0.0);
        }
        const double span = maxY - minY;
        if (span == 0) {
            maxY += 1;
            if (!anyBar)
                minY -= 1;
        } else {
            maxY += span * (anyBar ? 0.12 : 0.05);
            if (!anyBar)
                minY -= span * 0.05;
        }
        if (!m_owner->LeftAxis().Automatic()) {
            minY = m_owner->LeftAxis().Minimum();
            maxY = m_owner->LeftAxis().Maximum();
        }
        // The numbers are written by our own format (its decimal separator), as
        // labels at the ticks.
        auto* numbers = new QCategoryAxis;
        numbers->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        numbers->setRange(minY, maxY);
        if (m_owner->LeftAxis().Automatic())
            numbers->applyNiceNumbers();
        const TChartAxis& left = m_owner->LeftAxis();
        if (!left.Automatic())
            ys.insert(ys.end(), {left.Minimum(), left.Maximum()});
        m_wholeNumbers = allWhole(ys);
        labelNumbers(numbers, m_owner->DecimalSeparator(), m_wholeNumbers);
        axisY = numbers;
        styleAxis(axisY, m_owner->LeftAxis(), m_owner->AxesVisible());
        if (axisY->isVisible() && axisY->labelsVisible())
            m_numberAxis = numbers;
        c->addAxis(axisX, Qt::AlignBottom);
        c->addAxis(axisY, Qt::AlignLeft);
        m_lowX = minX;
        m_highX = maxX;
        if (axisX->isVisible() && axisX->labelsVisible()) {
            const QFontMetrics metrics(axisX->labelsFont());
            if (auto* times = qobject_cast<QDateTimeAxis*>(axisX)) {
                for (const QDateTime& end : {times->min(), times->max()})
                    m_bottomTexts.push_back(
                        {double(end.toMSecsSinceEpoch()),
                         metrics.horizontalAdvance(end.toString(times->format()))});
            } else if (m_labelAxis) {
                for (const auto& [x, label] : m_axisLabels)
                    m_bottomTexts.push_back({x, metrics.horizontalAdvance(label)});
            } else if (auto* numbers = qobject_cast<QCategoryAxis*>(axisX)) {
                for (const QString& label : numbers->categoriesLabels())
                    m_bottomTexts.push_back(
                        {numbers->endValue(label), metrics.horizontalAdvance(label)});
            }
        }
        const QFontMetrics marks(markFont(font()));
        for (const TChartSeries* s : m_owner->Series()) {
            if (s->Kind() == TSeriesKind::Pie || !s->Visible() || !s->MarksVisible())
                continue;
            m_marks = m_marks || s->Count() > 0;
            for (int i = 0; i < s->Count(); ++i)
                m_bottomTexts.push_back(
                    {s->Value(i).X, marks.horizontalAdvance(s->MarkText(i)) + 4, true});
        }
    }

    for (const TChartSeries* s : m_owner->Series()) {
        if (!s->Visible())
            continue;
        QAbstractSeries* drawn = nullptr;
        switch (s->Kind()) {
        case TSeriesKind::Pie: {
            auto* pie = new QPieSeries;
            // Labels stand outside the pie: FitPies leaves them room beside it.
            for (int i = 0; i < s->Count(); ++i) {
                QPieSlice* slice = pie->append(plainText(s->MarkText(i)), s->YValue(i));
                slice->setColor(s->ValueColor(i));
                slice->setBorderColor(Qt::black);
                slice->setLabelVisible(s->MarksVisible());
            }
            drawn = pie;
            break;
        }
        case TSeriesKind::Bar: {
            // Qt colours a whole set of bars alike: one stacked set per colour,
            // holding each bar at its own position and nothing elsewhere.
            auto* bars = new QStackedBarSeries;
            bars->setBarWidth(s->BarWidthPercent() / 100.0);
            const int positions = int(std::max(0.0, highX)) + 1;
            std::map<QRgb, QBarSet*> sets;
            for (int i = 0; i < s->Count(); ++i) {
                const QColor color = s->ValueColor(i);
                QBarSet*& set = sets[color.rgba()];
                if (!set) {
                    set = new QBarSet(plainText(s->Title()));
                    set->setColor(color);
                    set->setBorderColor(color.darker(130));
                    for (int k = 0; k < positions; ++k)
                        set->append(0);
                    bars->append(set);
                }
                const int slot = int(s->Value(i).X);
                if (slot >= 0 && slot < positions)
                    set->replace(slot, set->at(slot) + s->YValue(i));
            }
            drawn = bars;
            break;
        }
        case TSeriesKind::Line: {
            auto* line = new QLineSeries;
            QPen pen(s->Color().isValid() ? s->Color() : QColor(Qt::red));
            pen.setWidth(s->LineWidth());
            line->setPen(pen);
            line->setColor(pen.color());
            line->setPointsVisible(s->PointsVisible());
            line->setMarkerSize(s->PointSize());
            for (int i = 0; i < s->Count(); ++i) {
                line->append(s->Value(i).X, s->YValue(i));
                if (s->Value(i).Color.isValid() && s->Value(i).Color != pen.color())
                    line->setPointConfiguration(i, QXYSeries::PointConfiguration::Color,
                                                s->Value(i).Color);
            }
            drawn = line;
            break;
        }
        }
        drawn->setName(plainText(s->Title()));
        c->addSeries(drawn);
        if (s->Kind() != TSeriesKind::Pie && axisX && axisY) {
            drawn->attachAxis(axisX);
            drawn->attachAxis(axisY);
        }
        m_drawn.emplace_back(s, drawn);
    }
    FitTexts();
    viewport()->update();
}

void TChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    FitTexts();
}

void TChartView::FitTexts() {
    // A view never shown nor drawn has no layout of its own to fit to.
    m_laidOut = m_laidOut || isVisible();
    chart()->layout()->activate();
    FitMargins();
    // The numbers' steps follow the plot's height, and the end numbers the margins.
    FitLeftLabels();
    FitMargins();
    FitAxisLabels();
    FitPies();
}

void TChartView::FitLeftLabels() {
    if (!m_numberAxis || !m_laidOut)
        return;
    const double span = m_numberAxis->max() - m_numberAxis->min();
    const double height = chart()->plotArea().height();
    if (span <= 0 || height <= 0)
        return;
    const QFontMetrics metrics(m_numberAxis->labelsFont());
    const double least = (metrics.height() + 2) * span / height;
    labelNumbers(m_numberAxis, m_owner->DecimalSeparator(), m_wholeNumbers, least);
}

std::vector<double> TChartView::NumberHeights() const {
    std::vector<double> heights;
    const QRectF plot = chart()->plotArea();
    const double span = m_numberAxis->max() - m_numberAxis->min();
    if (span <= 0 || plot.height() <= 0)
        return heights;
    for (const QString& label : m_numberAxis->categoriesLabels()) {
        double share = (m_numberAxis->endValue(label) - m_numberAxis->min()) / span;
        if (!m_owner->LeftAxis().Inverted())
            share = 1 - share;
        heights.push_back(plot.top() + share * plot.height());
    }
    return heights;
}

bool TChartView::LowestNumberReachesBelowPlot() const {
    const double half = QFontMetrics(m_numberAxis->labelsFont()).height() / 2.0;
    const double bottom = chart()->plotArea().bottom();
    const std::vector<double> heights = NumberHeights();
    return std::any_of(heights.begin(), heights.end(),
                       [&](double y) { return y + half > bottom - 1; });
}

void TChartView::FitLeftEnds(QMargins& margins) {
    // A number stands centred on its value: the ones at the plot's top and
    // bottom reach half their height past it.
    QChart* c = chart();
    const QRectF plot = c->plotArea();
    const double half = QFontMetrics(m_numberAxis->labelsFont()).height() / 2.0;
    const bool bottomLabels = m_owner->AxesVisible() && m_owner->BottomAxis().Visible() &&
                              m_owner->BottomAxis().LabelsVisible();
    const double top = plot.top() - c->margins().top();
    const double bottom = plot.bottom() + c->margins().bottom();
    double pastTop = 0, pastBottom = 0;
    for (const double y : NumberHeights()) {
        pastTop = std::max(pastTop, top - (y - half) + 1);
        if (!bottomLabels)
            pastBottom = std::max(pastBottom, y + half - bottom + 1);
    }
    margins.setTop(margins.top() + int(std::ceil(pastTop)));
    margins.setBottom(margins.bottom() + int(std::ceil(pastBottom)));
}

void TChartView::FitMargins() {
    QChart* c = chart();
    QMargins margins = m_owner->Margins();
    // A mark stands above its point, as high as its text and 4 pixels more.
    if (m_marks)
        margins.setTop(std::max(margins.top(), QFontMetrics(markFont(font())).height() + 6));
    if (c->margins() != margins) {
        c->setMargins(margins);
        c->layout()->activate();
    }
    if (m_numberAxis && m_laidOut) {
        FitLeftEnds(margins);
        if (c->margins() != margins) {
            c->setMargins(margins);
            c->layout()->activate();
        }
    }
    const QRectF plot = c->plotArea();
    const double span = m_highX - m_lowX;
    if (!m_laidOut || m_bottomTexts.empty() || span <= 0 || plot.width() <= 0)
        return;
    // How far the texts centred near the ends reach past the chart's edges;
    // a mark on the left also stays clear of the left axis' labels, and so
    // does a label when the lowest of those numbers reaches down beside it.
    const double perUnit = plot.width() / span;
    const bool numberAtBottom = m_numberAxis && LowestNumberReachesBelowPlot();
    double pastLeft = 0, pastRight = 0;
    for (const CentredText& text : m_bottomTexts) {
        if (text.X < m_lowX || text.X > m_highX)
            continue;
        const double room = text.Mark || numberAtBottom ? 0 : plot.left();
        pastLeft = std::max(pastLeft, text.Width / 2.0 - (text.X - m_lowX) * perUnit - room + 2);
        pastRight = std::max(pastRight, plot.right() + text.Width / 2.0 -
                                            (m_highX - text.X) * perUnit - c->size().width() + 2);
    }
    if (pastLeft <= 0 && pastRight <= 0)
        return;
    margins.setLeft(margins.left() + int(std::ceil(pastLeft)));
    margins.setRight(margins.right() + int(std::ceil(pastRight)));
    c->setMargins(margins);
    c->layout()->activate();
}

void TChartView::FitAxisLabels() {
    if (!m_labelAxis)
        return;
    for (const QString& label : m_labelAxis->categoriesLabels())
        m_labelAxis->remove(label);
    const QFontMetrics metrics(m_labelAxis->labelsFont());
    std::vector<std::pair<double, int>> labels;
    for (const auto& [x, label] : m_axisLabels)
        labels.emplace_back(x, metrics.horizontalAdvance(label));
    const double span = m_labelAxis->max() - m_labelAxis->min();
    const double plotWidth = m_laidOut ? chart()->plotArea().width() : 0;
    const double perUnit = span > 0 && plotWidth > 0 ? plotWidth / span : 0;
    const int gap = metrics.horizontalAdvance(u' ') * 2;
    const int stride = labelStride(labels, perUnit, gap);
    // When the lowest number of the left axis reaches down beside the first
    // labels, those that would run under it stay off.
    int first = 0;
    if (m_numberAxis && perUnit > 0 && LowestNumberReachesBelowPlot())
        while (first < int(labels.size()) &&
               (labels[size_t(first)].first - m_labelAxis->min()) * perUnit <
                   labels[size_t(first)].second / 2.0 + gap)
            ++first;
    QStringList seen;
    int index = 0;
    for (const auto& [x, label] : m_axisLabels) {
        if (index >= first && (index - first) % stride == 0)
            m_labelAxis->append(distinctLabel(plainText(label), seen), x);
        ++index;
    }
}

void TChartView::FitPies() {
    const QRectF plot = m_laidOut ? chart()->plotArea() : QRectF();
    for (const auto& [series, drawn] : m_drawn) {
        auto* pie = qobject_cast<QPieSeries*>(drawn);
        if (!pie || !series->MarksVisible() || pie->slices().isEmpty())
            continue;
        const QFontMetrics metrics(pie->slices().first()->labelFont());
        // A slice of nothing has no room of its own to label; the others'
        // labels, with the margin their text items keep around the text.
        std::vector<TPieLabel> labels;
        std::vector<QPieSlice*> labelled;
        double widest = 0;
        for (QPieSlice* slice : pie->slices()) {
            slice->setLabelVisible(slice->value() > 0);
            if (slice->value() <= 0)
                continue;
            const QSizeF size(metrics.horizontalAdvance(slice->label()) + 2 * kLabelPadding,
                              metrics.height() + 2 * kLabelPadding);
            labels.push_back(
                {slice->startAngle() - pie->pieStartAngle() + slice->angleSpan() / 2, size});
            labelled.push_back(slice);
            widest = std::max(widest, size.width());
        }
        const QSizeF label(widest, metrics.height() + 2 * kLabelPadding);
        const TPieArms arms = PieArms(plot, labels, label, *pie);
        for (size_t i = 0; i < labelled.size(); ++i) {
            labelled[i]->setLabelArmLengthFactor(arms.Lengths[i]);
            labelled[i]->setLabelVisible(arms.Shown[i]);
        }
    }
}

TPieArms TChartView::PieArms(const QRectF& plot, const std::vector<TPieLabel>& labels,
                             const QSizeF& widest, QPieSeries& pie) {
    // The largest pie, up to 0.7 of what the plot holds, whose labels stand
    // whole inside the plot area and clear of each other, those that would
    // cover one another standing out on longer arms. The pie shrinks for that
    // no further than a third of what the plot holds (or the size at which
    // the widest label fits beside it on every side). When no size gives
    // every label its room, the pie is turned in steps until one does; else
    // it stands unturned at the least size without the labels that found no
    // room.
    const double most = std::min(plot.width(), plot.height()) / 2;
    pie.setPieStartAngle(0);
    pie.setPieEndAngle(360);
    if (most <= 0 || labels.empty()) {
        pie.setPieSize(0.5);
        return {std::vector<double>(labels.size(), kArmFactor),
                std::vector<bool>(labels.size(), true), true};
    }
    const QRectF bounds = plot.adjusted(kPieMargin, kPieMargin, -kPieMargin, -kPieMargin);
    const double everySide =
        std::clamp(pieReach(plot.size(), widest) / (1 + 2 * kArmFactor), 0.1 * most, 0.7 * most);
    const double least = std::min(everySide, most / 3);
    const auto place = [&](double turn, double& radius) {
        std::vector<TPieLabel> turned = labels;
        for (TPieLabel& label : turned)
            label.Angle += turn;
        TPieArms placed;
        for (radius = 0.7 * most;; radius = std::max(least, radius - 1)) {
            placed = PieArmLengths(plot.center(), radius, turned, kArmFactor * radius, bounds);
            if (placed.Clear || radius <= least)
                return placed;
        }
    };
    double radius = 0;
    double turn = 0;
    TPieArms placed = place(0, radius);
    for (double step = 15; !placed.Clear && step < 360; step += 15) {
        double turnedRadius = 0;
        TPieArms turned = place(step, turnedRadius);
        if (turned.Clear) {
            placed = turned;
            radius = turnedRadius;
            turn = step;
        }
    }
    if (!placed.Clear)
        placed = place(0, radius);
    pie.setPieStartAngle(turn);
    pie.setPieEndAngle(turn + 360);
    pie.setPieSize(radius / most);
    for (double& arm : placed.Lengths)
        arm /= radius;
    return placed;
}

void TChartView::paintEvent(QPaintEvent* event) {
    m_owner->Refresh();
    QChartView::paintEvent(event);
}

QRectF TChartView::MarkBounds() const {
    const QChart* c = chart();
    const QRectF plot = c->plotArea();
    // The chart keeps a least size of its own; a view smaller than that shows
    // only its part of it.
    const QRectF whole = QRectF(QPointF(0, 0), c->size()) & QRectF(rect());
    const TChartAxis& left = m_owner->LeftAxis();
    const TChartAxis& bottom = m_owner->BottomAxis();
    const bool axes = m_owner->AxesVisible();
    QRectF bounds = whole;
    bounds.setTop(std::max(whole.top(), plot.top() - c->margins().top()));
    if (axes && left.Visible() && left.LabelsVisible())
        bounds.setLeft(plot.left());
    if (axes && bottom.Visible() && bottom.LabelsVisible())
        bounds.setBottom(plot.bottom());
    // A chart too small for its axes leaves no room at all.
    return bounds.isValid() ? bounds & whole : QRectF();
}

void TChartView::DrawMarks(QPainter& painter) {
    const QFont font = markFont(this->font());
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRectF plot = chart()->plotArea();
    // Marks in the order of their series and values; each takes the first free
    // room over (or else under) its point.
    std::vector<TMarkRequest> requests;
    std::vector<QString> texts;
    for (const auto& [series, drawn] : m_drawn) {
        if (series->Kind() == TSeriesKind::Pie || !series->MarksVisible())
            continue;
        for (int i = 0; i < series->Count(); ++i) {
            const TChartValue& v = series->Value(i);
            const QPointF at = chart()->mapToPosition(QPointF(v.X, v.Y), drawn);
            if (at.x() < plot.left() - 1 || at.x() > plot.right() + 1)
                continue;
            texts.push_back(series->MarkText(i));
            requests.push_back(
                {at, QSizeF(metrics.horizontalAdvance(texts.back()) + 4, metrics.height() + 1)});
        }
    }
    const std::vector<std::optional<QRectF>> boxes = PlaceMarks(requests, MarkBounds());
    m_shownMarks.clear();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i])
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 225));
        painter.drawRect(*boxes[i]);
        painter.setPen(Qt::black);
        painter.drawText(*boxes[i], Qt::AlignCenter, texts[i]);
        m_shownMarks.push_back({texts[i], *boxes[i]});
    }
}

void TChartView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    DrawMarks(*painter);
    painter->restore();
    if (m_owner->OnAfterDraw) {
        painter->save();
        m_owner->OnAfterDraw(*painter);
        painter->restore();
    }
}

void TChartView::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    // The view fills the chart: its points are the chart's.
    if (m_owner->OnMouseMove)
        m_owner->OnMouseMove(event->position().toPoint());
}

int TChartView::IndexAt(const TChartSeries* series, const QPoint& position) {
    for (const auto& [ours, drawn] : m_drawn) {
        if (ours != series || series->Kind() == TSeriesKind::Pie)
            continue;
        const double x = chart()->mapToValue(position, drawn).x();
        int best = -1;
        double bestDistance = 0;
        for (int i = 0; i < series->Count(); ++i) {
            const double distance = std::abs(series->Value(i).X - x);
            if (best < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        const bool dateTime = !m_owner->BottomAxis().DateTimeFormat().isEmpty();
        return best >= 0 && (dateTime || bestDistance <= 0.5) ? best : -1;
    }
    return -1;
}

QImage TChartView::Render(const QSize& target) {
    if (target != this->size())
        resize(target);
    // The scene is drawn straight into the image: a view that was never shown has
    // not laid out its viewport, and the chart itself needs only its own size.
    const QRectF area(QPointF(0, 0), target);
    chart()->resize(target);
    scene()->setSceneRect(area);
    m_laidOut = true;
    m_owner->Refresh();
    FitTexts();
    chart()->layout()->activate();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene()->render(&painter, area, area);
    drawForeground(&painter, area);
    return image;
}

} // namespace

extern "C" Q_DECL_EXPORT TChartDrawing* VanteroMakeChartDrawing(TChart* chart) {
    return new TChartView(chart);
}

// The entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&VanteroMakeChartDrawing), ChartDrawingEntryFunction>);
