#include "outside/netframe/Frame.h"
#include "outside/netframe/Hello.h"
#include "platform/library/LibraryName.h"
#include "tests/Ifh32/Dravik32/TelegramWire.h"
#include "tests/platform/support/TempFolder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>

// The network manager host as a process on 127.0.0.1, serving the real
// service and the simulated interface handler, talked to through the framing
// library as the client's network library does.
namespace ifh::test {
namespace {

constexpr int kWaitMs = 5000;

std::filesystem::path binFolder()
{
    const char* bin = std::getenv("KIT_BIN_DIR");
    return std::filesystem::absolute(bin ? bin : ".");
}

// A socket connected to the host on 127.0.0.1, or -1.
int connectTo(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

// One client connection: a hello, then telegrams one per frame.
class Client {
public:
    Client(int port, const netframe::Hello& hello)
        : socket_(connectTo(port))
        , connected_(socket_ >= 0)
    {
        const Bytes greeting = netframe::encodeHello(hello);
        if (connected_)
            send(greeting);
    }
    ~Client()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return connected_; }
    void send(const Bytes& frame)
    {
        EXPECT_EQ(netframe::sendFrame(socket_, frame.data(), frame.size()), netframe::FrameStatus::Ok);
    }
    netframe::FrameStatus receive(int timeoutMs = kWaitMs) { return reader_.receive(socket_, timeoutMs); }
    Reply reply()
    {
        EXPECT_EQ(receive(), netframe::FrameStatus::Ok);
        return decode(reader_.frame());
    }
    Reply exchange(Request& request)
    {
        send(request.bytes());
        return reply();
    }
    Reply exchange(Request&& request) { return exchange(request); }

private:
    int socket_ = -1;
    bool connected_ = false;
    netframe::FrameReader reader_;
};

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::test::writeFile(folder_ / "corvane.ini", "[Configuration]\r\nInterface=SIM\r\n[TCP]\r\nPort=0\r\n");
        int output[2];
        ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
        const std::string program = (binFolder() / "nmhost").string();
        const std::string plugin = (binFolder() / *kit::nativeLibraryFileName("Dravik32.dll")).string();
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            if (chdir(folder_.path().c_str()) != 0)
                _exit(126);
            execl(program.c_str(), program.c_str(), plugin.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(output[1]);
        output_ = output[0];
        const std::string line = readLine();
        std::smatch found;
        ASSERT_TRUE(std::regex_search(line, found, std::regex("listening on 127\\.0\\.0\\.1 port (\\d+)"))) << line;
        port_ = std::stoi(found[1]);
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0)
            ::close(output_);
    }

    // The host's first line on its output.
    std::string readLine()
    {
        std::string line;
        char c = 0;
        pollfd waitFor{output_, POLLIN, 0};
        while (::poll(&waitFor, 1, kWaitMs) > 0 && ::read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // SIGTERM, then the exit status; -1 when the host does not end in time.
    int terminate()
    {
        kill(pid_, SIGTERM);
        int status = 0;
        for (int i = 0; i < kWaitMs / 10; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }

    int port_ = 0;

private:
    kit::test::TempFolder folder_;
    pid_t pid_ = -1;
    int output_ = -1;
};

const netframe::Hello owner{4711, "WORKSHOP1"};
const netframe::Hello other{4712, "WORKSHOP2"};

TEST_F(Host, ServesTelegramsAndAnswersPendingFunctionsWhenTheyAreDone)
{
    Client client(port_, owner);
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.receive(200), netframe::FrameStatus::Timeout) << "an accepted client hears nothing";

    const Reply init = client.exchange(initRequest());
    EXPECT_EQ(init.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(init.word(0), 0);
    const Reply version = client.exchange(Request(1, FN_GETVERSION));
    EXPECT_EQ(version.sequence, 1u);
    EXPECT_EQ(version.text(1), "SIM interface handler 1.00");

    const auto sent = std::chrono::steady_clock::now();
    const Reply later = client.exchange(Request(2, FN_SENDECUTEL).block("delay=800;echo"));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(800));
    EXPECT_EQ(later.sequence, 2u);
    EXPECT_EQ(later.command, static_cast<std::uint32_t>(FN_SENDECUTEL));
    EXPECT_EQ(later.word(1), 0) << "done";
    EXPECT_EQ(later.data(3), (Bytes{'d', 'e', 'l', 'a', 'y', '=', '8', '0', '0', ';', 'e', 'c', 'h', 'o'}));

    EXPECT_EQ(client.exchange(Request(3, FN_END)).word(0), 0);
    EXPECT_EQ(terminate(), 0);
}

TEST_F(Host, RefusedClientGetsTheBusyReplyAndStaysConnected)
{
    Client first(port_, owner);
    ASSERT_EQ(first.exchange(initRequest()).word(0), 0);

    Client second(port_, other);
    const Reply busy = second.reply();
    EXPECT_EQ(busy.sequence, 0u);
    EXPECT_EQ(busy.command, static_cast<std::uint32_t>(FN_INIT));
    EXPECT_EQ(busy.word(0), 39);
    const Reply again = second.exchange(Request(5, FN_GETVERSION));
    EXPECT_EQ(again.sequence, 5u);
    EXPECT_EQ(again.word(0), 39);

    EXPECT_EQ(first.exchange(Request(1, FN_GETVERSION)).word(0), 0);
    EXPECT_EQ(terminate(), 0) << "with two sessions open";
}

TEST_F(Host, OwnerComesBackAfterItsConnectionWasClosed)
{
    {
        Client first(port_, owner);
        ASSERT_EQ(first.exchange(initRequest()).word(0), 0);
    }
    Client again(port_, owner);
    EXPECT_EQ(again.receive(200), netframe::FrameStatus::Timeout) << "accepted";
    EXPECT_EQ(again.exchange(Request(1, FN_GETVERSION)).word(0), 0);
}

TEST_F(Host, ConnectionWithoutHelloIsClosed)
{
    const int socket = connectTo(port_);
    ASSERT_GE(socket, 0);
    const Bytes telegram = Request(1, FN_GETVERSION).bytes();
    ASSERT_EQ(netframe::sendFrame(socket, telegram.data(), telegram.size()), netframe::FrameStatus::Ok);
    netframe::FrameReader reader;
    EXPECT_EQ(reader.receive(socket, kWaitMs), netframe::FrameStatus::Closed);
    ::close(socket);
}

}
}
