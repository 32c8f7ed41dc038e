#pragma once

namespace quilmar {

// The program's mouse pointer: one value, either the hourglass or the
// default. Setting the hourglass twice and the default once gives the default.
void setHourglass();
void setDefaultPointer();

}
