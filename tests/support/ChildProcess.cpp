/*
 * Starts a program with posix_spawn, joining its standard input and output to the test through two
 * pipes. It keeps the pid and the test's pipe ends, so later calls can write lines, read lines
 * against a deadline, send signals and reap the child. readLine keeps bytes beyond the first line
 * end in buffered_ for the next call. Once wait stores the exit status in ended_, signal and the
 * destructor leave the pid alone.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace kit::test {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up and never goes below zero, so a deadline 0.3 ms away gives poll 1 ms rather than 0 or
// a negative wait.
int millisLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder)
{
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    // Close-on-exec keeps the test's pipe ends out of the child. The dup2 copies on 0 and 1 do not
    // carry that flag, so the child keeps them.
    if (pipe2(input, O_CLOEXEC) != 0)
        return;
    // If either pipe fails, pid_ stays -1 and started() reports false.
    if (pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    const std::string path = program.string();
    // posix_spawn takes char*, hence the const_cast. Element 0 is the program's path, and the list
    // ends with a null pointer.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn does no PATH search, so the program has to be given as a path.
    const bool spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    // The ends are kept even when the spawn fails, so the destructor still closes them.
    input_ = input[1];
    output_ = output[0];
    if (spawned)
        pid_ = child;
}

ChildProcess::~ChildProcess()
{
    // A child that has already been reaped is not signalled again.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    closeInput();
    if (output_ >= 0)
        ::close(output_);
}

bool ChildProcess::writeLine(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::size_t written = 0;
    // Writes may be partial, so the loop continues from the offset reached. An interrupted write
    // is retried, and zero or an error gives false.
    while (input_ >= 0 && written < text.size()) {
        const ssize_t n = ::write(input_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return input_ >= 0;
}

void ChildProcess::closeInput()
{
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
}

std::optional<std::string> ChildProcess::readLine(int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // A whole line already in the buffer is returned without polling again.
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        pollfd waitFor{output_, POLLIN, 0};
        // When the time runs out, poll returns 0 and this gives nullopt. Any partial line stays
        // buffered for a later call.
        const int ready = ::poll(&waitFor, 1, millisLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[512];
        const ssize_t n = ::read(output_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 means the output has ended.
        if (n <= 0)
            return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

bool ChildProcess::signal(int number)
{
    return pid_ > 0 && !ended_ && ::kill(pid_, number) == 0;
}

std::optional<ExitStatus> ChildProcess::wait(int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (pid_ > 0 && !ended_) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        // A child ended by a signal gets code -1 and that signal number. A normal exit gets its
        // exit code and signal 0.
        if (done == pid_)
            ended_ = WIFSIGNALED(status) ? ExitStatus{-1, WTERMSIG(status)} : ExitStatus{WEXITSTATUS(status), 0};
        else if (done < 0 || Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once a status is stored, later calls return it at once.
    return ended_;
}

}
