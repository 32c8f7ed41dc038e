#pragma once

namespace quilmar {

// The program's mouse pointer: one value, either the hourglass or the
// default. Setting the hourglass twice and the default once gives the default.
void setHourglass();
void setDefaultPointer();

// Shows the pointer. The windows library shows it as the application's cursor
// (ApplicationCursor); where none is set, as in logic without windows, the
// pointer is shown nowhere.
class PointerDisplay {
public:
    virtual ~PointerDisplay() = default;
    virtual void show(bool hourglass) = 0;
};

// The display the pointer is shown on from now on; nullptr for none.
void setPointerDisplay(PointerDisplay* display);

}
