#pragma once
// Small makers of the head-to-head window's controls, shared by the files that
// build its tabs: each control gets its name as objectName.

#include <QColor>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class TChart;
class TStringGrid;

QLabel* MakeHeadLabel(QWidget* parent, const char* name, bool bold = false);
// A label drawn as a sunken panel with its text centred.
QLabel* MakeHeadValuePanel(QWidget* parent, const char* name);
QFrame* MakeHeadPanel(QWidget* parent, const char* name);
QGroupBox* MakeHeadGroupBox(QWidget* parent, const char* name);
QPushButton* MakeHeadButton(QWidget* parent, const char* name);
QToolButton* MakeHeadToolButton(QWidget* parent, const char* name);
// A list grid: no fixed rows or columns, whole-row selection, columns the user
// may widen, the given columns and rows.
TStringGrid* MakeHeadGrid(QWidget* parent, const char* name, int cols, int rows, int tag);
TChart* MakeHeadChart(QWidget* parent, const char* name);
// Gives every push button of the window at least the width its caption needs
// with the style's margins (the style's own hint can leave a long caption short).
void FitHeadButtons(QWidget* window);
