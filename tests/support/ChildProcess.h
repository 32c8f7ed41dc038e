#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::test {

// How a child process ended: its exit code, or the signal that ended it.
struct ExitStatus {
    int code = -1;
    int signal = 0;
};

// A program run as a child of the test, never through a shell: its standard
// input and output are pipes to the test, its errors go where the test's go.
// It is killed and reaped when the object goes, so no test leaves one behind.
class ChildProcess {
public:
    // Starts the program in the folder (the test's own when empty).
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& folder = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    bool writeLine(std::string_view line);
    void closeInput();
    // The next line of its output without the line end; none when the time
    // runs out or the output ends first.
    std::optional<std::string> readLine(int timeoutMs);

    bool signal(int number);
    // How it ended, when it ends within the time.
    std::optional<ExitStatus> wait(int timeoutMs);

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::optional<ExitStatus> ended_;
};

}
