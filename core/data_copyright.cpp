/*
 * Picks each text by an exact comparison with "atp", so "ATP" or an empty suffix gets the women's
 * tour.
 */
#include "core/data_copyright.h"

QString DataCopyright(const QString& tourSuffix) {
    return tourSuffix == u"atp" ? QStringLiteral("Copyright \u00A9 atptour.com")
                                : QStringLiteral("Copyright \u00A9 wtatennis.com");
}

QString OfficialTourSite(const QString& tourSuffix) {
    return tourSuffix == u"atp" ? QStringLiteral("https://www.atptour.com/")
                                : QStringLiteral("https://www.wtatennis.com/");
}
