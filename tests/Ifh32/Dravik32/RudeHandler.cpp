/*
 * Exports the handler entry points with answers larger than the driver accepts. Startup, shutdown,
 * check, unlock and exit do nothing and succeed, and lock returns 1. _dllCallIFH fills oversized
 * answers for four functions and an empty answer for all others.
 */
#include "Ifh32/telegram/IfhCall.h"

#include <cstring>
#include <vector>

// A local interface handler whose answers overrun what the callers ask for:
// texts without their zero byte, lengths beyond the limits, records and word
// lists cut short.
namespace {

// Holds the last answer after _dllCallIFH returns, since output->data points into it; each answer
// replaces the one before.
std::vector<std::uint8_t> answerData;

void answer(ifh::IfhMessage* output, std::size_t length, std::uint8_t fill)
{
    answerData.assign(length, fill);
    output->data = answerData.data();
    output->length = static_cast<std::uint16_t>(length);
}

}

#define IFH_EXPORT extern "C" __attribute__((visibility("default")))

IFH_EXPORT std::uint16_t _dllStartupIFH(const char*, const char*)
{
    return 0;
}

IFH_EXPORT std::uint16_t _dllShutdownIFH()
{
    return 0;
}

IFH_EXPORT std::uint16_t _dllCheckIFH(std::uint16_t)
{
    return 0;
}

IFH_EXPORT std::uint16_t _dllCallIFH(const ifh::IfhMessage* input, ifh::IfhMessage* output)
{
    *output = ifh::IfhMessage{input->functionCode, 0, 0, nullptr};
    // Only these four functions get data; every other function keeps the empty answer set above.
    switch (input->functionCode) {
    case ifh::FN_GETVERSION:
        answer(output, 200, 'V');
        break;
    case ifh::FN_GETRESULT:
        answer(output, 3000, 'R');
        break;
    case ifh::FN_PASSGETCONFIG:
        answer(output, 40, 'N');
        output->parameter = 1;
        break;
    case ifh::FN_GETPOWERSTATE:
        answer(output, 2, 7);
        output->parameter = 1;
        break;
    default:
        break;
    }
    return 0;
}

// Returns 1 on every call; with this value INIT succeeds in the driver tests.
IFH_EXPORT int _dllLockIFH()
{
    return 1;
}

IFH_EXPORT void _dllUnlockIFH()
{
}

IFH_EXPORT void _dllExitIFH()
{
}
