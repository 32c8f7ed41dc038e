#include "outside/ostrel32/Connection.h"
#include "outside/ostrel32/NmpApi.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

// The runtime calls the library from one thread; the object table is not locked.
namespace {

struct Object {
    NmpObjectDescriptor descriptor{};
    nmp::Connection connection;
};

bool started = false;
std::map<int, std::unique_ptr<Object>> objects;
int nextHandle = 1;

Object* find(int handle)
{
    const auto found = objects.find(handle);
    return found == objects.end() ? nullptr : found->second.get();
}

// The object's port text, which need not carry its zero byte.
std::string portOf(const NmpObjectDescriptor& descriptor)
{
    return std::string(descriptor.port, strnlen(descriptor.port, sizeof descriptor.port));
}

}

NMP_API std::int16_t __nmpStartupNetwork(int, const char* protocol)
{
    if (!protocol || strcasecmp(protocol, nmp::kProtocol) != 0)
        return nmp::kProtocolNotAvailable;
    started = true;
    return nmp::kOk;
}

NMP_API std::int16_t __nmpShutdownNetwork(int)
{
    if (!started)
        return nmp::kNotStarted;
    objects.clear();
    started = false;
    return nmp::kOk;
}

NMP_API const char* __nmpGetErrorText(std::uint16_t error)
{
    switch (static_cast<std::int16_t>(error)) {
    case nmp::kOk: return "OK";
    case nmp::kProtocolNotAvailable: return "PROTOCOL NOT AVAILABLE";
    case nmp::kBadArgument: return "BAD ARGUMENT";
    case nmp::kBadHandle: return "UNKNOWN OBJECT";
    case nmp::kHostUnknown: return "HOST UNKNOWN";
    case nmp::kConnectFailed: return "CONNECT FAILED";
    case nmp::kConnectTimeout: return "CONNECT TIMEOUT";
    case nmp::kTimeout: return "RECEIVE TIMEOUT";
    case nmp::kFrameTooLong: return "MESSAGE TOO LONG";
    case nmp::kSendFailed: return "SEND FAILED";
    case nmp::kConnectionClosed: return "CONNECTION CLOSED";
    case nmp::kNotConnected: return "NOT CONNECTED";
    case nmp::kNotSupported: return "NOT SUPPORTED";
    case nmp::kNotStarted: return "NETWORK NOT STARTED";
    default: return "NETWORK ERROR";
    }
}

NMP_API std::int16_t __nmpCreateObject(int* handle, const NmpObjectDescriptor* descriptor)
{
    if (!started)
        return nmp::kNotStarted;
    if (!handle || !descriptor)
        return nmp::kBadArgument;
    auto object = std::make_unique<Object>();
    object->descriptor = *descriptor;
    while (nextHandle <= 0 || objects.count(nextHandle))
        nextHandle = nextHandle <= 0 ? 1 : nextHandle + 1;
    *handle = nextHandle++;
    objects.emplace(*handle, std::move(object));
    return nmp::kOk;
}

NMP_API std::int16_t __nmpDestroyObject(int handle)
{
    if (!started)
        return nmp::kNotStarted;
    return objects.erase(handle) ? nmp::kOk : nmp::kBadHandle;
}

NMP_API std::int16_t __nmpAcceptObject(int, int*, char*, std::uint16_t, int)
{
    return started ? nmp::kNotSupported : nmp::kNotStarted;
}

NMP_API std::int16_t __nmpConnect(int handle, const char* host, int timeoutMs)
{
    if (!started)
        return nmp::kNotStarted;
    Object* object = find(handle);
    if (!object)
        return nmp::kBadHandle;
    return object->connection.connect(host, portOf(object->descriptor).c_str(), timeoutMs);
}

NMP_API std::int16_t __nmpIsConnected(int handle)
{
    if (!started)
        return nmp::kNotStarted;
    Object* object = find(handle);
    if (!object)
        return nmp::kBadHandle;
    return object->connection.isConnected() ? nmp::kOk : nmp::kNotConnected;
}

NMP_API std::int16_t __nmpIsAlive(int handle, int)
{
    return __nmpIsConnected(handle);
}

NMP_API std::int16_t __nmpReceiveMsg(int handle, void* buffer, int timeoutMs)
{
    if (!started)
        return nmp::kNotStarted;
    Object* object = find(handle);
    if (!object)
        return nmp::kBadHandle;
    return object->connection.receive(buffer, timeoutMs);
}

NMP_API std::int16_t __nmpSendMsg(int handle, const void* bytes, std::uint16_t length)
{
    if (!started)
        return nmp::kNotStarted;
    Object* object = find(handle);
    if (!object)
        return nmp::kBadHandle;
    return object->connection.send(bytes, length);
}

NMP_API std::int16_t __nmpSendMsgPending(int, const void*, std::uint16_t)
{
    return started ? nmp::kNotSupported : nmp::kNotStarted;
}

NMP_API std::int16_t __nmpSendMsgReject(int, const void*, std::uint16_t)
{
    return started ? nmp::kNotSupported : nmp::kNotStarted;
}

NMP_API std::int16_t __nmpGetRemoteInfo(int handle, char* buffer, std::uint16_t length)
{
    if (!started)
        return nmp::kNotStarted;
    Object* object = find(handle);
    if (!object)
        return nmp::kBadHandle;
    if (!buffer || length == 0)
        return nmp::kBadArgument;
    const std::string info = object->connection.remoteInfo();
    if (info.empty())
        return nmp::kNotConnected;
    const std::size_t copied = std::min<std::size_t>(info.size(), length - 1u);
    std::memcpy(buffer, info.data(), copied);
    buffer[copied] = '\0';
    return nmp::kOk;
}

NMP_API std::int16_t __nmpTrace(int handle, const char*, const char*, int)
{
    if (!started)
        return nmp::kNotStarted;
    return find(handle) ? nmp::kOk : nmp::kBadHandle;
}
