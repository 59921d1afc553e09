#pragma once
// What a person would see as broken in a shown window, found from the widget
// tree: a visible label or button whose text does not fit its rectangle (cut
// off or elided), a visible label or button that reaches outside the widget it
// sits in, two visible labels whose texts or pictures overlap (unless one lies
// in a panel marked with the property "overlay", drawn over the other by
// design), a grid cell
// whose text is wider than its column (unless the grid lists the column among
// those that clip by design), and a grid whose rows or columns reach past its
// drawing area with no scroll bar to reach them. Any window's
// test can run it after showing the window at the sizes it cares about.

#include <QString>
#include <QStringList>

class QWidget;

// One line per fault, naming the widgets by their objectName (or class and
// text when they have none); empty when the window looks whole.
QStringList LayoutFaults(QWidget* window);

// Shows the window (not modally) at the size, lets it lay itself out and
// returns its faults.
QStringList LayoutFaultsAtSize(QWidget* window, int width, int height);
