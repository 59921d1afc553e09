#pragma once
// Asks for the name of a new preset, at most 50 characters; empty when the
// person cancels. The one place the prediction asks for a name.

#include <QString>

class QWidget;

QString AskPresetName(QWidget* owner);
