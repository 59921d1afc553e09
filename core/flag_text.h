#pragma once
// A yes/no value as the digit that SQL texts hold for it.

#include <QString>

// "1" for a set flag, "0" otherwise; also written into `text`, which is returned.
inline QString& FlagToText(unsigned char flag, QString& text) {
    text = flag ? QStringLiteral("1") : QStringLiteral("0");
    return text;
}

inline QString FlagToText(bool flag) {
    QString text;
    return FlagToText(static_cast<unsigned char>(flag), text);
}
