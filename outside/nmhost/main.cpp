#include "abi/ServiceApi.h"
#include "outside/nmhost/ServiceHost.h"
#include "platform/library/SharedLibrary.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// The network manager host: loads a service plug-in, starts it with
// serviceEntry and serves it on the port the service names, until SIGTERM or
// SIGINT. The service reads its configuration from the working folder.
//
//   nmhost [--listen ADDRESS] PLUGIN
//
// PLUGIN is the plug-in's absolute path; ADDRESS the numeric address to listen
// on, 127.0.0.1 unless given.
namespace {

constexpr const char* kDefaultAddress = "127.0.0.1";

int usage()
{
    std::fprintf(stderr, "usage: nmhost [--listen ADDRESS] PLUGIN\n");
    return 2;
}

// A descriptor that reads while the host stops signals and hands them to the loop.
int stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

}

int main(int argc, char** argv)
{
    std::string address = kDefaultAddress;
    std::filesystem::path plugin;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--listen" && i + 1 < argc)
            address = argv[++i];
        else if (plugin.empty() && !argument.starts_with("-"))
            plugin = argument;
        else
            return usage();
    }
    if (plugin.empty())
        return usage();

    const int stopFd = stopSignals();
    if (stopFd < 0) {
        std::perror("nmhost: signals");
        return 1;
    }
    kit::SharedLibrary library;
    if (!library.load(plugin)) {
        std::fprintf(stderr, "nmhost: %s\n", library.error().c_str());
        return 1;
    }
    const auto entry = reinterpret_cast<ifh::ServiceEntryFn>(library.symbol(ifh::kServiceEntryName));
    ifh::ServiceDescriptor descriptor{};
    if (!entry || entry(ifh::kServiceHostVersion, &descriptor) != 1) {
        std::fprintf(stderr, "nmhost: the service did not start\n");
        return 1;
    }

    int exitCode = 0;
    {
        nmhost::ServiceHost host(descriptor);
        std::string error;
        if (host.listen(address, error)) {
            std::printf("%s listening on %s\n", descriptor.serviceName, host.listeningOn().c_str());
            std::fflush(stdout);
            host.run(stopFd);
        } else {
            std::fprintf(stderr, "nmhost: %s\n", error.c_str());
            exitCode = 1;
        }
    }
    descriptor.serviceExit();
    ::close(stopFd);
    return exitCode;
}
