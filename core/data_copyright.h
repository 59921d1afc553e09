#pragma once

#include <QString>

// The credit line shown as the hint of a loaded player photo: the men's tour's
// official site for the tour "atp", the women's tour's for every other tour.
QString DataCopyright(const QString& tourSuffix);
// The home page of the tour's official site: the men's tour's for "atp", the
// women's tour's for every other tour.
QString OfficialTourSite(const QString& tourSuffix);
