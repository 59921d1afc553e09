// The main window's core services use the window's own state: the tour, the
// colour settings, the language table, the category names, the saved decimal
// separator, the time-zone correction and the tennis database.

#include "app/main_form.h"
#include "core/surface_image.h"
#include "data/tennis_schema.h"
#include "panels/panel_services.h"
#include "platform/format/date_format.h"
#include "platform/format/number_format.h"
#include "platform/ui/string_grid.h"
#include "tests/app/shell_fixture.h"

#include <QFile>
#include <QLabel>

#include <memory>

namespace {

// Each test builds a main form, writes its public fields directly, calls a service method and
// checks the returned text or the label or grid it filled. Several tests then change a field and
// call again, so a method that kept an earlier answer would fail. The form is not shown or taken
// through start-up, so a test sets the state it depends on. The database tests extend the same
// fixture with a filled tennis database on the form's own connection, and the tour suffix picks
// which tables are read.
class CoreServices : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The form comes after the base set-up and goes before the base tear-down, so it lives
        // wholly inside the environment the base provides.
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        // Without this reset the form would outlive TearDown, because a fixture's members are
        // destroyed only after TearDown has run.
        form.reset();
        ShellFixture::TearDown();
    }
    std::unique_ptr<TMainForm> form;
};

TEST_F(CoreServices, CategoryNamesAndCopyrightFollowTheCurrentTour) {
    // The mixed tour shares the women's names for codes 3 and 5. Code 7 has no name and gives the
    // text "Error" instead of an exception.
    const struct {
        const char* Tour;
        int Code;
        const char* Name;
    } cases[] = {
        {"atp", 3, "Masters"},   {"wta", 3, "Premier"}, {"mxt", 3, "Premier"},
        {"atp", 5, "Davis Cup"}, {"mxt", 5, "Fed Cup"}, {"wta", 4, "Grand slam"},
        {"atp", 7, "Error"},
    };
    for (const auto& c : cases) {
        form->TourSuffix = QString::fromLatin1(c.Tour);
        EXPECT_EQ(form->CategoryName(c.Code), QString::fromLatin1(c.Name)) << c.Tour << c.Code;
    }
    form->TourSuffix = QStringLiteral("atp");
    // Only the tour's suffix is looked for, so the rest of the wording can change without breaking
    // the test.
    EXPECT_TRUE(form->DataCopyright().contains(QStringLiteral("atp")));
    form->TourSuffix = QStringLiteral("wta");
    EXPECT_TRUE(form->DataCopyright().contains(QStringLiteral("wta")));
}

TEST_F(CoreServices, ColoursAreTheSettingsInForceAtTheCall) {
    form->Colors.ClayCol = 0x123456;
    form->Colors.Rang6Col = 0x00AA00;
    // Surface code 2 reads ClayCol and category code 6 reads Rang6Col. The number comes back
    // exactly as stored, with no swapping of its bytes.
    EXPECT_EQ(form->SurfaceColor(2), 0x123456);
    EXPECT_EQ(form->CategoryColor(6), 0x00AA00);
    // The settings dialog changes a colour: the next call shows it.
    form->Colors.ClayCol = 0x654321;
    form->Colors.Rang6Col = 0x0000BB;
    EXPECT_EQ(form->SurfaceColor(2), 0x654321);
    EXPECT_EQ(form->CategoryColor(6), 0x0000BB);
    // Surface code 0 gives white although this test sets no colour for it.
    EXPECT_EQ(form->SurfaceColor(0), 0xFFFFFF);
    EXPECT_EQ(form->SurfaceName(3), QStringLiteral("I.hard"));
    EXPECT_EQ(form->RoundName(12), QStringLiteral("Final"));
}

TEST_F(CoreServices, DecimalConversionsUseTheSeparatorSavedAtStart) {
    // The program shows numbers with its own separator; the conversions bridge
    // the user's own one, whatever the program uses.
    form->SavedLocale.DecimalSeparator = u',';
    // The two separators differ on purpose: a conversion that read this one would leave "1,85" as
    // it is.
    form->DecimalSeparator = u'.';
    EXPECT_EQ(form->DecimalToDot(QStringLiteral("1,85")), QStringLiteral("1.85"));
    // The conversion replaces every separator in the text and does not parse a number, so "1.2.3"
    // is accepted.
    EXPECT_EQ(form->DotToDecimal(QStringLiteral("1.2.3")), QStringLiteral("1,2,3"));

    // With the roles swapped, the saved separator is already a dot and both conversions must
    // return their text unchanged. Reading the program's comma instead would turn "1,85" into
    // "1.85".
    form->SavedLocale.DecimalSeparator = u'.';
    form->DecimalSeparator = u',';
    EXPECT_EQ(form->DecimalToDot(QStringLiteral("1,85")), QStringLiteral("1,85"));
    EXPECT_EQ(form->DotToDecimal(QStringLiteral("1.85")), QStringLiteral("1.85"));

    // The fraction 0.77 is a time in the evening. It must be cut off, as rounding would give
    // 11/16/2022.
    EXPECT_EQ(form->JetDate(DateToDayNumber(QDate(2022, 11, 15)) + 0.77),
              QStringLiteral("#11/15/2022#"));
}

TEST_F(CoreServices, FlagsShowAPictureWithTheCodesNameAsTooltip) {
    TCategoryNameList names;
    // Index 0 of the list is the name behind code CT0, so the digits in the code count from zero.
    names[0] = QStringLiteral("Rivals");
    form->SetCategoryNames(names);
    form->LangTable[557] = QStringLiteral("Asia");
    QLabel label;
    // Codes are case-sensitive: "usa" is as unknown as the empty code. Unknown codes still get a
    // picture, and ASI takes its name from entry 557 of the language table.
    const struct {
        const char* Code;
        const char* Tooltip;
    } cases[] = {
        {"CGO", "Congo"}, {"", "Unknown"}, {"usa", "Unknown"}, {"CT0", "Rivals"}, {"ASI", "Asia"},
    };
    for (const auto& c : cases) {
        // Clearing the label stops the previous code's picture from satisfying the check for this
        // one.
        label.clear();
        form->SetFlag(&label, QString::fromLatin1(c.Code));
        EXPECT_FALSE(label.pixmap().isNull()) << c.Code;
        EXPECT_EQ(label.toolTip(), QString::fromLatin1(c.Tooltip)) << c.Code;
    }
    // A renamed category shows at once.
    names[0] = QStringLiteral("Friends");
    form->SetCategoryNames(names);
    EXPECT_EQ(form->CountryName(QStringLiteral("CT0")), QStringLiteral("Friends"));
}

// A country's flag and name never open the categories database: with a file
// that is no database there, only a category code's name fails.
TEST_F(CoreServices, OnlyACategoryCodeReadsTheCategoryNames) {
    const QString file = ProgramPath(QStringLiteral("not_a_database.mdb"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes, so the whole file is on disk before the form tries to
    // open it.
    text.close();
    form->CatADOConnection.ConnectionString = QStringLiteral("Data Source=") + file;

    QLabel label;
    EXPECT_NO_THROW(form->SetFlag(&label, QStringLiteral("CGO")));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Congo"));
    // Lower-case "ct0" is not a category code, so it is answered without touching the bad file.
    // The upper-case code below needs the stored names, which this test has not set, and the read
    // fails.
    EXPECT_EQ(form->CountryName(QStringLiteral("ct0")), QStringLiteral("Unknown"));
    EXPECT_THROW(form->CountryName(QStringLiteral("CT0")), EDatabaseError);
}

TEST_F(CoreServices, SurfaceImagesKeepThePictureForCodesWithoutOne) {
    QLabel label;
    form->SetSurfaceImage(&label, QStringLiteral("3"));
    EXPECT_EQ(label.pixmap().toImage(), SurfacePixmap(3).toImage());
    EXPECT_EQ(label.toolTip(), QStringLiteral("I.hard"));

    // This call relies on the one before it: code 7 has no picture, so the label keeps the picture
    // of 3, but the tooltip is emptied so that it does not name the wrong surface.
    form->SetSurfaceImage(&label, QStringLiteral("7"));
    EXPECT_EQ(label.pixmap().toImage(), SurfacePixmap(3).toImage());
    EXPECT_EQ(label.toolTip(), QString());

    // Text that is no number raises an error, unlike a number without a picture.
    EXPECT_THROW(form->SetSurfaceImage(&label, QStringLiteral("x")), EConvertError);
}

TEST_F(CoreServices, ZodiacPagesFollowTheInterfaceLanguage) {
    // The first address serves language code "e" and the second "r".
    form->ZodiacURL = {QStringLiteral("https://stars.example/en/"),
                       QStringLiteral("https://stars.example/ru/")};
    form->LangTable[LangCodeSlot] = QStringLiteral("e");
    form->OpenZodiacPage(0);
    // Signs are numbered from 0, Aquarius, to 11, Capricorn. The number 12 is past the last sign
    // and opens the bare base address.
    form->OpenZodiacPage(12);
    form->LangTable[LangCodeSlot] = QStringLiteral("r");
    form->OpenZodiacPage(11);
    // This must stop the test on a wrong count, since the lines below index the list up to 2.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://stars.example/en/aquarius.html"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("https://stars.example/en/"));
    EXPECT_EQ(opened[2].toString(), QStringLiteral("https://stars.example/ru/capricorn.html"));
}

TEST_F(CoreServices, ServerTimesMoveByTheUsersCorrection) {
    const QString stamp = QStringLiteral("2022-05-01 12:30:45");
    const double start = DateTimeToDayNumber(QDateTime(QDate(2022, 5, 1), QTime(14, 0)));
    // The results at shift 0 are the baseline, and the later checks compare only the difference.
    // The test therefore holds whatever other offset the methods apply.
    form->TimeZoneShift = 0;
    const QDateTime server =
        QDateTime::fromString(form->ServerTimeToLocal(stamp), QStringLiteral("yyyy-MM-dd HH:mm"));
    // The match text has no year, so one is added to make it a full date for the hour arithmetic
    // below.
    const QDateTime match = QDateTime::fromString(
        form->MatchTimeText(start) + QStringLiteral(" 2022"), QStringLiteral("dd.MM HH:mm yyyy"));
    ASSERT_TRUE(server.isValid() && match.isValid());

    form->TimeZoneShift = 2;
    // If shift 0 gave 12:30, shift 2 must give 14:30. Adding seconds to a full date also carries
    // correctly past midnight.
    EXPECT_EQ(form->ServerTimeToLocal(stamp),
              server.addSecs(2 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    EXPECT_EQ(form->MatchTimeText(start),
              match.addSecs(2 * 3600).toString(QStringLiteral("dd.MM HH:mm")));
    // A stamp without seconds is not in the expected layout and gives the text "Error".
    EXPECT_EQ(form->ServerTimeToLocal(QStringLiteral("2022-05-01 12:30")), QStringLiteral("Error"));
}

TEST_F(CoreServices, PanelsReadTheWindowsTextsSettingsTourAndDatabase) {
    // The services are one shared object, so a copy is kept to put back at the end.
    const PanelServices saved = panelServices();
    MainForm = form.get();
    form->ShowHints = false;
    form->Save_WP = true;
    form->LangTable[802] = QStringLiteral("To a workbook");
    form->TourSuffix = QStringLiteral("wta");
    form->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Elsewhere.mdb");
    form->ProgramDir = QStringLiteral("/data/vantero/");
    form->WirePanelServices();
    const PanelServices& services = panelServices();
    // ShowHints is a plain value, so the form's setting has to be in place before the wiring. The
    // other services are functions, called anew each time.
    EXPECT_FALSE(services.ShowHints);
    EXPECT_TRUE(services.SavePlaces());
    EXPECT_EQ(services.Text(802), QStringLiteral("To a workbook"));
    EXPECT_EQ(services.Tour(), QStringLiteral("wta"));
    EXPECT_EQ(services.Connection(), QStringLiteral("Data Source=Elsewhere.mdb"));
    EXPECT_EQ(services.Folder(), QStringLiteral("/data/vantero/"));
    // Read at each call: a language loaded later or a switch of tours shows at once.
    form->LangTable[802] = QStringLiteral("Export");
    form->TourSuffix = QStringLiteral("mxt");
    EXPECT_EQ(services.Text(802), QStringLiteral("Export"));
    EXPECT_EQ(services.Tour(), QStringLiteral("mxt"));
    // The indexes just outside either end of the table give empty text instead of reading past it.
    EXPECT_EQ(services.Text(-1), QString());
    EXPECT_EQ(services.Text(LangTableSize), QString());
    // Without a main window the panels fall back to what they have before start-up.
    MainForm = nullptr;
    // The services look for the main window at each call. The form still holds "mxt" here, yet the
    // tour falls back to "atp".
    EXPECT_EQ(services.Text(802), QString());
    EXPECT_EQ(services.Tour(), QStringLiteral("atp"));
    EXPECT_FALSE(services.SavePlaces());
    panelServices() = saved;
}

// ---- Services that read the tennis database -----------------------------------

// Abel Corder (ESP, 17th in the full list of Monday 2 May 2022, 2nd on clay)
// played doubles with Dario Espen (team 10) and Fil Gato (team 11); a quote in
// a name and the women's tour's own pair show that names are bound per tour.
class CoreServicesOnDatabase : public CoreServices {
protected:
    void SetUp() override {
        CoreServices::SetUp();
        form->ADOConnection1.ConnectionString = QStringLiteral("Data Source=Vantero.mdb");
        // The tables have to exist before the inserts below can run.
        EnsureTennisDatabase(form->ADOConnection1.ConnectionString);
        form->ADOConnection1.Open();
        const QString monday = QString::number(DateToDayNumber(QDate(2022, 5, 2)));
        // Tour 1 is on surface 2, clay, and the first id of a game is its winner, so team 10 won
        // once and team 11 lost once. The last statement makes a list of 500 positions in which
        // position 17 goes to player 1 and the others to ids from 1001 up. The day number fills
        // every %1.
        form->ADOConnection1.ExecuteNative(
            QStringLiteral(
                "INSERT INTO players_atp (id_p, name_p, country_p, claypoint_p, claytour_p) "
                "VALUES (1, 'Abel Corder', 'ESP', 1234, 9), (2, 'Ed Fol', 'GER', 2000, 12),"
                " (10, 'Abel Corder/Dario Espen', '', 0, 0),"
                " (11, 'Fil Gato/Abel Corder', '', 0, 0), (12, 'Al O''Neil/Bo Smith', '', 0, 0),"
                " (20, 'Opp One/Opp Two', '', 0, 0);"
                "INSERT INTO players_wta (id_p, name_p) VALUES (1, 'Alma Corder/Dora Espen');"
                "INSERT INTO tours_atp (id_t, id_c_t, date_t) VALUES (1, 2, %1);"
                "INSERT INTO games_atp (id1_g, id2_g, id_t_g, id_r_g, result_g, date_g) VALUES"
                " (10, 20, 1, 4, '6-4 6-4', %1), (20, 11, 1, 5, '6-4 3-1 ret.', %1);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO ratings_atp (id_p_r, date_r, pos_r) "
                "SELECT CASE WHEN i = 17 THEN 1 ELSE 1000 + i END, %1, i FROM n;")
                .arg(monday));
        form->TourSuffix = QStringLiteral("atp");
    }
};

TEST_F(CoreServicesOnDatabase, FullNameLooksUpTheCurrentTourWithTheNameBound) {
    // Outer spaces and the seeding in brackets are dropped, then each initial and surname is
    // matched against the full pair.
    EXPECT_EQ(form->FullName(QStringLiteral(" (1) A. Corder/D. Espen ")),
              QStringLiteral("Abel Corder/Dario Espen"));
    EXPECT_EQ(form->FullName(QStringLiteral("A. O'Neil/B. Smith")),
              QStringLiteral("Al O'Neil/Bo Smith"));
    EXPECT_EQ(form->FullName(QStringLiteral("(2) Abel Corder")), QStringLiteral("Abel Corder"));
    form->TourSuffix = QStringLiteral("wta");
    // The same short text fits a pair on each tour, so the answer shows which table was searched.
    EXPECT_EQ(form->FullName(QStringLiteral("A. Corder/D. Espen")),
              QStringLiteral("Alma Corder/Dora Espen"));
}

TEST_F(CoreServicesOnDatabase, RanksReadTheCurrentTourAndTheWeekLabelOfTheLanguage) {
    QLabel hard, clay, indoorHard, carpet, grass;
    form->ShowSurfaceRanks(1, &hard, &clay, &indoorHard, &carpet, &grass);
    // The rank is worked out from the points: Ed Fol's 2000 are ahead of 1234, which makes this
    // player second. With no points on hard the label says NR.
    EXPECT_EQ(clay.text(), QStringLiteral("Clay: 2 (1234 pnt, 9 trn)"));
    EXPECT_EQ(hard.text(), QStringLiteral("Hard: NR"));

    form->LangTable[724] = QStringLiteral("week of");
    // 5 May falls in the week of the list dated Monday 2 May, so that list answers and its date is
    // shown. The last argument adds the country and week; without it only the position is
    // returned.
    EXPECT_EQ(form->RankAtDate(QStringLiteral("Abel Corder"), QString(),
                               QStringLiteral("05.05.2022"), true),
              QStringLiteral("ESP, week of 02.05.2022: 17"));
    EXPECT_EQ(
        form->RankAtDate(QStringLiteral("Abel Corder"), QStringLiteral("1"), QString(), false),
        QStringLiteral("17"));
    form->TourSuffix = QStringLiteral("wta");
    EXPECT_EQ(form->RankAtDate(QStringLiteral("Abel Corder"), QString(),
                               QStringLiteral("05.05.2022"), false),
              QString());
}

TEST_F(CoreServicesOnDatabase, PartnerGridGetsTheTeamsAndMarksThePartnersRow) {
    form->LangTable[745] = QStringLiteral("Partner");
    form->LangTable[231] = QStringLiteral("Total");
    form->LargeFonts = 1;
    TStringGrid grid;
    // The starting tag is beyond any row of the filled grid, so the checks below fail if the fill
    // does not set it.
    grid.Tag = 99;
    form->FillPartnerGrid(QStringLiteral("Abel Corder"), &grid, QStringLiteral("Fil Gato"));

    // One header and two partners. The player stands first in one team's name and second in the
    // other's, and both must be found.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.RowTexts(0), (QStringList{QStringLiteral("Partner"), QStringLiteral("Hard"),
                                             QStringLiteral("Clay"), QStringLiteral("I.hard"),
                                             QStringLiteral("Carpet"), QStringLiteral("Grass"),
                                             QStringLiteral("Total")}));
    // Row 0 is the header, so a valid mark is at least 1. The order of the partners is left open.
    ASSERT_GE(grid.Tag, 1);
    EXPECT_EQ(grid.Cells(0, grid.Tag), QStringLiteral("Fil Gato"));
    // Column 2 is clay. The lost match ended in a retirement and still counts as a loss.
    EXPECT_EQ(grid.Cells(2, grid.Tag), QStringLiteral("0-1"));
    EXPECT_EQ(grid.ColWidths(1), 44);
    EXPECT_EQ(grid.ColWidths(6), 47);

    // A player without teams: the header alone, the tag as it was.
    const int tag = grid.Tag;
    // The tag now points past the single remaining row, so a caller must check the row count
    // before using it.
    form->FillPartnerGrid(QStringLiteral("Ed Fol"), &grid, QStringLiteral("Fil Gato"));
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Partner"));
    EXPECT_EQ(grid.Tag, tag);
}

} // namespace
