#pragma once

#include <memory>
#include <string_view>

namespace kit {

// An automatically resetting event that other processes of the same user set
// by its name: a FIFO of that name in the user's runtime folder, private to
// the user.
// Its wait handle becomes readable (poll) while the event is set.
class NamedEvent {
public:
    // Creates the event, or opens it when it exists. None when the name is no
    // plain file name or the FIFO is not a private FIFO of this user.
    static std::unique_ptr<NamedEvent> create(std::string_view name);

    // Sets the event of that name. False when no process holds it open or it
    // fails the same checks.
    static bool set(std::string_view name);

    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    void reset();
    int waitHandle() const { return fd_; }

private:
    explicit NamedEvent(int fd) : fd_(fd) {}
    int fd_;
};

}
