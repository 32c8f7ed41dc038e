/*
 * Tests the length-prefixed framing over a connected local socket pair: sendFrame writes a
 * two-byte little-endian length and then the body, and a FrameReader rebuilds one frame per
 * receive call, reporting Ok, Timeout, TooLong or Closed. Each test gets a fresh pair and a fresh
 * reader from the fixture. It writes raw or framed bytes on one end and reads them on the other.
 * The tests check that a reader keeps a partial frame across timeouts, takes no bytes past its own
 * frame, refuses oversize lengths on both sides, reports a closed peer as a status, and carries on
 * through signal-interrupted waits.
 */
#include "outside/netframe/Frame.h"
#include "tests/support/Deadline.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

using netframe::FrameReader;
using netframe::FrameStatus;
using Clock = std::chrono::steady_clock;

// Both ends of a local stream connection.
class FramePair : public ::testing::Test {
protected:
    // A stream pair carries no message boundaries, so every split or merged frame seen below is
    // handled by the reader itself.
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends_), 0); }
    void TearDown() override
    {
        // Skips -1, which marks an end that was never opened or that closePeer has already closed.
        for (int end : ends_)
            if (end >= 0)
                close(end);
    }
    // Asserts that the whole buffer goes out in one write; a failed ASSERT here returns only from
    // this helper, not from the test.
    void writeRaw(const std::vector<std::uint8_t>& bytes) { ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void closePeer()
    {
        // Marks the end as closed so TearDown does not close the descriptor a second time.
        close(ends_[1]);
        ends_[1] = -1;
    }

    int ends_[2] = {-1, -1};
    FrameReader reader_;
};

std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& body)
{
    // The length prefix comes low byte first: a 5-byte body gives {5, 0}, and a 300-byte body
    // gives {44, 1}, since 300 = 1 * 256 + 44.
    std::vector<std::uint8_t> bytes{std::uint8_t(body.size() & 0xFF), std::uint8_t(body.size() >> 8)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST_F(FramePair, SendsLengthThenBytesAndReceivesThemBack)
{
    const std::vector<std::uint8_t> body{'T', 'M', 1, 2, 3};
    ASSERT_EQ(netframe::sendFrame(ends_[0], body.data(), body.size()), FrameStatus::Ok);
    std::uint8_t raw[16];
    // Header plus body is 2 + 5 = 7 bytes, and one read gets them all because nothing else was
    // written.
    ASSERT_EQ(read(ends_[1], raw, sizeof raw), 7);
    EXPECT_EQ(std::vector<std::uint8_t>(raw, raw + 7), framed(body));

    ASSERT_EQ(netframe::sendFrame(ends_[1], body.data(), body.size()), FrameStatus::Ok);
    ASSERT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::Ok);
    EXPECT_EQ(reader_.frame(), body);
}

TEST_F(FramePair, FramesWrittenTogetherArriveOneByOne)
{
    std::vector<std::uint8_t> both = framed({1, 2, 3});
    const std::vector<std::uint8_t> second = framed({4, 5});
    both.insert(both.end(), second.begin(), second.end());
    const std::vector<std::uint8_t> empty = framed({});
    both.insert(both.end(), empty.begin(), empty.end());
    // All three frames arrive in a single write, so each receive must stop at the end of its
    // frame; the empty frame is only the header {0, 0}.
    writeRaw(both);

    ASSERT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::Ok);
    EXPECT_EQ(reader_.frame(), (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::Ok);
    EXPECT_EQ(reader_.frame(), (std::vector<std::uint8_t>{4, 5}));
    ASSERT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::Ok);
    EXPECT_TRUE(reader_.frame().empty());
    // With the buffered frames used up, a zero timeout returns Timeout at once.
    EXPECT_EQ(reader_.receive(ends_[0], 0), FrameStatus::Timeout);
}

TEST_F(FramePair, AReaderTakesNothingBeyondItsFrame)
{
    std::vector<std::uint8_t> bytes = framed({1, 2, 3});
    const std::vector<std::uint8_t> second = framed({4, 5});
    bytes.insert(bytes.end(), second.begin(), second.end());
    writeRaw(bytes);

    ASSERT_EQ(reader_.receive(ends_[0], 0), FrameStatus::Ok);
    EXPECT_EQ(reader_.frame(), (std::vector<std::uint8_t>{1, 2, 3}));
    // A fresh reader can see the second frame only if the first reader left those bytes in the
    // socket instead of reading ahead into its own buffer.
    FrameReader next;
    ASSERT_EQ(next.receive(ends_[0], 0), FrameStatus::Ok) << "a hello read by one reader, a request by the next";
    EXPECT_EQ(next.frame(), (std::vector<std::uint8_t>{4, 5}));
    // The first reader kept nothing back either, so it finds nothing left.
    EXPECT_EQ(reader_.receive(ends_[0], 0), FrameStatus::Timeout);
}

TEST_F(FramePair, KeepsAFrameSplitAcrossATimeout)
{
    std::vector<std::uint8_t> body(300);
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = std::uint8_t(i);
    const std::vector<std::uint8_t> bytes = framed(body);

    // Only the first of the two length bytes arrives, so the reader cannot know the size yet.
    writeRaw({bytes.begin(), bytes.begin() + 1});
    EXPECT_EQ(reader_.receive(ends_[0], 20), FrameStatus::Timeout);
    // Completes the header and sends 98 of the 300 body bytes; the reader must keep what it
    // already has across both timeouts.
    writeRaw({bytes.begin() + 1, bytes.begin() + 100});
    EXPECT_EQ(reader_.receive(ends_[0], 20), FrameStatus::Timeout);
    writeRaw({bytes.begin() + 100, bytes.end()});
    ASSERT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::Ok);
    EXPECT_EQ(reader_.frame(), body);
}

TEST_F(FramePair, RefusesFramesAboveTheLimitOnBothSides)
{
    const std::vector<std::uint8_t> largest(netframe::kMaxFrameBytes, 7);
    const std::vector<std::uint8_t> tooLarge(netframe::kMaxFrameBytes + 1, 7);
    // The frame one byte over the limit is refused before anything is written, so the peer's next
    // frame is the largest allowed one.
    EXPECT_EQ(netframe::sendFrame(ends_[0], tooLarge.data(), tooLarge.size()), FrameStatus::TooLong);
    ASSERT_EQ(netframe::sendFrame(ends_[0], largest.data(), largest.size()), FrameStatus::Ok);
    FrameReader peer;
    ASSERT_EQ(peer.receive(ends_[1], 1000), FrameStatus::Ok) << "the refused frame left nothing behind";
    EXPECT_EQ(peer.frame(), largest);

    writeRaw({0x01, 0x08, 0, 0});  // announces 2049 bytes
    EXPECT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::TooLong);
    // Once a length above the limit has been read, the frame boundaries are lost, so the reader
    // keeps reporting TooLong.
    EXPECT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::TooLong) << "the stream cannot be followed";
}

TEST_F(FramePair, AClosedPeerIsAStatusNotASignal)
{
    // The header promises 5 bytes but only 2 follow before the close, so the reader must report
    // Closed instead of a partial frame.
    writeRaw({5, 0, 1, 2});
    closePeer();
    EXPECT_EQ(reader_.receive(ends_[0], 1000), FrameStatus::Closed);
    const std::uint8_t body[] = {1};
    // By default a write to a socket whose peer has closed raises SIGPIPE, which would end the
    // test process; sendFrame must return Closed instead.
    EXPECT_EQ(netframe::sendFrame(ends_[0], body, sizeof body), FrameStatus::Closed);
}

// Counts how often the handler has run, so interruptWait can tell that a signal was delivered.
std::atomic<int> signalsTaken{0};

void countSignal(int)
{
    ++signalsTaken;
}

// Waits until the thread sleeps in a system call (state "S" in /proc), as a
// receiver does while it waits; false when it does not within a generous time.
bool awaitAsleep(pid_t thread)
{
    const std::string stat = "/proc/self/task/" + std::to_string(thread) + "/stat";
    return kit::test::waitFor(
        [&] {
            std::ifstream in(stat);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The state follows the command, which ends with the last ")".
            const std::size_t at = text.rfind(')');
            // at + 2 skips the ")" and the space that follows it.
            return at != std::string::npos && at + 2 < text.size() && text[at + 2] == 'S';
        },
        std::chrono::milliseconds(10000), std::chrono::milliseconds(1));
}

// Interrupts the receiver once it waits, and returns once it waits again.
void interruptWait(pthread_t receiver, pid_t receiverThread)
{
    // If the receiver never goes to sleep, no signal is sent at all.
    if (!awaitAsleep(receiverThread))
        return;
    // Taken before the kill, so a changed count proves the handler ran for this signal.
    const int taken = signalsTaken;
    pthread_kill(receiver, SIGUSR1);
    while (signalsTaken == taken)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Waiting for the receiver to sleep again makes the next interrupt hit a new wait, not the
    // same one.
    awaitAsleep(receiverThread);
}

TEST_F(FramePair, AnInterruptedWaitGoesOnWithTheTimeLeft)
{
    struct sigaction action{};
    action.sa_handler = countSignal;  // no SA_RESTART: poll returns EINTR
    struct sigaction previous{};
    // Keeps the previous action so it can be restored at the end.
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    const pthread_t receiver = pthread_self();
    const pid_t receiverThread = gettid();

    // Five interrupts land during the single 400 ms receive below.
    std::thread interrupter([receiver, receiverThread] {
        for (int i = 0; i < 5; ++i)
            interruptWait(receiver, receiverThread);
    });
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(reader_.receive(ends_[0], 400), FrameStatus::Timeout);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    interrupter.join();
    // These bounds show that the interruptions neither cut the wait short nor stretched it far
    // past 400 ms.
    EXPECT_GE(waited, 390);
    EXPECT_LT(waited, 1000);

    // Here an interruption comes before the data, so receive must keep waiting and then return the
    // frame.
    std::thread late([this, receiver, receiverThread] {
        interruptWait(receiver, receiverThread);
        writeRaw(framed({9}));
    });
    EXPECT_EQ(reader_.receive(ends_[0], 2000), FrameStatus::Ok);
    late.join();
    // Restores the earlier SIGUSR1 action for the tests that follow.
    sigaction(SIGUSR1, &previous, nullptr);
}

}
