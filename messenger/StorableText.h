#pragma once

#include <QString>

namespace munvale {

// The characters of the text that Munvale's files cannot hold (they are
// Windows-1252), each with its code for the user's message, as in
// "ł (U+0142), 😀 (U+1F600)"; empty when every character can be stored.
QString unstorableCharacters(const QString& text);

}
