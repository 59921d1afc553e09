/*
 * Turns each drawing call into one CanvasCall appended to Calls, so the list's order is the
 * drawing order. The queries scan that list from the front and leave it unchanged. Fields that a
 * kind does not use keep their defaults.
 */
#include "tests/support/recording_canvas.h"

#include <QPixmap>
#include <QStringList>

void RecordingCanvas::fillRect(const QRect& rect, const QColor& color) {
    CanvasCall call;
    call.kind = CanvasCall::Fill;
    call.rect = rect;
    call.fill = color;
    Calls.append(call);
}

void RecordingCanvas::drawRect(const QRect& rect, const QColor& fill, const QColor& pen) {
    CanvasCall call;
    call.kind = CanvasCall::Rect;
    call.rect = rect;
    call.fill = fill;
    call.pen = pen;
    Calls.append(call);
}

void RecordingCanvas::frameRect(const QRect& rect, const QColor& pen) {
    CanvasCall call;
    call.kind = CanvasCall::Frame;
    call.rect = rect;
    call.pen = pen;
    Calls.append(call);
}

void RecordingCanvas::drawLine(const QPoint& from, const QPoint& to, const QColor& pen) {
    CanvasCall call;
    call.kind = CanvasCall::Line;
    call.from = from;
    call.to = to;
    call.pen = pen;
    Calls.append(call);
}

void RecordingCanvas::drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                               const QColor& color) {
    CanvasCall call;
    call.kind = CanvasCall::Text;
    call.from = topLeft;
    call.text = text;
    call.font = font;
    call.pen = color;
    Calls.append(call);
}

int RecordingCanvas::textWidth(const QString& text, const QFont&) {
    // Counts UTF-16 units: with CharWidth 7, "Total" measures 5 * 7 = 35, and a character stored
    // as a surrogate pair counts twice.
    return CharWidth * int(text.size());
}

void RecordingCanvas::drawPixmap(const QPoint& topLeft, const QPixmap& pixmap) {
    CanvasCall call;
    call.kind = CanvasCall::Pixmap;
    call.from = topLeft;
    // The size is in device pixels: a pixmap of 32x32 with a pixel ratio of 2 is recorded as
    // 32x32, not 16x16.
    call.pixmapSize = pixmap.size();
    Calls.append(call);
}

// Returns copies, which stay valid after clear().
QList<CanvasCall> RecordingCanvas::calls(CanvasCall::Kind kind) const {
    QList<CanvasCall> result;
    for (const CanvasCall& call : Calls)
        if (call.kind == kind)
            result.append(call);
    return result;
}

// The match is exact: a text drawn at 11 is not found for y = 10.
QStringList RecordingCanvas::textsAt(int y) const {
    QStringList result;
    for (const CanvasCall& call : Calls)
        if (call.kind == CanvasCall::Text && call.from.y() == y)
            result.append(call.text);
    return result;
}

// The pointer leads into Calls, so use it before anything more is drawn or clear() is called.
const CanvasCall* RecordingCanvas::findText(const QString& text) const {
    for (const CanvasCall& call : Calls)
        if (call.kind == CanvasCall::Text && call.text == text)
            return &call;
    return nullptr;
}
