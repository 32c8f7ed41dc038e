#pragma once

#include "Ifh32/Dravik32/HandlerDriver.h"
#include "Ifh32/Dravik32/ServiceConfig.h"
#include "Ifh32/Dravik32/StatusClock.h"
#include "Ifh32/telegram/TelegramPtr.h"

#include <vector>

// What one request telegram does: dispatch by its command, read its items,
// call the local handler and build the reply. Functions that talk to the
// control unit answer only when they fail at once; otherwise their answer is
// a status reply, built by waiting for the local handler up to half a second.
namespace ifh {

enum class Handling {
    NotHandled = 0, // the shell answers with the error reply
    Handled = 1,
    InitAnswered = 2,
    EndAnswered = 3,
};

struct HandlingResult {
    Handling handling = Handling::NotHandled;
    // After Handled, none means the answer is open: the status reply brings
    // it. After InitAnswered or EndAnswered, none means the reply could not
    // be built.
    TelegramPtr reply;
};

enum class StatusOutcome {
    Reply,   // the status reply is built
    Pending, // the local handler is still busy
    Failed,  // the reply could not be built
};

class RequestHandler {
public:
    RequestHandler(HandlerDriver& driver, const ServiceConfig& config, StatusClock& clock);

    // Every item is read before the local handler is called: a request that
    // does not read completely leaves the handler untouched.
    HandlingResult handleRequest(Telegram* request);

    // The status of the open function, answered for the given request.
    StatusOutcome statusReply(const TelegramIds& request, TelegramPtr& reply);

private:
    HandlingResult init(Telegram* request, const TelegramIds& ids);
    HandlingResult opened(const TelegramIds& ids, std::int16_t result);
    // The service's own values replace what the client sent for some items.
    ConfigItem passThroughItem(ConfigItem item) const;

    HandlerDriver& driver_;
    const ServiceConfig& config_;
    StatusClock& clock_;
};

}
