/*
 * Turns a unit's OSEK_ECU value into the tester address shown for it.
 */
#include "interface/unit/OsekTesterAddress.h"

#include "platform/text/UpperCase.h"

namespace quilmar {

QString osekTesterAddress(const QString& osekEcu)
{
    return kit::text::upperCase(osekEcu.right(2));
}

}
