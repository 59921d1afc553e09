#pragma once
// The world map of tournament locations. In player mode it walks through the
// tournaments a player played in a chosen year, in date order, one a press of
// the button or one every 2.5 seconds, marking each on the map, joining it to
// the one before with a red line and showing a card of the current tournament.
// In tournament mode it marks one tournament and shows its card, or says that
// the tournament has no stored place.

#include "platform/db/ado.h"
#include "tournament/world_map.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

// One tournament of the walk.
struct TMapStop {
    int TourId = 0;
    QString Name, Date, Country;
    int Rank = 0, Surface = 0;
    double Longitude = 0, Latitude = 0; // as stored
};

// A stored place kept on the picture: longitude within -180 to 180, latitude
// within -90 to 90, and the mark moved inside the picture's edges.
MapPlace ClampedPlaceOnMap(double longitude, double storedLatitude);

// The tournaments of a player's matches in a year (singles and the player's
// doubles pairs), in date order, each once; tournaments without a stored
// latitude are left out.
QList<TMapStop> PlayerMapStops(TADOConnection& db, const QString& tourSuffix, int playerId,
                               int year);

// The marks of a walk and the lines between consecutive marks.
struct TMapWalk {
    QList<MapPlace> Marks;
    QList<QPair<QPoint, QPoint>> Lines;
};
TMapWalk MapWalk(const QList<TMapStop>& stops);

class TMapForm : public QDialog {
    Q_OBJECT
public:
    TMapForm(bool playerMode, int id, QWidget* Owner);
    ~TMapForm() override;

    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QFrame* Panel2 = nullptr; // the card; its colour shows the surface
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr; // name
    QLabel* Label2 = nullptr; // date
    QFrame* Panel3 = nullptr; // its colour shows the category
    QLabel* Flag1Image = nullptr;
    QLabel* Label4 = nullptr;       // country code
    QLabel* NoPlaceLabel = nullptr; // tournament mode: the tournament has no stored place
    QTimer* Timer1 = nullptr;

    TADOConnection ADOConnection1;
    int Id = 0;
    bool PlayerMode = false;
    int LastX = 0, LastY = 0;
    int LastTourId = 0;
    QImage CleanMap;
    QImage Picture; // the map with its marks
    QList<TMapStop> Stops;
    int NextStop = 0;

    void PlaceMark(double longitude, double latitude);
    void ComboBox1Change(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr);
    void Timer1Timer(QObject* Sender = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCard(const TMapStop& stop);
};

extern TMapForm* MapForm;

// Opens the map modally over `owner`: player mode with a player's id, or
// tournament mode with a tournament's id (both of the current tour).
void OpenMapForm(QWidget* owner, bool playerMode, int id);
