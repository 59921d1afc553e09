/*
 * Reaches the SVG renderer through one shared library holder: each read asks it for the exported
 * function, and when there is none returns the default result, Read false, with the painter
 * untouched.
 */
#include "platform/desktop/program_library.h"
#include "platform/ui/svg_drawing.h"

namespace {

TProgramLibrary& drawingLibrary() {
    static TProgramLibrary library(QStringLiteral("libvantero_svg.so"));
    return library;
}

} // namespace

QString SvgDrawingLibrary() {
    return drawingLibrary().File();
}

void SetSvgDrawingLibrary(const QString& file) {
    drawingLibrary().SetFile(file);
}

SvgDrawing ReadSvgDrawing(const QByteArray& drawing, QPainter* painter) {
    SvgDrawing read;
    const auto entry = drawingLibrary().Entry<SvgDrawingEntryFunction>(SvgDrawingEntry);
    if (!entry)
        return read;
    read.Read = true;
    read.Valid = entry(drawing, &read.OwnSize, painter);
    return read;
}
