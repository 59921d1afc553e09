#include "platform/chart/chart_labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Rows a mark may move up or down from its point before it is left out: a
// mark further away would no longer read as its point's.
constexpr int kMarkRows = 3;
// The distance between a mark and its point.
constexpr double kMarkLift = 4;
// The free pixels kept between two texts.
constexpr double kGap = 2;

bool clearOf(const QRectF& box, const std::vector<QRectF>& placed) {
    const QRectF spaced = box.adjusted(-kGap, -kGap, kGap, kGap);
    return std::none_of(placed.begin(), placed.end(),
                        [&](const QRectF& other) { return spaced.intersects(other); });
}

// A step from a point along a direction given in degrees clockwise from twelve
// o'clock, as pie slices count their angles.
QPointF along(double degrees, double length) {
    const double radians = degrees * std::numbers::pi / 180;
    return {length * std::sin(radians), -length * std::cos(radians)};
}

} // namespace

std::vector<std::optional<QRectF>> PlaceMarks(const std::vector<TMarkRequest>& marks,
                                              const QRectF& bounds) {
    std::vector<std::optional<QRectF>> boxes;
    std::vector<QRectF> placed;
    if (!bounds.isValid())
        return std::vector<std::optional<QRectF>>(marks.size());
    for (const TMarkRequest& mark : marks) {
        const double width = mark.Size.width(), height = mark.Size.height();
        const double left = std::clamp(mark.At.x() - width / 2, bounds.left(),
                                       std::max(bounds.left(), bounds.right() - width));
        std::vector<double> tops;
        for (int row = 0; row < kMarkRows; ++row)
            tops.push_back(mark.At.y() - kMarkLift - height - row * (height + kGap));
        for (int row = 0; row < kMarkRows; ++row)
            tops.push_back(mark.At.y() + kMarkLift + row * (height + kGap));
        std::optional<QRectF> chosen;
        for (double top : tops) {
            const QRectF box(left, top, width, height);
            if (bounds.contains(box) && clearOf(box, placed)) {
                chosen = box;
                break;
            }
        }
        if (chosen)
            placed.push_back(*chosen);
        boxes.push_back(chosen);
    }
    return boxes;
}

QRectF PieLabelBox(const QPointF& centre, double radius, const TPieLabel& label, double arm) {
    // The arm leaves the slice's edge along its middle; it never points
    // straight down, where the text would stand on the pie.
    double angle = std::fmod(label.Angle, 360.0);
    if (angle < 0)
        angle += 360;
    const QPointF start = centre + along(angle, radius);
    if (angle > 170 && angle < 180)
        angle = 170;
    if (angle > 180 && angle < 190)
        angle = 190;
    const QPointF end = start + along(angle, arm);
    QRectF box(QPointF(0, 0), label.Size);
    if (angle < 180)
        box.moveBottomLeft(end);
    else
        box.moveBottomRight(end);
    return box;
}

TPieArms PieArmLengths(const QPointF& centre, double radius, const std::vector<TPieLabel>& labels,
                       double shortest, const QRectF& bounds) {
    TPieArms arms;
    std::vector<QRectF> placed;
    for (const TPieLabel& label : labels) {
        double arm = shortest;
        QRectF box = PieLabelBox(centre, radius, label, arm);
        while (bounds.contains(box) && !clearOf(box, placed)) {
            arm += 1;
            box = PieLabelBox(centre, radius, label, arm);
        }
        const bool shown = bounds.contains(box) && clearOf(box, placed);
        arms.Clear = arms.Clear && shown;
        arms.Lengths.push_back(shown ? arm : shortest);
        arms.Shown.push_back(shown);
        if (shown)
            placed.push_back(box);
    }
    return arms;
}
