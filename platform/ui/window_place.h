#pragma once
// Restoring a window at a place stored in the settings. A stored place may
// no longer suit the desktop: the window was dragged above the screen's top,
// the screen it stood on is gone, the screen is smaller now. A window is only
// ever restored where its title bar can be reached with the mouse: the whole
// frame on one screen that exists now (shrunk to it when it is larger), at the
// least distance from the stored place. Every window that restores a stored
// place goes through here.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// The frame a window takes for a stored frame: on the screen (an available
// area of `screens`) that holds the largest part of its title bar (the top
// `titleHeight` pixels), else on the one nearest to it; no larger than that
// screen, as far as `least` (the window's least frame size) allows; moved the
// least distance that puts it inside. Without screens the frame stays.
QRect ReachableFrame(const QRect& frame, const QList<QRect>& screens, int titleHeight,
                     const QSize& least = {});

// Sizes and moves the window to its stored size and position (either may be
// missing; with neither the window is left as it is), keeps it in reach of the screens that exist
// now and marks the place as the window's own (opening it keeps it rather than centring it on its
// owner). When the window is first shown, with its final size, it is kept in reach once more.
void RestoreWindowPlace(QWidget* window, std::optional<QPoint> position,
                        std::optional<QSize> size = std::nullopt);

// Keeps the window, as it stands now, in reach of the screens that exist now.
void KeepWindowInReach(QWidget* window);

// The frame the window manager puts around the window's contents: as it is
// once the window is framed; before that, as it is around a framed window of
// the program (one of the same kind first), else the style's title bar above
// the contents.
QMargins WindowDecoration(const QWidget* window);
// The window's frame, framed or not yet (see WindowDecoration).
QRect ExpectedFrame(const QWidget* window);
// Puts the top left corner of the window's frame at `corner`. A window's
// place is its frame's corner wherever the program reads, stores or sets it;
// a window whose native window exists already (a message or a dialog was
// shown over it) would otherwise get its contents there and its title bar
// above.
void MoveFrameTo(QWidget* window, const QPoint& corner);
