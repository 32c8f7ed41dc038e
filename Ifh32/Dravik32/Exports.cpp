#include "Ifh32/Dravik32/Descriptor.h"
#include "Ifh32/Dravik32/Service.h"
#include "abi/ServiceApi.h"
#include "Ifh32/Dravik32/ServiceConfig.h"
#include "Ifh32/Dravik32/StatusClock.h"
#include "platform/library/SharedLibrary.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

// The plug-in's face to the host: serviceEntry, the only export, and the six
// callbacks it hands back. The service runs on the host's threads and keeps
// its state process-wide, from serviceEntry to serviceExit. Callbacks share
// the service; start and exit take it alone, so exit waits until the calls
// that are running are done and the calls after it find no service.
namespace {

ifh::SteadyStatusClock statusClock;
std::shared_mutex serviceLock;
std::unique_ptr<ifh::Service> service;
// The replies the sessions held at the last exit: a call that was running
// returned one of them, and its host thread may still be reading it. Freed
// when the service starts again or the plug-in is unloaded.
std::vector<ifh::TelegramPtr> repliesAfterExit;

void serviceExit()
{
    const std::unique_lock<std::shared_mutex> lock(serviceLock);
    if (service) {
        repliesAfterExit = service->stop();
        service.reset();
    }
}

const std::uint8_t* sessionOpen(ifh::SessionRecord* session, std::int32_t sessionValue, std::int32_t clientId,
                                const char* clientName, std::uint16_t* replyLength, int* refused)
{
    const std::shared_lock<std::shared_mutex> lock(serviceLock);
    if (!service)
        return nullptr;
    return service->sessionOpen(session, sessionValue, clientId, clientName, replyLength, refused);
}

void sessionClose(ifh::SessionRecord* session)
{
    const std::shared_lock<std::shared_mutex> lock(serviceLock);
    if (service)
        service->sessionClose(session);
}

const std::uint8_t* messageReceived(ifh::SessionRecord* session, const std::uint8_t* bytes, std::uint16_t length,
                                    std::uint16_t* replyLength, int* pending)
{
    const std::shared_lock<std::shared_mutex> lock(serviceLock);
    if (!service)
        return nullptr;
    return service->messageReceived(session, bytes, length, replyLength, pending);
}

const std::uint8_t* pendingPoll(ifh::SessionRecord* session, std::uint16_t* replyLength, int* pending)
{
    const std::shared_lock<std::shared_mutex> lock(serviceLock);
    if (!service)
        return nullptr;
    return service->pendingPoll(session, replyLength, pending);
}

void serviceIdle()
{
    const std::shared_lock<std::shared_mutex> lock(serviceLock);
    if (service)
        service->idle();
}

}

extern "C" __attribute__((visibility("default"))) int serviceEntry(std::uint16_t hostVersion,
                                                                   ifh::ServiceDescriptor* descriptor)
{
    const std::unique_lock<std::shared_mutex> lock(serviceLock);
    if (hostVersion > ifh::kServiceHostVersion || !descriptor || service)
        return 0;
    repliesAfterExit.clear();
    auto started = std::make_unique<ifh::Service>(
        ifh::readServiceConfig(ifh::serviceIniFile()),
        kit::folderOfLoadedFile(reinterpret_cast<const void*>(&serviceEntry)), statusClock);
    if (!started->start())
        return 0;
    service = std::move(started);
    ifh::describeService(service->config(), *descriptor);
    descriptor->serviceExit = &serviceExit;
    descriptor->sessionOpen = &sessionOpen;
    descriptor->sessionClose = &sessionClose;
    descriptor->messageReceived = &messageReceived;
    descriptor->pendingPoll = &pendingPoll;
    descriptor->serviceIdle = &serviceIdle;
    return 1;
}
