/*
 * Converts between Qt strings and Windows-1252 bytes by way of a UTF-8 std::string, using the
 * kit's converters in both directions.
 */
#include "core/text/FileText.h"

#include "platform/text/Windows1252.h"

namespace quilmar {

std::string toFileText(const QString& text)
{
    return kit::text::utf8ToWindows1252(text.toStdString());
}

QString fromFileText(const std::string& bytes)
{
    return QString::fromStdString(kit::text::windows1252ToUtf8(bytes));
}

}
