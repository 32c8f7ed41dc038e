#pragma once

#include "abi/NmpApi.h"
#include "platform/library/SharedLibrary.h"

#include <cstdint>
#include <filesystem>

namespace quorlin {

// Describes the client's connection object to the network library.
using ClientObjectDescriptor = NmpObjectDescriptor;

// The network library OSTREL32.DLL, loaded from one folder and bound through
// its fifteen entry points. Until it is started, the wrappers return -30 (or
// do nothing). Used from the runtime's calling thread only.
class NetBinding {
public:
    static constexpr const char* kLibraryName = "OSTREL32.DLL";

    explicit NetBinding(std::filesystem::path folder);
    ~NetBinding();
    NetBinding(const NetBinding&) = delete;
    NetBinding& operator=(const NetBinding&) = delete;

    // Loads the library and starts the network for the protocol; -34 when the
    // library or an entry is missing, else the start-up's own error. Nothing
    // stays loaded on failure.
    std::int16_t netLoad(int version, const char* protocol);
    // Shuts the network down when it was started and frees the library; 1 when
    // a library was freed.
    int netUnload();

    bool isStarted() const { return started_; }

    std::int16_t createObject(int* handle, const ClientObjectDescriptor* descriptor);
    void destroyObject(int handle);
    std::int16_t connect(int handle, const char* host, int timeoutMs);
    std::int16_t isConnected(int handle);
    std::int16_t receiveMsg(int handle, void* buffer, int timeoutMs);
    std::int16_t sendMsg(int handle, const void* bytes, std::uint16_t length);
    void trace(int handle, const char* tag, const char* text, int level);

private:
    struct Entries {
        decltype(&__nmpStartupNetwork) startupNetwork;
        decltype(&__nmpShutdownNetwork) shutdownNetwork;
        decltype(&__nmpGetErrorText) getErrorText;
        decltype(&__nmpCreateObject) createObject;
        decltype(&__nmpDestroyObject) destroyObject;
        decltype(&__nmpAcceptObject) acceptObject;
        decltype(&__nmpConnect) connect;
        decltype(&__nmpIsConnected) isConnected;
        decltype(&__nmpIsAlive) isAlive;
        decltype(&__nmpReceiveMsg) receiveMsg;
        decltype(&__nmpSendMsg) sendMsg;
        decltype(&__nmpSendMsgPending) sendMsgPending;
        decltype(&__nmpSendMsgReject) sendMsgReject;
        decltype(&__nmpGetRemoteInfo) getRemoteInfo;
        decltype(&__nmpTrace) trace;
    };

    bool bindEntries();

    std::filesystem::path folder_;
    kit::SharedLibrary library_;
    Entries entries_{};
    bool started_ = false;
};

}
