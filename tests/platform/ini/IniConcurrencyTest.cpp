#include "platform/ini/IniFile.h"

#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

namespace ini = kit::ini;
using kit::test::readFile;
using kit::test::TempFolder;
using kit::test::writeFile;

namespace {

pid_t startWriter(const std::vector<std::string>& args)
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    const std::string program = std::string(bin ? bin : ".") + "/ini_stress_writer";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> entriesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto end = text.find("\r\n", begin);
        if (end == std::string::npos) {
            lines.push_back(text.substr(begin) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

}

// Several rounds, since a race shows in some runs only.
TEST(IniConcurrency, ParallelWritersLoseNothing)
{
    TempFolder folder;
    constexpr int kWriters = 8;
    constexpr int kKeys = 200;
    for (int round = 0; round < 3; ++round) {
        const auto file = folder / ("shared" + std::to_string(round) + ".ini");
        std::vector<pid_t> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.push_back(startWriter({file.string(), "W" + std::to_string(w), "0", std::to_string(kKeys)}));
            ASSERT_GT(writers.back(), 0);
        }
        for (const pid_t pid : writers) {
            const int status = waitFor(pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        EXPECT_EQ(ini::sectionNames(file).size(), static_cast<std::size_t>(kWriters));
        for (int w = 0; w < kWriters; ++w) {
            const auto section = "W" + std::to_string(w);
            ASSERT_EQ(ini::keyNames(file, section).size(), static_cast<std::size_t>(kKeys)) << section;
            for (int i = 0; i < kKeys; ++i) {
                const auto n = std::to_string(i);
                ASSERT_EQ(ini::read(file, section, "K" + n), "V" + n) << section;
            }
        }
        EXPECT_EQ(linesOf(readFile(file)).size(), static_cast<std::size_t>(kWriters * (kKeys + 1)));
    }
}

// A writer killed at any moment leaves a whole file: every line complete and
// the keys a gap-free run, with the progress mark at most one key behind.
TEST(IniConcurrency, KilledWriterNeverTearsTheFile)
{
    TempFolder folder;
    const auto file = folder / "killed.ini";
    writeFile(file, "[Progress]\r\nlast=-1\r\n[Data]\r\n");
    std::mt19937 random(12345);
    long next = 0;
    long written = 0;
    for (int round = 0; round < 40; ++round) {
        const auto size = std::filesystem::file_size(file);
        const pid_t pid = startWriter({file.string(), "Data", std::to_string(next), "1000000", "--progress"});
        ASSERT_GT(pid, 0);
        // Kill it at some moment after it has begun to write.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::filesystem::file_size(file) == size && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        kill(pid, SIGKILL);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own";

        const auto lines = linesOf(readFile(file));
        ASSERT_GE(lines.size(), 3u);
        ASSERT_EQ(lines[0], "[Progress]");
        ASSERT_EQ(lines[2], "[Data]");
        const long last = std::stol(lines[1].substr(lines[1].find('=') + 1));
        ASSERT_EQ(lines[1], "last=" + std::to_string(last));
        for (std::size_t i = 3; i < lines.size(); ++i) {
            const auto n = std::to_string(i - 3);
            ASSERT_EQ(lines[i], "K" + n + "=V" + n) << "round " << round;
        }
        const long keys = static_cast<long>(lines.size()) - 3;
        ASSERT_TRUE(last == keys - 1 || last == keys - 2) << "last=" << last << " keys=" << keys;
        // Going on after the progress mark rewrites the same value and then the mark.
        next = last + 1;
        written = keys;
        // A writer killed just before renaming leaves its one temporary file.
        ASSERT_LE(entriesOf(folder.path()).size(), 2u);
    }
    EXPECT_GT(written, 40);

    // The next replace takes a left-over temporary file away.
    ASSERT_TRUE(ini::write(file, "Progress", "last", "done"));
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"killed.ini"});
}
