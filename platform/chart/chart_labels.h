#pragma once
// Where a chart's texts stand so that each is whole inside the chart and none
// covers another: the marks over bars and points, and the labels that stand
// out beside pie slices on arms. Plain geometry in the chart's pixels.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

// A mark to place: the point it belongs to and the size of its box.
struct TMarkRequest {
    QPointF At;
    QSizeF Size;
};

// The boxes of the marks, in the order given: each centred over its point (as
// far inside the bounds as its width allows), else a row higher, else below
// the point and rows lower, at the first place that stays inside the bounds
// and clear of every mark placed before it. A mark with no such place is left
// out (no box), as every mark is in bounds without room.
std::vector<std::optional<QRectF>> PlaceMarks(const std::vector<TMarkRequest>& marks,
                                              const QRectF& bounds);

// A pie slice's label as it stands out beside the slice: the slice's middle
// angle in degrees clockwise from twelve o'clock, and the label's text box.
struct TPieLabel {
    double Angle = 0;
    QSizeF Size;
};

// The box of a label whose arm runs from the slice's edge out along its middle
// angle for `arm` pixels; the text stands on the arm's end, to the right of it
// on the pie's right half and to the left on its left half.
QRectF PieLabelBox(const QPointF& centre, double radius, const TPieLabel& label, double arm);

// The arm of each label, in pixels: `shortest`, lengthened a pixel at a time
// for a label that would cover a label before it, as long as the label stays
// inside the bounds. A label that finds no place clear of the others inside
// the bounds is left out.
struct TPieArms {
    std::vector<double> Lengths;
    std::vector<bool> Shown;
    bool Clear = true; // every label shown
};
TPieArms PieArmLengths(const QPointF& centre, double radius, const std::vector<TPieLabel>& labels,
                       double shortest, const QRectF& bounds);
