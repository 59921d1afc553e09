#pragma once
// Readable Qt values in the failure messages. Every test file of the folder
// includes it, so all of them print these types the same way.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
