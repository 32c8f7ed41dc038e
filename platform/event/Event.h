#pragma once

namespace kit {

// An automatically resetting event inside one process. Its wait handle becomes
// readable (poll) while the event is set.
class Event {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool isValid() const { return fd_ >= 0; }
    bool set();
    void reset();
    int waitHandle() const { return fd_; }

private:
    int fd_ = -1;
};

}
