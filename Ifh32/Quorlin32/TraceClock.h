#pragma once

#include <cstdint>
#include <ctime>

namespace quorlin {

// Time as the communication trace needs it: a millisecond tick count for the
// stamps and the time of day for the header.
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
