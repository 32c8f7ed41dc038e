#pragma once

#include <cstdint>

// The plug-in interface between a network manager host and the service: the
// only export serviceEntry, the descriptor it fills and the six callbacks it
// hands back, and the session record the host keeps per client connection.
//
// Field order is the kit's; pointers have the platform's width and the
// structures their natural alignment, since host and service always run in
// one native process and share this header.
namespace ifh {

struct Telegram;

// Hosts above this interface version are refused.
inline constexpr std::uint16_t kServiceHostVersion = 0x200;

// Storage kept by the host per client connection, from sessionOpen to
// sessionClose; the service fills and uses it.
struct SessionRecord {
    std::int32_t sessionValue; // given to sessionOpen, kept
    std::int32_t clientId;
    char clientName[32];
    Telegram* request;         // the request being handled
    Telegram* reply;           // owned by the service until the session's next callback
    std::uint32_t lastSequence; // of the last request; 0xFFFFFFFF when unknown
    std::uint32_t lastValue;    // 256 when unknown
    std::uint32_t lastCommand;  // 0xFFFFFFFF when unknown
};

// Reply bytes are owned by the service and stay valid until the session's
// next callback; none with length 0 means nothing is to be sent.
using ServiceExitFn = void (*)();
// refused 1: the client may not use the service; the busy reply is returned for it.
using SessionOpenFn = const std::uint8_t* (*)(SessionRecord* session, std::int32_t sessionValue,
                                              std::int32_t clientId, const char* clientName,
                                              std::uint16_t* replyLength, int* refused);
using SessionCloseFn = void (*)(SessionRecord* session);
// pending 1: the answer is not ready; the host calls pendingPoll for the session later.
using MessageReceivedFn = const std::uint8_t* (*)(SessionRecord* session, const std::uint8_t* bytes,
                                                  std::uint16_t length, std::uint16_t* replyLength, int* pending);
using PendingPollFn = const std::uint8_t* (*)(SessionRecord* session, std::uint16_t* replyLength, int* pending);
using ServiceIdleFn = void (*)();

// Filled by serviceEntry into the host's memory. The numbered fields carry
// fixed values whose meaning is the host's.
struct ServiceDescriptor {
    char serviceName[32];
    char versionText[128];
    char port[8];                    // the configured port, at most 7 characters
    std::uint32_t field168;          // 256
    std::uint32_t field172;          // 1
    std::uint16_t largestTelegram;   // 2048
    std::uint32_t sessionRecordSize; // bytes of storage per session
    std::uint32_t traceLevel;
    char traceFile[256];
    char oldTraceFile[256];
    ServiceExitFn serviceExit;
    SessionOpenFn sessionOpen;
    SessionCloseFn sessionClose;
    MessageReceivedFn messageReceived;
    PendingPollFn pendingPoll;
    ServiceIdleFn serviceIdle;
};

// 1 when the service started and the descriptor is filled, else 0.
using ServiceEntryFn = int (*)(std::uint16_t hostVersion, ServiceDescriptor* descriptor);
inline constexpr const char* kServiceEntryName = "serviceEntry";

}
