/*
 * Checks the country table and what is looked up from it: display names, flag codes and flag
 * pictures, together with the surface pictures. A name can come from the table itself, from a
 * language entry or from the list of category names, and the fixture supplies the last two. Each
 * test gets a fresh fixture, so it may change those texts freely. Pictures are compared as images,
 * and the check over all mapped flags depends on the flag folder being installed.
 */
#include "core/countries.h"
#include "core/surface_image.h"

#include "platform/format/number_format.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class CountriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs a GUI application object before a QPixmap is made, so this runs ahead of each
        // test body.
        TestApplication();
        // Index i holds "Category i+1", so an expected name shows which slot was read: index 0
        // gives "Category 1" and index 29 "Category 30".
        for (int i = 0; i < 30; ++i)
            categories[i] = QStringLiteral("Category %1").arg(i + 1);
        // These are the language slots behind ASI, TP1 and TPR. The texts are set here so that the
        // expected names do not depend on a language file.
        lang[557] = QStringLiteral("Asia");
        lang[505] = QStringLiteral("Top 10");
        lang[791] = QStringLiteral("Last group");
    }
    TLangTable lang;
    std::array<QString, 30> categories;

    QString name(const char* code) const {
        return CountryName(QString::fromLatin1(code), lang, categories);
    }
};

TEST_F(CountriesTest, TableHoldsEachCodeOnceInThreeKinds) {
    QSet<QString> codes;
    int kinds[3] = {0, 0, 0};
    for (const TCountryRow& row : CountryTable()) {
        codes.insert(QString::fromLatin1(row.Code));
        // The kind's enum value serves as the array index, so the three kinds must keep the values
        // 0 to 2.
        ++kinds[int(row.Kind)];
    }
    EXPECT_EQ(CountryTable().size(), 269u);
    // A set drops duplicates, so the same count as the table's rows proves each code unique. The
    // kinds below add up to it: 204 + 35 + 30 = 269.
    EXPECT_EQ(codes.size(), 269);
    EXPECT_EQ(kinds[int(TCountryKind::Country)], 204);
    EXPECT_EQ(kinds[int(TCountryKind::Group)], 35);
    EXPECT_EQ(kinds[int(TCountryKind::Category)], 30);
}

TEST_F(CountriesTest, NamesComeFromTheTableTheLanguageAndTheCategories) {
    const struct {
        const char* Code;
        const char* Name;
    } cases[] = {
        {"CGO", "Congo"},       {"CIV", "Cote d'Ivoire"}, {"USA", "United States"},
        {"MNE", "Montenegro"},  {"ASI", "Asia"},          {"TP1", "Top 10"},
        {"TPR", "Last group"},  {"CT0", "Category 1"},    {"CT9", "Category 10"},
        {"CB0", "Category 11"}, {"CC9", "Category 30"},   {"usa", "Unknown"},
        {"", "Unknown"},        {"ALL", "Unknown"},       {"USA ", "Unknown"},
        {"ct0", "Unknown"},     {"CT10", "Unknown"},      {"CT0 ", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name(c.Code), QString::fromUtf8(c.Name)) << c.Code;
        // Exactly the codes named from the categories are category codes.
        EXPECT_EQ(IsCategoryCode(QString::fromLatin1(c.Code)),
                  QString::fromUtf8(c.Name).startsWith(QStringLiteral("Category ")))
            << c.Code;
    }
}

TEST_F(CountriesTest, NamesAreReadAtEachCall) {
    // Both texts change after SetUp, so a name cached from the earlier values would fail.
    categories[0] = QStringLiteral("Favourites");
    lang[557] = QStringLiteral("Asien");
    EXPECT_EQ(name("CT0"), QStringLiteral("Favourites"));
    EXPECT_EQ(name("ASI"), QStringLiteral("Asien"));
}

TEST_F(CountriesTest, FlagsAreFoundWithoutRegardToCase) {
    EXPECT_EQ(FlagIsoCode(QStringLiteral("USA")), QStringLiteral("us"));
    // Flag lookup ignores letter case, unlike CountryName, for which "usa" is unknown.
    EXPECT_EQ(FlagIsoCode(QStringLiteral("usa")), QStringLiteral("us"));
    EXPECT_EQ(FlagIsoCode(QStringLiteral("GER")), QStringLiteral("de"));
    EXPECT_EQ(FlagIsoCode(QStringLiteral("SUI")), QStringLiteral("ch"));
    // A group code or an empty code gives an empty string, which callers can take as "no flag".
    EXPECT_EQ(FlagIsoCode(QStringLiteral("ECA")), QString());
    EXPECT_EQ(FlagIsoCode(QStringLiteral("TP1")), QString());
    EXPECT_EQ(FlagIsoCode(QString()), QString());
}

TEST_F(CountriesTest, CodesWithoutAFlagShowTheOooPicture) {
    // QPixmap has no equality operator, so the pictures are compared as QImage.
    const QImage ooo = NoFlagPixmap().toImage();
    EXPECT_FALSE(ooo.isNull());
    for (const char* code : {"", "ECA", "TP1", "CT0", "XYZ"})
        EXPECT_EQ(FlagPixmap(QString::fromLatin1(code)).toImage(), ooo) << code;
}

TEST_F(CountriesTest, EveryMappedFlagExistsInTheFlagSet) {
    // The skip leaves the whole test, so the size and fallback checks after the loop also need the
    // installed flags.
    if (!QDir(FlagFolder()).exists())
        GTEST_SKIP() << "flag set not installed";
    for (const TCountryRow& row : CountryTable()) {
        // Rows without a flag hold a null IsoCode, which must not reach fromLatin1 and the file
        // name.
        if (!row.IsoCode)
            continue;
        const QString file = QString::fromLatin1(row.IsoCode) + QStringLiteral(".png");
        EXPECT_TRUE(QFileInfo::exists(QDir(FlagFolder()).filePath(file))) << row.Code;
    }
    const QImage usa = FlagPixmap(QStringLiteral("USA")).toImage();
    EXPECT_EQ(usa.size(), QSize(16, 11));
    // A flag that failed to load would show the fallback picture, so existence of the file alone
    // is not enough.
    EXPECT_NE(usa, NoFlagPixmap().toImage());
    EXPECT_EQ(FlagPixmap(QStringLiteral("usa")).toImage(), usa);
}

TEST_F(CountriesTest, SurfacePicturesCarryTheSurfaceNameAndFailOutsideTheTable) {
    // Compares each pair of the six surfaces once, 15 pairs in all, so no two may share a picture.
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            EXPECT_NE(SurfacePixmap(a).toImage(), SurfacePixmap(b).toImage()) << a << b;
    const TSurfaceImage indoor = SurfaceImage(QStringLiteral("3"));
    EXPECT_EQ(indoor.Hint, QStringLiteral("I.hard"));
    EXPECT_FALSE(indoor.Picture.isNull());
    // Text that is not a number fails in conversion, while a number outside 1 to 6 converts and
    // then finds no picture. The two cases throw different exceptions.
    EXPECT_THROW(SurfaceImage(QStringLiteral("x")), EConvertError);
    EXPECT_THROW(SurfaceImage(QStringLiteral("7")), EResNotFound);
    EXPECT_THROW(SurfaceImage(QStringLiteral("0")), EResNotFound);
    EXPECT_THROW(SurfacePixmap(-1), EResNotFound);
}

} // namespace
