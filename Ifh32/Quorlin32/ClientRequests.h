#pragma once

#include "Ifh32/Quorlin32/ClientConfig.h"
#include "Ifh32/Quorlin32/PassConfigTable.h"
#include "Ifh32/Quorlin32/ServiceLink.h"
#include "Ifh32/telegram/IfhCall.h"
#include "Ifh32/telegram/Telegram.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorlin {

// Runs the interface functions for the runtime: a few are answered here, the
// synchronous ones are one request and its reply, and the control-unit
// functions send their request and leave the answer to the status polls,
// each of which waits at most one second for it.
class ClientRequests {
public:
    // How long one status poll waits for the answer.
    static constexpr int kPollWaitMs = 1000;

    // hostReader reads RemoteHost from the INI file again.
    ClientRequests(ServiceLink& link, ClientConfig& config, std::function<std::string()> hostReader);

    // Runs one function into the preset output; a result code.
    std::int16_t run(const ifh::IfhMessage& input, ifh::IfhMessage& output);

    // Polls left for the pending asynchronous function.
    int pollBudget() const { return budget_; }

private:
    // The answer of the asynchronous function, as a status poll collected it.
    struct Answer {
        bool answered = false;
        std::int16_t result = 0;
        std::int16_t status = 0;
        std::int16_t error = 0;
        std::vector<std::uint8_t> data;
    };

    using AddItems = std::function<bool(ifh::Telegram*)>;

    std::int16_t init(const ifh::IfhMessage& input, ifh::IfhMessage& output);
    std::int16_t remoteInit();
    std::int16_t getVersion(ifh::IfhMessage& output);
    std::int16_t passSetConfig(const ifh::IfhMessage& input, ifh::IfhMessage& output);
    std::int16_t passGetConfig(const ifh::IfhMessage& input, ifh::IfhMessage& output);
    std::int16_t notifyConfig(const ifh::IfhMessage& input);
    std::int16_t getPowerState(ifh::IfhMessage& output);
    std::int16_t startAsync(const ifh::IfhMessage& input);
    // A function refused before its request went out: its answer is the
    // refusal, so the status polls report it at once instead of waiting on
    // the network for an answer that cannot come.
    std::int16_t refuse(std::int16_t result);
    std::int16_t pollStatus(ifh::IfhMessage& output);
    void collect(ifh::Telegram* reply);
    std::int16_t getIfhError(ifh::IfhMessage& output) const;
    std::int16_t getResult(ifh::IfhMessage& output);

    // A built request with the next sequence; none when it cannot be built.
    ifh::TelegramPtr newRequest(std::int16_t functionCode, const AddItems& addItems);
    // Sends with the function's time-out (-1 for a synchronous function),
    // which sets the poll budget.
    std::int16_t send(std::int16_t functionCode, ifh::TelegramPtr request, int timeoutMs);
    // The reply to the last request, within the receive time-out.
    Received receiveReply();
    // One synchronous request and its reply. 0 when the reply is the
    // function's and its result word is 0; reply then stands after that word.
    std::int16_t exchange(std::int16_t functionCode, const AddItems& addItems, ifh::TelegramPtr& reply);

    ServiceLink& link_;
    ClientConfig& config_;
    std::function<std::string()> hostReader_;
    PassConfigTable passConfig_;

    std::uint32_t sequence_ = 0;
    ifh::TelegramIds last_;
    int budget_ = 0;
    Answer answer_;
    std::string text1_;
    std::string text2_;

    // Output data, valid until the next call.
    std::array<char, 81> version_{};
    std::array<std::uint8_t, ifh::kIfhMaxData> result_{};
};

}
