/*
 * Tests the free functions that turn INI text into client settings, and the reading of a whole INI
 * file into a ClientConfig. Timeouts, network trace codes and the trace folder are checked case by
 * case. The file tests write an INI into a RuntimeFolder, read the protocol name first with
 * readProtocol and pass it to readClientConfig, which reads that protocol's section. Defaults, a
 * missing file and over-long values are covered too.
 */
#include "Ifh32/Quorlin32/ClientConfig.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using quorlin::ClientConfig;

TEST(ClientConfig, TimeoutsReadInCNotationCutTo16BitsAndBounded)
{
    struct Case {
        const char* text;
        std::uint16_t expected;
    };
    // Text is parsed in C notation (0x hex, leading 0 octal, so 012 is 10) and cut to 16 bits, so
    // 70000 becomes 70000 - 65536 = 4464. 60000 is bounded to 59000, and 0xFFFF, whether written
    // as 65535, 0xFFFF or -1, gives the default passed in, 5000 here. Unparsable text gives 0, and
    // leading blanks are skipped.
    const Case cases[] = {
        {"0x1F40", 8000}, {"70000", 4464}, {"60000", 59000}, {"59000", 59000}, {"-1", 5000},
        {"65535", 5000}, {"0xFFFF", 5000}, {"012", 10}, {"0", 0}, {"1234", 1234}, {"abc", 0}, {" 300", 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quorlin::timeoutFromText(c.text, 5000), c.expected) << c.text;
}

TEST(ClientConfig, NetworkTraceLevelCodes)
{
    struct Case {
        const char* text;
        std::uint32_t code;
    };
    // Levels 0 to 6 map to fixed codes, 5 and 6 to the same one; 7 and above and negative levels
    // give 0xFFFF, while empty or non-numeric text gives 0.
    const Case cases[] = {
        {"0", 0}, {"1", 0x110}, {"2", 0x120}, {"3", 0x130}, {"4", 0x101}, {"5", 0x131}, {"6", 0x131},
        {"7", 0xFFFF}, {"9", 0xFFFF}, {"-1", 0xFFFF}, {"", 0}, {"x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quorlin::netTraceLevelCode(c.text), c.code) << c.text;
}

TEST(ClientConfig, TraceFolderEndsInOneSeparator)
{
    // A separator is added only when missing, and an empty path means the current folder.
    EXPECT_EQ(quorlin::traceFolderOf("C:\\TRACE"), "C:\\TRACE\\");
    EXPECT_EQ(quorlin::traceFolderOf("C:\\TRACE\\"), "C:\\TRACE\\");
    EXPECT_EQ(quorlin::traceFolderOf("."), ".\\");
    EXPECT_EQ(quorlin::traceFolderOf(""), ".\\");
}

class ClientConfigFile : public ::testing::Test {
protected:
    // writeIni returns the file it wrote, and it is kept in ini_ for the read calls.
    void write(const std::string& lines) { ini_ = runtime_.writeIni(lines); }

    quorlin::test::RuntimeFolder runtime_;
    // Declared after runtime_, so the folder object exists when this default path is built from
    // it.
    fs::path ini_ = runtime_.path() / "corvane.ini";
};

TEST_F(ClientConfigFile, ReadsEveryKeyFromTheProtocolsSection)
{
    // Port is kept as text whatever its value, and SystemTraceNet=2 maps to 0x120 as in the code
    // table above.
    write("[Configuration]\nNetworkProtocol=TCP\nSystemTraceNet=2\nTracePath=C:\\TRACE\nIfhtrace=3\n"
          "[TCP]\nPort=68019999\nRemoteHost=werkstatt7\nTimeoutConnect=0x1F40\nTimeoutReceive=70000\n"
          "TimeoutFunction=60000\n");
    // The protocol name selects the [TCP] section that readClientConfig reads.
    const std::string protocol = quorlin::readProtocol(ini_);
    EXPECT_EQ(protocol, "TCP");
    const ClientConfig config = quorlin::readClientConfig(ini_, protocol);
    EXPECT_EQ(config.port, "68019999");
    EXPECT_EQ(config.remoteHost, "werkstatt7");
    EXPECT_EQ(config.timeoutConnect, 8000);
    EXPECT_EQ(config.timeoutReceive, 4464);
    EXPECT_EQ(config.timeoutFunction, 59000);
    EXPECT_EQ(config.netTraceLevel, 0x120u);
    // TracePath gains its separator, and both network trace files are placed in that folder.
    EXPECT_EQ(config.traceFolder, "C:\\TRACE\\");
    EXPECT_EQ(config.netTraceFile, "C:\\TRACE\\trace.net");
    EXPECT_EQ(config.netOldTraceFile, "C:\\TRACE\\traceold.net");
    EXPECT_EQ(config.ifhTraceLevel, 3);
}

TEST_F(ClientConfigFile, MissingKeysTakeTheirDefaults)
{
    // There is no NetworkProtocol key, and TimeoutConnect=-1 falls back to its default just as
    // timeoutFromText does for 0xFFFF.
    write("[Configuration]\nTracePath=C:\\TRACE\\\n[TCP]\nTimeoutConnect=-1\n");
    const std::string protocol = quorlin::readProtocol(ini_);
    EXPECT_EQ(protocol, "UNDEF");
    // The TCP section is still read by name, even though the protocol came out UNDEF.
    const ClientConfig config = quorlin::readClientConfig(ini_, "TCP");
    EXPECT_EQ(config.port, "6801");
    EXPECT_EQ(config.remoteHost, "");
    EXPECT_EQ(config.timeoutConnect, 5000);
    EXPECT_EQ(config.timeoutReceive, 5000);
    EXPECT_EQ(config.timeoutFunction, 59000);
    EXPECT_EQ(config.netTraceLevel, 0u);
    EXPECT_EQ(config.netTraceFile, "C:\\TRACE\\trace.net");
    EXPECT_EQ(config.ifhTraceLevel, 0);

    // Without any file every value takes its default, and the trace folder becomes the current
    // one.
    fs::remove(ini_);
    const ClientConfig none = quorlin::readClientConfig(ini_, quorlin::readProtocol(ini_));
    EXPECT_EQ(none.protocol, "UNDEF");
    EXPECT_EQ(none.traceFolder, ".\\");
    EXPECT_EQ(none.netTraceFile, ".\\trace.net");
}

TEST_F(ClientConfigFile, LongValuesAreCut)
{
    // Both values run past the lengths the reader keeps: the protocol is cut to 255 characters.
    write("[Configuration]\nNetworkProtocol=" + std::string(300, 'P') + "\nTracePath=C:\\" + std::string(300, 'T')
          + "\n");
    EXPECT_EQ(quorlin::readProtocol(ini_).size(), 255u);
    const ClientConfig config = quorlin::readClientConfig(ini_, "TCP");
    EXPECT_EQ(config.traceFolder.size(), 260u);  // 259 and the separator
    // The trace file path is cut to 255 characters, even though its folder alone holds 260.
    EXPECT_EQ(config.netTraceFile.size(), 255u);
}

}
