#include "app/data_copyright.h"

QString DataCopyright(const QString& tourSuffix) {
    return tourSuffix == u"atp" ? QStringLiteral("Copyright \u00A9 atptour.com")
                                : QStringLiteral("Copyright \u00A9 wtatennis.com");
}
