#pragma once
// Tab and Shift+Tab go through a window's controls in reading order: rows from
// top to bottom and, within a row, from left to right; a column of controls
// beside another (a page list beside its page) is read whole before the next,
// and so is each panel: the controls of a panel are read before the controls
// after it.
// The order is taken from where the controls stand when Tab is pressed, so
// controls that a window moves, shows or hides as it goes are always visited
// where they are seen.

#include <QRect>

#include <vector>

class QWidget;

// The indices of the rectangles in reading order. The rectangles are cut into
// rows by horizontal gaps that no rectangle crosses, each row into columns by
// vertical gaps, and so on down; rectangles that no gap separates go by their
// top, then their left edge.
std::vector<int> ReadingOrder(const std::vector<QRect>& places);

// Sets the Tab order of the window's shown controls that take the focus by
// Tab to their reading order.
void ArrangeTabOrder(QWidget* window);

// The first control inside the container that Tab stops at, in reading order;
// null when there is none.
QWidget* FirstStopIn(QWidget* container);

// Arranges a window's Tab order each time Tab or Shift+Tab is pressed in it,
// for every window of the application.
void InstallReadingOrderTabs();
