#pragma once
// Window titles. A window opened from a menu often takes the menu command's
// caption as its title, and a caption ends with dots ("Correct the
// database...") to say that the command opens a window; the window itself
// never shows them. The application strips them from every window's title
// as it is set (GuardedApplication), so no window needs to.

#include <QString>

// The title without a trailing ellipsis ("..." or "…", with blanks around
// it); a single full stop stays ("St. Petersburg Open Inc.").
QString WindowTitleWithoutEllipsis(const QString& title);
