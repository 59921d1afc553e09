#pragma once
// The button glyphs of the statistics panel, drawn by the program and kept for the
// run: "Backbmp", "StatEnd", "Back10bmp" (one, two and three triangles pointing
// left), "Forwbmp", "StatStart", "Forw10bmp" (the same pointing right) and
// "zoombmp" (a magnifier). Backgrounds are transparent. Each is drawn for the
// device pixel ratio of the screen it is shown on. The panel's commands
// that other windows have too show those commands' pictures.

#include <QImage>
#include <QString>

// The glyph of that name; an unknown name gives an empty image.
QImage PanelGlyph(const QString& name, qreal ratio = 1);
