/*
 * Tests the hello frame: encodeHello and decodeHello round-trip an id and a name, decoding cuts
 * over-long names and refuses foreign or malformed frames, and localHello reports this process and
 * this host.
 */
#include "outside/netframe/Hello.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using netframe::Hello;

TEST(Hello, RoundTripsTheIdentity)
{
    const Hello hello{-5, "werkstatt-pc-07"};
    const std::vector<std::uint8_t> frame = netframe::encodeHello(hello);
    // There are eight header bytes before the name, so this frame is 8 + 15 = 23 bytes.
    EXPECT_EQ(frame.size(), 8u + hello.clientName.size());
    const auto decoded = netframe::decodeHello(frame);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->clientId, -5);
    EXPECT_EQ(decoded->clientName, "werkstatt-pc-07");
}

TEST(Hello, CutsLongNamesAndRefusesForeignFrames)
{
    // Forty characters go in, and decoding keeps only the first kMaxClientNameBytes of them.
    const auto cut = netframe::decodeHello(netframe::encodeHello({1, std::string(40, 'x')}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->clientName, std::string(netframe::kMaxClientNameBytes, 'x'));

    std::vector<std::uint8_t> frame = netframe::encodeHello({1, "pc"});
    frame[0] = 'X';
    EXPECT_FALSE(netframe::decodeHello(frame));
    // Seven bytes, one short of the eight-byte header.
    EXPECT_FALSE(netframe::decodeHello({'H', 'E', 'L', 'O', 1, 0, 0}));
    EXPECT_FALSE(netframe::decodeHello(std::vector<std::uint8_t>(8 + 32, 'H')));
    std::vector<std::uint8_t> withZero = netframe::encodeHello({1, "p"});
    // A zero byte appended after the name makes the frame invalid.
    withZero.push_back(0);
    EXPECT_FALSE(netframe::decodeHello(withZero));
}

TEST(Hello, LocalIdentityIsThisProcessOnThisHost)
{
    const Hello hello = netframe::localHello();
    EXPECT_EQ(hello.clientId, getpid());
    char host[256] = {};
    // Reads at most 255 bytes, so the zeroed buffer stays terminated even when the name is cut.
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(hello.clientName, std::string(host).substr(0, netframe::kMaxClientNameBytes));
}

}
