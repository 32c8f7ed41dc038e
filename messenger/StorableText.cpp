/*
 * Lists the characters of a text that Windows-1252 cannot hold, each shown as itself with its hex
 * code point.
 */
#include "messenger/StorableText.h"

#include "platform/text/QtWindows1252.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace munvale {

QString unstorableCharacters(const QString& text)
{
    QStringList named;
    for (const char32_t character : kit::text::notInWindows1252(text)) {
        named.append(QString::fromUcs4(&character, 1) + u" (U+"_s
            + QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, u'0') + u")"_s);
    }
    return named.join(u", "_s);
}

}
