#pragma once

#include <QString>
#include <ostream>

// Readable gtest failure output for Qt strings.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
