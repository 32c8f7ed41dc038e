/*
 * Formats a moment as the regional short date, one blank, then the regional time.
 */
#include "common/trace/GeneralDate.h"

#include "platform/text/Regional.h"

namespace kit {

QString generalDateText(const QDateTime& moment)
{
    return text::shortDateText(moment.date()) + u' ' + text::timeText(moment.time());
}

}
