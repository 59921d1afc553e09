#include "tests/tournament/tour_fixture.h"
#include "tournament/map_form.h"
#include "tournament/tour_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class MapFormTest : public TourDbTest {
protected:
    MapFormTest() {
        saved = tourServices();
        tourServices() = TourServices();
        tourServices().ConnectionString = [] { return QStringLiteral("Data Source=Vantero.mdb"); };
    }
    ~MapFormTest() override { tourServices() = saved; }
    TourServices saved;
};

TEST_F(MapFormTest, APlayersYearWalksItsTournamentsInDateOrder) {
    // Anna Berg's 2024: Lyon (singles and her pair's final, once), the loop cup and
    // Tokyo; the tournament without a stored place is left out.
    const QList<TMapStop> stops = PlayerMapStops(db, QStringLiteral("atp"), 1, 2024);
    QList<int> ids;
    for (const TMapStop& stop : stops)
        ids << stop.TourId;
    EXPECT_EQ(ids, (QList<int>{30, 50, 60}));
    // Carl Dahl reaches Lyon 2024 through his pair too; 2023 holds two tournaments.
    EXPECT_EQ(PlayerMapStops(db, QStringLiteral("atp"), 2, 2023).size(), 2);
    // Gus Holm played only in his pair's 2024 final.
    EXPECT_EQ(PlayerMapStops(db, QStringLiteral("atp"), 6, 2024).size(), 1);
    EXPECT_TRUE(PlayerMapStops(db, QStringLiteral("atp"), 6, 2023).isEmpty());

    const TMapWalk walk = MapWalk(stops);
    ASSERT_EQ(walk.Marks.size(), 3);
    const MapPlace lyon = PlaceOnMap(4.50, 45.45);
    EXPECT_EQ(walk.Marks[0].P, lyon.P);
    EXPECT_EQ(walk.Marks[0].T, lyon.T);
    ASSERT_EQ(walk.Lines.size(), 2); // the first mark has no line
    EXPECT_EQ(walk.Lines[0].first, lyon.LinePoint());
    EXPECT_EQ(walk.Lines[1].second, PlaceOnMap(139.42, 35.41).LinePoint());
}

TEST(MapPlaces, StrayCoordinatesStayOnThePicture) {
    const struct {
        double Longitude, Latitude;
    } cases[] = {{-179, 10}, {250, 0}, {10, 95}, {10, -89}, {-200, -120}};
    const QRect picture(0, 0, WorldMapWidth, WorldMapHeight);
    for (const auto& c : cases) {
        const MapPlace place = ClampedPlaceOnMap(c.Longitude, c.Latitude);
        EXPECT_TRUE(picture.contains(place.MarkRect())) << c.Longitude << ' ' << c.Latitude;
        EXPECT_TRUE(picture.contains(place.LinePoint()));
    }
    // Places inside the bands are left as they are.
    const MapPlace paris = ClampedPlaceOnMap(2.20, 48.51);
    EXPECT_EQ(paris.P, 9);
    EXPECT_EQ(paris.LinePoint(), QPoint(827, 180));
}

TEST_F(MapFormTest, PlayerModeStepsByButtonAndTimer) {
    TMapForm form(true, 1, nullptr);
    EXPECT_TRUE(form.Button1->isVisibleTo(&form));
    EXPECT_EQ(form.ComboBox1->currentText().toInt(), QDate::currentDate().year());
    form.ComboBox1->setCurrentText(QStringLiteral("2024"));
    EXPECT_EQ(form.LastTourId, 0);
    EXPECT_FALSE(form.Panel2->isVisibleTo(&form));
    form.Button1->click();
    EXPECT_EQ(form.LastTourId, 30);
    EXPECT_EQ(form.Label1->text(), u"Lyon Open");
    EXPECT_TRUE(form.Timer1->isActive()); // "Auto" is checked
    EXPECT_EQ(form.Timer1->interval(), 2500);
    EXPECT_EQ(QPoint(form.LastX, form.LastY), PlaceOnMap(4.50, 45.45).LinePoint());
    // The red line to the next mark is drawn on the map.
    form.Timer1Timer();
    EXPECT_EQ(form.LastTourId, 50);
    const QPoint from = PlaceOnMap(4.50, 45.45).LinePoint();
    const QPoint to = PlaceOnMap(10.0, 40.0).LinePoint();
    const QPoint middle = (from + to) / 2;
    EXPECT_EQ(form.Picture.pixelColor(middle), QColor(255, 0, 0));
    form.Button1Click();
    form.Button1Click(); // the walk is over: nothing more
    EXPECT_EQ(form.LastTourId, 60);
    // Another year stops the walk and clears the map.
    form.ComboBox1->setCurrentText(QStringLiteral("2023"));
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.LastTourId, 0);
    EXPECT_EQ(form.Picture, form.CleanMap);
}

// Stepped on to a stop east of 30 degrees, the map scrolls; the year, Next and
// Auto stay in view beside it, never on the part of the map that scrolls away.
TEST_F(MapFormTest, ControlsStayInViewWhereverTheMapScrolls) {
    TMapForm form(true, 1, nullptr);
    form.setWindowState(Qt::WindowNoState);
    form.resize(800, 600);
    form.show();
    form.CheckBox1->setChecked(false);
    form.ComboBox1->setCurrentText(QStringLiteral("2024"));
    for (int step = 0; step < 3; ++step)
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(form.LastTourId, 60); // Tokyo
    EXPECT_GT(form.ScrollBox1->horizontalScrollBar()->value(), 0);
    const QRect map(form.ScrollBox1->mapTo(&form, QPoint(0, 0)), form.ScrollBox1->size());
    for (QWidget* control : std::initializer_list<QWidget*>{form.Label3, form.ComboBox1,
                                                            form.Button1, form.CheckBox1}) {
        const QRect place(control->mapTo(&form, QPoint(0, 0)), control->size());
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_TRUE(form.rect().contains(place)) << control->objectName().toStdString();
        EXPECT_FALSE(map.intersects(place)) << control->objectName().toStdString();
    }
}

TEST_F(MapFormTest, TournamentModeMarksTheTournamentOrSaysItHasNoPlace) {
    {
        TMapForm form(false, 60, nullptr);
        EXPECT_FALSE(form.Button1->isVisibleTo(&form));
        EXPECT_FALSE(form.ComboBox1->isVisibleTo(&form));
        EXPECT_EQ(form.LastTourId, 60);
        EXPECT_TRUE(form.Panel2->isVisibleTo(&form));
        EXPECT_FALSE(form.Timer1->isActive());
        EXPECT_TRUE(form.windowTitle().startsWith(u"Tokyo Indoor - FRA - 01.10.2024"));
    }
    TMapForm form(false, 70, nullptr);
    EXPECT_EQ(form.LastTourId, 0);
    EXPECT_TRUE(form.NoPlaceLabel->isVisibleTo(&form));
    EXPECT_FALSE(form.Panel2->isVisibleTo(&form));
    EXPECT_EQ(form.Picture, form.CleanMap);
}

// Maximised on a screen larger than the map, the map sits in the middle of the window.
TEST_F(MapFormTest, MapSmallerThanTheWindowSitsInItsMiddle) {
    TMapForm form(false, 60, nullptr);
    form.setWindowState(Qt::WindowNoState);
    form.resize(form.Image1->width() + 400, form.Image1->height() + 300);
    form.show();
    QApplication::processEvents();
    const QRect area = form.ScrollBox1->viewport()->rect();
    EXPECT_LE(std::abs(form.Image1->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(form.Image1->geometry().center().y() - area.center().y()), 1);
}

// At 200 % the map has twice the pixels and takes its marks where they stand
// at 100 %, the window laying it out at its own size.
TEST_F(MapFormTest, MapIsPaintedAtTheScreensRatio) {
    if (!AtScreenRatioTwo())
        return;
    TMapForm form(true, 1, nullptr);
    EXPECT_EQ(form.Picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(form.Picture.size(), QSize(2 * WorldMapWidth, 2 * WorldMapHeight));
    EXPECT_EQ(form.Image1->size(), QSize(WorldMapWidth, WorldMapHeight));
    form.ComboBox1->setCurrentText(QStringLiteral("2024"));
    form.Button1->click();
    form.Timer1Timer();
    const QPoint from = PlaceOnMap(4.50, 45.45).LinePoint();
    const QPoint to = PlaceOnMap(10.0, 40.0).LinePoint();
    EXPECT_EQ(form.Picture.pixelColor((from + to) / 2 * 2), QColor(255, 0, 0));
}
