// A stand-in for Windows' notepad.exe, the editor Quilmar starts by default.
// It appends how it was started to "<its own file name>.log" beside itself,
// then hands its arguments to the desktop's editor: the program that the
// machine configuration names under [System] TextEditor (xdg-open on the
// demo). Without one it only records, as on a test machine.
#include "outside/argline/ArgumentLine.h"
#include "platform/machine/MachineConfig.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool record(const std::filesystem::path& log, const std::string& line)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Several starts at once each keep their line whole.
    ::flock(fd, LOCK_EX);
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return written == line.size();
}

}

int main(int argc, char** argv)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path log = self.parent_path() / (self.filename().string() + ".log");
    if (error || !record(log, kit::argumentLine(argc, argv) + '\n')) {
        std::perror(log.c_str());
        return 2;
    }

    std::string editor = kit::machineSetting("System", "TextEditor");
    if (editor.empty())
        return 0;
    std::vector<char*> arguments {editor.data()};
    for (int index = 1; index < argc; ++index)
        arguments.push_back(argv[index]);
    arguments.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, editor.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", argv[0], editor.c_str());
        return 1;
    }
    return 0;
}
