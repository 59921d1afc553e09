#pragma once
// Reading and drawing SVG drawings (the theme's pictures). Qt SVG lives in a
// library of its own beside the program ("libvantero_svg.so"), loaded when a
// picture is first drawn from its file: the pictures kept from earlier runs
// are read back without it, so a start does not load it.

#include <QByteArray>
#include <QSize>
#include <QString>

class QPainter;

struct SvgDrawing {
    // Whether the library could be loaded; when not, nothing is known of the
    // drawing and nothing was drawn.
    bool Read = false;
    // Whether the bytes are a drawing at all.
    bool Valid = false;
    // The size the drawing gives itself (empty when it gives none).
    QSize OwnSize;
};

// Reads `drawing`; when `painter` is given, also draws it over the whole of
// the painter's device.
SvgDrawing ReadSvgDrawing(const QByteArray& drawing, QPainter* painter = nullptr);

// The function the library exports, which ReadSvgDrawing calls: whether the
// bytes are a drawing, and its own size.
inline constexpr const char* SvgDrawingEntry = "VanteroReadSvgDrawing";
using SvgDrawingEntryFunction = bool (*)(const QByteArray& drawing, QSize* ownSize,
                                         QPainter* painter);

// The library: the program folder's "libvantero_svg.so" unless another file
// was set (tests). An empty file restores the default.
QString SvgDrawingLibrary();
void SetSvgDrawingLibrary(const QString& file);
