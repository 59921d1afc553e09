#pragma once
// The world map of tournament locations: the projection by which a tournament's
// stored coordinates become a place on the map picture, and the picture itself
// (1788 x 909 pixels), drawn from Natural Earth's land outlines with the same
// projection, so that a mark lands on its city.
//
// The projection is banded: each band of latitude has its own horizontal scale
// and its own vertical line. Latitudes outside the bands use the nearest band:
// the equator the first horizontal band, beyond 80 degrees the band of 70 to 80,
// north of 90 the band of 60 to 90 and south of -60 the band of -60 to -30.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

class QPainter;

constexpr int WorldMapWidth = 1788;
constexpr int WorldMapHeight = 909;

// A stored latitude (degrees, then the minutes as the first two decimals: 48.51
// is 48 degrees 51 minutes) in decimal degrees.
double MapLatitudeDegrees(double storedLatitude);

// Where the map window puts a mark: the horizontal offset P (truncated), the
// vertical value T (not truncated). The mark's ellipse fills the pixels from
// (P + 816, trunc(T - 5)) up to, not including, (P + 821, trunc(T)); its line
// point is (P + 818, trunc(T - 3)).
struct MapPlace {
    int P = 0;
    double T = 0;
    QPoint LinePoint() const;
    QRect MarkRect() const;
};
// The place of a tournament from its stored longitude (degrees, east positive)
// and stored latitude.
MapPlace PlaceOnMap(double longitude, double storedLatitude);

// The point of the map picture at a longitude and a latitude in decimal degrees,
// not rounded: the centre of the mark a tournament there gets.
QPointF MapPoint(double longitude, double latitude);

// The unmarked map picture for a screen of the device pixel ratio, drawn once
// for each ratio and then kept. Marks are drawn on it in the map's own
// coordinates, whatever its ratio.
QImage WorldMapPicture(qreal ratio = 1);

// Draws a tournament's mark on the map (a blue ellipse) and, when `last` has an x
// other than 0 (there was a mark before), the red line from the previous mark's line point to this
// one's.
void DrawMapMark(QPainter& painter, const MapPlace& place, const QPoint& last);
