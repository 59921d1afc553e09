/*
 * Answers what a three-character code is called and which flag belongs to it, from one constant
 * table. A hash of pointers into that table is built at the first lookup and serves the name,
 * category and flag functions alike. Names are found by the exact code, flags by the code in
 * capitals. Flag pictures pass through two steps, from code to two-letter name and from there to a
 * file, and end in a cache; whenever either step yields nothing, a picture drawn here takes the
 * flag's place.
 */
#include "core/countries.h"

#include "platform/ui/pixel_picture.h"
#include "platform/ui/screen_picture.h"

#include <QDir>
#include <QHash>
#include <QPainter>

#include <array>

namespace {

// The index is unused for a country and stays 0. A null iso is allowed and means there is no flag,
// as for "ECA" and "POC"; the name must not be null, since CountryName converts it directly.
constexpr TCountryRow country(const char* code, const char* name, const char* iso) {
    return TCountryRow{code, TCountryKind::Country, name, 0, iso};
}
// Only the number of the language entry is stored, not its text, so the table can be constant
// while the language changes.
constexpr TCountryRow group(const char* code, int entry) {
    return TCountryRow{code, TCountryKind::Group, nullptr, entry, nullptr};
}
// The index counts from 0 and runs on across the three code families: "CT9" is 9, "CB0" is 10 and
// "CC9" is 29.
constexpr TCountryRow category(const char* code, int index) {
    return TCountryRow{code, TCountryKind::Category, nullptr, index, nullptr};
}

// Write codes in capitals, because FlagIsoCode turns its argument into capitals before it
// searches. A code entered twice would not be reported: the later row would replace the earlier
// one in the hash, while CountryTable would still show both. Two-letter names are in lower case
// because they become file names as they stand. CountryTable hands the rows out in this order.
constexpr TCountryRow kRows[] = {
    country("AFG", "Afghanistan", "af"),
    country("AHO", "Netherlands Antilles", "an"),
    country("ALB", "Albania", "al"),
    country("ALG", "Algeria", "dz"),
    country("AND", "Andorra", "ad"),
    country("ANG", "Angola", "ao"),
    country("ANT", "Antigua-Barbuda", "ag"),
    country("ARG", "Argentina", "ar"),
    country("ARM", "Armenia", "am"),
    country("ARU", "Aruba", "aw"),
    country("ASA", "American Samoa", "as"),
    country("AUS", "Australia", "au"),
    country("AUT", "Austria", "at"),
    country("AZE", "Azerbaijan", "az"),
    country("BAH", "Bahamas", "bs"),
    country("BAN", "Bangladesh", "bd"),
    country("BAR", "Barbados", "bb"),
    country("BDI", "Burundi", "bi"),
    country("BEL", "Belgium", "be"),
    country("BEN", "Benin", "bj"),
    country("BER", "Bermuda", "bm"),
    country("BHU", "Bhutan", "bt"),
    country("BIH", "Bosnia and Herzegovina", "ba"),
    country("BIZ", "Belize", "bz"),
    country("BLR", "Belarus", "by"),
    country("BOL", "Bolivia", "bo"),
    country("BOT", "Botswana", "bw"),
    country("BRA", "Brazil", "br"),
    country("BRN", "Bahrain", "bh"),
    country("BRU", "Brunei Darussalam", "bn"),
    country("BUL", "Bulgaria", "bg"),
    country("BUR", "Burkina Faso", "bf"),
    country("CAL", "Caledonia", "nc"),
    country("CAF", "Central African Republic", "cf"),
    country("CAM", "Cambodia", "kh"),
    country("CAN", "Canada", "ca"),
    country("CAY", "Cayman Islands", "ky"),
    country("CGO", "Congo", "cg"),
    country("CHA", "Chad", "td"),
    country("CHI", "Chile", "cl"),
    country("CHN", "China", "cn"),
    country("CIV", "Cote d'Ivoire", "ci"),
    country("CMR", "Cameroon", "cm"),
    country("COK", "Cook Islands", "ck"),
    country("COL", "Colombia", "co"),
    country("COM", "Comoros", "km"),
    country("CPV", "Cape Verde", "cv"),
    country("CRC", "Costa Rica", "cr"),
    country("CRO", "Croatia", "hr"),
    country("CUB", "Cuba", "cu"),
    country("CYP", "Cyprus", "cy"),
    country("CZE", "Czech Republic", "cz"),
    country("DEN", "Denmark", "dk"),
    country("DJI", "Djibouti", "dj"),
    country("DMA", "Dominica", "dm"),
    country("DOM", "Dominican Republic", "do"),
    country("ECA", "Organization of Eastern Caribbean States (OECS)", nullptr),
    country("ECU", "Ecuador", "ec"),
    country("EGY", "Egypt", "eg"),
    country("ESA", "El Salvador", "sv"),
    country("ESP", "Spain", "es"),
    country("EST", "Estonia", "ee"),
    country("ETH", "Ethiopia", "et"),
    country("FIJ", "Fiji", "fj"),
    country("FIN", "Finland", "fi"),
    country("FRA", "France", "fr"),
    country("GAB", "Gabon", "ga"),
    country("GAM", "Gambia", "gm"),
    country("GBR", "Great Britain", "gb"),
    country("GBS", "Guinea-Bissau", "gw"),
    country("GEO", "Georgia", "ge"),
    country("GEQ", "Equatorial Guinea", "gq"),
    country("GER", "Germany", "de"),
    country("GHA", "Ghana", "gh"),
    country("GRE", "Greece", "gr"),
    country("GRN", "Grenada", "gd"),
    country("GUA", "Guatemala", "gt"),
    country("GUI", "Guinea", "gn"),
    country("GUM", "Guam", "gu"),
    country("GUY", "Guyana", "gy"),
    country("GUD", "Guadeloupe", "gp"),
    country("HAI", "Haiti", "ht"),
    country("HKG", "Hong Kong", "hk"),
    country("HON", "Honduras", "hn"),
    country("HUN", "Hungary", "hu"),
    country("INA", "Indonesia", "id"),
    country("IND", "India", "in"),
    country("IRI", "Iran", "ir"),
    country("IRL", "Ireland", "ie"),
    country("IRQ", "Iraq", "iq"),
    country("ISL", "Iceland", "is"),
    country("ISR", "Israel", "il"),
    country("ISV", "Virgin Islands", "vi"),
    country("ITA", "Italy", "it"),
    country("IVB", "British Virgin Islands", "vg"),
    country("JAM", "Jamaica", "jm"),
    country("JOR", "Jordan", "jo"),
    country("JPN", "Japan", "jp"),
    country("KAZ", "Kazakhstan", "kz"),
    country("KEN", "Kenya", "ke"),
    country("KGZ", "Kyrgyzstan", "kg"),
    country("KOR", "Korea", "kr"),
    country("KSA", "Saudi Arabia", "sa"),
    country("KUW", "Kuwait", "kw"),
    country("LAO", "Laos", "la"),
    country("LAT", "Latvia", "lv"),
    country("LBA", "Libya", "ly"),
    country("LBR", "Liberia", "lr"),
    country("LCA", "Saint Lucia", "lc"),
    country("LES", "Lesotho", "ls"),
    country("LIB", "Lebanon", "lb"),
    country("LIE", "Liechtenstein", "li"),
    country("LTU", "Lithuania", "lt"),
    country("LUX", "Luxembourg", "lu"),
    country("MAD", "Madagascar", "mg"),
    country("MAR", "Morocco", "ma"),
    country("MAS", "Malaysia", "my"),
    country("MAW", "Malawi", "mw"),
    country("MDA", "Moldova", "md"),
    country("MDV", "Maldives", "mv"),
    country("MEX", "Mexico", "mx"),
    country("MGL", "Mongolia", "mn"),
    country("MKD", "Macedonia", "mk"),
    country("MLI", "Mali", "ml"),
    country("MLT", "Malta", "mt"),
    country("MON", "Monaco", "mc"),
    country("MOZ", "Mozambique", "mz"),
    country("MRI", "Mauritius", "mu"),
    country("MTN", "Mauritania", "mr"),
    country("MYA", "Myanmar", "mm"),
    country("MRN", "Martinique", "mq"),
    country("NAM", "Namibia", "na"),
    country("NCA", "Nicaragua", "ni"),
    country("NED", "Netherlands", "nl"),
    country("NEP", "Nepal", "np"),
    country("NGR", "Nigeria", "ng"),
    country("NIG", "Niger", "ne"),
    country("NOR", "Norway", "no"),
    country("NRU", "Nauru", "nr"),
    country("NZL", "New Zealand", "nz"),
    country("OMA", "Oman", "om"),
    country("PAK", "Pakistan", "pk"),
    country("PAN", "Panama", "pa"),
    country("PAR", "Paraguay", "py"),
    country("PER", "Peru", "pe"),
    country("PHI", "Philippines", "ph"),
    country("PLE", "Palestine", "ps"),
    country("PNG", "Papua New Guinea", "pg"),
    country("POC", "Pacific Oceania", nullptr),
    country("POL", "Poland", "pl"),
    country("POR", "Portugal", "pt"),
    country("PRK", "North Korea", "kp"),
    country("PUR", "Puerto Rico", "pr"),
    country("QAT", "Qatar", "qa"),
    country("ROU", "Romania", "ro"),
    country("RSA", "South Africa", "za"),
    country("RUS", "Russia", "ru"),
    country("RWA", "Rwanda", "rw"),
    country("SAM", "Samoa", "ws"),
    country("SEN", "Senegal", "sn"),
    country("SEY", "Seychelles", "sc"),
    country("SIN", "Singapore", "sg"),
    country("SKN", "Saint Kitts and Nevis", "kn"),
    country("SLE", "Sierra Leone", "sl"),
    country("SLO", "Slovenia", "si"),
    country("SMR", "San Marino", "sm"),
    country("SOL", "Solomon Islands", "sb"),
    country("SOM", "Somalia", "so"),
    country("SRI", "Sri Lanka", "lk"),
    country("STP", "Sao Tome and Principe", "st"),
    country("SUD", "Sudan", "sd"),
    country("SUI", "Switzerland", "ch"),
    country("SUR", "Surinam", "sr"),
    country("SVK", "Slovakia", "sk"),
    country("SWE", "Sweden", "se"),
    country("SWZ", "Swaziland", "sz"),
    country("SYR", "Syria", "sy"),
    country("TAN", "Tanzania", "tz"),
    country("TGA", "Tonga", "to"),
    country("THA", "Thailand", "th"),
    country("TJK", "Tajikistan", "tj"),
    country("TKM", "Turkmenistan", "tm"),
    country("TOG", "Togo", "tg"),
    country("TPE", "Chinese Taipei", "tw"),
    country("TRI", "Trinidad-Tobago", "tt"),
    country("TUN", "Tunisia", "tn"),
    country("TUR", "Turkey", "tr"),
    country("UAE", "United Arab Emirates", "ae"),
    country("UGA", "Uganda", "ug"),
    country("UKR", "Ukraine", "ua"),
    country("URU", "Uruguay", "uy"),
    country("USA", "United States", "us"),
    country("UZB", "Uzbekistan", "uz"),
    country("VAN", "Vanuatu", "vu"),
    country("VEN", "Venezuela", "ve"),
    country("VIE", "Vietnam", "vn"),
    country("VIN", "Saint Vincent and the Grenadines", "vc"),
    country("YEM", "Yemen", "ye"),
    country("YUG", "Yugoslavia", "cs"),
    country("ZAI", "Zaire", "cd"),
    country("ZAM", "Zambia", "zm"),
    country("ZIM", "Zimbabwe", "zw"),
    country("SRB", "Serbia", "rs"),
    country("MNE", "Montenegro", "me"),
    group("TP1", 505),
    group("TP2", 506),
    group("TP3", 507),
    group("TP4", 508),
    group("TPS", 509),
    group("TPT", 510),
    group("TP5", 511),
    group("TP6", 512),
    group("TP7", 513),
    group("TPC", 514),
    group("TPD", 515),
    group("TP8", 516),
    group("TP9", 517),
    group("TPA", 627),
    group("TPB", 628),
    group("TPK", 635),
    group("TPL", 636),
    group("TPM", 637),
    group("TPN", 638),
    group("TPO", 639),
    group("TPP", 640),
    group("MT0", 659),
    group("MT1", 660),
    group("MT2", 661),
    group("MT3", 662),
    group("MT4", 663),
    group("MT5", 664),
    group("MT6", 665),
    group("MT7", 666),
    group("MT8", 667),
    group("MT9", 668),
    group("MTA", 789),
    group("ASI", 557), // "Asia"; 556 is Serbia in the opponent lists
    group("TPQ", 790),
    group("TPR", 791),
    category("CT0", 0),
    category("CT1", 1),
    category("CT2", 2),
    category("CT3", 3),
    category("CT4", 4),
    category("CT5", 5),
    category("CT6", 6),
    category("CT7", 7),
    category("CT8", 8),
    category("CT9", 9),
    category("CB0", 10),
    category("CB1", 11),
    category("CB2", 12),
    category("CB3", 13),
    category("CB4", 14),
    category("CB5", 15),
    category("CB6", 16),
    category("CB7", 17),
    category("CB8", 18),
    category("CB9", 19),
    category("CC0", 20),
    category("CC1", 21),
    category("CC2", 22),
    category("CC3", 23),
    category("CC4", 24),
    category("CC5", 25),
    category("CC6", 26),
    category("CC7", 27),
    category("CC8", 28),
    category("CC9", 29),
};

// Rows by code, built once; codes are unique.
const QHash<QString, const TCountryRow*>& rowsByCode() {
    // The initialisation of a static local runs once even if several threads arrive together, and
    // after that the hash is only read.
    static const QHash<QString, const TCountryRow*> rows = [] {
        QHash<QString, const TCountryRow*> byCode;
        // The loop variable has to be a reference: the hash stores its address, which must be that
        // of the row in kRows and not of a copy that ends with each pass.
        for (const TCountryRow& row : kRows)
            byCode.insert(QString::fromLatin1(row.Code), &row);
        return byCode;
    }();
    return rows;
}

} // namespace

// The span looks straight at the constant array, so it stays valid for the whole run and copies
// nothing.
std::span<const TCountryRow> CountryTable() {
    return kRows;
}

// Finds the row, then takes the name from the place its kind calls for: the row itself, the
// language table or the caller's category names. Letter case counts here, so "usa" gives "Unknown"
// although FlagIsoCode finds its flag.
QString CountryName(const QString& code, const TLangTable& langTable,
                    std::span<const QString> categoryNames) {
    // For a key that isn't there, value() returns a default-constructed value, here a null
    // pointer, and adds nothing to the hash.
    const TCountryRow* row = rowsByCode().value(code);
    if (!row)
        return QStringLiteral("Unknown");
    switch (row->Kind) {
    case TCountryKind::Country:
        return QString::fromLatin1(row->Name);
    case TCountryKind::Group:
        // The language table must reach at least entry 791, the highest number in the group rows
        // ("TPR"); the index is not checked at this point.
        return langTable[row->Index];
    case TCountryKind::Category:
        // A caller may pass fewer than 30 names, or none: with ten names "CT9" still gives the
        // last one, while "CB0", index 10, gives an empty string rather than "Unknown".
        return size_t(row->Index) < categoryNames.size() ? categoryNames[row->Index] : QString();
    }
    // Not reached while each row has one of the three kinds; it gives the function a result on
    // every path.
    return QStringLiteral("Unknown");
}

// An unknown code gives false, and so does "ct0", since the comparison is exact.
bool IsCategoryCode(const QString& code) {
    const TCountryRow* row = rowsByCode().value(code);
    return row && row->Kind == TCountryKind::Category;
}

// An empty result covers three cases alike: an unknown code, a group or category code, and a
// country whose row holds no two-letter name. FlagPixmap relies on this to choose its substitute.
QString FlagIsoCode(const QString& code) {
    const TCountryRow* row = rowsByCode().value(code.toUpper());
    return row && row->IsoCode ? QString::fromLatin1(row->IsoCode) : QString();
}

// FlagPixmap adds the two-letter name and ".png" to this folder, so "USA" is read from "us.png" in
// it.
QString FlagFolder() {
    return QStringLiteral("/usr/share/flags/countries/16x11");
}

// The cache is keyed by the two-letter name and not by the code passed in, so "usa" and "USA"
// share one entry. It has no lock, and pixmaps belong to the user interface, so call this from
// that thread only.
QPixmap FlagPixmap(const QString& code) {
    // Flags are small and asked for on every card and list; each is read once.
    static QHash<QString, QPixmap> cache;
    const QString iso = FlagIsoCode(code);
    // Codes without a flag leave here, before the cache, so no entry is ever stored under an empty
    // key.
    if (iso.isEmpty())
        return NoFlagPixmap();
    auto cached = cache.constFind(iso);
    if (cached != cache.constEnd())
        return *cached;
    // An image that could not be read is null, and fromImage turns it into a null pixmap, which
    // the next test catches.
    QPixmap flag = QPixmap::fromImage(
        ReadPixelPicture(QDir(FlagFolder()).filePath(iso + QStringLiteral(".png"))));
    if (flag.isNull())
        flag = NoFlagPixmap();
    // The substitute is stored as well, so a missing file is looked for once and not at every
    // repaint. A flag file added later shows only after a restart.
    cache.insert(iso, flag);
    return flag;
}

// Drawn at the first call and then shared; QPixmap copies are cheap because they share their data
// until one is changed. The picture ratio of that first call holds for the rest of the run.
QPixmap NoFlagPixmap() {
    static const QPixmap picture = [] {
        // The drawing below counts on a field 16 wide and 11 high, the size of the flags in
        // FlagFolder, so that both kinds line up in a list.
        QPixmap pixmap = RatioPixmap(QSize(16, 11), PictureRatio());
        pixmap.fill(QColor(0xD8, 0xD8, 0xD8));
        QPainter painter(&pixmap);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // A rectangle's outline reaches one pixel beyond the width and height given, so 15 by 10
        // puts the border exactly on the edge of the 16 by 11 field.
        painter.drawRect(0, 0, 15, 10);
        // Smoothing is switched on only after the border is drawn: the straight lines stay sharp
        // and the rings come out round.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
        // The rings start at x 2.5, 6.5 and 10.5 and are 3 wide, so the row spans 2.5 to 13.5 and
        // is centred on 8. From top to bottom they span 4 to 7, centred on 5.5, half the height.
        for (int i = 0; i < 3; ++i)
            painter.drawEllipse(QRectF(2.5 + i * 4.0, 4.0, 3.0, 3.0));
        return pixmap;
    }();
    return picture;
}
