/*
 * Fills the descriptor the host reads at entry from the service configuration: fixed texts,
 * telegram limits and the session record size, plus the port and trace settings. Each text is cut
 * to fit its fixed-size field.
 */
#include "Ifh32/Dravik32/Descriptor.h"

#include "Ifh32/telegram/Telegram.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace ifh {

namespace {

template <std::size_t N>
void setField(char (&field)[N], std::string_view text)
{
    // One byte is always kept for the terminating zero. With N = 8 and a 14-character text, 7
    // bytes are copied and the eighth is zeroed. An empty text leaves the whole field zeroed.
    const std::size_t count = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, 0, N - count);
}

}

void describeService(const ServiceConfig& config, ServiceDescriptor& descriptor)
{
    std::string version = "Dravik-Service Version 1.00 for Win32";
    if (!isTcpProtocol(config.networkProtocol))
        version += " (F!)";
    setField(descriptor.serviceName, "Dravik-Service");
    setField(descriptor.versionText, version);
    setField(descriptor.port, config.port);
    descriptor.field168 = kTmValue;
    descriptor.field172 = 1;
    descriptor.largestTelegram = kTmMaxLength;
    descriptor.sessionRecordSize = sizeof(SessionRecord);
    descriptor.traceLevel = config.traceLevel;
    setField(descriptor.traceFile, config.traceFile);
    setField(descriptor.oldTraceFile, config.oldTraceFile);
}

}
