#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kit {

// A call that may block far longer than its caller can wait and cannot be
// cancelled (name resolution, opening a file on a hanging share). It runs on
// a thread of its own that owns its share of the state: the caller waits up to
// a deadline, and a call still running then finishes by itself later.
template <typename Result>
class BackgroundCall {
public:
    template <typename Work>
    explicit BackgroundCall(Work work) : state_(std::make_shared<State>())
    {
        std::thread([state = state_, work = std::move(work)]() mutable {
            Result result = work();
            const std::lock_guard lock(state->mutex);
            state->result = std::move(result);
            state->done.notify_all();
        }).detach();
    }

    // The result, when the call has finished by the deadline.
    std::optional<Result> waitUntil(std::chrono::steady_clock::time_point deadline) const
    {
        std::unique_lock lock(state_->mutex);
        state_->done.wait_until(lock, deadline, [&] { return state_->result.has_value(); });
        return state_->result;
    }

    bool finished() const
    {
        const std::lock_guard lock(state_->mutex);
        return state_->result.has_value();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };

    std::shared_ptr<State> state_;
};

}
