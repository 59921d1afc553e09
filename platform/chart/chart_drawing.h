#pragma once
// The drawn form of a chart: a Qt Charts view, made by the chart library
// ("libvantero_chart.so") as a child widget of the chart. The chart keeps the
// series, the axes and the look; the drawing builds Qt Charts objects from them.

#include <vector>

class QImage;
class QPoint;
class QSize;
class QWidget;
class TChart;
class TChartSeries;
struct TChartText;

class TChartDrawing {
public:
    virtual ~TChartDrawing() = default;
    virtual QWidget* Widget() = 0;
    // Applies the chart-wide look (title, legend, margins, backgrounds).
    virtual void ApplyLook() = 0;
    // Builds the drawn series and axes from the chart's own.
    virtual void Rebuild() = 0;
    // Index of the value of a bar or line series whose position is nearest
    // the point horizontally; -1 outside the values.
    virtual int IndexAt(const TChartSeries* series, const QPoint& position) = 0;
    // The chart drawn at the size.
    virtual QImage Render(const QSize& size) = 0;
    // The marks over bars and points as last drawn.
    virtual std::vector<TChartText> ShownMarks() const = 0;
};

// The function the library exports: makes the drawing of a chart.
inline constexpr const char* ChartDrawingEntry = "VanteroMakeChartDrawing";
using ChartDrawingEntryFunction = TChartDrawing* (*)(TChart* chart);
