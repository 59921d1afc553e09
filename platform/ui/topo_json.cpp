/*
 * Turns TopoJSON text into polygon rings in two stages. The arcs are first decoded into absolute
 * points, through the transform when there is one; then the named object's geometry is walked and
 * each ring is joined from those arcs by index. The arcs must all be decoded before the walk
 * starts, since joining checks indexes against them and copies their points.
 */
#include "platform/ui/topo_json.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Ring = QList<QPointF>;

struct Topology {
    QList<Ring> Arcs;

    // A ring joined from arcs; a negative index ~i walks arc i backwards. Each arc
    // after the first starts where the one before ended, so its first point is
    // left out.
    Ring JoinRing(const QJsonArray& indexes) const {
        Ring ring;
        for (const QJsonValue& value : indexes) {
            const int index = value.toInt();
            // The complement, unlike a minus sign, lets arc 0 be walked backwards too: -1 gives
            // arc 0 and -3 gives arc 2.
            const int arc = index < 0 ? ~index : index;
            if (arc < 0 || arc >= Arcs.size())
                throw std::runtime_error("TopoJSON arc index out of range");
            // A copy, because an arc can be shared by neighbouring rings, and reversing or
            // trimming it must not change it for them.
            Ring points = Arcs[arc];
            if (index < 0)
                std::reverse(points.begin(), points.end());
            // Arcs a,b,c and c,d,a join as a,b,c,d,a: the shared c appears once, and the closing a
            // stays.
            if (!ring.isEmpty() && !points.isEmpty())
                points.removeFirst();
            ring.append(points);
        }
        return ring;
    }

    TopoPolygon Polygon(const QJsonArray& rings) const {
        TopoPolygon polygon;
        for (const QJsonValue& ring : rings)
            polygon.Rings.append(JoinRing(ring.toArray()));
        return polygon;
    }

    void Collect(const QJsonObject& geometry, QList<TopoPolygon>& out) const {
        const QString type = geometry.value("type").toString();
        if (type == "Polygon") {
            out.append(Polygon(geometry.value("arcs").toArray()));
        } else if (type == "MultiPolygon") {
            for (const QJsonValue& polygon : geometry.value("arcs").toArray())
                out.append(Polygon(polygon.toArray()));
        } else if (type == "GeometryCollection") {
            // Collections may nest, so each child goes through the same choice and adds to the
            // same list.
            for (const QJsonValue& child : geometry.value("geometries").toArray())
                Collect(child.toObject(), out);
        }
    }
};

} // namespace

QList<TopoPolygon> TopoJsonPolygons(const QByteArray& json, const QString& objectName) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || root.value("type").toString() != "Topology")
        throw std::runtime_error("not a TopoJSON topology");

    double scaleX = 1, scaleY = 1, shiftX = 0, shiftY = 0;
    const bool quantized = root.contains("transform");
    if (quantized) {
        const QJsonObject transform = root.value("transform").toObject();
        const QJsonArray scale = transform.value("scale").toArray();
        const QJsonArray translate = transform.value("translate").toArray();
        scaleX = scale.at(0).toDouble();
        scaleY = scale.at(1).toDouble();
        shiftX = translate.at(0).toDouble();
        shiftY = translate.at(1).toDouble();
    }

    Topology topology;
    for (const QJsonValue& arcValue : root.value("arcs").toArray()) {
        Ring arc;
        // The sums start again at zero for each arc and stay in quantized units; scale and shift
        // apply to the sum, not to the step. With scale 0.5 and shift 10, steps 4 and 2 give 12
        // and 13.
        double x = 0, y = 0;
        for (const QJsonValue& positionValue : arcValue.toArray()) {
            const QJsonArray position = positionValue.toArray();
            if (quantized) {
                // Quantized arcs store each position as the step from the one before.
                x += position.at(0).toDouble();
                y += position.at(1).toDouble();
                arc.append(QPointF(x * scaleX + shiftX, y * scaleY + shiftY));
            } else {
                arc.append(QPointF(position.at(0).toDouble(), position.at(1).toDouble()));
            }
        }
        topology.Arcs.append(arc);
    }

    const QJsonValue object = root.value("objects").toObject().value(objectName);
    if (!object.isObject())
        throw std::runtime_error("TopoJSON object missing: " + objectName.toStdString());
    QList<TopoPolygon> polygons;
    topology.Collect(object.toObject(), polygons);
    return polygons;
}
