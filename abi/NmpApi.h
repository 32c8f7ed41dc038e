#pragma once

#include <cstdint>

// The runtime's network protocol library: fifteen plain C entry points. Ours
// carries telegrams over TCP, one telegram per frame (outside/netframe).
// Results are 16-bit network errors: 0 success, negative failure.

#define NMP_API extern "C" __attribute__((visibility("default")))

// Describes a connection object at its creation. Packed, 698 bytes; the fields
// at 168 to 181 are the creator's and this library does not read them.
struct __attribute__((packed)) NmpObjectDescriptor {
    char objectName[32];
    char text[128];
    char port[8];           // service port, zero-terminated
    std::uint32_t field168;
    std::uint16_t largestTelegram;
    std::uint32_t field174;
    std::uint32_t field178;
    std::uint32_t traceLevel;  // 0: no network trace
    char traceFile[256];
    char oldTraceFile[256];
};
static_assert(sizeof(NmpObjectDescriptor) == 698);

namespace nmp {

constexpr std::int16_t kOk = 0;
constexpr std::int16_t kFailed = -1;
constexpr std::int16_t kProtocolNotAvailable = -2;
constexpr std::int16_t kBadArgument = -3;
constexpr std::int16_t kBadHandle = -4;
constexpr std::int16_t kHostUnknown = -5;
constexpr std::int16_t kConnectFailed = -6;
constexpr std::int16_t kConnectTimeout = -7;
constexpr std::int16_t kTimeout = -10;
constexpr std::int16_t kFrameTooLong = -11;
constexpr std::int16_t kSendFailed = -12;
constexpr std::int16_t kConnectionClosed = -15;
constexpr std::int16_t kNotConnected = -16;
constexpr std::int16_t kNotSupported = -20;
constexpr std::int16_t kNotStarted = -30;

// The only protocol this library offers.
constexpr const char* kProtocol = "TCP";

}

// Starts the library for a protocol (compared without regard to case).
NMP_API std::int16_t __nmpStartupNetwork(int version, const char* protocol);
// Closes every object and stops the library.
NMP_API std::int16_t __nmpShutdownNetwork(int reserved);
NMP_API const char* __nmpGetErrorText(std::uint16_t error);
NMP_API std::int16_t __nmpCreateObject(int* handle, const NmpObjectDescriptor* descriptor);
NMP_API std::int16_t __nmpDestroyObject(int handle);
// Server side; not offered by this library (the host uses netframe directly).
NMP_API std::int16_t __nmpAcceptObject(int listener, int* handle, char* peer, std::uint16_t peerLength, int timeoutMs);
// Connects to the host at the object's port, then introduces this process (netframe::Hello).
NMP_API std::int16_t __nmpConnect(int handle, const char* host, int timeoutMs);
// 0 while the connection stands.
NMP_API std::int16_t __nmpIsConnected(int handle);
NMP_API std::int16_t __nmpIsAlive(int handle, int reserved);
// Places exactly one telegram into the buffer (room for 2048 bytes) and returns
// its length; kTimeout when none arrived in time.
NMP_API std::int16_t __nmpReceiveMsg(int handle, void* buffer, int timeoutMs);
NMP_API std::int16_t __nmpSendMsg(int handle, const void* bytes, std::uint16_t length);
NMP_API std::int16_t __nmpSendMsgPending(int handle, const void* bytes, std::uint16_t length);
NMP_API std::int16_t __nmpSendMsgReject(int handle, const void* bytes, std::uint16_t length);
// The peer's address and port as text, zero-terminated and cut to the buffer.
NMP_API std::int16_t __nmpGetRemoteInfo(int handle, char* buffer, std::uint16_t length);
// Writes a line to the object's network trace when its trace level is not 0.
NMP_API std::int16_t __nmpTrace(int handle, const char* tag, const char* text, int reserved);
