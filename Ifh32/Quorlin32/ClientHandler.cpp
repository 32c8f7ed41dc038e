/*
 * Runs the client handler's life cycle. Start-up reads the INI file the runtime names, loads the
 * network library for its protocol, fills the configuration, the object descriptor and the trace,
 * and then starts the connection watch. Each call copies the request, runs it through the client
 * requests and traces both ends. Network errors from these steps are turned into IFH error codes
 * at the entry points.
 */
#include "Ifh32/Quorlin32/ClientHandler.h"

#include "Ifh32/Quorlin32/NetErrors.h"

#include <algorithm>
#include <cstring>

namespace quorlin {

namespace {

constexpr int kNetworkVersion = 512;

template <std::size_t N>
void copyText(char (&field)[N], const std::string& text)
{
    // Copies at most N-1 characters and fills the rest with zeros, so the field always ends with a
    // zero byte; a 20-character text in a 16-byte field keeps 15 characters.
    const std::size_t count = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), count);
    std::memset(field + count, 0, N - count);
}

}

// Members are built in declaration order, so config_, descriptor_ and reconnect_ exist, though
// they are not yet filled, when link_ and requests_ take them. The lambda reads the remote host
// from iniFile_ each time it is called, not at construction.
ClientHandler::ClientHandler(std::filesystem::path networkLibraryFolder, PathResolver toNative, TraceClock& clock)
    : toNative_(std::move(toNative))
    , net_(std::move(networkLibraryFolder))
    , trace_(clock)
    , link_(net_, config_, descriptor_, reconnect_, trace_, clock)
    , requests_(link_, config_, [this] { return readRemoteHost(iniFile_, config_.protocol); })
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
    // A null or empty path fails before anything is loaded, and the handler is left shut down.
    if (!iniPath || !*iniPath)
        return mapNetError(kNetNoIniFile);
    iniFile_ = toNative_(iniPath);

    const std::string protocol = readProtocol(iniFile_);
    // The protocol is needed before the library can load. The rest of the configuration is read
    // only after a successful load, so a failed load leaves config_ as it was.
    const std::int16_t loaded = net_.netLoad(kNetworkVersion, protocol.c_str());
    if (loaded != 0)
        return mapNetError(loaded);

    config_ = readClientConfig(iniFile_, protocol);
    fillDescriptor();
    trace_.configure(config_.ifhTraceLevel, toNative_(config_.traceFolder + "ifh.trc"),
                     toNative_(config_.traceFolder + "ifhold.trc"));

    // If the watch cannot start, start-up reports a general failure.
    if (!watch_.start())
        return kGeneralFailure;
    return 0;
}

int ClientHandler::shutdown()
{
    // The watch is stopped first, then the link is dropped, and the library is unloaded last; the
    // unload's result is the value returned.
    watch_.stop();
    link_.drop();
    trace_.close();
    return net_.netUnload();
}

std::uint16_t ClientHandler::check(std::uint16_t version)
{
    if (version != ifh::kIfhInterfaceVersion)
        return ifh::IFH_WRONG_VERSION;
    ifh::IfhMessage message{};
    // When the version matches, an empty call is run, with one record serving as both input and
    // output.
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
    // The output is reset from the input's function code, with null data, before the request runs.
    output = ifh::IfhMessage{input.functionCode, 1, 0, nullptr};
    return requests_.run(input, output);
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
