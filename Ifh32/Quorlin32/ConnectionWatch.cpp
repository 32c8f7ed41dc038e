/*
 * Runs one thread that waits on two events: a named new-connect event and a private terminate
 * event. When the named event is set, the thread resets it and stores 1 in the shared reconnect
 * flag. The thread ends when terminate is set, when poll fails for any reason other than EINTR, or
 * when the named event reports an error. stop joins the thread before it releases both events.
 */
#include "Ifh32/Quorlin32/ConnectionWatch.h"

#include <poll.h>

#include <cerrno>
#include <system_error>

namespace quorlin {

ConnectionWatch::ConnectionWatch(std::atomic<int>& reconnectFlag)
    : reconnectFlag_(reconnectFlag)
{
}

ConnectionWatch::~ConnectionWatch()
{
    stop();
}

bool ConnectionWatch::start()
{
    // Starting again first ends any running thread, so there is never more than one.
    stop();
    newConnect_ = kit::NamedEvent::create(kNewConnectEvent);
    if (!newConnect_)
        return false;
    terminate_ = std::make_unique<kit::Event>();
    if (!terminate_->isValid()) {
        stop();
        return false;
    }
    try {
        thread_ = std::thread(&ConnectionWatch::run, this);
    } catch (const std::system_error&) {
        stop();
        return false;
    }
    return true;
}

void ConnectionWatch::stop()
{
    if (thread_.joinable()) {
        // The thread is signalled and joined before the events are reset, so it never waits on a
        // released handle.
        terminate_->set();
        thread_.join();
    }
    newConnect_.reset();
    terminate_.reset();
}

void ConnectionWatch::run()
{
    pollfd events[2] = {{newConnect_->waitHandle(), POLLIN, 0}, {terminate_->waitHandle(), POLLIN, 0}};
    for (;;) {
        // Waits with no time-out; an interrupting signal only restarts the wait.
        if (::poll(events, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;  // a wait that fails would fail again at once
        }
        // Terminate is checked first, so a stop wins even when a new connect arrived at the same
        // moment.
        if (events[1].revents || (events[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
            return;
        if (events[0].revents & POLLIN) {
            // The event is reset before the flag is raised, so a connect set after this point is
            // seen on the next wait.
            newConnect_->reset();
            reconnectFlag_.store(1);
        }
    }
}

}
