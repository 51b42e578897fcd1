#pragma once

// Every test target has this header included first (tests/CMakeLists.txt); the few
// helper programs without Qt have nothing here to print.
#if __has_include(<QString>)

#include <QByteArray>
#include <QString>
#include <ostream>

// Lets GoogleTest show texts in failure messages and test names instead of their bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}

#endif
