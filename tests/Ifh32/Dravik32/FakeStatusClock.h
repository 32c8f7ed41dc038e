#pragma once

#include "Ifh32/Dravik32/StatusClock.h"

#include <chrono>
#include <vector>

namespace ifh::test {

// Time that passes only by the service's own pauses and by advance().
class FakeStatusClock : public StatusClock {
public:
    std::chrono::milliseconds now() override { return now_; }
    void pause(std::chrono::milliseconds duration) override
    {
        pauses.push_back(duration);
        now_ += duration;
    }
    void advance(std::chrono::milliseconds duration) { now_ += duration; }

    std::vector<std::chrono::milliseconds> pauses;

private:
    std::chrono::milliseconds now_{1000};
};

}
