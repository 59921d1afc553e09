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

class QAbstractButton;
class QWidget;

// One line per fault, naming the widgets by their objectName (or class and
// text when they have none); empty when the window looks whole.
QStringList LayoutFaults(QWidget* window);

// Two visible controls anywhere in the window (a panel, a board, a picture,
// a button, a label's text), neither holding the other, whose rectangles
// overlap, so that one hides a part of the other from the eye and the mouse.
// Plain containers, the parts of Qt's own composite controls (scroll areas,
// spin boxes, combo boxes, tab bars) and panels marked with the property
// "overlay" are not compared. One line per pair, in window coordinates.
QStringList OverlappingControls(QWidget* window);

// Shows the window (not modally) at the size, lets it lay itself out and
// returns its faults.
QStringList LayoutFaultsAtSize(QWidget* window, int width, int height);

// Texts a person cannot read: a visible, enabled label (not a picture), check
// box, radio button or group box title whose text colour has too little
// contrast with what it is drawn on (the nearest of itself and its parents
// that fills its background, or the window), and a list, table or edit whose
// text colour has too little contrast with its base; and a grid's cell whose
// text, as the grid draws it, has too little contrast with the cell's fill.
// One line per text (per grid column), with both colours and their contrast.
QStringList UnreadableTexts(QWidget* window);

// The contrast of a button's single-colour picture with what the button stands
// on: that of the grey most of the picture's grey pixels are drawn in (its
// ink; a picture's own colours do not count). 21 for a button without a
// picture or without grey.
double PictureContrast(const QAbstractButton* button);
