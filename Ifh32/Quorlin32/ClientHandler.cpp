#include "Ifh32/Quorlin32/ClientHandler.h"

#include "Ifh32/Quorlin32/NetErrors.h"

#include <algorithm>
#include <cstring>

namespace quorlin {

namespace {

constexpr int kNetworkVersion = 512;
constexpr std::int16_t kGeneralFailure = 10;

template <std::size_t N>
void copyText(char (&field)[N], const std::string& text)
{
    const std::size_t count = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, 0, N - count);
}

bool isRejected(int code)
{
    return code < 0 || code >= ifh::kIfhFunctionCount || code == 10 || (code >= 15 && code <= 19);
}

// Functions that become a request telegram to the service.
bool sendsRequest(const ifh::IfhMessage& input)
{
    switch (input.functionCode) {
    case ifh::FN_INIT:
        return input.parameter == 2;
    case ifh::FN_GETVERSION:
    case ifh::FN_BREAK:
    case ifh::FN_END:
    case ifh::FN_PASSSETCONFIG:
    case ifh::FN_PASSGETCONFIG:
    case ifh::FN_NOTIFYCONFIG:
    case ifh::FN_GETPOWERSTATE:
        return true;
    default:
        return input.functionCode >= ifh::FN_OPEN && input.functionCode <= ifh::FN_CONTROL;
    }
}

}

ClientHandler::ClientHandler(std::filesystem::path networkLibraryFolder, PathResolver toNative, TraceClock& clock)
    : toNative_(std::move(toNative))
    , net_(std::move(networkLibraryFolder))
    , trace_(clock)
{
}

ClientHandler::~ClientHandler()
{
    shutdown();
}

std::uint16_t ClientHandler::startup(const char* iniPath)
{
    return ifh::startupIfhError(start(iniPath));
}

std::int16_t ClientHandler::start(const char* iniPath)
{
    // A second start-up without shutdown must not leave the first one's thread behind.
    shutdown();
    if (!iniPath || !*iniPath)
        return mapNetError(kNetNoIniFile);
    const std::filesystem::path iniFile = toNative_(iniPath);

    const std::string protocol = readProtocol(iniFile);
    const std::int16_t loaded = net_.netLoad(kNetworkVersion, protocol.c_str());
    if (loaded != 0)
        return mapNetError(loaded);

    config_ = readClientConfig(iniFile, protocol);
    fillDescriptor();
    trace_.configure(config_.ifhTraceLevel, toNative_(config_.traceFolder + "ifh.trc"),
                     toNative_(config_.traceFolder + "ifhold.trc"));

    if (!watch_.start())
        return kGeneralFailure;
    return 0;
}

int ClientHandler::shutdown()
{
    watch_.stop();
    dropConnection();
    trace_.close();
    return net_.netUnload();
}

std::uint16_t ClientHandler::check(std::uint16_t version)
{
    if (version != ifh::kIfhInterfaceVersion)
        return ifh::IFH_WRONG_VERSION;
    ifh::IfhMessage message{};
    return call(&message, &message);
}

std::uint16_t ClientHandler::call(const ifh::IfhMessage* input, ifh::IfhMessage* output)
{
    if (!input || !output)
        return ifh::IFH_GENERAL_FAILURE;
    // Input and output may be one record.
    const ifh::IfhMessage request = *input;
    trace_.callStarted(request);
    const std::uint16_t error = static_cast<std::uint16_t>(ifh::callIfhError(run(request, *output)));
    trace_.callEnded(request, *output, error);
    return error;
}

std::int16_t ClientHandler::run(ifh::IfhMessage input, ifh::IfhMessage& output)
{
    output = ifh::IfhMessage{input.functionCode, 1, 0, nullptr};
    switch (input.functionCode) {
    case ifh::FN_COMPATIBILITY:
    case ifh::FN_TRACE:
    case ifh::FN_INVALIDATEFILES:
        return 0;
    default:
        break;
    }
    if (isRejected(input.functionCode) || !sendsRequest(input))
        return kGeneralFailure;
    const std::int16_t connected = connect();
    if (connected != 0)
        return connected;
    // Request telegrams and their replies are exchanged here; until then the
    // service is not asked and the function fails.
    return kGeneralFailure;
}

std::int16_t ClientHandler::connect()
{
    if (reconnect_.exchange(0) != 0)
        dropConnection();
    if (object_ != 0)
        return 0;
    int handle = 0;
    std::int16_t error = net_.createObject(&handle, &descriptor_);
    if (error == 0)
        error = net_.connect(handle, config_.remoteHost.c_str(), config_.timeoutConnect);
    if (error != 0) {
        if (handle != 0)
            net_.destroyObject(handle);
        return mapNetError(error);
    }
    object_ = handle;
    return 0;
}

void ClientHandler::dropConnection()
{
    if (object_ != 0)
        net_.destroyObject(object_);
    object_ = 0;
}

void ClientHandler::fillDescriptor()
{
    descriptor_ = {};
    copyText(descriptor_.objectName, "XQUORLIN2");
    copyText(descriptor_.port, config_.port);
    descriptor_.field168 = 256;
    descriptor_.largestTelegram = 2048;
    descriptor_.traceLevel = config_.netTraceLevel;
    copyText(descriptor_.traceFile, config_.netTraceFile);
    copyText(descriptor_.oldTraceFile, config_.netOldTraceFile);
}

}
