/*
 * Formats a value's origin as German lines broken by \n\r: the file, the bracketed section and the
 * key, then either the quoted value found or a note that the key is missing.
 */
#include "common/errors/ValueOrigin.h"

using namespace Qt::StringLiterals;

namespace kit {

QString originText(const ValueOrigin& origin)
{
    const QString place = u"\n\r\n\rDatei: "_s + origin.file + u"\n\rAbschnitt: ["_s + origin.section
                          + u"]\n\rSchlüssel: "_s + origin.key;
    if (!origin.found)
        return place + u"\n\rDer Schlüssel fehlt."_s;
    return place + u"\n\rGefundener Wert: \""_s + origin.value + u"\""_s;
}

}
