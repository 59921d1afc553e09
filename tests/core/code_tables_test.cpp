#include "core/code_tables.h"
#include "core/color_settings.h"
#include "core/data_copyright.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(CodeTables, RoundNamesCoverEveryCodeAndErrorOutside) {
    // The position in this array is the round code, so Qualifying is 3 and Final is 12. Inserting
    // a name in the middle would shift the meaning of each code after it.
    const char* expected[] = {"Pre-q",    "q-First",  "q-Second", "Qualifying", "First",
                              "Second",   "Third",    "Fourth",   "Robin",      "1/4",
                              "1/2",      "Bronze",   "Final",    "Rubber 1",   "Rubber 2",
                              "Rubber 3", "Rubber 4", "Rubber 5"};
    for (int code = 0; code < 18; ++code)
        EXPECT_EQ(RoundName(code), QString::fromLatin1(expected[code])) << code;
    // 18 is the first code past the table and -1 the nearest below it, so both bounds of the range
    // check are covered.
    for (int code : {18, -1, 100})
        EXPECT_EQ(RoundName(code), QStringLiteral("Error")) << code;
}

TEST(CodeTables, SurfaceNamesAndColoursFollowTheSettings) {
    TColorSettings colors = DefaultColorSettings();
    // These two values differ from the defaults, so a lookup that ignored its argument and used
    // default colours would fail here.
    colors.HardCol = 0x010101;
    colors.AcrylicCol = 0x060606;
    // Codes 1 to 6 are surfaces. Outside them the name is empty and the colour white, so an
    // unknown surface leaves a cell blank.
    const struct {
        int Code;
        const char* Name;
        int Color;
    } cases[] = {{1, "Hard", 0x010101},
                 {2, "Clay", colors.ClayCol},
                 {3, "I.hard", colors.IhardCol},
                 {4, "Carpet", colors.CarpetCol},
                 {5, "Grass", colors.GrassCol},
                 {6, "Acrylic", 0x060606},
                 {0, "", 0xFFFFFF},
                 {7, "", 0xFFFFFF},
                 {-1, "", 0xFFFFFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(SurfaceName(c.Code), QString::fromLatin1(c.Name)) << c.Code;
        EXPECT_EQ(SurfaceColor(c.Code, colors), c.Color) << c.Code;
    }
}

TEST(CodeTables, CategoryNamesTakeTheMenWordingOnlyForAtp) {
    const struct {
        int Code;
        const char* Men;
        const char* Women;
    } cases[] = {{0, "Futures/Satellites", "ITF $10-15K"},
                 {1, "Challenger", "ITF > $15K"},
                 {2, "World Tour", "International"},
                 {3, "Masters", "Premier"},
                 {4, "Grand slam", "Grand slam"},
                 {5, "Davis Cup", "Fed Cup"},
                 {6, "Non ATP Events + Juniors", "Non WTA Events + Juniors"},
                 {7, "Error", "Error"},
                 {-1, "Error", "Error"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CategoryName(c.Code, QStringLiteral("atp")), QString::fromLatin1(c.Men));
        EXPECT_EQ(CategoryName(c.Code, QStringLiteral("wta")), QString::fromLatin1(c.Women));
        // A tour other than "atp" takes the women's wording: "mxt" with code 3 gives "Premier",
        // not "Masters".
        EXPECT_EQ(CategoryName(c.Code, QStringLiteral("mxt")), QString::fromLatin1(c.Women));
    }
}

TEST(CodeTables, CategoryColoursUseTheirOwnSetting) {
    TColorSettings colors;
    // Member pointers in code order let one loop give each category its own value: Rang0Col gets
    // 0x100 and Rang6Col 0x106. Two swapped settings would then show up.
    int TColorSettings::*members[] = {&TColorSettings::Rang0Col, &TColorSettings::Rang1Col,
                                      &TColorSettings::Rang2Col, &TColorSettings::Rang3Col,
                                      &TColorSettings::Rang4Col, &TColorSettings::Rang5Col,
                                      &TColorSettings::Rang6Col};
    for (int code = 0; code < 7; ++code)
        colors.*members[code] = 0x100 + code;
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(CategoryColor(code, colors), 0x100 + code) << code;
    EXPECT_EQ(CategoryColor(7, colors), 0xFFFFFF);
    EXPECT_EQ(CategoryColor(-1, colors), 0xFFFFFF);
}

TEST(ColorSettings, DefaultsAreTheDocumentedValues) {
    const TColorSettings c = DefaultColorSettings();
    EXPECT_EQ(c.HardCol, 0xFF901E);
    EXPECT_EQ(c.Rang0Col, 0xF5F5F5);
    EXPECT_EQ(c.Rang6Col, 0xFACE87);
    EXPECT_EQ(c.FCol, 0x4B8DFF);
    EXPECT_EQ(c.AllCol, 0x808000);
    EXPECT_EQ(c.Set5Col, 0x1E69D2);
    EXPECT_EQ(c.CursorCol, 0xD1CE00);
}

// Loading and saving walk the field list, so it must name every member once.
TEST(ColorSettings, FieldListNamesEveryMemberOnce) {
    QSet<QString> names;
    // The marking below needs every field to start at 0, which default construction has to
    // provide.
    TColorSettings marked;
    for (const TColorSettingField& field : ColorSettingFields()) {
        names.insert(QString::fromLatin1(field.Name));
        // A member still at 0 has not been met yet. A second entry pointing at the same member
        // would find the 1 left by the first, even under another name.
        EXPECT_EQ(marked.*field.Member, 0) << field.Name << " listed twice";
        marked.*field.Member = 1;
    }
    EXPECT_EQ(names.size(), 37);
    // The struct holds nothing but int settings, so its size counts them. A new member without a
    // list entry breaks this line, and one with an entry means raising 37 here and above.
    EXPECT_EQ(sizeof(TColorSettings), 37 * sizeof(int)) << "a member is missing from the list";
    EXPECT_STREQ(ColorSettingFields().front().Name, "RetCol");
    EXPECT_STREQ(ColorSettingFields().back().Name, "QCol");
    EXPECT_EQ(ColorSettingFields()[1].Member, &TColorSettings::HardCol);
}

TEST(DataCopyright, NamesTheMenSiteOnlyForAtp) {
    EXPECT_TRUE(
        DataCopyright(QStringLiteral("atp")).startsWith(QStringLiteral("Copyright \u00A9 ")));
    EXPECT_NE(DataCopyright(QStringLiteral("atp")), DataCopyright(QStringLiteral("wta")));
    // The "mxt" tour shares the women's text, the same split that CategoryName makes.
    EXPECT_EQ(DataCopyright(QStringLiteral("mxt")), DataCopyright(QStringLiteral("wta")));
}

} // namespace
