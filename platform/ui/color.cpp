/*
 * Turns stored colour values into QColors and picks text colours by contrast. Contrast is worked
 * out from relative luminance, and both text colour functions rest on it. System colours are
 * looked up in the palette at each call, so a palette change shows at the next conversion.
 */
#include "platform/ui/color.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// System colour indexes that the settings and layouts use, by palette role.
QColor systemColor(int index) {
    // Without a QGuiApplication there is no application palette to ask, so a default one stands
    // in.
    const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::palette()
                                 : QPalette();
    switch (index) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 23: // hint text
        return palette.color(QPalette::ToolTipText);
    case 24: // hint background
        return palette.color(QPalette::ToolTipBase);
    case 15: // button face
    default:
        return palette.color(QPalette::Button);
    }
}

} // namespace

QColor ColorFromTColor(int color) {
    const quint32 value = quint32(color);
    // Only a top byte of exactly 0x80 marks a system colour: 0x8000000F gives index 15, the button
    // face. Any other top byte is ignored below.
    if ((value & 0xFF000000u) == 0x80000000u)
        return systemColor(int(value & 0xFFu));
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

namespace {

double channelLuminance(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF()) +
           0.0722 * channelLuminance(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a), second = relativeLuminance(b);
    // The larger luminance goes on top, so the order of arguments does not matter; 0.05 keeps
    // black from dividing by zero.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableTextColor(const QColor& fill) {
    const QColor black(Qt::black), white(Qt::white);
    // The two ratios multiply to 21, so the larger is at least about 4.58, above ReadableContrast.
    // A tie gives black.
    return ContrastRatio(black, fill) >= ContrastRatio(white, fill) ? black : white;
}

QColor TextColorOn(const QColor& fill, const QColor& preferred) {
    return ContrastRatio(preferred, fill) >= ReadableContrast ? preferred : ReadableTextColor(fill);
}
