#pragma once
// A drawing surface for pictures whose geometry is computed by plain functions
// (boards, draw brackets, report blocks, statistics panels). Drawing code talks to
// this interface; on screen a QPainter does the work, and tests record the calls.
//
// Coordinates are device pixels with the pen one pixel wide. Rectangles cover
// rect.left() .. rect.right() inclusive (a QRect's own meaning), texts are placed by
// the top-left corner of their line, and lines leave out their end point.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QPixmap;

class Canvas {
public:
    virtual ~Canvas() = default;

    // Fills the rectangle with the colour, no outline.
    virtual void fillRect(const QRect& rect, const QColor& color) = 0;
    // Fills the rectangle and outlines it inside its edges with the pen colour.
    virtual void drawRect(const QRect& rect, const QColor& fill, const QColor& pen) = 0;
    // Outlines the rectangle inside its edges, leaving its inside as it is.
    virtual void frameRect(const QRect& rect, const QColor& pen) = 0;
    // A line from one point towards the other, the end point itself not drawn.
    virtual void drawLine(const QPoint& from, const QPoint& to, const QColor& pen) = 0;
    // Text on a transparent background, its line's top-left corner at the point.
    virtual void drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                          const QColor& color) = 0;
    // Width in pixels of the text in the font.
    virtual int textWidth(const QString& text, const QFont& font) = 0;
    virtual void drawPixmap(const QPoint& topLeft, const QPixmap& pixmap) = 0;
};

// The font bold or not: the font itself when it already has that weight. Cell
// painters call it for every cell; a copy set to a weight has a font engine of
// its own to look up, the font itself keeps the one already found.
QFont FontOfWeight(const QFont& font, bool bold);

// The canvas of a QPainter that is active on a pixmap, image or widget.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);

    void fillRect(const QRect& rect, const QColor& color) override;
    void drawRect(const QRect& rect, const QColor& fill, const QColor& pen) override;
    void frameRect(const QRect& rect, const QColor& pen) override;
    void drawLine(const QPoint& from, const QPoint& to, const QColor& pen) override;
    void drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                  const QColor& color) override;
    int textWidth(const QString& text, const QFont& font) override;
    void drawPixmap(const QPoint& topLeft, const QPixmap& pixmap) override;

private:
    QPainter& m_painter;
};
