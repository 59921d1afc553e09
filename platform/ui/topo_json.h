#pragma once
// Polygons of a TopoJSON topology: the shared arcs (quantized and delta-encoded
// when the topology has a transform) joined into the rings of one object's
// polygons. Coordinates stay as the file has them (longitude and latitude for
// map data).

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <stdexcept>

// One polygon: the outer ring first, then its holes. Each ring is closed (its
// last point equals its first).
struct TopoPolygon {
    QList<QList<QPointF>> Rings;
};

// The polygons of the named object (a Polygon, a MultiPolygon or a
// GeometryCollection of them; other geometries are skipped). Throws
// std::runtime_error on a text that is no topology, a missing object or an arc
// index outside the arcs.
QList<TopoPolygon> TopoJsonPolygons(const QByteArray& json, const QString& objectName);
