#pragma once
// Text from the database, a file or the network shown where Qt would read
// markup (tool tips shown directly): as the plain text it is.

#include <QString>
#include <QTextDocument>

inline QString PlainTipText(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}
