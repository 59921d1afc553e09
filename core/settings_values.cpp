/*
 * Moves the program's settings between a TSettingsValues and the settings key by walking one
 * table, Fields(), for both writing and reading, so the two directions agree on names, kinds and
 * order. ReadSettingsValues leaves a member alone when its read fails, so the caller passes in an
 * object already filled with defaults. WriteDefaultsOnFirstStart has to run before something opens
 * the key with creation, or the first start goes unnoticed. The window and preset helpers share
 * the key: they write through SaveSettings, which turns a registry error into false, and read
 * through SettingsKey. The ini values and server addresses do not touch the key.
 */
#include "core/settings_values.h"

#include "core/settings_saving.h"

#include "platform/settings/ini_file.h"
#include "platform/settings/registry.h"
#include "platform/settings/secret_store.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace {

// The maker's servers and pages. Addresses under the reserved ".example"
// domain stand until the real service names are settled.
const char* const MainServer = "https://update.vantero.example";
const char* const AltServer = "https://update2.vantero.example";
// Ends in a slash because the paths joined to it start without one; the two server addresses above
// are the other way round.
const char* const ProductPage = "https://www.vantero.example/";
const char* const ContactMail = "support@vantero.example";

using V = TSettingsValues;

// One value of the start-up read: its stored name and exactly one member.
struct Field {
    // Selects the pointer that is used: text for String and Secret, flag for Bool, number for Int.
    // Colors and Recent each stand for a whole group of values that brings its own names, so their
    // rows leave the name and the pointers null.
    enum Kind { String, Secret, Bool, Int, Colors, Recent } kind;
    const char* name = nullptr;
    // Pointers to members, not to data: the static table is tied to no settings object and is
    // applied to the one passed in, as values.*f.text.
    QString V::*text = nullptr;
    bool V::*flag = nullptr;
    int V::*number = nullptr;
};

// These builders keep kind and pointer matched. The braces are positional (kind, name, text, flag,
// number), so reordering the members of Field means changing each builder and the rows written out
// in full.
Field str(const char* name, QString V::*m) {
    return {Field::String, name, m, nullptr, nullptr};
}
Field flag(const char* name, bool V::*m) {
    return {Field::Bool, name, nullptr, m, nullptr};
}
Field num(const char* name, int V::*m) {
    return {Field::Int, name, nullptr, nullptr, m};
}

// The start-up order of the values.
const std::vector<Field>& Fields() {
    // A setting needs a row here to be both written and read. The stored name may differ from the
    // member, as "Timer" does for ReplayInterval and "tz" for TimeZoneShift; changing a stored
    // name cuts the setting off from values saved earlier.
    static const std::vector<Field> fields = {
        flag("DNCRS", &V::DNCRS),
        str("Lang_ID", &V::LangId),
        str("ProxyAddr", &V::ProxyAddr),
        str("ProxyPort", &V::ProxyPort),
        str("ProxyUserID", &V::ProxyUserID),
        {Field::Secret, "ProxyPassword", &V::ProxyPassword, nullptr, nullptr},
        str("UpdateURL", &V::UpdateURL),
        str("AltUpdateURL", &V::AltUpdateURL),
        str("EngChatURL", &V::EngChatURL),
        str("EngChatHTMLURL", &V::EngChatHTMLURL),
        str("ContactURL", &V::ContactURL),
        flag("ShowHints", &V::ShowHints),
        flag("CheckRegionalSetting", &V::CheckRegionalSetting),
        flag("Docs", &V::Docs),
        flag("AutoUpdate", &V::AutoUpdate),
        flag("Sound", &V::Sound),
        flag("CommaDelimiter", &V::CommaDelimiter),
        flag("AlgBio", &V::AlgBio),
        flag("ExitTray", &V::ExitTray),
        flag("MinTray", &V::MinTray),
        flag("NotesWrap", &V::NotesWrap),
        flag("ContrCursor", &V::ContrCursor),
        flag("KbrdLayout", &V::KbrdLayout),
        flag("UseProxy", &V::UseProxy),
        flag("RevPin", &V::RevPin),
        flag("RevMar", &V::RevMar),
        flag("ExpOdds", &V::ExpOdds),
        flag("ExpRating", &V::ExpRating),
        flag("ExpMS", &V::ExpMS),
        flag("ExpSFT", &V::ExpSFT),
        flag("ExpSeed", &V::ExpSeed),
        flag("ExpOddsMove", &V::ExpOddsMove),
        flag("ExpScoring", &V::ExpScoring),
        flag("UseAltUpdateURL", &V::UseAltUpdateURL),
        flag("ShowIndPanel", &V::ShowIndPanel),
        flag("RatingInHint", &V::RatingInHint),
        num("DefDB", &V::DefDB),
        flag("Save_WP", &V::Save_WP),
        num("Timer", &V::ReplayInterval),
        {Field::Colors, nullptr, nullptr, nullptr, nullptr},
        num("Bookie", &V::Bookie),
        num("tz", &V::TimeZoneShift),
        {Field::Recent, nullptr, nullptr, nullptr, nullptr},
        str("LocalUpdate", &V::LocalUpdateDir),
        flag("ShowRank", &V::ShowRank),
        flag("ShowOdds", &V::ShowOdds),
        flag("DisableDoubles", &V::DisableDoubles),
        flag("AtpWta", &V::AtpWta),
    };
    return fields;
}

// Indexed by list number like RecentPlayers, so the order of the prefixes decides which tour a
// stored name belongs to.
const char* const RecentPrefixes[3] = {"Players_m", "Players_w", "Players_x"};

// Runs a read; a value that cannot be read is noted and leaves the default.
template <class Read> void readOrKeep(QStringList& missing, const QString& name, Read read) {
    // Catches registry errors only; other exceptions go on to the caller. The reads passed in
    // assign after the value has been fetched, so a throw leaves the target as it was.
    try {
        read();
    } catch (const ERegistryException&) {
        missing.append(name);
    }
}

// Opens the settings key for a writer or an on-demand reader (creating it).
struct SettingsKey {
    TRegistry reg;
    SettingsKey() { reg.OpenKey(SettingsKeyPath(), true); }
    // Closes the key on leaving the scope, also when a read throws out of it.
    ~SettingsKey() { reg.CloseKey(); }
};

} // namespace

QString SettingsKeyPath() {
    return QStringLiteral("Software\\Pelmarex\\Vantero");
}
QString ProxyPasswordSecretKey() {
    return QStringLiteral("Vantero/ProxyPassword");
}

// The tennis database's password: a secret with the value the database ships
// with, replaceable in the secret store.
QString TennisDatabasePassword() {
    const QString stored = Secrets().ReadSecret(QStringLiteral("Vantero/DbPassword"));
    return stored.isEmpty() ? QStringLiteral("Tn3pRv7HxdLe9Wf") : stored;
}

TSettingsValues DefaultSettingsValues() {
    // Sets just the members that need more than their initialiser: switches and numbers take their
    // defaults from the struct, and the proxy texts, LocalUpdateDir and the recent players start
    // empty.
    TSettingsValues v;
    v.LangId = QStringLiteral("English");
    v.UpdateURL = QString::fromLatin1(MainServer);
    v.AltUpdateURL = QString::fromLatin1(AltServer);
    v.EngChatURL = QString::fromLatin1(ProductPage) + QStringLiteral("live/");
    v.EngChatHTMLURL = QString::fromLatin1(ProductPage) + QStringLiteral("live/chat.html");
    v.ContactURL = QString::fromLatin1(MainServer) + QStringLiteral("/contact");
    v.Colors = DefaultColorSettings();
    return v;
}

void WriteSettingsValues(TRegistry& reg, const TSettingsValues& values) {
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Field::String:
            reg.WriteString(f.name, values.*f.text);
            break;
        case Field::Secret:
            // Stored under the secret store's own key, so the row's name plays no part and the
            // password is not handed to reg.
            Secrets().WriteSecret(ProxyPasswordSecretKey(), values.*f.text);
            break;
        case Field::Bool:
            reg.WriteBool(f.name, values.*f.flag);
            break;
        case Field::Int:
            reg.WriteInteger(f.name, values.*f.number);
            break;
        case Field::Colors:
            for (const TColorSettingField& c : ColorSettingFields())
                reg.WriteInteger(c.Name, values.Colors.*c.Member);
            break;
        case Field::Recent:
            // Goes by number first, then by list: Players_m1, Players_w1, Players_x1, Players_m2
            // and so on to Players_x8. Names count from 1, the array from 0, hence n - 1.
            for (int n = 1; n <= 8; ++n)
                for (int list = 0; list < 3; ++list)
                    reg.WriteString(RecentPlayerValueName(list, n),
                                    values.RecentPlayers[list][n - 1]);
            break;
        }
    }
}

QStringList ReadSettingsValues(TRegistry& reg, TSettingsValues& values) {
    QStringList missing;
    // A missing text reads as its default as well: an empty update address or
    // language name would leave the program without it.
    auto readText = [&](const QString& name, QString& target) {
        readOrKeep(missing, name, [&] {
            // Throwing here sends a missing text down the same path as an unreadable one:
            // readOrKeep notes the name and the target keeps its default. A text that is present
            // but empty passes this test and is read as stored.
            if (!reg.ValueExists(name))
                throw ERegistryException(name);
            target = reg.ReadString(name);
        });
    };
    for (const Field& f : Fields()) {
        switch (f.kind) {
        case Field::String:
            readText(f.name, values.*f.text);
            break;
        case Field::Secret:
            // Bypasses readOrKeep: what the store returns replaces the member, and the password is
            // never listed in missing.
            values.*f.text = Secrets().ReadSecret(ProxyPasswordSecretKey());
            break;
        case Field::Bool:
            readOrKeep(missing, f.name, [&] { values.*f.flag = reg.ReadBool(f.name); });
            break;
        case Field::Int:
            readOrKeep(missing, f.name, [&] { values.*f.number = reg.ReadInteger(f.name); });
            break;
        case Field::Colors:
            // Each colour is read on its own, so one that fails keeps its default and the others
            // still load.
            for (const TColorSettingField& c : ColorSettingFields())
                readOrKeep(missing, c.Name,
                           [&] { values.Colors.*c.Member = reg.ReadInteger(c.Name); });
            break;
        case Field::Recent:
            for (int n = 1; n <= 8; ++n)
                for (int list = 0; list < 3; ++list) {
                    const QString name = RecentPlayerValueName(list, n);
                    readOrKeep(missing, name,
                               [&] { values.RecentPlayers[list][n - 1] = reg.ReadString(name); });
                }
            break;
        }
    }
    return missing;
}

bool WriteDefaultsOnFirstStart(const TSettingsValues& defaults) {
    {
        // Opened without creation, so success means the key already exists and nothing is written,
        // even if some values are absent; ReadSettingsValues deals with those. The inner block
        // destroys this TRegistry before SaveSettings opens its own.
        TRegistry reg;
        if (reg.OpenKey(SettingsKeyPath(), false))
            return false;
    }
    // Defaults that cannot be written are in use all the same; the next start
    // writes them again.
    return SaveSettings([&](TRegistry& reg) { WriteSettingsValues(reg, defaults); });
}

QString RecentPlayerValueName(int list, int n) {
    // list indexes the prefixes unchecked and must be 0 to 2. List 1 with n = 3 gives
    // "Players_w3".
    return QString::fromLatin1(RecentPrefixes[list]) + QString::number(n);
}

void SaveRecentPlayers(const std::array<TRecentPlayerList, 3>& players) {
    SaveSettings([&](TRegistry& reg) {
        // Rewrites the lists in full, since one name added by AddRecentPlayer shifts the entries
        // behind it.
        for (int n = 1; n <= 8; ++n)
            for (int list = 0; list < 3; ++list)
                reg.WriteString(RecentPlayerValueName(list, n), players[list][n - 1]);
    });
}

bool AddRecentPlayer(TRecentPlayerList& list, const QString& name) {
    // A name already present keeps its place and does not move to the front. The comparison is
    // exact, including case.
    if (std::find(list.begin(), list.end(), name) != list.end())
        return false;
    // Moves entries 0 to 6 into 1 to 7, which drops the oldest. Working from the back, 6 into 7
    // first and 0 into 1 last, keeps an entry from being overwritten before it has moved.
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list[0] = name;
    return true;
}

// A window's place is saved as it closes: a settings file that cannot be
// written keeps the old place, the person hears of it from the settings
// notice, and the window closes all the same.
void SavePosition(const QString& prefix, int left, int top) {
    SaveSettings([&](TRegistry& reg) {
        reg.WriteInteger(prefix + QStringLiteral("X0"), left);
        reg.WriteInteger(prefix + QStringLiteral("Y0"), top);
    });
}

void SaveWindowPos(const QString& prefix, int left, int top, int width, int height) {
    SaveSettings([&](TRegistry& reg) {
        reg.WriteInteger(prefix + QStringLiteral("X0"), left);
        reg.WriteInteger(prefix + QStringLiteral("Y0"), top);
        // "X" and "Y" hold width and height, not a second position; ReadWindowPlace builds the
        // size from them.
        reg.WriteInteger(prefix + QStringLiteral("X"), width);
        reg.WriteInteger(prefix + QStringLiteral("Y"), height);
    });
}

TWindowPlace ReadWindowPlace(const QString& prefix, bool withPosition, bool withSize) {
    TWindowPlace place;
    SettingsKey key;
    // Both values of a pair, or nothing; a window saved for the first time has
    // none, which is no error worth raising.
    const auto pair = [&](const QString& first, const QString& second) -> std::optional<QPoint> {
        // Half a pair counts as none, so the caller never gets one stored coordinate beside an
        // invented one.
        if (!key.reg.ValueExists(first) || !key.reg.ValueExists(second))
            return std::nullopt;
        try {
            return QPoint(key.reg.ReadInteger(first), key.reg.ReadInteger(second));
        } catch (const ERegistryException&) {
            return std::nullopt;
        }
    };
    if (withPosition)
        place.Position = pair(prefix + QStringLiteral("X0"), prefix + QStringLiteral("Y0"));
    // The size comes back as a QPoint, with x as width and y as height. It is read apart from the
    // position, so either can be present without the other.
    if (withSize)
        if (const auto size = pair(prefix + QStringLiteral("X"), prefix + QStringLiteral("Y")))
            place.Size = QSize(size->x(), size->y());
    return place;
}

QString PredictProfileName() {
    QString name;
    // The key is opened inside the try, so a registry error on opening also ends in "Default", as
    // does an empty stored name.
    try {
        SettingsKey key;
        name = key.reg.ReadString(QStringLiteral("PredictProfile"));
    } catch (const ERegistryException&) {
        name.clear();
    }
    return name.isEmpty() ? QStringLiteral("Default") : name;
}

void SavePredictProfileName(const QString& name) {
    SaveSettings([&](TRegistry& reg) { reg.WriteString(QStringLiteral("PredictProfile"), name); });
}

TIniValues DefaultIniValues() {
    TIniValues v;
    v.AboutURL = QString::fromLatin1(ProductPage);
    v.VisibleURL = QStringLiteral("www.vantero.example");
    v.AboutMail = QString::fromLatin1(ContactMail);
    return v;
}

TIniValues ReadIniValues(const QString& fileName) {
    // Each read gets the matching default as its fallback.
    const TIniValues d = DefaultIniValues();
    const TIniFile ini(fileName);
    const QString section = QStringLiteral("Vantero");
    TIniValues v;
    v.NoName = ini.ReadBool(section, QStringLiteral("NoName"), d.NoName);
    v.AboutURL = ini.ReadString(section, QStringLiteral("AboutURL"), d.AboutURL);
    v.VisibleURL = ini.ReadString(section, QStringLiteral("VisibleURL"), d.VisibleURL);
    v.AboutMail = ini.ReadString(section, QStringLiteral("AboutMail"), d.AboutMail);
    // Both texts go into one arg call, which fills the two places together; chained calls could
    // take a "%2" in the file name for a placeholder.
    if (!ini.Problem().isEmpty())
        v.Notice = QStringLiteral("The file %1 %2. The program uses its default values for "
                                  "what it holds.")
                       .arg(QDir::toNativeSeparators(fileName), ini.Problem());
    return v;
}

TFileServerBases FileServerBases(bool useAltUpdateUrl) {
    // One switch moves both bases to the same server.
    const QString server = QString::fromLatin1(useAltUpdateUrl ? AltServer : MainServer);
    return {server + QStringLiteral("/livescore/"), server + QStringLiteral("/odds/")};
}
