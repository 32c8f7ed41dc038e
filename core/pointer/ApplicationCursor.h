#pragma once

#include "core/pointer/MousePointer.h"

namespace quilmar {

// Shows the mouse pointer as the application's cursor for as long as it lives.
class ApplicationCursor : public PointerDisplay {
public:
    ApplicationCursor();
    ~ApplicationCursor() override;
    ApplicationCursor(const ApplicationCursor&) = delete;
    ApplicationCursor& operator=(const ApplicationCursor&) = delete;

    void show(bool hourglass) override;
};

}
