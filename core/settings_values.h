#pragma once
// The program's settings as start-up reads them from the settings key, each
// value under the name it is stored with, plus the small readers and writers
// that windows use on the same key (recent players, window places, the
// prediction preset name) and the four values of "vantero.ini".

#include "core/color_settings.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class TRegistry;

// The settings key; the language table keeps it in slot 1002.
QString SettingsKeyPath();
// Key under which the secret store keeps the proxy password.
QString ProxyPasswordSecretKey();
QString TennisDatabasePassword();

// Recent players of one tour: entry 0 is the newest.
using TRecentPlayerList = std::array<QString, 8>;

struct TSettingsValues {
    // Addresses, proxy and language.
    QString LangId; // `Lang_ID`: the language file's base name
    QString ProxyAddr;
    QString ProxyPort;
    QString ProxyUserID;
    QString ProxyPassword; // kept in the secret store, never in the settings file
    QString UpdateURL;
    QString AltUpdateURL;
    QString EngChatURL;
    QString EngChatHTMLURL;
    QString ContactURL;
    QString LocalUpdateDir; // `LocalUpdate`

    // Switches.
    bool DNCRS = false;
    bool ShowHints = true;
    bool CheckRegionalSetting = false;
    bool Docs = false;
    bool AutoUpdate = false;
    bool Sound = true;
    bool CommaDelimiter = true;
    bool AlgBio = false;
    bool ExitTray = false;
    bool MinTray = false;
    bool NotesWrap = true;
    bool ContrCursor = false;
    bool KbrdLayout = false;
    bool UseProxy = false;
    bool RevPin = false;
    bool RevMar = false;
    bool ExpOdds = true;
    bool ExpRating = true;
    bool ExpMS = true;
    bool ExpSFT = true;
    bool ExpSeed = true;
    bool ExpOddsMove = true;
    bool ExpScoring = true;
    bool UseAltUpdateURL = false;
    bool ShowIndPanel = true;
    bool RatingInHint = true;
    bool Save_WP = true;
    bool ShowRank = true;
    bool ShowOdds = true;
    bool DisableDoubles = false;
    bool AtpWta = true;

    // Numbers.
    int DefDB = 0;             // 0 men's tour, 1 women's, 2 the tour shown last
    int ReplayInterval = 1000; // `Timer`: replay step in milliseconds
    int Bookie = 1;            // 1 Marathonbet, 2 Pinnacle
    int TimeZoneShift = 0;     // `tz`: hours added to server times

    TColorSettings Colors;

    // Recent players: [0] men's tour ("Players_m"), [1] women's ("Players_w"),
    // [2] mixed doubles ("Players_x").
    std::array<TRecentPlayerList, 3> RecentPlayers;

    bool operator==(const TSettingsValues&) const = default;
};

// What a fresh installation holds: the settings dialog's offers, its default
// colours and the maker's addresses.
TSettingsValues DefaultSettingsValues();

// Writes every value (the proxy password to the secret store) into the open key.
void WriteSettingsValues(TRegistry& reg, const TSettingsValues& values);

// Reads every value from the open key in the start-up order. A value that is
// missing or stored under the other kind keeps what `values` holds (its
// default) and its name is returned, so start-up goes on with the rest.
QStringList ReadSettingsValues(TRegistry& reg, TSettingsValues& values);

// Opens the settings key without creating it; when it holds nothing yet (a
// first start), writes the defaults. True when the defaults were written.
bool WriteDefaultsOnFirstStart(const TSettingsValues& defaults = DefaultSettingsValues());

// Name of recent-player value n (1 to 8) of a tour list (0 men, 1 women, 2 mixed).
QString RecentPlayerValueName(int list, int n);
// Writes the 24 recent-player values, n = 1 to 8, men's, women's, mixed each time.
void SaveRecentPlayers(const std::array<TRecentPlayerList, 3>& players);
// Puts a name first in a recent list unless it is already there; true when it moved in.
bool AddRecentPlayer(TRecentPlayerList& list, const QString& name);

// prefix + "X0" and "Y0", through SaveSettings: a settings file that cannot take
// them keeps the old place, and the settings notice tells why (both savers).
void SavePosition(const QString& prefix, int left, int top);
// prefix + "X0", "Y0", "X", "Y".
void SaveWindowPos(const QString& prefix, int left, int top, int width, int height);

// A window's stored place: its position only when `withPosition` (the setting
// `Save_WP`), its size only when `withSize`. Values that are missing or
// unreadable are left out; nothing fails.
struct TWindowPlace {
    std::optional<QPoint> Position;
    std::optional<QSize> Size;
};
TWindowPlace ReadWindowPlace(const QString& prefix, bool withPosition, bool withSize);

// The prediction preset chosen last, or "Default" when there is none.
QString PredictProfileName();
// Remembers the prediction preset chosen last.
void SavePredictProfileName(const QString& name);

// The four values of "vantero.ini", section "Vantero".
struct TIniValues {
    bool NoName = false;
    QString AboutURL;
    QString VisibleURL;
    QString AboutMail;
    // What the person is told about a file that is there but cannot be read
    // (not a regular file, too large); empty when there is nothing to tell.
    QString Notice;
};
TIniValues DefaultIniValues();
// Reads the file; a missing file, section or key gives the default, and so does
// a file that cannot be read, which Notice then names.
TIniValues ReadIniValues(const QString& fileName);

// Base addresses of the point-by-point and odds-movement files.
struct TFileServerBases {
    QString LiveScoreBase;
    QString OddsBase;
};
TFileServerBases FileServerBases(bool useAltUpdateUrl);
