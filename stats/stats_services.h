#pragma once
// What the rankings and facts windows take from the main window: language-table
// texts, the current tour, the tennis database, the settings, the surface names
// and colours, the wait window's progress, help pages and the hand-over of a
// player to the main window's player view. The main window fills these once at
// start-up; until then texts are empty, the tour is "atp", the database is
// "Vantero.mdb", the settings are the defaults and nothing is opened.

#include "core/program_context.h"
#include "core/settings_values.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDate;
class QWidget;

// Entries of the language table that the rankings and facts windows use beyond
// the shared ones.
namespace StatsText {
inline constexpr int TabRanking = 1300;
inline constexpr int TabChanges = 1301;
inline constexpr int TabSurface = 1302;
inline constexpr int TabTitles = 1303;
inline constexpr int MoneyNote = 1304;
inline constexpr int Place = 1305;
inline constexpr int Points = 1306;
inline constexpr int Movement = 1307;
inline constexpr int PointsChange = 1308;
inline constexpr int Born = 1309;
inline constexpr int Titles = 1310;
inline constexpr int NewPlayers = 1312;
inline constexpr int DroppedPlayers = 1313;
inline constexpr int Climbers = 1314;
inline constexpr int Fallers = 1315;
inline constexpr int Compute = 1316;
inline constexpr int Stop = 1317;
inline constexpr int Stopped = 1318;
inline constexpr int Rank = 1319;
inline constexpr int SurfacePoints = 1320;
inline constexpr int RankingPoints = 1321;
inline constexpr int Tournaments = 1322;
inline constexpr int ExportHint = 1323;
inline constexpr int PreviousWeek = 1324;
inline constexpr int NextWeek = 1325;
inline constexpr int FactsSource = 1326;
inline constexpr int NoRankings = 1327;
inline constexpr int NotYet = 1328;
inline constexpr int FactsHint = 1329;
inline constexpr int RatingsSaveFailed = 1330;
inline constexpr int Season = 1331;
} // namespace StatsText

struct StatsServices : ProgramContext {
    std::function<QString(int)> SurfaceName; // by surface code
    std::function<int(int)> SurfaceColor;    // a colour value 0x00BBGGRR, by surface code
    // The wait window over a window, its progress bar (maximum, position) and hiding it.
    std::function<void(QWidget* over)> ShowWait;
    std::function<void(int maximum, int position)> SetWaitProgress;
    std::function<void()> HideWait;
    // Shows the player's matches in the main window's player view, with the match
    // filter reset; the view on screen goes onto the navigation history first.
    // The id tells apart two players of one name (0: the name's first player).
    std::function<void(const QString& name, int id)> ShowPlayer;
    // The statistics windows: the chosen coming event (0 for none), the 30 user
    // category names, and the interval dialog over a window (its two days).
    std::function<int()> EventTourId;
    std::function<QStringList()> CategoryNames;
    std::function<void(QWidget* over, QDate& from, QDate& to)> PickInterval;

    QString Connection() const;
    QString Surface(int code) const;
    int SurfaceColorOf(int code) const;
};

// The one set of services of the rankings and facts windows.
StatsServices& statsServices();
