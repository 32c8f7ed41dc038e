#pragma once

namespace quilmar {

// The main window's two-second timer, which shows a running flash batch on
// its lamp.
class BatchRunTimer {
public:
    virtual ~BatchRunTimer() = default;

    virtual void Timer3_Timer() = 0;
};

}
