#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print QString values in failure messages, with line breaks
// shown as \r and \n so that their order is visible.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"';
    for (const QChar c : text) {
        if (c == u'\r')
            *out << "\\r";
        else if (c == u'\n')
            *out << "\\n";
        else if (c == u'"')
            *out << "\\\"";
        else
            *out << QString(c).toStdString();
    }
    *out << '"';
}
