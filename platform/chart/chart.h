#pragma once
// Charts of line, bar and pie series, drawn by Qt Charts. The windows speak to a
// chart in the terms of their own design: a chart holds series; a series is
// cleared and gets values added one by one, each with a label (shown on the
// bottom axis, or beside a pie slice) and a colour; axes are automatic or run
// over a fixed range; marks show the values over the bars and points; the chart
// has a hint, a mouse-move handler and an after-draw handler that writes on the
// finished picture.
//
// The series keep the values themselves (what tests and the windows read back);
// the Qt Charts objects are rebuilt from them when the chart is next painted.
// Qt Charts is loaded with the chart library ("libvantero_chart.so") when the
// first chart is made, not at the program's start.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TChart;
class TChartDrawing;

enum class TSeriesKind { Line, Bar, Pie };

// A text the chart shows and its box, in the chart's own pixels.
struct TChartText {
    QString Text;
    QRectF Box;
};

// What the marks of a series say.
enum class TMarksStyle {
    Value,      // the value
    Percent,    // the value's share of the series' total (pie slices)
    Label,      // the value's label
    LabelValue, // the label, a blank and the value
};

struct TChartValue {
    double X = 0;  // the position on the bottom axis
    double Y = 0;  // the value
    QString Label; // bottom-axis label or slice label
    QColor Color;  // invalid: the series' colour
};

class TChartSeries {
public:
    TSeriesKind Kind() const { return m_kind; }
    QString Name() const { return m_name; }

    // Removes every value.
    void Clear();
    // Adds a value at the next position (0, 1, 2, ...) with its label and colour;
    // returns its index. An invalid colour draws the value in the series' colour.
    int Add(double value, const QString& label = {}, const QColor& color = {});
    // Adds a value at the given bottom-axis position (for a date and time axis,
    // the position is milliseconds since the epoch).
    int AddXY(double x, double value, const QString& label = {}, const QColor& color = {});

    int Count() const { return static_cast<int>(m_values.size()); }
    const TChartValue& Value(int index) const { return m_values.at(index); }
    double YValue(int index) const { return m_values.at(index).Y; }
    QString Label(int index) const { return m_values.at(index).Label; }
    // The colour the value is drawn in: its own, else the series' colour.
    QColor ValueColor(int index) const;
    double Total() const;

    void SetTitle(const QString& title);
    QString Title() const { return m_title; }
    void SetColor(const QColor& color);
    QColor Color() const { return m_color; }
    void SetVisible(bool visible);
    bool Visible() const { return m_visible; }

    // Marks: texts over the bars and points, beside the pie slices.
    void SetMarksVisible(bool visible);
    bool MarksVisible() const { return m_marksVisible; }
    void SetMarksStyle(TMarksStyle style);
    TMarksStyle MarksStyle() const { return m_marksStyle; }
    // Writes the number of a mark (a value, or a share from 0 to 1 for the
    // percent style); the default writes the value as a plain number.
    void SetValueFormat(std::function<QString(double)> format);
    // The text of the mark of a value, as the chart draws it.
    QString MarkText(int index) const;

    // Lines: point markers and their size in pixels, the line width.
    void SetPointsVisible(bool visible);
    bool PointsVisible() const { return m_pointsVisible; }
    void SetPointSize(int size);
    void SetLineWidth(int width);
    // Bars: the share of its slot a bar fills, in per cent.
    void SetBarWidthPercent(int percent);
    int BarWidthPercent() const { return m_barWidthPercent; }

    int PointSize() const { return m_pointSize; }
    int LineWidth() const { return m_lineWidth; }

private:
    friend class TChart;
    TChartSeries(TChart* chart, TSeriesKind kind, const QString& name);
    void Changed();

    TChart* m_chart;
    TSeriesKind m_kind;
    QString m_name;
    std::vector<TChartValue> m_values;
    QString m_title;
    QColor m_color;
    bool m_visible = true;
    bool m_marksVisible = false;
    TMarksStyle m_marksStyle = TMarksStyle::Value;
    std::function<QString(double)> m_valueFormat;
    bool m_pointsVisible = false;
    int m_pointSize = 4;
    int m_lineWidth = 2;
    int m_barWidthPercent = 70;
};

// A chart's left or bottom axis.
class TChartAxis {
public:
    // Automatic: the range follows the values. Off: Minimum to Maximum.
    void SetAutomatic(bool automatic);
    bool Automatic() const { return m_automatic; }
    // Sets the fixed range and turns the automatic range off.
    void SetMinMax(double minimum, double maximum);
    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    // Inverted: the smallest value at the top (left axis) or right (bottom axis).
    void SetInverted(bool inverted);
    bool Inverted() const { return m_inverted; }
    void SetVisible(bool visible);
    bool Visible() const { return m_visible; }
    void SetTitle(const QString& title);
    QString Title() const { return m_title; }
    void SetLabelsVisible(bool visible);
    bool LabelsVisible() const { return m_labelsVisible; }
    bool LineVisible() const { return m_lineVisible; }
    // The grid lines across the plot at the axis' labels.
    void SetGridVisible(bool visible);
    bool GridVisible() const { return m_gridVisible; }
    // The axis line along the plot (the labels stay).
    void SetLineVisible(bool visible);
    // Bottom axis only: positions are dates and times written in this format
    // ("HH:mm", "dd.MM"); empty: positions are numbers and labels come from the
    // values' labels.
    void SetDateTimeFormat(const QString& format);
    QString DateTimeFormat() const { return m_dateTimeFormat; }

private:
    friend class TChart;
    explicit TChartAxis(TChart* chart) : m_chart(chart) {}
    void Changed();

    TChart* m_chart;
    bool m_automatic = true;
    double m_minimum = 0;
    double m_maximum = 0;
    bool m_inverted = false;
    bool m_visible = true;
    QString m_title;
    bool m_labelsVisible = true;
    bool m_gridVisible = true;
    bool m_lineVisible = true;
    QString m_dateTimeFormat;
};

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    // Adds a series; the chart owns it. Its name is how tests find it.
    TChartSeries* AddSeries(TSeriesKind kind, const QString& name = {});
    QList<TChartSeries*> Series() const;
    TChartSeries* SeriesByName(const QString& name) const;

    TChartAxis& LeftAxis() { return *m_left; }
    TChartAxis& BottomAxis() { return *m_bottom; }
    // Shows or hides both axes at once.
    void SetAxesVisible(bool visible);

    void SetTitle(const QString& title);
    void SetLegendVisible(bool visible);
    // Space between the chart's edge and its plot, in pixels.
    void SetMargins(int left, int top, int right, int bottom);
    // The background: one colour, or a top-to-bottom gradient.
    void SetBackground(const QColor& color);
    void SetGradient(const QColor& top, const QColor& bottom);
    // The plot's own background (the back wall); an invalid colour leaves it clear.
    void SetPlotBackground(const QColor& color);
    // The decimal separator of the axis labels and of marks without a format of
    // their own; "," unless set.
    void SetDecimalSeparator(QChar separator);
    QChar DecimalSeparator() const { return m_decimalSeparator; }

    // The chart-wide look the drawing applies.
    QString Title() const { return m_title; }
    bool LegendVisible() const { return m_legendVisible; }
    QMargins Margins() const { return m_margins; }
    // The background's brush; Qt::NoBrush: the drawing's own.
    QBrush Background() const { return m_background; }
    QColor PlotBackground() const { return m_plotBackground; }
    bool AxesVisible() const { return m_axesVisible; }

    // Runs after the chart has painted, with a painter in the chart's own pixel
    // coordinates.
    std::function<void(QPainter&)> OnAfterDraw;
    // Runs when the mouse moves over the chart, at the chart's own coordinates.
    std::function<void(const QPoint&)> OnMouseMove;

    // The hint of the chart; ShowHint shows it at a point of the chart.
    void SetHint(const QString& hint);
    QString Hint() const { return m_hint; }
    void ShowHint(const QPoint& position);

    // Index of the value of a bar or line series whose position is nearest the
    // point horizontally; -1 outside the values.
    int IndexAt(const TChartSeries* series, const QPoint& position);

    // The marks over the bars and points as last drawn, each whole inside the
    // chart and clear of the others; a mark that found no free room is left out.
    std::vector<TChartText> ShownMarks() const;

    // Builds the drawn chart from the series now (normally done before painting).
    void Refresh();
    // The chart drawn at the given size (its own size when empty).
    QImage Render(const QSize& size = {});

    // Called by series and axes when they change.
    void Invalidate();

    // The widget that draws the chart (a Qt Charts view from the chart
    // library); null when the library could not be loaded, and the chart then
    // says why in its place.
    QWidget* View() const;
    QString DrawingError() const { return m_drawingError; }

    // The chart library's file: the program folder's "libvantero_chart.so"
    // unless another file was set (tests). An empty file restores the default.
    static QString Library();
    static void SetLibrary(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LookChanged();

    std::vector<std::unique_ptr<TChartSeries>> m_series;
    std::unique_ptr<TChartAxis> m_left;
    std::unique_ptr<TChartAxis> m_bottom;
    QString m_hint;
    bool m_dirty = true;
    bool m_axesVisible = true;
    QChar m_decimalSeparator = u',';
    QString m_title;
    bool m_legendVisible = false;
    QMargins m_margins{4, 8, 8, 4}; // room for the end labels
    QBrush m_background{Qt::NoBrush};
    QColor m_plotBackground;
    TChartDrawing* m_drawing = nullptr; // a child widget of the chart
    QString m_drawingError;
};
