#pragma once

#include <QStringList>

#include <string_view>

namespace quilmar {

// The tips of TIPOFDAY.TXT (Windows-1252 text): every line is one tip, empty
// lines included; the line end behind the last line starts no tip of its
// own. Lines end with CR LF, LF or CR.
QStringList tipLines(std::string_view bytes);

// The number of the tip to show, 1 to count, from a random number in [0, 1).
int tipNumber(qsizetype count, double random);

}
