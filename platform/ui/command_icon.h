#pragma once
// Pictures of the program's commands. They come from the Adwaita icon theme as
// Debian packages it (adwaita-icon-theme; licensed LGPL-3 or CC-BY-SA-3.0), read
// from its files so that every command shows the same picture whatever theme
// the desktop uses. The theme's symbolic pictures are drawn in one colour and
// scale to any size; a badge (a digit or a letter drawn in the picture's lower
// right corner) tells apart two commands that act on the same kind of thing.

#include <QIcon>
#include <QString>

#include <functional>

// The theme's symbolic picture `name` (as "go-next"), with the badge when one
// is given; an empty icon when the theme is not installed. "chart" (a line
// chart), "filter" (a funnel), "live" (a red dot sending waves), "web-search"
// (a globe under a magnifier) and "bars" (a bar chart) are drawn here. The
// icon's name() is the picture's name, with "#" and the badge when it has one:
// two commands show the same picture exactly when their names are equal.
QIcon CommandIcon(const QString& name, const QString& badge = QString());

// The icon of a theme's picture file, read when it is first drawn or measured
// and only when it is a regular file of at most 1 MB; a drawing that names
// anything outside itself (a picture file, an address) draws nothing. Its
// name() is `name`.
QIcon ThemeFileIcon(const QString& file, const QString& name = QString());

// The icon for a button that stands on a fill of the window's own (a toolbar's
// fixed light blue): the ink of its single-colour parts is the one that reads
// on that fill, whatever the palette; its other colours stay. Its name() is
// the icon's.
QIcon IconOnFill(const QIcon& icon, const QColor& fill);

// An icon that `make` draws the first time the icon is drawn or measured: a
// picture of a control hidden at the start costs nothing until it shows. Its
// name() is `name`.
QIcon DeferredIcon(std::function<QIcon()> make, const QString& name = QString());
