/*
 * Draws a fixed set of sample pictures and saves them as PNG files. Each helper builds one image
 * from constants in the code: three charts, the world map with marks, and a sheet of the program's
 * small pictures. WriteSampleRenders calls them all, then encodes and writes the images one by one
 * and returns the paths that succeeded. The drawing uses pixmaps and text, so a QGuiApplication
 * must exist before the call.
 */
#include "tools/sample_renders.h"

#include "core/photo_files.h"
#include "core/program_pictures.h"
#include "pickers/onscreen_keyboard.h"
#include "platform/chart/chart.h"
#include "platform/format/number_format.h"
#include "platform/settings/file_for_writing.h"
#include "tournament/world_map.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace {

QImage pieSample() {
    TChart chart;
    TChartSeries* pie = chart.AddSeries(TSeriesKind::Pie, "PieSeries2");
    pie->SetMarksStyle(TMarksStyle::Percent);
    pie->SetValueFormat([](double share) { return FormatFloat("##0%", share); });
    // The values are plain counts that add up to 803, so Hard takes about 51 percent of the pie.
    pie->Add(412, "Hard", QColor(0, 128, 255));
    pie->Add(236, "Clay", QColor(224, 112, 48));
    pie->Add(58, "I.hard", QColor(120, 120, 220));
    pie->Add(97, "Grass", QColor(40, 170, 60));
    return chart.Render(QSize(300, 240));
}

QImage barSample() {
    TChart chart;
    chart.SetAxesVisible(false);
    chart.SetGradient(Qt::white, QColor(192, 192, 192));
    chart.SetMargins(8, 20, 8, 8);
    TChartSeries* bars = chart.AddSeries(TSeriesKind::Bar, "Series4");
    bars->SetBarWidthPercent(98);
    bars->SetMarksVisible(true);
    bars->SetMarksStyle(TMarksStyle::LabelValue);
    bars->SetValueFormat([](double v) { return FormatFloat("#,##0.##", v); });
    // The games differ in their number of decimals to exercise the "#,##0.##" format: 26 needs
    // none, 23.8 one, and 25.125 has more than the two it can show.
    const struct {
        const char* round;
        double games;
        QColor color;
    } rounds[] = {
        {"R128", 24.31, QColor(255, 228, 181)}, {"R64", 23.8, QColor(152, 251, 152)},
        {"R32", 25.125, QColor(135, 206, 250)}, {"R16", 22.5, QColor(238, 130, 238)},
        {"QF", 26, QColor(255, 165, 0)},        {"SF", 21.5, QColor(255, 99, 71)},
        {"F", 29, QColor(255, 215, 0)},
    };
    for (const auto& r : rounds)
        bars->Add(r.games, r.round, r.color);
    return chart.Render(QSize(713, 357));
}

QImage lineSample() {
    TChart chart;
    chart.SetLegendVisible(true);
    TChartSeries* k1 = chart.AddSeries(TSeriesKind::Line, "Series1");
    TChartSeries* k2 = chart.AddSeries(TSeriesKind::Line, "Series2");
    k1->SetTitle("K1");
    k2->SetTitle("K2");
    k1->SetColor(Qt::red);
    k2->SetColor(Qt::blue);
    k1->SetPointsVisible(true);
    k2->SetPointsVisible(true);
    const struct {
        const char* time;
        double k1, k2;
    } rows[] = {{"09:10", 1.80, 2.00}, {"10:25", 1.75, 2.10}, {"11:40", 1.72, 2.15},
                {"13:05", 1.78, 2.05}, {"14:30", 1.66, 2.25}, {"15:15", 1.70, 2.20}};
    // Both lines get a point for each time label, which keeps them in step along the axis.
    for (const auto& r : rows) {
        k1->Add(r.k1, r.time, Qt::red);
        k2->Add(r.k2, r.time, Qt::blue);
    }
    // Assigned before Render, because a handler set afterwards could not change the returned
    // image. The position is in pixels and fits the 593 pixel width below; a smaller picture could
    // cut the text off.
    chart.OnAfterDraw = [](QPainter& painter) {
        QFont font(QStringLiteral("Liberation Sans"), 8);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        painter.drawText(QPoint(520, 16), QStringLiteral("2024"));
    };
    return chart.Render(QSize(593, 344));
}

QImage mapSample() {
    QImage map = WorldMapPicture();
    QPainter painter(&map);
    // Longitude comes first here, the reverse of DemoCity. Negative values are west and south.
    const struct {
        double longitude, latitude;
    } places[] = {{144.96, -37.49}, {-0.17, 51.26},   {2.25, 48.50},   {-73.85, 40.45},
                  {139.69, 35.41},  {-46.63, -23.33}, {151.21, -33.52}};
    QPoint last;
    for (const auto& p : places) {
        const MapPlace place = PlaceOnMap(p.longitude, p.latitude);
        // Each mark also receives the line point of the place before it, so the order of the list
        // matters. The first one gets a default QPoint, 0,0.
        DrawMapMark(painter, place, last);
        last = place.LinePoint();
    }
    return map;
}

// The pictures the program draws itself: the zodiac signs, the serve picture, the
// keyboard's keys and the stand-ins for missing photos and tournament pictures.
QImage picturesSample() {
    QImage sheet(640, 330, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    sheet.fill(QColor(240, 240, 240));
    QPainter painter(&sheet);
    // Starts at -1 to include the picture for that value too, and i shifts it to slot 0. The 13
    // pictures fill rows of six, the last one alone at 8,152, above the row that starts at 232.
    for (int sign = -1; sign < 12; ++sign) {
        const int i = sign + 1;
        painter.drawPixmap(8 + (i % 6) * 104, 8 + (i / 6) * 72, ZodiacPicture(sign));
    }
    painter.drawPixmap(8, 232, ServePicture());
    // Fourteen keys a row at steps of 21 pixels: key 15 lands at 69,253. A row ends at 342, left
    // of the placeholders at 360.
    for (int key = 0; key < KeyboardKeyCount; ++key)
        painter.drawPixmap(48 + (key % 14) * 21, 232 + (key / 14) * 21, KeyboardKeyPicture(key, 0));
    painter.drawPixmap(360, 220, PhotoPlaceholder(QSize(90, 100)));
    painter.drawPixmap(460, 220, TourPicturePlaceholder(QSize(160, 100)));
    return sheet;
}

} // namespace

QStringList WriteSampleRenders(const QString& folder) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    // All pictures are drawn while this array is built, before the first file is written.
    const std::pair<const char*, QImage> samples[] = {
        {"chart_pie.png", pieSample()},
        {"chart_bar.png", barSample()},
        {"chart_line.png", lineSample()},
        {"world_map.png", mapSample()},
        {"program_pictures.png", picturesSample()},
    };
    QStringList written;
    for (const auto& [name, image] : samples) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        // Encoded in memory first, so a picture that fails to encode never touches its file.
        // WriteWholeFile returns an empty text on success. A failure skips only that picture, and
        // the caller notices it by the path missing from the list.
        if (image.save(&png, "PNG") &&
            WriteWholeFile(path, png.data(), WritePlace::PersonsFile).isEmpty())
            written.append(path);
    }
    return written;
}
