// The SVG drawing library's one entry (built into "libvantero_svg.so").
#include "platform/ui/svg_drawing.h"

#include <QPainter>
#include <QSvgRenderer>

// Either pointer may be null to skip that part. Bytes the renderer rejects give an invalid QSize
// instead of leaving an old value, and draw nothing.
extern "C" Q_DECL_EXPORT bool VanteroReadSvgDrawing(const QByteArray& drawing, QSize* ownSize,
                                                    QPainter* painter) {
    QSvgRenderer renderer(drawing);
    if (ownSize)
        *ownSize = renderer.isValid() ? renderer.defaultSize() : QSize();
    if (painter && renderer.isValid())
        renderer.render(painter);
    return renderer.isValid();
}
