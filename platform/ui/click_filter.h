#pragma once
// Clicks on widgets that have no click signal of their own (pictures, labels,
// panels): a left-button release inside the widget runs the handler; a double
// click runs the optional double-click handler. OnResize runs its handler each
// time the widget's size changes.

#include <functional>

class QWidget;

void OnClick(QWidget* widget, std::function<void()> handler);
void OnDoubleClick(QWidget* widget, std::function<void()> handler);
void OnResize(QWidget* widget, std::function<void()> handler);
