/*
 * Exported network entry points: a process-wide started flag and a table that maps int handles to
 * connection objects. A client starts the network with the supported protocol name, creates
 * objects from descriptors (each gets a handle and a trace), then connects, sends and receives
 * through them and destroys them. Every per-object call goes through onObject, which reports a
 * library that is not started or an unknown handle before it touches the table. Shutdown empties
 * the table, and each Connection destructor closes its socket. Accept and the pending and reject
 * sends answer kNotSupported once the library is started.
 */
#include "outside/ostrel32/Connection.h"
#include "outside/ostrel32/NetTrace.h"
#include "abi/NmpApi.h"
#include "platform/paths/PathMapper.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

// The runtime calls the library from one thread; the object table is not locked.
namespace {

// The descriptor is held by value, so the caller's copy need not outlive the create call; connect
// reads the port from it on every attempt.
struct Object {
    explicit Object(const NmpObjectDescriptor& described, nmp::NetTrace objectTrace)
        : descriptor(described)
        , trace(std::move(objectTrace))
    {
    }

    NmpObjectDescriptor descriptor;
    nmp::Connection connection;
    nmp::NetTrace trace;
};

// Gates every entry point except __nmpGetErrorText.
bool started = false;
std::map<int, std::unique_ptr<Object>> objects;
int nextHandle = 1;

// Exit handlers run in reverse order of construction, so this one runs before
// the table goes: a client that releases its objects from an exit handler of
// its own afterwards finds the library stopped, not a destroyed table.
struct StopAtExit {
    // The objects are cleared without the CLOSE trace lines that __nmpDestroyObject writes.
    ~StopAtExit()
    {
        objects.clear();
        started = false;
    }
} stopAtExit;

// Runs the action on a started library's object, or gives why it cannot.
template <class Action>
std::int16_t onObject(int handle, Action action)
{
    if (!started)
        return nmp::kNotStarted;
    const auto found = objects.find(handle);
    // The action's result is returned unchanged.
    return found == objects.end() ? nmp::kBadHandle : action(*found->second);
}

// A text field of the descriptor, which need not carry its zero byte.
template <std::size_t N>
std::string textOf(const char (&field)[N])
{
    // strnlen stops at N. For example, a char[8] field filled with eight letters and no zero byte
    // becomes an 8-character string.
    return std::string(field, strnlen(field, N));
}

// The trace of a new object: the descriptor's files, named as the kit's files
// name paths, or none when its trace level is 0.
nmp::NetTrace traceOf(const NmpObjectDescriptor& descriptor)
{
    // Empty paths make each NetTrace::write return at once.
    if (descriptor.traceLevel == 0)
        return nmp::NetTrace({}, {}, {});
    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    return nmp::NetTrace(paths.toNative(textOf(descriptor.traceFile)), paths.toNative(textOf(descriptor.oldTraceFile)),
                         textOf(descriptor.objectName));
}

// Writes failures other than a time-out to the object's trace.
std::int16_t traced(Object& object, const char* tag, std::int16_t result)
{
    // Only negative results count as failures here, so a receive's length passes through without a
    // trace line.
    if (result < 0 && result != nmp::kTimeout)
        object.trace.write(tag, __nmpGetErrorText(static_cast<std::uint16_t>(result)));
    return result;
}

}

NMP_API std::int16_t __nmpStartupNetwork(int, const char* protocol)
{
    // The name is compared without regard to case. The first parameter is ignored.
    if (!protocol || strcasecmp(protocol, nmp::kProtocol) != 0)
        return nmp::kProtocolNotAvailable;
    // Starting again while already started keeps the existing objects.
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
    // The value is cast back to int16 so that negative codes passed as uint16 still match; for
    // example, -1 arrives as 65535 and is compared as -1.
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
    auto object = std::make_unique<Object>(*descriptor, traceOf(*descriptor));
    // Skips handles that are still in use and starts again at 1 when nextHandle is not positive.
    // For example, with handles 1 and 2 live and nextHandle at 2, the new handle is 3.
    while (nextHandle <= 0 || objects.count(nextHandle))
        nextHandle = nextHandle <= 0 ? 1 : nextHandle + 1;
    *handle = nextHandle++;
    objects.emplace(*handle, std::move(object));
    return nmp::kOk;
}

NMP_API std::int16_t __nmpDestroyObject(int handle)
{
    // The trace line is written before erase, because erase destroys the Object and closes its
    // connection.
    return onObject(handle, [handle](Object& object) {
        object.trace.write("CLOSE", object.connection.remoteInfo());
        objects.erase(handle);
        return nmp::kOk;
    });
}

NMP_API std::int16_t __nmpAcceptObject(int, int*, char*, std::uint16_t, int)
{
    return started ? nmp::kNotSupported : nmp::kNotStarted;
}

NMP_API std::int16_t __nmpConnect(int handle, const char* host, int timeoutMs)
{
    return onObject(handle, [host, timeoutMs](Object& object) {
        // The port comes from the descriptor and the host from this call. A null host makes
        // connect return kHostUnknown and appears as empty in the trace.
        const std::string port = textOf(object.descriptor.port);
        const std::int16_t result = object.connection.connect(host, port.c_str(), timeoutMs);
        // Every attempt is traced, successes included, for example "srv:4000 OK".
        object.trace.write("CONNECT", std::string(host ? host : "") + ":" + port + " "
                                          + __nmpGetErrorText(static_cast<std::uint16_t>(result)));
        return result;
    });
}

NMP_API std::int16_t __nmpIsConnected(int handle)
{
    return onObject(handle, [](Object& object) {
        return object.connection.isConnected() ? nmp::kOk : nmp::kNotConnected;
    });
}

// The second argument is ignored; this answers exactly what __nmpIsConnected does.
NMP_API std::int16_t __nmpIsAlive(int handle, int)
{
    return __nmpIsConnected(handle);
}

NMP_API std::int16_t __nmpReceiveMsg(int handle, void* buffer, int timeoutMs)
{
    return onObject(handle, [buffer, timeoutMs](Object& object) {
        return traced(object, "RECEIVE", object.connection.receive(buffer, timeoutMs));
    });
}

NMP_API std::int16_t __nmpSendMsg(int handle, const void* bytes, std::uint16_t length)
{
    return onObject(handle, [bytes, length](Object& object) {
        return traced(object, "SEND", object.connection.send(bytes, length));
    });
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
    return onObject(handle, [buffer, length](Object& object) {
        // A length of 0 would leave no room for the terminating zero.
        if (!buffer || length == 0)
            return nmp::kBadArgument;
        const std::string info = object.connection.remoteInfo();
        if (info.empty())
            return nmp::kNotConnected;
        const std::size_t copied = std::min<std::size_t>(info.size(), length - 1u);
        std::memcpy(buffer, info.data(), copied);
        buffer[copied] = '\0';
        return nmp::kOk;
    });
}

NMP_API std::int16_t __nmpTrace(int handle, const char* tag, const char* text, int)
{
    return onObject(handle, [tag, text](Object& object) {
        // A null tag or text is written as empty.
        object.trace.write(tag ? tag : "", text ? text : "");
        return nmp::kOk;
    });
}
