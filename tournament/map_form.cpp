/*
 * Shows tournaments on a world map in a modal window, one stop at a time. ComboBox1Change resets
 * the walk and loads its stops, from a player's matches of the year or from one tournament.
 * Button1Click then takes the next stop, has PlaceMark paint it and ShowCard fill the card; the
 * timer goes through the same step. Marks are painted into Picture and pile up there, while
 * CleanMap stays unmarked for the next reset. NextStop, LastX and LastY carry the walk from step
 * to step, so they are reset together with the stops.
 */
#include "tournament/map_form.h"

#include "browser/grid_menu.h"
#include "core/code_tables.h"
#include "core/countries.h"
#include "platform/format/date_format.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen_picture.h"
#include "tournament/tour_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Points at the form while OpenMapForm runs its modal loop and is null again afterwards; both
// OpenMapForm and the destructor clear it.
TMapForm* MapForm = nullptr;

namespace {

constexpr int FirstMapYear = 1997;

QString text(TCustomADODataSet& data, const char* name) {
    return data.FieldByName(QLatin1String(name))->AsString();
}
// A NULL column reads as 0, so a missing rank or surface reaches TMapStop as 0.
int integer(TCustomADODataSet& data, const char* name) {
    TField* field = data.FieldByName(QLatin1String(name));
    return field->IsNull() ? 0 : field->AsInteger();
}

// The card's navy, with the tournament's name in white and its date in yellow.
constexpr int kCardColor = 0x800000;

} // namespace

// Limits the degrees first, so the projection gets values in range (a longitude of 200 becomes
// 180), then limits the projected point so that the whole mark fits. At P = -816 the mark covers
// columns 0 to 5; at WorldMapWidth - 822 its right edge is the last column, WorldMapWidth - 1.
MapPlace ClampedPlaceOnMap(double longitude, double storedLatitude) {
    const double lon = std::clamp(longitude, -180.0, 180.0);
    const double lat = std::clamp(storedLatitude, -90.0, 90.0);
    MapPlace place = PlaceOnMap(lon, lat);
    // The mark spans P + 816 to P + 821 and T - 5 to T.
    place.P = std::clamp(place.P, -816, WorldMapWidth - 822);
    // The mark reaches 5 pixels up from T, so T = 5 puts its top on row 0, and the upper limit
    // puts its bottom on the last row.
    place.T = std::clamp(place.T, 5.0, double(WorldMapHeight - 1));
    return place;
}

// Works in two queries because doubles matches are stored under the ids of pairs: the player's
// name leads to the pair ids, and these join the player's own id in the match query. The result
// has one row a match, which the loop reduces to one stop a tournament.
QList<TMapStop> PlayerMapStops(TADOConnection& db, const QString& tourSuffix, int playerId,
                               int year) {
    const QString& s = tourSuffix;
    // The player's pairs (bound by name), then the matches of the year.
    TADODataSet name;
    name.Connection = &db;
    name.SetCommandText(QStringLiteral("select name_p from players_%1 where id_p=:1").arg(s));
    name.Parameters()[0].Value = playerId;
    name.Open();
    QString pairs;
    // An unknown player leaves the clause empty; the command below then drops the " or " too, so
    // the bracket still closes on valid SQL.
    if (!name.IsEmpty())
        pairs = PairIdClause(PairIdsOf(db, s, name.Fields(0)->AsString()));
    TADODataSet data;
    data.Connection = &db;
    data.SetCommandText(
        QStringLiteral(
            "select tour.latitude_t, tour.longitude_t, tour.id_t, tour.name_t, tour.country_t, "
            "tour.date_t, tour.rank_t, tour.id_c_t, game.id_r_g, game.date_g from games_%1 as "
            "game inner join tours_%1 as tour on game.id_t_g = tour.id_t where tour.date_t >= :1 "
            "and tour.date_t < :2 and (game.id1_g=%2 or game.id2_g=%2%3) and tour.latitude_t is "
            "not null order by tour.date_t, game.id_r_g desc, game.date_g desc")
            .arg(s, QString::number(playerId),
                 pairs.isEmpty() ? QString() : QStringLiteral(" or ") + pairs));
    // The year is a half-open range: for 2020 it runs from 1 January 2020 up to, but not
    // including, 1 January 2021, so a time of day on 31 December still counts.
    data.Parameters()[0].SetAsDateTime(DateToDayNumber(QDate(year, 1, 1)));
    data.Parameters()[1].SetAsDateTime(DateToDayNumber(QDate(year + 1, 1, 1)));
    data.Open();
    QList<TMapStop> stops;
    // A player with five matches at a tournament brings five rows with the same tournament
    // columns, so keeping the first loses nothing. Where two tournaments share a date, the one
    // with the higher round id comes first in the walk.
    QSet<int> seen;
    for (data.First(); !data.Eof(); data.Next()) {
        const int id = integer(data, "id_t");
        if (seen.contains(id))
            continue;
        seen.insert(id);
        TMapStop stop;
        stop.TourId = id;
        stop.Name = text(data, "name_t");
        stop.Date = text(data, "date_t");
        stop.Country = text(data, "country_t");
        stop.Rank = integer(data, "rank_t");
        stop.Surface = integer(data, "id_c_t");
        stop.Latitude = data.FieldByName(QStringLiteral("latitude_t"))->AsFloat();
        stop.Longitude = data.FieldByName(QStringLiteral("longitude_t"))->AsFloat();
        stops.append(stop);
    }
    return stops;
}

// Works out the same geometry that PlaceMark paints, without a window: n stops give n marks and,
// from the second stop on, n - 1 lines.
TMapWalk MapWalk(const QList<TMapStop>& stops) {
    TMapWalk walk;
    for (const TMapStop& stop : stops) {
        const MapPlace place = ClampedPlaceOnMap(stop.Longitude, stop.Latitude);
        // The line has to be added before the new mark, while last() is still the previous stop.
        if (!walk.Marks.isEmpty())
            walk.Lines.append({walk.Marks.last().LinePoint(), place.LinePoint()});
        walk.Marks.append(place);
    }
    return walk;
}

// ---- The window ------------------------------------------------------------------------

TMapForm::TMapForm(bool playerMode, int id, QWidget* Owner)
    : QDialog(Owner), Id(id), PlayerMode(playerMode) {
    // The order in this constructor matters: widgets first, then the signal connections, then the
    // database connection, and last ComboBox1Change, which uses them all.
    setObjectName(QStringLiteral("MapForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    const TourServices& s = tourServices();
    resize(742, 473);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The year, Next and Auto stand in a row of their own above the map, so
    // that they stay in view wherever the map scrolls.
    auto* controls = new QWidget(this);
    controls->setObjectName(QStringLiteral("ControlRow"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(controls);
    layout->addWidget(ScrollBox1, 1);
    // Made without a parent because setWidget below hands the label to the scroll area, which then
    // owns it.
    Image1 = new QLabel;
    Image1->setTextFormat(Qt::PlainText);
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(Image1);
    // The window opens maximised: a map smaller than the screen sits in its middle.
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // Drawn at the screen's ratio: a sharp coast and marks at 200 %.
    CleanMap = WorldMapPicture(PictureRatio(this));
    // QImage shares its data until one copy is written to, so painting on Picture detaches it and
    // leaves CleanMap unmarked.
    Picture = CleanMap;
    Image1->setPixmap(QPixmap::fromImage(Picture));
    // The scroll area leaves its widget at the size it is given, so the label is sized here by
    // hand, in logical rather than device pixels.
    Image1->resize(LogicalSize(Picture));
    QWidget* viewport = ScrollBox1->viewport();

    Label3 = new QLabel(controls);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(controls);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    const int thisYear = QDate::currentDate().year();
    for (int year = FirstMapYear; year <= thisYear; ++year)
        ComboBox1->addItem(QString::number(year));
    // The newest year is chosen before currentIndexChanged is connected, so filling the list does
    // not start a load while the form is half built.
    ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
    Button1 = new QPushButton(controls);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Auto"), controls);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(CheckBox1)})
        row->addWidget(w);
    row->addStretch(1);
    // In tournament mode the row is hidden, not left out, so the members that point at its
    // controls stay valid.
    controls->setVisible(playerMode);

    // The card: a 2-pixel frame in the surface's colour round a navy body.
    // It lives on the map, so it moves with the map when the map scrolls.
    Panel2 = new QFrame(Image1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The outer size is the body plus the frame on both sides: 153 + 2 * 2 = 157 and 65 + 2 * 2 =
    // 69. Change the two panels together.
    Panel2->setGeometry(0, 0, 157, 69);
    Panel1 = new QFrame(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 2, 153, 65);
    SetFixedFill(Panel1, ColorFromTColor(kCardColor));
    Panel3 = new QFrame(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, 0, 33, 65);
    Flag1Image = new QLabel(Panel3);
    Flag1Image->setTextFormat(Qt::PlainText);
    Flag1Image->setObjectName(QStringLiteral("Flag1Image"));
    Flag1Image->setGeometry(4, 8, 25, 18);
    Label4 = new QLabel(Panel3);
    Label4->setTextFormat(Qt::PlainText);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(0, 36, 33, 16);
    Label4->setAlignment(Qt::AlignCenter);
    QFont bold = Label4->font();
    bold.setBold(true);
    bold.setPixelSize(11);
    Label4->setFont(bold);
    Label1 = new QLabel(Panel1);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(35, 2, 117, 41);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    SetFixedColors(Label1, Qt::white, ColorFromTColor(kCardColor));
    Label2 = new QLabel(Panel1);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(35, 45, 117, 16);
    SetFixedColors(Label2, Qt::yellow, ColorFromTColor(kCardColor));
    Panel2->hide();

    // A child of the viewport, not of the map, so the message keeps its place when the map
    // scrolls.
    NoPlaceLabel = new QLabel(viewport);
    NoPlaceLabel->setTextFormat(Qt::PlainText);
    NoPlaceLabel->setObjectName(QStringLiteral("NoPlaceLabel"));
    SetFixedColors(NoPlaceLabel, Qt::white, ColorFromTColor(kCardColor));
    NoPlaceLabel->setMargin(6);
    NoPlaceLabel->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    // Must come before the title query here and the load in ComboBox1Change, which both use this
    // connection.
    ADOConnection1.ConnectionString = s.Connection();
    const QString tour = s.Tour();
    TADODataSet data;
    data.Connection = &ADOConnection1;
    if (playerMode) {
        data.SetCommandText(
            QStringLiteral("select name_p, country_p, date_p from players_%1 where id_p=:1")
                .arg(tour));
        data.Parameters()[0].Value = id;
        data.Open();
        if (!data.IsEmpty())
            setWindowTitle(text(data, "name_p") + QStringLiteral(" - ") + text(data, "country_p") +
                           QStringLiteral(" - ") + text(data, "date_p"));
    } else {
        data.SetCommandText(
            QStringLiteral("select name_t, country_t, date_t, id_c_t from tours_%1 where id_t=:1")
                .arg(tour));
        data.Parameters()[0].Value = id;
        data.Open();
        if (!data.IsEmpty())
            setWindowTitle(text(data, "name_t") + QStringLiteral(" - ") + text(data, "country_t") +
                           QStringLiteral(" - ") + text(data, "date_t") + QStringLiteral(" - ") +
                           SurfaceName(integer(data, "id_c_t")));
    }
    Label3->setText(s.Text(411));
    Button1->setText(s.Text(597));
    setWindowState(windowState() | Qt::WindowMaximized);
    // Loads the first walk. Tournament mode shows its mark at once; player mode shows an unmarked
    // map until the button is pressed.
    ComboBox1Change();
}

// Clears the global when it still names this form, so it does not dangle if an owner destroys the
// form.
TMapForm::~TMapForm() {
    if (MapForm == this)
        MapForm = nullptr;
}

// Returns the form to an unmarked map and an empty walk, then loads the stops. The early returns
// for player mode, an unknown tournament and a missing place all come after the reset, so nothing
// of the previous walk remains.
void TMapForm::ComboBox1Change(QObject*) {
    LastTourId = 0;
    Panel2->hide();
    NoPlaceLabel->hide();
    // A timer left running would go on stepping into the newly loaded stops.
    Timer1->stop();
    // PlaceMark passes this point to DrawMapMark as the previous one; without the reset, the first
    // mark of a new walk would get the end of the old one.
    LastX = LastY = 0;
    Picture = CleanMap;
    Image1->setPixmap(QPixmap::fromImage(Picture));
    Stops.clear();
    NextStop = 0;
    const TourServices& s = tourServices();
    if (PlayerMode) {
        Stops = PlayerMapStops(ADOConnection1, s.Tour(), Id, ComboBox1->currentText().toInt());
        return;
    }
    TADODataSet data;
    data.Connection = &ADOConnection1;
    data.SetCommandText(QStringLiteral("select * from tours_%1 where id_t=:1").arg(s.Tour()));
    data.Parameters()[0].Value = Id;
    data.Open();
    if (data.IsEmpty())
        return;
    TField* latitude = data.FieldByName(QStringLiteral("latitude_t"));
    const double longitude = data.FieldByName(QStringLiteral("longitude_t"))->AsFloat();
    // A NULL latitude or a longitude of exactly 0 counts as no stored place.
    if (latitude->IsNull() || longitude == 0) {
        // No stored place: say so instead of marking the middle of the sea.
        NoPlaceLabel->setText(text(data, "name_t") + QStringLiteral(": ") +
                              QStringLiteral("no place on the map is stored for this tournament"));
        NoPlaceLabel->adjustSize();
        NoPlaceLabel->move(8, 8);
        NoPlaceLabel->show();
        return;
    }
    TMapStop stop;
    stop.TourId = Id;
    stop.Name = text(data, "name_t");
    stop.Date = text(data, "date_t");
    stop.Country = text(data, "country_t");
    stop.Rank = integer(data, "rank_t");
    stop.Surface = integer(data, "id_c_t");
    stop.Latitude = latitude->AsFloat();
    stop.Longitude = longitude;
    Stops.append(stop);
    // Takes the same step as a press of the button; as PlayerMode is false, the timer stays off.
    Button1Click();
}

// Advances the walk by one stop. Presses of the button, timer ticks and tournament mode's single
// step all come through here, so NextStop has one place where it moves.
void TMapForm::Button1Click(QObject*) {
    if (NextStop >= Stops.size())
        return; // the walk is over until the year changes
    // With Auto ticked, the first press starts the timer. A press while it runs shows the next
    // stop early and does not start it again.
    if (PlayerMode && CheckBox1->isChecked() && !Timer1->isActive())
        Timer1->start();
    const TMapStop& stop = Stops[NextStop++];
    PlaceMark(stop.Longitude, stop.Latitude);
    // The scroll bar limits the value to its own range, so 900 means as far right as the map goes
    // when less than that is hidden.
    ScrollBox1->horizontalScrollBar()->setValue(stop.Longitude > 30 ? 900 : 0);
    LastTourId = stop.TourId;
    ShowCard(stop);
}

// Setting the interval of a running timer restarts it, so the next 2.5 seconds count from this
// tick.
void TMapForm::Timer1Timer(QObject*) {
    Timer1->setInterval(2500);
    Button1Click();
}

// Fills the card but does not place it: PlaceMark has already moved and shown the panel. The
// colours are read from the settings at each stop.
void TMapForm::ShowCard(const TMapStop& stop) {
    const TSettingsValues& values = tourServices().Values();
    Label1->setText(stop.Name);
    Label2->setText(stop.Date);
    Label4->setText(stop.Country);
    SetFixedFill(Panel2, ColorFromTColor(SurfaceColor(stop.Surface, values.Colors)));
    SetFixedFill(Panel3, ColorFromTColor(CategoryColor(stop.Rank, values.Colors)));
    Flag1Image->setPixmap(FlagPixmap(stop.Country));
    Flag1Image->setToolTip(tourServices().Country(stop.Country));
}

// Paints one mark on top of the earlier ones and puts the card beside it. The card starts at P +
// 829, 8 pixels past the mark's right edge at P + 821; near the right or bottom border it is
// pulled back so that its 157 by 69 pixels stay on the map.
void TMapForm::PlaceMark(double longitude, double latitude) {
    const MapPlace place = ClampedPlaceOnMap(longitude, latitude);
    {
        // The inner block ends the painter before Picture is turned into a pixmap; an image should
        // not be read while it is still being painted.
        QPainter painter(&Picture);
        DrawMapMark(painter, place, QPoint(LastX, LastY));
    }
    Image1->setPixmap(QPixmap::fromImage(Picture));
    // The card stands right of the mark, kept on the picture.
    Panel2->move(std::min(place.P + 829, WorldMapWidth - Panel2->width()),
                 std::min(int(place.T), WorldMapHeight - Panel2->height()));
    Panel2->show();
    Panel2->raise();
    // Remembered for the next call, whose line starts here.
    const QPoint line = place.LinePoint();
    LastX = line.x();
    LastY = line.y();
}

void TMapForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Other keys keep the dialog's own handling, such as Enter for the default button.
    QDialog::keyPressEvent(event);
}

// Returns after the window has closed. If the owner is destroyed meanwhile and takes the form with
// it, the destructor has set MapForm to null, and deleting null does nothing.
void OpenMapForm(QWidget* owner, bool playerMode, int id) {
    MapForm = new TMapForm(playerMode, id, owner);
    ExecModal(MapForm, owner);
    delete MapForm;
    MapForm = nullptr;
}
