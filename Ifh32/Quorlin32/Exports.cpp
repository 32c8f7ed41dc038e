#include "Ifh32/Quorlin32/ClientHandler.h"
#include "Ifh32/Quorlin32/MachinePath.h"
#include "platform/library/SharedLibrary.h"

#include <cstdint>

#define IFH_EXPORT extern "C" __attribute__((visibility("default")))

IFH_EXPORT std::uint16_t _dllStartupIFH(const char* iniPath, const char*);

namespace {

quorlin::SystemTraceClock traceClock;

// Lives as long as the library: unloading it stops and joins the connection
// thread and releases the network library, whether or not the runtime called
// shutdown first.
quorlin::ClientHandler handler(
    kit::folderOfLoadedFile(reinterpret_cast<const void*>(&_dllStartupIFH)),
    quorlin::machinePath,
    traceClock);

}

IFH_EXPORT std::uint16_t _dllStartupIFH(const char* iniPath, const char*)
{
    return handler.startup(iniPath);
}

IFH_EXPORT std::uint16_t _dllShutdownIFH()
{
    return static_cast<std::uint16_t>(handler.shutdown());
}

IFH_EXPORT std::uint16_t _dllCheckIFH(std::uint16_t version)
{
    return handler.check(version);
}

IFH_EXPORT std::uint16_t _dllCallIFH(const ifh::IfhMessage* input, ifh::IfhMessage* output)
{
    return handler.call(input, output);
}

IFH_EXPORT int _dllLockIFH()
{
    return handler.lock();
}

IFH_EXPORT void _dllUnlockIFH()
{
}

IFH_EXPORT void _dllExitIFH()
{
}
