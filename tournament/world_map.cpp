#include "tournament/world_map.h"

#include "core/language_table.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/topo_json.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <cmath>

namespace {

// Horizontal bands by the absolute latitude f: the scale K - D * (f - f0) / 150.
struct HorizontalBand {
    double K, D, F0;
};
constexpr HorizontalBand HorizontalBands[] = {
    {4.98, 0.5, 0},   {4.946, 0.8, 10}, {4.893, 1.6, 20}, {4.786, 2.7, 30},
    {4.606, 4.1, 40}, {4.333, 4.7, 50}, {4.02, 4.7, 60},  {3.706, 5.6, 70},
};

// The band "above 10(i - 1), up to 10i"; the equator takes the first band and
// everything beyond 80 degrees the last.
const HorizontalBand& horizontalBand(double f) {
    if (f <= 10)
        return HorizontalBands[0];
    const int index = static_cast<int>(std::ceil(f / 10)) - 1;
    return HorizontalBands[std::min(index, 7)];
}

// The horizontal offset before truncation.
double horizontalOffset(double longitude, double latitude) {
    const double f = std::abs(latitude);
    const HorizontalBand& band = horizontalBand(f);
    return band.K * longitude - band.D * (f - band.F0) * longitude * (1.0 / 150);
}

// The vertical value t = B - e * R of a signed latitude.
double verticalValue(double latitude) {
    if (latitude > 60)
        return 122 - (latitude - 60) * 4.066;
    if (latitude > 30)
        return 287 - (latitude - 30) * 5.5;
    if (latitude > 0)
        return 455 - latitude * 5.6;
    if (latitude == 0)
        return 455;
    if (latitude >= -30)
        return 456 - latitude * 5.633;
    return 625 - (latitude + 30) * 5.433;
}

const QColor SeaColor(166, 196, 221);
const QColor LandColor(236, 229, 206);
const QColor CoastColor(128, 120, 96);

void addProjectedRing(const QPolygonF& ring, QPainterPath& path) {
    if (ring.size() < 3)
        return;
    path.moveTo(MapPoint(ring[0].x(), ring[0].y()));
    for (qsizetype i = 1; i < ring.size(); ++i)
        path.lineTo(MapPoint(ring[i].x(), ring[i].y()));
    path.closeSubpath();
}

// Adds a land polygon to the fill and its coast to the outline. The outlines are
// cut at the 180th meridian; a polygon that crosses it (Chukotka, Fiji) has a
// ring that jumps from one side to the other. Its rings are made continuous
// (longitudes beyond 180), and the parts beyond the edge are folded back onto the
// other side. Rings that go round the pole (Antarctica) close along the edge and
// are used as they are.
void addPolygon(const TopoPolygon& polygon, QPainterPath& land, QPainterPath& coast) {
    bool crosses = false;
    QList<QPolygonF> rings;
    for (const QList<QPointF>& points : polygon.Rings) {
        QPolygonF ring(points);
        for (qsizetype i = 1; i < ring.size(); ++i) {
            while (ring[i].x() - ring[i - 1].x() > 180)
                ring[i].rx() -= 360;
            while (ring[i].x() - ring[i - 1].x() < -180)
                ring[i].rx() += 360;
        }
        const bool aroundPole = !ring.isEmpty() && std::abs(ring.last().x() - ring.first().x()) > 1;
        if (aroundPole)
            ring = QPolygonF(points);
        crosses = crosses || ring.boundingRect().left() < -180 || ring.boundingRect().right() > 180;
        rings.append(ring);

        // The coast: every segment but those along the cut.
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF& p = points[i];
            const bool onCut = std::abs(p.x()) >= 179.999;
            if (i == 0 || std::abs(p.x() - points[i - 1].x()) > 180 ||
                (onCut && std::abs(points[i - 1].x()) >= 179.999))
                coast.moveTo(MapPoint(p.x(), p.y()));
            else
                coast.lineTo(MapPoint(p.x(), p.y()));
        }
    }
    if (!crosses) {
        for (const QPolygonF& ring : rings)
            addProjectedRing(ring, land);
        return;
    }
    QPainterPath geographic;
    geographic.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& ring : rings)
        geographic.addPolygon(ring);
    const QRectF world(-180, -90, 360, 180);
    for (const double shift : {-360.0, 0.0, 360.0}) {
        const QPainterPath part = geographic.translated(shift, 0).intersected([&] {
            QPainterPath r;
            r.addRect(world);
            return r;
        }());
        for (const QPolygonF& piece : part.toFillPolygons())
            addProjectedRing(piece, land);
    }
}

QImage drawWorldMap(qreal ratio) {
    QImage picture =
        RatioImage(QSize(WorldMapWidth, WorldMapHeight), ratio, QImage::Format_RGB32, SeaColor);
    InitResources();
    QFile file(QStringLiteral(":/map/land-50m.json"));
    if (!file.open(QIODevice::ReadOnly))
        return picture;
    QList<TopoPolygon> polygons;
    try {
        polygons = TopoJsonPolygons(file.readAll(), QStringLiteral("land"));
    } catch (const std::exception&) {
        return picture; // the sea alone: marks still land where they should
    }
    QPainterPath land;
    land.setFillRule(Qt::OddEvenFill);
    QPainterPath coast;
    for (const TopoPolygon& polygon : polygons)
        addPolygon(polygon, land, coast);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LandColor);
    painter.drawPath(land);
    painter.setPen(QPen(CoastColor, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(coast);
    return picture;
}

} // namespace

double MapLatitudeDegrees(double storedLatitude) {
    const double whole = std::trunc(storedLatitude);
    const double minutes = storedLatitude - whole;
    return whole + minutes * 10 * (1.0 / 6);
}

QPoint MapPlace::LinePoint() const {
    return QPoint(P + 818, static_cast<int>(T - 3));
}

QRect MapPlace::MarkRect() const {
    const int top = static_cast<int>(T - 5);
    return QRect(P + 816, top, 5, static_cast<int>(T) - top);
}

MapPlace PlaceOnMap(double longitude, double storedLatitude) {
    const double latitude = MapLatitudeDegrees(storedLatitude);
    return {static_cast<int>(horizontalOffset(longitude, latitude)), verticalValue(latitude)};
}

QPointF MapPoint(double longitude, double latitude) {
    // The centre of the mark's ellipse (P + 816 to P + 821, T - 5 to T).
    return QPointF(818.5 + horizontalOffset(longitude, latitude), verticalValue(latitude) - 2.5);
}

QImage WorldMapPicture(qreal ratio) {
    static QHash<qreal, QImage> pictures;
    auto it = pictures.find(ratio);
    if (it == pictures.end())
        it = pictures.insert(ratio, drawWorldMap(ratio));
    return *it;
}

void DrawMapMark(QPainter& painter, const MapPlace& place, const QPoint& last) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(0, 0, 255));
    painter.setBrush(Qt::NoBrush);
    const QRect mark = place.MarkRect();
    // QPainter's outline covers one pixel more than the rectangle it is given.
    painter.drawEllipse(mark.adjusted(0, 0, -1, -1));
    if (last.x() != 0) {
        painter.setPen(QColor(255, 0, 0));
        painter.drawLine(last, place.LinePoint());
    }
    painter.restore();
}
