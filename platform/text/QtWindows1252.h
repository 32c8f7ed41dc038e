#pragma once

#include <QList>
#include <QString>

#include <string>
#include <string_view>

// The programs' texts as the bytes of the kit's files, and back; the rules
// are those of Windows1252.h.
namespace kit::text {

std::string toWindows1252(const QString& text);

QString fromWindows1252(std::string_view bytes);

// The characters of the text that Windows-1252 cannot hold, each once, in
// the order they first appear.
QList<char32_t> notInWindows1252(const QString& text);

// The same characters named for a message, each with its code, as in
// "ł (U+0142), 😀 (U+1F600)"; empty when Windows-1252 holds every character.
QString namedNotInWindows1252(const QString& text);

}
