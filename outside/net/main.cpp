// A stand-in for the Windows command "net.exe send": it delivers nothing and
// appends each start to an outbox file instead, so that one can see exactly
// what a program asked it to send.
//
// The outbox is the file named by KIT_NET_OUTBOX, else "outbox.txt" beside
// this program. One line per start, in the stand-ins' argument record
// (outside/argline).
#include "outside/argline/ArgumentLine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path outbox()
{
    if (const char* named = std::getenv("KIT_NET_OUTBOX"); named && *named)
        return named;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / "outbox.txt";
}

}

int main(int argc, char** argv)
{
    const std::string line = kit::argumentLine(argc, argv) + '\n';
    const std::filesystem::path file = outbox();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(file.c_str());
        return 2;
    }
    // Several starts at once each keep their line whole.
    ::flock(fd, LOCK_EX);
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0) {
            std::perror(file.c_str());
            return 2;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return 0;
}
