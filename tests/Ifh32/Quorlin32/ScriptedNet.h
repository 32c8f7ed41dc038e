#pragma once

#include "FakeNetControl.h"
#include "Ifh32/Quorlin32/TraceClock.h"
#include "Ifh32/telegram/Telegram.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorlin::test {

using Bytes = std::vector<std::uint8_t>;

// The scripted network library of the request tests, kept loaded while the
// object lives, so its script and captures outlast the handler's start-up and
// shutdown. Its folder serves as the handler's network library folder.
class ScriptedNet {
public:
    ScriptedNet();
    ~ScriptedNet();
    ScriptedNet(const ScriptedNet&) = delete;
    ScriptedNet& operator=(const ScriptedNet&) = delete;

    static std::filesystem::path folder();

    // A reply that carries the sequence of the last request sent plus delta.
    void reply(const Bytes& telegram, std::int32_t delta = 0, int times = 1, int takesMs = 0);
    // Bytes that arrive as they are.
    void arrive(const Bytes& bytes);
    // A receive that fails with a network error.
    void receiveFails(std::int16_t error);
    void connectResult(std::int16_t result) { control_->queueConnectResult(result); }
    void sendResult(std::int16_t result) { control_->queueSendResult(result); }
    void connectedResult(std::int16_t result) { control_->setConnectedResult(result); }
    void clockHook(void (*advance)(int ms)) { control_->setClockHook(advance); }

    std::vector<Bytes> sent() const;
    std::string calls() const { return control_->calls(); }

private:
    void queue(FakeNetReceive outcome, const Bytes& bytes);

    void* handle_ = nullptr;
    const FakeNetControl* control_ = nullptr;
};

// A reply telegram (sequence 0, the fake sets it) built from items; value 256
// unless another is given.
Bytes replyTelegram(std::uint32_t command, const std::function<bool(ifh::Telegram*)>& items,
                    std::uint32_t value = 256);

// A clock for the handler that the fake library moves on: each receive takes
// its time.
class ScriptedClock : public TraceClock {
public:
    ScriptedClock();
    ~ScriptedClock() override;
    std::uint32_t tickMs() override { return tick_; }
    std::time_t now() override { return 1700000000; }
    std::uint32_t elapsed() const { return tick_ - start_; }

    // The hook for ScriptedNet::clockHook; moves the clock that lives last.
    static void advance(int ms);

private:
    std::uint32_t tick_ = 4294960000u;  // near the wrap of the tick count
    std::uint32_t start_ = tick_;
};

}
