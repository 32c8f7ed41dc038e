#pragma once

#include <cstdint>
#include <ctime>

namespace quorlin {

// Time as the handler needs it: a millisecond tick count for the trace stamps
// and the waits for replies, and the time of day for the trace header.
class TraceClock {
public:
    virtual ~TraceClock() = default;
    virtual std::uint32_t tickMs() = 0;
    virtual std::time_t now() = 0;
};

class SystemTraceClock : public TraceClock {
public:
    std::uint32_t tickMs() override;
    std::time_t now() override;
};

}
