#pragma once
// A canvas that records what is drawn on it, so tests check a picture's rectangles,
// lines and texts instead of its pixels. Text widths are deterministic: each
// character measures CharWidth pixels, whatever the font.

#include "platform/ui/canvas.h"

#include <QList>
#include <QSize>
#include <QStringList>

struct CanvasCall {
    enum Kind { Fill, Rect, Frame, Line, Text, Pixmap };
    Kind kind = Fill;
    QRect rect;       // Fill, Rect, Frame
    QPoint from, to;  // Line; from is also the top-left corner of Text and Pixmap
    QColor fill;      // Fill, Rect
    QColor pen;       // Rect, Frame, Line; the colour of Text
    QString text;     // Text
    QFont font;       // Text
    QSize pixmapSize; // Pixmap
};

class RecordingCanvas : public Canvas {
public:
    int CharWidth = 7;
    QList<CanvasCall> Calls;

    void fillRect(const QRect& rect, const QColor& color) override;
    void drawRect(const QRect& rect, const QColor& fill, const QColor& pen) override;
    void frameRect(const QRect& rect, const QColor& pen) override;
    void drawLine(const QPoint& from, const QPoint& to, const QColor& pen) override;
    void drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                  const QColor& color) override;
    int textWidth(const QString& text, const QFont& font) override;
    void drawPixmap(const QPoint& topLeft, const QPixmap& pixmap) override;

    void clear() { Calls.clear(); }
    // The recorded calls of one kind, in drawing order.
    QList<CanvasCall> calls(CanvasCall::Kind kind) const;
    QList<CanvasCall> texts() const { return calls(CanvasCall::Text); }
    // The texts drawn with their top at y, in drawing order.
    QStringList textsAt(int y) const;
    // The first text call with exactly this text; nullptr when none was drawn.
    const CanvasCall* findText(const QString& text) const;
};
