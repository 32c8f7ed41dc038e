#pragma once

#include <QString>

namespace kit::text {

// Upper-cases text as Windows does for the kit's 8-bit texts: the letters
// that Windows-1252 holds in both cases (a-z, à-þ except ÷, š, œ, ž, ÿ)
// become their capitals; every other character stays as it is, ß and µ among
// them, so the text keeps its length and never gains a character that
// Windows-1252 cannot hold (QString::toUpper makes "ß" "SS").
QString upperCase(const QString& text);

}
