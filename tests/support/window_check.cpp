#include "tests/support/window_check.h"

#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/string_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), text.left(30));
}

bool isRich(const QLabel* label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The part of the label that its text or picture covers, in window coordinates.
QRect drawnRect(const QLabel* label, const QWidget* window) {
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                        -label->margin(), -label->margin());
    QSize content;
    if (!label->pixmap().isNull())
        content = label->pixmap().deviceIndependentSize().toSize();
    else if (!label->text().isEmpty())
        content = label->sizeHint() - (label->size() - inside.size()).expandedTo(QSize(0, 0));
    if (content.isEmpty())
        return {};
    if (label->wordWrap() || isRich(label))
        content = content.boundedTo(inside.size());
    const QRect aligned =
        QStyle::alignedRect(label->layoutDirection(), label->alignment(), content, inside) & inside;
    return QRect(label->mapTo(window, aligned.topLeft()), aligned.size());
}

// True when the widget is inside a scrolled area's content (it may reach past
// the viewport: the scroll bars show the rest).
bool insideScrolledContent(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// The text of a label does not fit: wider than the room it has, or a line
// taller than the room.
QString labelFault(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return {};
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                        -label->margin(), -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap() || isRich(label)) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height() + 1)
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height());
        return {};
    }
    int width = 0;
    const QStringList lines = label->text().split(u'\n');
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(QString(line).remove(u'&')));
    width += label->indent() > 0 ? label->indent() : 0;
    if (width > inside.width())
        return QStringLiteral("text needs %1 px, has %2").arg(width).arg(inside.width());
    // The letters themselves (ascent and descent) must be whole; the leading
    // line spacing may be shared with the next control.
    const int height =
        metrics.ascent() + metrics.descent() + metrics.lineSpacing() * (int(lines.size()) - 1);
    if (height > inside.height() + 1)
        return QStringLiteral("text needs %1 px of height, has %2")
            .arg(height)
            .arg(inside.height());
    return {};
}

QString buttonFault(const QAbstractButton* button) {
    if (button->text().isEmpty())
        return {};
    const QSize hint = button->sizeHint();
    // A flat toolbar button may be narrower than its margins ask, as long as the
    // caption itself fits.
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        const int text =
            button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'));
        if (text + 2 > button->width())
            return QStringLiteral("caption needs %1 px, has %2").arg(text + 2).arg(button->width());
        Q_UNUSED(tool);
        return {};
    }
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        if (hint.width() > button->width())
            return QStringLiteral("needs %1 px, has %2").arg(hint.width()).arg(button->width());
        if (button->fontMetrics().ascent() + button->fontMetrics().descent() > button->height())
            return QStringLiteral("text taller than its %1 px").arg(button->height());
        return {};
    }
    // A push button: its caption, icon and the style's margins (not the style's
    // preferred minimum width, which is no clipping).
    const QStyle* style = button->style();
    int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) +
                 2 * style->pixelMetric(QStyle::PM_ButtonMargin) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (needed > button->width())
        return QStringLiteral("caption needs %1 px, has %2").arg(needed).arg(button->width());
    if (button->fontMetrics().height() + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) >
        button->height())
        return QStringLiteral("caption taller than its %1 px").arg(button->height());
    return {};
}

// The texts a cell's drawing leaves visible, measured in their real fonts: a
// fill drawn over a text hides it (the draw handlers paint over the grid's own
// writing of the raw text with its marker characters).
class MeasuringCanvas : public Canvas {
public:
    struct Written {
        QRect Extent;
        QString Text;
    };
    std::vector<Written> Texts;

    void fillRect(const QRect& rect, const QColor&) override { cover(rect); }
    void drawRect(const QRect& rect, const QColor&, const QColor&) override { cover(rect); }
    void frameRect(const QRect&, const QColor&) override {}
    void drawLine(const QPoint&, const QPoint&, const QColor&) override {}
    void drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                  const QColor&) override {
        if (!text.trimmed().isEmpty())
            Texts.push_back({QRect(topLeft, QSize(textWidth(text, font), 1)), text});
    }
    int textWidth(const QString& text, const QFont& font) override {
        return QFontMetrics(font).horizontalAdvance(text);
    }
    void drawPixmap(const QPoint&, const QPixmap&) override {}

private:
    void cover(const QRect& rect) {
        std::erase_if(Texts, [&](const Written& w) { return rect.contains(w.Extent.topLeft()); });
    }
};

// True when `top` lies in a panel marked as an overlay (property "overlay")
// that does not hold `below`: a message drawn over a picture by design.
bool overlaid(const QWidget* top, const QWidget* below) {
    for (const QWidget* p = top->parentWidget(); p; p = p->parentWidget())
        if (p->property("overlay").toBool())
            return !p->isAncestorOf(below);
    return false;
}

// The grid's cells: in a column that shows whole texts, a text its drawing
// cuts at the cell's edge (one fault a column, naming its widest text); rows or
// columns that reach past the drawing area with no scroll bar to reach them.
QStringList gridFaults(TStringGrid* grid) {
    QStringList faults;
    const QString name = nameOf(grid);
    for (int col = 0; col < grid->ColCount(); ++col) {
        const int width = grid->ColWidths(col);
        if (width <= 0 || grid->ClippedCols.contains(col))
            continue;
        int worst = 0;
        QString worstText;
        int worstRow = 0;
        for (int row = 0; row < grid->RowCount(); ++row) {
            const int height = grid->RowHeights(row);
            if (height <= 0)
                continue;
            MeasuringCanvas canvas;
            const QRect cell(0, 0, width, height);
            const bool fixed = col < grid->FixedCols() || row < grid->FixedRows();
            grid->DrawCell(canvas, col, row, cell, fixed ? gdFixed : TGridDrawState());
            for (const auto& written : canvas.Texts) {
                // Pixels of the text outside the cell, left or right.
                const int cut = qMax(written.Extent.right() - cell.right(), 0) +
                                qMax(cell.left() - written.Extent.left(), 0);
                if (cut > worst)
                    worst = cut, worstText = written.Text, worstRow = row;
            }
        }
        if (worst > 1)
            faults << QStringLiteral("%1: column %2 cuts \"%3\" (row %4) by %5 px of its %6")
                          .arg(name)
                          .arg(col)
                          .arg(worstText.left(40))
                          .arg(worstRow)
                          .arg(worst)
                          .arg(width);
    }
    const int line = grid->GridLineWidth();
    int height = 0;
    for (int row = 0; row < grid->RowCount(); ++row)
        if (grid->RowHeights(row) > 0)
            height += grid->RowHeights(row) + line;
    int width = 0;
    for (int col = 0; col < grid->ColCount(); ++col)
        if (grid->ColWidths(col) > 0)
            width += grid->ColWidths(col) + line;
    const TScrollStyle bars = grid->ScrollBars();
    const QSize area = grid->viewport()->size();
    // The last grid line may fall outside.
    if (height - line > area.height() && (bars == ssNone || bars == ssHorizontal))
        faults << QStringLiteral("%1: rows need %2 px, has %3 and no vertical scroll bar")
                      .arg(name)
                      .arg(height - line)
                      .arg(area.height());
    if (width - line > area.width() && (bars == ssNone || bars == ssVertical))
        faults << QStringLiteral("%1: columns need %2 px, has %3 and no horizontal scroll bar")
                      .arg(name)
                      .arg(width - line)
                      .arg(area.width());
    return faults;
}

} // namespace

QStringList LayoutFaults(QWidget* window) {
    QStringList faults;
    std::vector<const QLabel*> labels;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (const QWidget* w : all) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        QString fault;
        if (auto* grid = qobject_cast<TStringGrid*>(const_cast<QWidget*>(w))) {
            faults << gridFaults(grid);
            continue;
        }
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            fault = labelFault(label);
            labels.push_back(label);
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            fault = buttonFault(button);
        } else {
            continue;
        }
        if (!fault.isEmpty())
            faults << nameOf(w) + QStringLiteral(": ") + fault;
        const QWidget* parent = w->parentWidget();
        if (parent && !insideScrolledContent(w) && !parent->rect().contains(w->geometry())) {
            const QRect cut = w->geometry() & parent->rect();
            // Only what is drawn counts: a label's empty part may reach past.
            const QLabel* label = qobject_cast<const QLabel*>(w);
            const QRect drawn = label ? drawnRect(label, parent) : w->geometry();
            if (!drawn.isEmpty() && !parent->rect().contains(drawn) && cut != w->geometry())
                faults << QStringLiteral("%1: reaches outside %2 (%3,%4 %5x%6 in %7x%8)")
                              .arg(nameOf(w), nameOf(parent))
                              .arg(w->x())
                              .arg(w->y())
                              .arg(w->width())
                              .arg(w->height())
                              .arg(parent->width())
                              .arg(parent->height());
        }
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        const QRect a = drawnRect(labels[i], window);
        if (a.isEmpty())
            continue;
        for (size_t j = i + 1; j < labels.size(); ++j) {
            if (labels[i]->isAncestorOf(labels[j]) || labels[j]->isAncestorOf(labels[i]) ||
                overlaid(labels[i], labels[j]) || overlaid(labels[j], labels[i]))
                continue;
            const QRect b = drawnRect(labels[j], window);
            if (!b.isEmpty() && a.intersects(b))
                faults
                    << QStringLiteral("%1 overlaps %2").arg(nameOf(labels[i]), nameOf(labels[j]));
        }
    }
    return faults;
}

namespace {

// A widget inside one of Qt's own composite controls (a spin box's editor,
// a combo box's parts, a tab bar's buttons, a scroll bar's container): laid
// out by Qt. A scroll area's contents are the window's own.
bool insideQtControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->inherits("QAbstractSpinBox") || p->inherits("QComboBox") || p->inherits("QTabBar") ||
            p->inherits("QScrollBar") ||
            p->objectName() == QLatin1String("qt_scrollarea_hcontainer") ||
            p->objectName() == QLatin1String("qt_scrollarea_vcontainer"))
            return true;
    return false;
}

} // namespace

QStringList OverlappingControls(QWidget* window) {
    struct Control {
        const QWidget* Widget;
        QRect Rect; // in window coordinates: a label's text or picture, else the widget
    };
    std::vector<Control> controls;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->width() <= 0 || w->height() <= 0 ||
            w->objectName().startsWith(QLatin1String("qt_")) || insideQtControl(w, window))
            continue;
        // A plain container draws nothing of its own: what it holds is compared.
        if (qstrcmp(w->metaObject()->className(), "QWidget") == 0)
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const QRect rect =
            label ? drawnRect(label, window) : QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!rect.isEmpty())
            controls.push_back({w, rect});
    }
    QStringList faults;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i].Widget;
            const QWidget* b = controls[j].Widget;
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || overlaid(a, b) || overlaid(b, a))
                continue;
            const QRect shared = controls[i].Rect & controls[j].Rect;
            if (!shared.isEmpty())
                faults << QStringLiteral("%1 overlaps %2 (%3x%4 at %5,%6)")
                              .arg(nameOf(a), nameOf(b))
                              .arg(shared.width())
                              .arg(shared.height())
                              .arg(shared.x())
                              .arg(shared.y());
        }
    return faults;
}

QStringList LayoutFaultsAtSize(QWidget* window, int width, int height) {
    window->resize(width, height);
    window->show();
    QApplication::processEvents();
    return LayoutFaults(window);
}

namespace {

// The colour a widget's text is drawn on: the nearest of itself and its parents
// that fills its background, or the window's own.
QColor backgroundOf(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->autoFillBackground())
            return p->palette().color(p->backgroundRole());
    return window->palette().color(window->backgroundRole());
}

QString contrastFault(const QWidget* w, const QColor& text, const QColor& fill) {
    const double contrast = ContrastRatio(text, fill);
    if (contrast >= ReadableContrast)
        return {};
    return QStringLiteral("%1: text %2 on %3, contrast %4")
        .arg(nameOf(w), text.name(), fill.name())
        .arg(contrast, 0, 'f', 1);
}

// The text of a control that draws its text on its parent's background.
bool showsText(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->pixmap().isNull() && !label->text().trimmed().isEmpty();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return !static_cast<const QAbstractButton*>(w)->text().isEmpty();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return !box->title().isEmpty();
    return false;
}

// A control whose text is drawn on its own base (lists, tables, edits).
bool onItsBase(const QWidget* w) {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

namespace {

// A canvas that pairs each text with the fill drawn under it last.
class ContrastCanvas : public Canvas {
public:
    struct Written {
        QString Text;
        QColor Ink, Fill;
    };
    std::vector<Written> Texts;

    void fillRect(const QRect& rect, const QColor& color) override {
        m_fills.push_back({rect, color});
    }
    void drawRect(const QRect& rect, const QColor& fill, const QColor&) override {
        m_fills.push_back({rect, fill});
    }
    void frameRect(const QRect&, const QColor&) override {}
    void drawLine(const QPoint&, const QPoint&, const QColor&) override {}
    void drawText(const QPoint& topLeft, const QString& text, const QFont&,
                  const QColor& color) override {
        if (text.trimmed().isEmpty())
            return;
        for (auto it = m_fills.rbegin(); it != m_fills.rend(); ++it)
            if (it->first.contains(topLeft)) {
                Texts.push_back({text, color, it->second});
                return;
            }
    }
    int textWidth(const QString& text, const QFont& font) override {
        return QFontMetrics(font).horizontalAdvance(text);
    }
    void drawPixmap(const QPoint&, const QPixmap&) override {}

private:
    std::vector<std::pair<QRect, QColor>> m_fills;
};

// The grid's cells whose text does not read on the cell's fill: one fault a
// column (its first such cell), over the rows a screen shows.
QStringList gridContrastFaults(TStringGrid* grid) {
    QStringList faults;
    for (int col = 0; col < grid->ColCount(); ++col) {
        if (grid->ColWidths(col) <= 0)
            continue;
        for (int row = 0; row < std::min(grid->RowCount(), 60); ++row) {
            if (grid->RowHeights(row) <= 0)
                continue;
            ContrastCanvas canvas;
            const QRect cell(0, 0, grid->ColWidths(col), grid->RowHeights(row));
            const bool fixed = col < grid->FixedCols() || row < grid->FixedRows();
            grid->DrawCell(canvas, col, row, cell, fixed ? gdFixed : TGridDrawState());
            const auto poor = std::find_if(canvas.Texts.begin(), canvas.Texts.end(), [](auto& t) {
                return ContrastRatio(t.Ink, t.Fill) < ReadableContrast;
            });
            if (poor == canvas.Texts.end())
                continue;
            faults << QStringLiteral("%1: cell %2, %3 \"%4\": text %5 on %6, contrast %7")
                          .arg(nameOf(grid))
                          .arg(col)
                          .arg(row)
                          .arg(poor->Text.left(30), poor->Ink.name(), poor->Fill.name())
                          .arg(ContrastRatio(poor->Ink, poor->Fill), 0, 'f', 1);
            break;
        }
    }
    return faults;
}

} // namespace

QStringList UnreadableTexts(QWidget* window) {
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (auto* grid = qobject_cast<TStringGrid*>(w)) {
            faults += gridContrastFaults(grid);
            continue;
        }
        QString fault;
        if (showsText(w))
            fault =
                contrastFault(w, w->palette().color(w->foregroundRole()), backgroundOf(w, window));
        else if (onItsBase(w))
            fault = contrastFault(w, w->palette().color(QPalette::Text),
                                  w->palette().color(QPalette::Base));
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

namespace {

// A grey, black or white pixel: the ink of single-colour pictures, as against
// a picture's own colours (a red dot, a green sheet).
bool neutral(QRgb pixel) {
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high - low <= 24;
}

} // namespace

double PictureContrast(const QAbstractButton* button) {
    const QImage image = button->icon()
                             .pixmap(button->iconSize(), 1.0, QIcon::Normal)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y); qAlpha(pixel) == 255 && neutral(pixel))
                ++counts[pixel];
    if (counts.isEmpty())
        return 21;
    QRgb ink = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(ink))
            ink = it.key();
    return ContrastRatio(QColor(ink), backgroundOf(button, button->window()));
}
