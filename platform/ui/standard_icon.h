#pragma once
// The style's standard pictures, read once a run. A style builds each of them
// from several image files that it decodes on the spot, which costs more than
// the control that shows the picture; windows that open again and again (and
// the buttons many windows share) take them from here.

#include <QIcon>
#include <QStyle>

class QWidget;

// The standard picture of the style `widget` is drawn in.
QIcon StandardIcon(const QWidget* widget, QStyle::StandardPixmap picture);
