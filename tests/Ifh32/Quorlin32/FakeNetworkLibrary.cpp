// A network library for the binding tests. FAKE_STARTUP_RESULT sets what the
// start-up returns; FAKE_WITHOUT_IS_ALIVE leaves one entry out.
#include "outside/ostrel32/NmpApi.h"

#include <string>

namespace {
std::string calls;
}

// Lets a test read what was called while the library is loaded.
extern "C" __attribute__((visibility("default"))) const char* fakeNetCalls()
{
    return calls.c_str();
}

NMP_API std::int16_t __nmpStartupNetwork(int version, const char* protocol)
{
    calls += "startup " + std::to_string(version) + " " + protocol + ";";
    return FAKE_STARTUP_RESULT;
}
NMP_API std::int16_t __nmpShutdownNetwork(int reserved)
{
    calls += "shutdown " + std::to_string(reserved) + ";";
    return 0;
}
NMP_API const char* __nmpGetErrorText(std::uint16_t) { return "fake"; }
NMP_API std::int16_t __nmpCreateObject(int* handle, const NmpObjectDescriptor* descriptor)
{
    calls += std::string("create ") + descriptor->objectName + ";";
    *handle = 7;
    return 0;
}
NMP_API std::int16_t __nmpDestroyObject(int handle)
{
    calls += "destroy " + std::to_string(handle) + ";";
    return 0;
}
NMP_API std::int16_t __nmpAcceptObject(int, int*, char*, std::uint16_t, int) { return 0; }
NMP_API std::int16_t __nmpConnect(int, const char* host, int timeoutMs)
{
    calls += std::string("connect ") + host + " " + std::to_string(timeoutMs) + ";";
    return 0;
}
NMP_API std::int16_t __nmpIsConnected(int) { return 0; }
#ifndef FAKE_WITHOUT_IS_ALIVE
NMP_API std::int16_t __nmpIsAlive(int, int) { return 0; }
#endif
NMP_API std::int16_t __nmpReceiveMsg(int, void*, int) { return -10; }
NMP_API std::int16_t __nmpSendMsg(int, const void*, std::uint16_t length)
{
    calls += "send " + std::to_string(length) + ";";
    return 0;
}
NMP_API std::int16_t __nmpSendMsgPending(int, const void*, std::uint16_t) { return 0; }
NMP_API std::int16_t __nmpSendMsgReject(int, const void*, std::uint16_t) { return 0; }
NMP_API std::int16_t __nmpGetRemoteInfo(int, char*, std::uint16_t) { return 0; }
NMP_API std::int16_t __nmpTrace(int, const char* tag, const char* text, int)
{
    calls += std::string("trace ") + tag + " " + text + ";";
    return 0;
}
