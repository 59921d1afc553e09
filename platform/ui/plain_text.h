#pragma once
// Text from the database, a file or the network shown where Qt would read
// markup, as the plain text it is: tool tips shown directly with
// QToolTip::showText (a widget's own tool tip goes to the program's hint
// window, which draws plain text).

#include <QString>
#include <QTextDocument>

inline QString PlainTipText(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}
