#pragma once

#include <QString>

namespace quilmar {

// The user's note on a runtime error is one value of CORVANE.err, read back
// trimmed and without enclosing quotes, and an INI value holds one line.
//
// A note of one line is stored as typed, put in quotes only where reading
// would trim blanks or drop quotes, so notes stored before read back
// unchanged. A note with line breaks is stored escaped behind the marker
// "\:": "\n" for LF, "\r" for CR and "\\" for the backslash itself; a note of
// one line that happens to begin with the marker is escaped the same way.
QString noteValue(const QString& note);
QString noteFromValue(const QString& value);

// Whether the file's Windows-1252 can hold every character of the text.
bool fitsWindows1252(const QString& text);

}
