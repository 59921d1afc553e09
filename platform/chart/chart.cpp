/*
 * Holds the data and settings of a chart and leaves the drawing to an object obtained from a
 * library loaded at run time. Changes to series and axes mark the chart dirty through Invalidate,
 * and Refresh later has the drawing rebuilt once for all of them. Changes to title, legend,
 * margins and backgrounds skip that path and go to the drawing at once through LookChanged. When
 * no drawing could be made, the data calls still work, the widget paints the error text, and
 * queries return empty results.
 */
#include "platform/chart/chart.h"

#include "platform/chart/chart_drawing.h"
#include "platform/desktop/program_library.h"
#include "platform/format/number_format.h"
#include "platform/ui/plain_text.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------- series

TChartSeries::TChartSeries(TChart* chart, TSeriesKind kind, const QString& name)
    : m_chart(chart), m_kind(kind), m_name(name) {
    // Set directly, without Changed(), so that constructing a series does not itself mark the
    // chart dirty.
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

// The x value is the number of values so far: 0, 1, 2 and so on. After AddXY with other x values
// it still follows the count, not the last x.
int TChartSeries::Add(double value, const QString& label, const QColor& color) {
    return AddXY(static_cast<double>(m_values.size()), value, label, color);
}

// The returned index is the one MarkText and ValueColor take; it holds until Clear.
int TChartSeries::AddXY(double x, double value, const QString& label, const QColor& color) {
    m_values.push_back({x, value, label, color});
    Changed();
    return Count() - 1;
}

// A default-constructed QColor is invalid, which here means that the value has no colour of its
// own and takes the series colour.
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

// An empty function brings back the plain number text with the chart's decimal separator.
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
    // The share goes to the formatter as a fraction: 3 out of a total of 12 gives 0.25, so a
    // format that shows percent must scale it itself. A total of 0 gives 0 and avoids the
    // division.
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
    // 0 becomes 1 and 150 becomes 100.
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

// Fixed limits only count with the automatic range off, so it is switched off here.
// SetAutomatic(true) turns it on again without clearing the stored limits.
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

namespace {

// One library object serves all charts of the program and is created on first use.
TProgramLibrary& chartLibrary() {
    static TProgramLibrary library(QStringLiteral("libvantero_chart.so"));
    return library;
}

} // namespace

QString TChart::Library() {
    return chartLibrary().File();
}

// A chart fetches its drawing in its constructor, so the file has to be set before the chart is
// created.
void TChart::SetLibrary(const QString& file) {
    chartLibrary().SetFile(file);
}

TChart::TChart(QWidget* parent)
    : QWidget(parent), m_left(new TChartAxis(this)), m_bottom(new TChartAxis(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // On failure m_drawing stays null and m_drawingError keeps the reason for paintEvent. The
    // other methods therefore test m_drawing before using it.
    if (const auto make =
            chartLibrary().Entry<ChartDrawingEntryFunction>(ChartDrawingEntry, &m_drawingError))
        m_drawing = make(this);
    if (m_drawing) {
        layout->addWidget(m_drawing->Widget());
        // Sized in layouts as the view it holds.
        setSizePolicy(m_drawing->Widget()->sizePolicy());
    }
}

// Left to QWidget, the view would be deleted as a child only after the chart's members, m_series
// among them, were already destroyed.
TChart::~TChart() {
    // The view reads the chart's series while it goes: it goes first.
    if (m_drawing)
        delete m_drawing->Widget();
}

QWidget* TChart::View() const {
    return m_drawing ? m_drawing->Widget() : nullptr;
}

// The chart owns the series; the returned pointer is for use only and must not be deleted. It
// stays valid when more series are added, because only the owning pointers move.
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

// With duplicate names the series added first is returned.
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

// Applied at once and without touching m_dirty, so pending data changes still wait for Refresh.
void TChart::LookChanged() {
    if (m_drawing)
        m_drawing->ApplyLook();
}

void TChart::SetTitle(const QString& title) {
    m_title = title;
    LookChanged();
}

void TChart::SetLegendVisible(bool visible) {
    m_legendVisible = visible;
    LookChanged();
}

void TChart::SetMargins(int left, int top, int right, int bottom) {
    m_margins = QMargins(left, top, right, bottom);
    LookChanged();
}

void TChart::SetBackground(const QColor& color) {
    m_background = QBrush(color);
    LookChanged();
}

void TChart::SetGradient(const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, 1);
    // Coordinates from 0 to 1 now refer to the painted area, so the gradient spans it from top to
    // bottom at any size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    m_background = QBrush(gradient);
    LookChanged();
}

void TChart::SetPlotBackground(const QColor& color) {
    m_plotBackground = color;
    LookChanged();
}

// Mark texts contain the separator, so this needs a rebuild and not just LookChanged.
void TChart::SetDecimalSeparator(QChar separator) {
    m_decimalSeparator = separator;
    Invalidate();
}

void TChart::SetHint(const QString& hint) {
    m_hint = hint;
    setToolTip(hint);
}

// The position is in the chart's own coordinates and is mapped to the screen for the tooltip.
void TChart::ShowHint(const QPoint& position) {
    if (m_hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(position), PlainTipText(m_hint), this);
}

// The flag lets the first of many changes start the timer and the rest return: 100 added values
// lead to one rebuild, once control is back in the event loop. With the chart as the timer's
// context, the call is dropped if the chart is destroyed first.
void TChart::Invalidate() {
    if (m_dirty)
        return;
    m_dirty = true;
    // Many values are usually added in a row; the chart is rebuilt once after them.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void TChart::Refresh() {
    if (!m_dirty)
        return;
    // Cleared before the rebuild, so a change made during it schedules another one. A timer that
    // fires after a direct Refresh finds the flag clear and does nothing.
    m_dirty = false;
    if (m_drawing)
        m_drawing->Rebuild();
}

void TChart::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_drawing)
        return;
    // Without its library the chart says so in its place.
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("The chart cannot be drawn: %1").arg(m_drawingError));
}

int TChart::IndexAt(const TChartSeries* series, const QPoint& position) {
    // Pending changes are drawn first, so that the index refers to the current values and not to
    // an older picture.
    Refresh();
    return m_drawing ? m_drawing->IndexAt(series, position) : -1;
}

// Unlike IndexAt this does not call Refresh, so values added just before may not be included yet.
std::vector<TChartText> TChart::ShownMarks() const {
    return m_drawing ? m_drawing->ShownMarks() : std::vector<TChartText>();
}

// An invalid or empty size means the current one. Any other size resizes the widget itself, and it
// keeps that size afterwards.
QImage TChart::Render(const QSize& size) {
    const QSize target = size.isValid() && !size.isEmpty() ? size : this->size();
    if (target != this->size())
        resize(target);
    if (m_drawing)
        return m_drawing->Render(target);
    // Without a drawing the caller still gets an image of the requested size, filled with white.
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}
