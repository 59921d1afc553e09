/*
 * Checks how tournament marks are placed and drawn on the world map. Stored latitudes are first
 * turned into degrees, then into pixel places, and those places are compared with the picture
 * itself, where cities must lie on land and two ocean points must not. The last test draws a mark
 * on a small white image and reads single pixels back.
 */
#include "tests/support/test_support.h"
#include "tournament/world_map.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Tells land by colour: strong red with weaker blue. White, with 255 in both, does not count as
// land.
bool isLand(const QColor& c) {
    return c.red() > 215 && c.blue() < 214;
}
} // namespace

TEST(WorldMap, StoredLatitudeHoldsMinutesInItsFirstTwoDecimals) {
    // The decimals are minutes out of 60: 45.30 is 45 + 30/60 = 45.5. Below zero the minutes lead
    // further from zero, so -37.49 is -(37 + 49/60).
    EXPECT_NEAR(MapLatitudeDegrees(45.30), 45.5, 1e-9);
    EXPECT_NEAR(MapLatitudeDegrees(45.50), 45.8333333, 1e-6);
    EXPECT_NEAR(MapLatitudeDegrees(-37.49), -37.8166667, 1e-6);
}

TEST(WorldMap, PlacesMarksByTheBandsOfLatitude) {
    struct Case {
        double longitude, storedLatitude;
        int p;
        double t;
    };
    const Case cases[] = {
        {2.20, 48.51, 9, 183.325},    // the mark spans rows 178 to 183
        {100, 0, 498, 455},           // the equator: first horizontal band
        {-100, 10, -494, 399},        // a band's upper edge belongs to it
        {10, 85.00, 31, 20.35},       // beyond 80 degrees: the band of 70 to 80
        {10, -65.00, 38, 815.155},    // south of -60: the band of -60 to -30
        {144.96, -37.49, 673, 667.47} // Melbourne
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedLatitude);
        const MapPlace place = PlaceOnMap(c.longitude, c.storedLatitude);
        EXPECT_EQ(place.P, c.p);
        EXPECT_NEAR(place.T, c.t, 0.01);
    }
    const MapPlace paris = PlaceOnMap(2.20, 48.51);
    // The expected point fits x = P + 818 and y = whole part of T minus 3: 9 gives 827, 183.325
    // gives 180. The rectangle includes both corners, so it is 5 by 5 pixels around that point.
    EXPECT_EQ(paris.LinePoint(), QPoint(827, 180));
    EXPECT_EQ(paris.MarkRect(), QRect(QPoint(825, 178), QPoint(829, 182)));
}

TEST(WorldMap, CitiesLieOnLandWhereTheirMarksAre) {
    TestApplication();
    const QImage map = WorldMapPicture();
    ASSERT_EQ(map.size(), QSize(WorldMapWidth, WorldMapHeight));
    struct City {
        const char* name;
        double longitude, storedLatitude;
    };
    const City cities[] = {
        {"Paris", 2.35, 48.51},   {"Melbourne", 144.96, -37.49}, {"New York", -74.0, 40.43},
        {"Tokyo", 139.69, 35.41}, {"Madrid", -3.70, 40.25},
    };
    for (const City& city : cities) {
        SCOPED_TRACE(city.name);
        const MapPlace place = PlaceOnMap(city.longitude, city.storedLatitude);
        // MapPoint takes real degrees and PlaceOnMap the stored form, so only this call needs the
        // conversion.
        const QPointF drawn = MapPoint(city.longitude, MapLatitudeDegrees(city.storedLatitude));
        EXPECT_LE(std::abs(drawn.x() - place.LinePoint().x()), 2);
        EXPECT_LE(std::abs(drawn.y() - place.LinePoint().y()), 2);
        int land = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                land += isLand(map.pixelColor(place.LinePoint() + QPoint(dx, dy)));
        // The square holds 7 x 7 = 49 pixels; asking for only 10 lets a coastal city pass.
        EXPECT_GE(land, 10) << "land around the mark";
    }
    // Open sea stays sea: the middle of the Atlantic and of the Pacific.
    EXPECT_FALSE(isLand(map.pixelColor(MapPoint(-35, 25).toPoint())));
    EXPECT_FALSE(isLand(map.pixelColor(MapPoint(-140, 0).toPoint())));
}

TEST(WorldMap, MarkIsABlueEllipseJoinedToThePreviousByARedLine) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const MapPlace place{-800, 25.4}; // fills x 16 to 20, rows 20 to 24
    {
        // The block ends the painter before the pixels are read and before another painter opens
        // on the same image.
        QPainter painter(&image);
        DrawMapMark(painter, place, QPoint(0, 35)); // a previous x of 0: no mark before
    }
    EXPECT_EQ(image.pixelColor(18, 20), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(16, 22), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(18, 22), QColor(Qt::white)) << "the inside stays as it was";
    EXPECT_EQ(image.pixelColor(21, 22), QColor(Qt::white)) << "the right edge is left out";
    // This pixel lies about halfway between (0, 35) and the line point (18, 22), where a line
    // would pass.
    EXPECT_EQ(image.pixelColor(9, 28), QColor(Qt::white)) << "no line";
    {
        QPainter painter(&image);
        DrawMapMark(painter, place, QPoint(2, 35));
    }
    EXPECT_EQ(image.pixelColor(2, 35), QColor(255, 0, 0));
    EXPECT_EQ(place.LinePoint(), QPoint(18, 22));
}
