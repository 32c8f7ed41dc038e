#pragma once

#include <QString>

namespace quilmar {

// The vehicle series of the flash options as it becomes part of a program's
// argument or of a path (the test-procedure script "qvr_" & series, the
// coding-data folder): it must not lead anywhere else.
namespace seriesname {

// Refused: a path separator ("\", "/", ":"), "..", a control character, or a
// character no Windows file name holds (* ? " < > |).
bool isSafe(const QString& series);

// The box text of a refused series.
QString refusedText(const QString& series);

}

}
