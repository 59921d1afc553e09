#include "platform/ui/program_style.h"

#include "platform/ui/command_icon.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <initializer_list>

namespace {

// A picture of Qt's own as PNG, without asking the image-format libraries.
QPixmap pngPicture(const QString& file) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Qt's pictures "<prefix><size>.png", one a size.
QIcon sizedPictures(const QString& prefix, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QPixmap picture =
            pngPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1%2.png")
                           .arg(prefix)
                           .arg(size));
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

bool rightToLeft(const QStyleOption* option, const QWidget* widget) {
    if (option)
        return option->direction == Qt::RightToLeft;
    return widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
}

} // namespace

QIcon TProgramStyle::standardIcon(StandardPixmap picture, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (picture != SP_ToolBarHorizontalExtensionButton &&
        picture != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(picture, option, widget);
    // Every menu bar asks for its extension's arrow when it is made, and the
    // arrow shows only when the bar runs out of room: its pictures are read when
    // it is first drawn or measured.
    const bool rtl = rightToLeft(option, widget);
    const QPointer<QStyle> base(baseStyle());
    return DeferredIcon([base, picture, rtl] {
        const QIcon icon = picture == SP_ToolBarHorizontalExtensionButton
                               ? sizedPictures(rtl ? QStringLiteral("toolbar-ext-h-rtl-")
                                                   : QStringLiteral("toolbar-ext-h-"),
                                               {8, 16, 32})
                               : sizedPictures(QStringLiteral("toolbar-ext-v-"), {5, 10, 20});
        // Where Qt's files are missing the base style answers, as it would.
        if (icon.isNull() && base)
            return base->standardIcon(picture);
        return icon;
    });
}

void TProgramStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus))
        return;
    if (element == CE_PushButton && (option->state & State_KeyboardFocusChange)) {
        const QRect inside = subElementRect(SE_PushButtonFocusRect, option, widget);
        QPen dotted(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
        painter->save();
        painter->setPen(dotted);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inside.adjusted(1, 1, -2, -2));
        painter->restore();
        return;
    }
    // A scroll area's frame stands around its list or text; a frameless one
    // is a plain container and never holds the keys.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == CE_ShapedFrame && frame && frame->frameShape != QFrame::NoFrame &&
        qobject_cast<const QAbstractScrollArea*>(widget)) {
        painter->save();
        painter->setPen(option->palette.color(QPalette::Highlight));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

int TProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
