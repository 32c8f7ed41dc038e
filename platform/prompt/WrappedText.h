#pragma once

#include <QString>

class QFontMetrics;

namespace kit {

// The text with each line broken into lines no wider than width: at blanks,
// and inside a word only where the word alone is wider than a line. The
// blanks at a break are dropped; every other character stays.
QString wrappedText(const QString& text, const QFontMetrics& metrics, int width);

}
