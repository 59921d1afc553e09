#include "platform/chart/chart.h"

#include "platform/format/number_format.h"
#include "platform/ui/plain_text.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

// ---------------------------------------------------------------- series

TChartSeries::TChartSeries(TChart* chart, TSeriesKind kind, const QString& name)
    : m_chart(chart), m_kind(kind), m_name(name) {
    if (kind == TSeriesKind::Pie)
        m_marksVisible = true;
}

void TChartSeries::Changed() {
    m_chart->Invalidate();
}

void TChartSeries::Clear() {
    m_values.clear();
    Changed();
}

int TChartSeries::Add(double value, const QString& label, const QColor& color) {
    return AddXY(static_cast<double>(m_values.size()), value, label, color);
}

int TChartSeries::AddXY(double x, double value, const QString& label, const QColor& color) {
    m_values.push_back({x, value, label, color});
    Changed();
    return Count() - 1;
}

QColor TChartSeries::ValueColor(int index) const {
    const QColor& own = m_values.at(index).Color;
    return own.isValid() ? own : m_color;
}

double TChartSeries::Total() const {
    double total = 0;
    for (const TChartValue& v : m_values)
        total += v.Y;
    return total;
}

void TChartSeries::SetTitle(const QString& title) {
    m_title = title;
    Changed();
}

void TChartSeries::SetColor(const QColor& color) {
    m_color = color;
    Changed();
}

void TChartSeries::SetVisible(bool visible) {
    m_visible = visible;
    Changed();
}

void TChartSeries::SetMarksVisible(bool visible) {
    m_marksVisible = visible;
    Changed();
}

void TChartSeries::SetMarksStyle(TMarksStyle style) {
    m_marksStyle = style;
    Changed();
}

void TChartSeries::SetValueFormat(std::function<QString(double)> format) {
    m_valueFormat = std::move(format);
    Changed();
}

QString TChartSeries::MarkText(int index) const {
    const TChartValue& v = m_values.at(index);
    auto number = [this](double x) {
        return m_valueFormat ? m_valueFormat(x) : FloatToStr(x, m_chart->DecimalSeparator());
    };
    switch (m_marksStyle) {
    case TMarksStyle::Value:
        return number(v.Y);
    case TMarksStyle::Percent: {
        const double total = Total();
        return number(total != 0 ? v.Y / total : 0);
    }
    case TMarksStyle::Label:
        return v.Label;
    case TMarksStyle::LabelValue:
        return v.Label.isEmpty() ? number(v.Y) : v.Label + u' ' + number(v.Y);
    }
    return {};
}

void TChartSeries::SetPointsVisible(bool visible) {
    m_pointsVisible = visible;
    Changed();
}

void TChartSeries::SetPointSize(int size) {
    m_pointSize = size;
    Changed();
}

void TChartSeries::SetLineWidth(int width) {
    m_lineWidth = width;
    Changed();
}

void TChartSeries::SetBarWidthPercent(int percent) {
    m_barWidthPercent = std::clamp(percent, 1, 100);
    Changed();
}

// ---------------------------------------------------------------- axes

void TChartAxis::Changed() {
    m_chart->Invalidate();
}

void TChartAxis::SetAutomatic(bool automatic) {
    m_automatic = automatic;
    Changed();
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_automatic = false;
    Changed();
}

void TChartAxis::SetInverted(bool inverted) {
    m_inverted = inverted;
    Changed();
}

void TChartAxis::SetVisible(bool visible) {
    m_visible = visible;
    Changed();
}

void TChartAxis::SetTitle(const QString& title) {
    m_title = title;
    Changed();
}

void TChartAxis::SetLabelsVisible(bool visible) {
    m_labelsVisible = visible;
    Changed();
}

void TChartAxis::SetGridVisible(bool visible) {
    m_gridVisible = visible;
    Changed();
}

void TChartAxis::SetLineVisible(bool visible) {
    m_lineVisible = visible;
    Changed();
}

void TChartAxis::SetDateTimeFormat(const QString& format) {
    m_dateTimeFormat = format;
    Changed();
}

// ---------------------------------------------------------------- chart

TChart::TChart(QWidget* parent)
    : QChartView(new QChart, parent), m_left(new TChartAxis(this)), m_bottom(new TChartAxis(this)) {
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    chart()->setBackgroundRoundness(0);
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setMargins(QMargins(4, 8, 8, 4)); // room for the end labels
    chart()->legend()->setVisible(false);
    chart()->setAnimationOptions(QChart::NoAnimation);
    SetDecimalSeparator(m_decimalSeparator);
}

TChart::~TChart() = default;

TChartSeries* TChart::AddSeries(TSeriesKind kind, const QString& name) {
    m_series.emplace_back(new TChartSeries(this, kind, name));
    Invalidate();
    return m_series.back().get();
}

QList<TChartSeries*> TChart::Series() const {
    QList<TChartSeries*> list;
    for (const auto& s : m_series)
        list.append(s.get());
    return list;
}

TChartSeries* TChart::SeriesByName(const QString& name) const {
    for (const auto& s : m_series)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

void TChart::SetAxesVisible(bool visible) {
    m_axesVisible = visible;
    Invalidate();
}

namespace {
// Qt Charts reads its texts as rich text: a label such as "<16" would vanish as
// an unknown tag. Every text the chart is given is shown as written.
QString plainText(const QString& text) {
    return text.toHtmlEscaped();
}
} // namespace

void TChart::SetTitle(const QString& title) {
    chart()->setTitle(plainText(title));
}

void TChart::SetLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
    chart()->legend()->setAlignment(Qt::AlignBottom);
}

void TChart::SetMargins(int left, int top, int right, int bottom) {
    chart()->setMargins(QMargins(left, top, right, bottom));
}

void TChart::SetBackground(const QColor& color) {
    chart()->setBackgroundBrush(color);
}

void TChart::SetGradient(const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    chart()->setBackgroundBrush(gradient);
}

void TChart::SetPlotBackground(const QColor& color) {
    chart()->setPlotAreaBackgroundVisible(color.isValid());
    if (color.isValid())
        chart()->setPlotAreaBackgroundBrush(color);
}

void TChart::SetDecimalSeparator(QChar separator) {
    m_decimalSeparator = separator;
    Invalidate();
}

void TChart::SetHint(const QString& hint) {
    m_hint = hint;
    setToolTip(hint);
}

void TChart::ShowHint(const QPoint& position) {
    if (m_hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(position), PlainTipText(m_hint), this);
}

void TChart::Invalidate() {
    if (m_dirty)
        return;
    m_dirty = true;
    // Many values are usually added in a row; the chart is rebuilt once after them.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void TChart::Refresh() {
    if (m_dirty)
        Rebuild();
}

namespace {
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

// Labels at round steps over the axis's range, written by our own number
// format (its decimal separator), never by the axis's printf-style one.
void labelNumbers(QCategoryAxis* axis, QChar decimalSeparator) {
    const double step = niceStep(axis->max() - axis->min());
    for (double k = std::ceil(axis->min() / step - 1e-9); k * step <= axis->max() + step * 1e-9;
         ++k) {
        const double value = k * step;
        axis->append(FloatToStr(k == 0 ? 0 : value, decimalSeparator), value);
    }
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
} // namespace

void TChart::Rebuild() {
    m_dirty = false;
    m_drawn.clear();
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
    for (const auto& s : m_series) {
        if (s->Kind() == TSeriesKind::Pie || !s->Visible())
            continue;
        anyXY = true;
        anyBar = anyBar || s->Kind() == TSeriesKind::Bar;
        for (const TChartValue& v : s->m_values) {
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
        }
    }

    QAbstractAxis* axisX = nullptr;
    QValueAxis* axisY = nullptr;
    if (anyXY) {
        const bool dateTime = !m_bottom->DateTimeFormat().isEmpty();
        double minX = lowX, maxX = highX;
        if (!dateTime) {
            // Half a position on each side keeps the end bars, points and labels whole.
            minX -= 0.5;
            maxX += 0.5;
        } else if (minX == maxX) {
            minX -= 60000;
            maxX += 60000;
        }
        if (!m_bottom->Automatic()) {
            minX = m_bottom->Minimum();
            maxX = m_bottom->Maximum();
        }
        if (dateTime) {
            auto* axis = new QDateTimeAxis;
            axis->setFormat(m_bottom->DateTimeFormat());
            axis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(minX)),
                           QDateTime::fromMSecsSinceEpoch(qint64(maxX)));
            axisX = axis;
        } else if (!labels.empty()) {
            auto* axis = new QCategoryAxis;
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            axis->setRange(minX, maxX);
            QStringList seen;
            for (const auto& [x, label] : labels)
                if (x >= minX && x <= maxX)
                    axis->append(distinctLabel(plainText(label), seen), x);
            axisX = axis;
        } else {
            auto* axis = new QCategoryAxis;
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            axis->setRange(minX, maxX);
            labelNumbers(axis, m_decimalSeparator);
            axisX = axis;
        }
        styleAxis(axisX, *m_bottom, m_axesVisible);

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
        if (!m_left->Automatic()) {
            minY = m_left->Minimum();
            maxY = m_left->Maximum();
        }
        // The numbers are written by our own format (its decimal separator), as
        // labels at the ticks.
        auto* numbers = new QCategoryAxis;
        numbers->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        numbers->setRange(minY, maxY);
        if (m_left->Automatic())
            numbers->applyNiceNumbers();
        labelNumbers(numbers, m_decimalSeparator);
        axisY = numbers;
        styleAxis(axisY, *m_left, m_axesVisible);
        c->addAxis(axisX, Qt::AlignBottom);
        c->addAxis(axisY, Qt::AlignLeft);
    }

    for (const auto& s : m_series) {
        if (!s->Visible())
            continue;
        QAbstractSeries* drawn = nullptr;
        switch (s->Kind()) {
        case TSeriesKind::Pie: {
            auto* pie = new QPieSeries;
            // Labels stand outside the pie; a smaller pie leaves them room
            // beside it in a narrow chart instead of cutting them to "...".
            if (s->MarksVisible())
                pie->setPieSize(0.5);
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
            pen.setWidth(s->m_lineWidth);
            line->setPen(pen);
            line->setColor(pen.color());
            line->setPointsVisible(s->PointsVisible());
            line->setMarkerSize(s->m_pointSize);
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
        m_drawn.emplace_back(s.get(), drawn);
    }
    viewport()->update();
}

void TChart::paintEvent(QPaintEvent* event) {
    Refresh();
    QChartView::paintEvent(event);
}

void TChart::DrawMarks(QPainter& painter) {
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRectF plot = chart()->plotArea();
    for (const auto& [series, drawn] : m_drawn) {
        if (series->Kind() == TSeriesKind::Pie || !series->MarksVisible())
            continue;
        for (int i = 0; i < series->Count(); ++i) {
            const TChartValue& v = series->Value(i);
            const QPointF at = chart()->mapToPosition(QPointF(v.X, v.Y), drawn);
            if (at.x() < plot.left() - 1 || at.x() > plot.right() + 1)
                continue;
            const QString text = series->MarkText(i);
            const int width = metrics.horizontalAdvance(text);
            const QRectF box(at.x() - width / 2.0 - 2, at.y() - metrics.height() - 4, width + 4,
                             metrics.height() + 1);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 225));
            painter.drawRect(box);
            painter.setPen(Qt::black);
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
}

void TChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    DrawMarks(*painter);
    painter->restore();
    if (OnAfterDraw) {
        painter->save();
        OnAfterDraw(*painter);
        painter->restore();
    }
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
}

int TChart::IndexAt(const TChartSeries* series, const QPoint& position) {
    Refresh();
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
        const bool dateTime = !m_bottom->DateTimeFormat().isEmpty();
        return best >= 0 && (dateTime || bestDistance <= 0.5) ? best : -1;
    }
    return -1;
}

QImage TChart::Render(const QSize& size) {
    const QSize target = size.isValid() && !size.isEmpty() ? size : this->size();
    if (target != this->size())
        resize(target);
    // The scene is drawn straight into the image: a view that was never shown has
    // not laid out its viewport, and the chart itself needs only its own size.
    const QRectF area(QPointF(0, 0), target);
    chart()->resize(target);
    scene()->setSceneRect(area);
    Refresh();
    chart()->layout()->activate();
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene()->render(&painter, area, area);
    drawForeground(&painter, area);
    return image;
}
