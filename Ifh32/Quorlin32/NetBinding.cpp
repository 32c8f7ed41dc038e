/*
 * Loads the network library from the given folder, binds its entry points and starts the network.
 * started_ says whether the entries may be called: every wrapper returns kNetNotStarted, or does
 * nothing, while it is false. Unloading shuts the network down only when it was started, clears
 * the entries and unloads the library; it runs on destruction and before every new load.
 */
#include "Ifh32/Quorlin32/NetBinding.h"

#include "Ifh32/Quorlin32/NetErrors.h"
#include "platform/library/LibraryName.h"

namespace quorlin {

NetBinding::NetBinding(std::filesystem::path folder)
    : folder_(std::move(folder))
{
}

NetBinding::~NetBinding()
{
    netUnload();
}

bool NetBinding::bindEntries()
{
    // Every entry is required; the first one missing ends the binding.
    const auto bind = [this](auto& entry, const char* name) {
        // Casts the found symbol to the type of the entry it is stored in.
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(library_.symbol(name));
        return entry != nullptr;
    };
    return bind(entries_.startupNetwork, "__nmpStartupNetwork")
        && bind(entries_.shutdownNetwork, "__nmpShutdownNetwork")
        && bind(entries_.getErrorText, "__nmpGetErrorText")
        && bind(entries_.createObject, "__nmpCreateObject")
        && bind(entries_.destroyObject, "__nmpDestroyObject")
        && bind(entries_.acceptObject, "__nmpAcceptObject")
        && bind(entries_.connect, "__nmpConnect")
        && bind(entries_.isConnected, "__nmpIsConnected")
        && bind(entries_.isAlive, "__nmpIsAlive")
        && bind(entries_.receiveMsg, "__nmpReceiveMsg")
        && bind(entries_.sendMsg, "__nmpSendMsg")
        && bind(entries_.sendMsgPending, "__nmpSendMsgPending")
        && bind(entries_.sendMsgReject, "__nmpSendMsgReject")
        && bind(entries_.getRemoteInfo, "__nmpGetRemoteInfo")
        && bind(entries_.trace, "__nmpTrace");
}

std::int16_t NetBinding::netLoad(int version, const char* protocol)
{
    // Any earlier library is shut down and released first, so a repeated load starts clean.
    netUnload();
    const auto fileName = kit::nativeLibraryFileName(kLibraryName);
    // An empty folder, a library that does not load and a missing entry all give
    // kNetLibraryMissing.
    if (folder_.empty() || !library_.load(folder_ / *fileName))
        return kNetLibraryMissing;
    if (!bindEntries()) {
        netUnload();
        return kNetLibraryMissing;
    }
    // Set before the startup call and cleared again on failure, so the failed start does not call
    // shutdownNetwork during the unload.
    started_ = true;
    const std::int16_t result = entries_.startupNetwork(version, protocol);
    if (result != 0) {
        started_ = false;
        netUnload();
    }
    return result;
}

int NetBinding::netUnload()
{
    if (started_)
        entries_.shutdownNetwork(0);
    started_ = false;
    // Clearing the entries means no old pointer survives into the next load.
    entries_ = {};
    // Returns 1 when the library unloads and 0 otherwise.
    return library_.unload() ? 1 : 0;
}

std::int16_t NetBinding::createObject(int* handle, const ClientObjectDescriptor* descriptor)
{
    return started_ ? entries_.createObject(handle, descriptor) : kNetNotStarted;
}

void NetBinding::destroyObject(int handle)
{
    if (started_)
        entries_.destroyObject(handle);
}

std::int16_t NetBinding::connect(int handle, const char* host, int timeoutMs)
{
    return started_ ? entries_.connect(handle, host, timeoutMs) : kNetNotStarted;
}

std::int16_t NetBinding::isConnected(int handle)
{
    return started_ ? entries_.isConnected(handle) : kNetNotStarted;
}

std::int16_t NetBinding::receiveMsg(int handle, void* buffer, int timeoutMs)
{
    return started_ ? entries_.receiveMsg(handle, buffer, timeoutMs) : kNetNotStarted;
}

std::int16_t NetBinding::sendMsg(int handle, const void* bytes, std::uint16_t length)
{
    return started_ ? entries_.sendMsg(handle, bytes, length) : kNetNotStarted;
}

void NetBinding::trace(int handle, const char* tag, const char* text, int level)
{
    if (started_)
        entries_.trace(handle, tag, text, level);
}

}
