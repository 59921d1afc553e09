#pragma once
// What a person who works with keys only meets in a shown, active window: the
// controls that Tab visits in turn, whether a control shows that it holds the
// focus, and whether the stops come in reading order.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The controls that Tab visits, from the one after the current focus round to
// it again (at most `limit`), each reached by a Tab key sent to the focused
// control, as a person's key is. With `unseen`, the names of the stops that a
// person could not see when they had the keys (outside the window or the
// panels they lie in, or with no size).
QList<QWidget*> TabStops(QWidget* window, QStringList* unseen = nullptr, int limit = 200);

// Their object names (the class name for controls without one).
QStringList StopNames(const QList<QWidget*>& stops);

// Whether the control looks different with the keyboard focus, reached by Tab,
// than with the focus elsewhere in its window.
bool ShowsFocus(QWidget* control);

// The stops whose place on screen comes before the place of the stop before
// them: left of it in its row, or in a row above it. Rows are told apart the
// way a reader does, by controls that overlap in height standing side by side.
// Each fault names the two stops.
QStringList OutOfReadingOrder(const QList<QWidget*>& stops, QWidget* window);
