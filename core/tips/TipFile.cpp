/*
 * Splits the bytes of the tip file into lines and maps a random number onto a tip number.
 */
#include "core/tips/TipFile.h"

#include "platform/text/QtWindows1252.h"

#include <algorithm>

namespace quilmar {

QStringList tipLines(std::string_view bytes)
{
    QStringList lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        lines.append(kit::text::fromWindows1252(bytes.substr(start, end - start)));
        if (end == bytes.size())
            break;
        start = end + 1;
        // A CR followed directly by LF is one line end. So "a\r\nb" gives a and b, while "a\r\rb"
        // gives a, an empty line and b.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

int tipNumber(qsizetype count, double random)
{
    // Truncation maps [0, 1) onto 1 to count. With 10 tips, 0.95 gives 9 + 1 = 10; a count of 0
    // always gives 1.
    return static_cast<int>(static_cast<double>(count) * random) + 1;
}

}
