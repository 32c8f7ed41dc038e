/*
 * Forwards hourglass and default requests to the registered display, and drops them while none is
 * set.
 */
#include "core/pointer/MousePointer.h"

namespace quilmar {

namespace {

PointerDisplay* display = nullptr;

void show(bool hourglass)
{
    if (display)
        display->show(hourglass);
}

}

void setHourglass()
{
    show(true);
}

void setDefaultPointer()
{
    show(false);
}

void setPointerDisplay(PointerDisplay* newDisplay)
{
    display = newDisplay;
}

}
