// The settings model: first-start defaults, the start-up read with missing or
// mistyped values, and the small writers other windows use.

#include "core/match_filter.h"
#include "tests/app/shell_fixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// Gives each test an open settings key in a store of its own. SetUp writes no values, so a test
// that needs the defaults in the store writes them first.
class SettingsValues : public ShellFixture {
protected:
    // Made after the fixture has pointed the store at the test's own file.
    std::optional<TRegistry> store;
    // Valid only after SetUp has filled the optional.
    TRegistry& Reg() { return *store; }
    void SetUp() override {
        ShellFixture::SetUp();
        store.emplace();
        Reg().OpenKey(SettingsKeyPath(), true);
    }
};

TEST_F(SettingsValues, RoundTripKeepsEveryValueAndKeepsThePasswordOutOfTheFile) {
    TSettingsValues written = DefaultSettingsValues();
    written.ProxyAddr = QStringLiteral("proxy.local");
    written.ProxyPassword = QStringLiteral("s3cret-pw");
    written.MinTray = true;
    written.ExpScoring = false;
    written.DefDB = 2;
    written.TimeZoneShift = -3;
    written.Colors.Set5Col = 0x123456;
    // The last slot of the third list, stored as Players_x8: list 2 has the letter x, and slot 7
    // counts from 1 in the name.
    written.RecentPlayers[2][7] = QStringLiteral("A. Player/B. Player");
    written.LocalUpdateDir = QStringLiteral("/data/updates");
    WriteSettingsValues(Reg(), written);

    TSettingsValues read;
    // A value no setting would have, so the comparison below fails if the read leaves the language
    // as it was.
    read.LangId = QStringLiteral("something else");
    // The read returns the names of the values it could not take; an empty list means that none
    // was missing or of the wrong type.
    EXPECT_TRUE(ReadSettingsValues(Reg(), read).isEmpty());
    EXPECT_EQ(read, written);

    QFile file(TRegistry::StorePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched, so a password stored as plain text would be found under whatever
    // name it had.
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("s3cret-pw"));
    EXPECT_TRUE(stored.contains("Players_x8"));
}

TEST_F(SettingsValues, MissingOrMistypedValuesKeepTheirDefaultAndAreNamed) {
    // With the defaults written first, only the values deleted or spoilt below can be reported.
    WriteSettingsValues(Reg(), DefaultSettingsValues());
    Reg().DeleteValue(QStringLiteral("MinTray"));
    Reg().DeleteValue(QStringLiteral("DefDB"));
    Reg().DeleteValue(QStringLiteral("UpdateURL"));
    Reg().WriteString(QStringLiteral("HardCol"), QStringLiteral("red")); // a colour as text
    Reg().WriteInteger(QStringLiteral("ExitTray"), 2);                   // any non-zero is true

    TSettingsValues read = DefaultSettingsValues();
    read.MinTray = true; // what the caller puts in stays for a missing value
    const QStringList missing = ReadSettingsValues(Reg(), read);
    // The names come in the order of the read, not of the deletions: UpdateURL was deleted last
    // and stands first. HardCol is there but is text, so it is named like a missing value.
    // ExitTray is not named, as 2 is readable as true.
    EXPECT_EQ(missing, (QStringList{"UpdateURL", "MinTray", "DefDB", "HardCol"}));
    EXPECT_TRUE(read.MinTray);
    EXPECT_TRUE(read.ExitTray);
    EXPECT_EQ(read.DefDB, 0);
    EXPECT_EQ(read.Colors.HardCol, 0xFF901E);
    EXPECT_EQ(read.UpdateURL, DefaultSettingsValues().UpdateURL);
}

TEST_F(SettingsValues, DefaultsAreWrittenOnlyOnTheFirstStart) {
    Reg().CloseKey();
    EXPECT_TRUE(WriteDefaultsOnFirstStart());
    TRegistry check;
    ASSERT_TRUE(check.OpenKey(SettingsKeyPath(), false));
    EXPECT_EQ(check.ReadInteger(QStringLiteral("HardCol")), 0xFF901E);
    EXPECT_EQ(check.ReadInteger(QStringLiteral("Set5Col")), 0x1E69D2);
    EXPECT_EQ(check.ReadString(QStringLiteral("Lang_ID")), QStringLiteral("English"));
    EXPECT_EQ(check.ReadInteger(QStringLiteral("Bookie")), 1);
    // Differs from the default of 0, so a second writing of the defaults would show.
    check.WriteInteger(QStringLiteral("DefDB"), 1);
    EXPECT_FALSE(WriteDefaultsOnFirstStart());
    EXPECT_EQ(check.ReadInteger(QStringLiteral("DefDB")), 1);
}

TEST_F(SettingsValues, WindowPlacesAreWrittenAndReadByPrefix) {
    // The prefix with X0 and Y0 holds the place, with X and Y the size: Main at 10, 20 measures
    // 800 by 600.
    SaveWindowPos(QStringLiteral("Main"), 10, 20, 800, 600);
    EXPECT_EQ(Reg().ReadInteger(QStringLiteral("MainX0")), 10);
    EXPECT_EQ(Reg().ReadInteger(QStringLiteral("MainY0")), 20);
    EXPECT_EQ(Reg().ReadInteger(QStringLiteral("MainX")), 800);
    EXPECT_EQ(Reg().ReadInteger(QStringLiteral("MainY")), 600);
    // Writes the place without a size, which is why About has no Size further down. A negative
    // coordinate is kept as it is.
    SavePosition(QStringLiteral("About"), -5, 7);
    EXPECT_EQ(Reg().ReadInteger(QStringLiteral("AboutX0")), -5);

    const TWindowPlace withPlace = ReadWindowPlace(QStringLiteral("Main"), true, true);
    EXPECT_EQ(withPlace.Position, QPoint(10, 20));
    EXPECT_EQ(withPlace.Size, QSize(800, 600));
    // Without Save_WP only the size is taken; a missing size is simply absent.
    const TWindowPlace sizeOnly = ReadWindowPlace(QStringLiteral("Main"), false, true);
    EXPECT_FALSE(sizeOnly.Position);
    EXPECT_EQ(sizeOnly.Size, QSize(800, 600));
    const TWindowPlace about = ReadWindowPlace(QStringLiteral("About"), true, true);
    EXPECT_EQ(about.Position, QPoint(-5, 7));
    EXPECT_FALSE(about.Size);
}

TEST_F(SettingsValues, PredictProfileNameFallsBackToDefault) {
    EXPECT_EQ(PredictProfileName(), QStringLiteral("Default"));
    // A value that is there but empty counts as no profile, just like the missing one above.
    Reg().WriteString(QStringLiteral("PredictProfile"), QString());
    EXPECT_EQ(PredictProfileName(), QStringLiteral("Default"));
    Reg().WriteInteger(QStringLiteral("PredictProfile"), 4); // unreadable as text
    EXPECT_EQ(PredictProfileName(), QStringLiteral("Default"));
    Reg().WriteString(QStringLiteral("PredictProfile"), QStringLiteral("Clay season"));
    EXPECT_EQ(PredictProfileName(), QStringLiteral("Clay season"));
}

TEST_F(SettingsValues, RecentPlayersMoveDownAndAreSavedAsTwentyFourValues) {
    TRecentPlayerList list;
    for (int i = 0; i < 8; ++i)
        list[i] = QStringLiteral("P%1").arg(i + 1);
    // False means that the list was not changed: a name already in it is not moved to the front.
    EXPECT_FALSE(AddRecentPlayer(list, QStringLiteral("P5"))); // already there: stays
    EXPECT_EQ(list[4], QStringLiteral("P5"));
    // A new name goes to slot 0 and the others move down by one, so P1 goes from 0 to 1 and P7
    // from 6 to 7.
    EXPECT_TRUE(AddRecentPlayer(list, QStringLiteral("New")));
    EXPECT_EQ(list[0], QStringLiteral("New"));
    EXPECT_EQ(list[1], QStringLiteral("P1"));
    EXPECT_EQ(list[7], QStringLiteral("P7")); // P8 fell out

    std::array<TRecentPlayerList, 3> players;
    players[0] = list;
    players[1][0] = QStringLiteral("W1");
    // Three lists of eight slots, with m, w and x for lists 0, 1 and 2. Empty slots are written
    // too: Players_x8 exists and holds an empty text, so a name saved there earlier would not stay
    // behind.
    SaveRecentPlayers(players);
    EXPECT_EQ(Reg().ReadString(QStringLiteral("Players_m1")), QStringLiteral("New"));
    EXPECT_EQ(Reg().ReadString(QStringLiteral("Players_w1")), QStringLiteral("W1"));
    EXPECT_TRUE(Reg().ValueExists(QStringLiteral("Players_x8")));
    EXPECT_EQ(Reg().ReadString(QStringLiteral("Players_x8")), QString());
}

TEST_F(SettingsValues, IniValuesHaveDefaultsForAMissingFileOrKey) {
    const TIniValues none = ReadIniValues(ProgramPath(QStringLiteral("vantero.ini")));
    EXPECT_FALSE(none.NoName);
    EXPECT_EQ(none.AboutURL, DefaultIniValues().AboutURL);
    EXPECT_FALSE(none.AboutMail.isEmpty());

    QFile ini(ProgramPath(QStringLiteral("vantero.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Vantero]\nNoName=1\nAboutMail=me@example.org\n");
    ini.close();
    // Each key falls back by itself: NoName and AboutMail come from the file, while VisibleURL,
    // which the file lacks, has its default.
    const TIniValues some = ReadIniValues(ini.fileName());
    EXPECT_TRUE(some.NoName);
    EXPECT_EQ(some.AboutMail, QStringLiteral("me@example.org"));
    EXPECT_EQ(some.VisibleURL, DefaultIniValues().VisibleURL);
    EXPECT_EQ(some.Notice, QString());
    // A missing file is an ordinary case and gives no notice.
    EXPECT_EQ(none.Notice, QString());

    // A file that is there but is no regular file gives the defaults and says why.
    ASSERT_TRUE(ini.remove());
    // A folder now has the file's name, so the path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(ini.fileName()));
    const TIniValues folder = ReadIniValues(ini.fileName());
    EXPECT_FALSE(folder.NoName);
    EXPECT_EQ(folder.AboutMail, DefaultIniValues().AboutMail);
    EXPECT_TRUE(folder.Notice.contains(QStringLiteral("vantero.ini is not a regular file")))
        << folder.Notice.toStdString();
}

TEST(FileServerBases, FollowTheServerChoice) {
    const TFileServerBases main = FileServerBases(false);
    const TFileServerBases alt = FileServerBases(true);
    EXPECT_TRUE(main.LiveScoreBase.endsWith(QStringLiteral("/livescore/")));
    EXPECT_TRUE(main.OddsBase.endsWith(QStringLiteral("/odds/")));
    EXPECT_NE(main.LiveScoreBase, alt.LiveScoreBase);
    // "/odds/" has 6 characters and "/livescore/" 11; with these cut off, both addresses must have
    // the same root.
    EXPECT_EQ(alt.OddsBase.chopped(6), alt.LiveScoreBase.chopped(11));
}

TEST(MatchFilterDefaults, StartupHidesOnlyTheEarlySeasons) {
    const TMatchFilter start = StartupMatchFilter(2030);
    // One entry for the early seasons and one for each season from 2015 to 2030, so 1 + 16 = 17.
    // For 2020 the same sum gives 7, which the lower limit at the end of the test raises to 9.
    EXPECT_EQ(start.Years.size(), 1 + 2030 - 2015 + 1);
    EXPECT_FALSE(start.Years[0]);
    EXPECT_TRUE(start.Years[MatchFilterYearIndex(2030)]);
    // Index 0 gathers the seasons before the list begins, 1999 among them.
    EXPECT_EQ(MatchFilterYearIndex(1999), 0);
    EXPECT_TRUE(
        std::all_of(start.Surfaces.begin(), start.Surfaces.end(), [](bool b) { return b; }));
    EXPECT_TRUE(start.ResultAll);
    EXPECT_FALSE(start.ResultWin || start.ResultLoss || start.ResultRetired);
    EXPECT_EQ(start.Opponent1Code, QStringLiteral("ALL"));
    EXPECT_EQ(start.PlaceCode, QStringLiteral("ALL"));
    EXPECT_EQ(start.DateFrom, 0);
    // The reset differs from the start here: it shows the early seasons as well.
    EXPECT_TRUE(ResetMatchFilter(2030).Years[0]);
    // Never fewer than the nine season entries that reach 2022.
    EXPECT_EQ(StartupMatchFilter(2020).Years.size(), 9);
}

} // namespace
