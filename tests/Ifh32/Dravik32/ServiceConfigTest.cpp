/*
 * Tests readServiceConfig on corvane.ini files written to temporary folders. The cases cover
 * defaults for a missing file, file, section and key names in any case, and the choice between
 * Interface and Interface2. They also cover the port and owner time-out read from the section
 * named by NetworkProtocol, number parsing, trace levels and files, and the 255-character cut that
 * describeService keeps.
 */
#include "Ifh32/Dravik32/Descriptor.h"
#include "Ifh32/Dravik32/ServiceConfig.h"
#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

namespace ifh {
namespace {

// The file is read before the folder goes, so the returned config needs nothing on disk.
ServiceConfig configOf(const std::string& text)
{
    kit::test::TempFolder folder;
    kit::test::writeFile(folder / "corvane.ini", text);
    return readServiceConfig(folder / "corvane.ini");
}

TEST(ServiceConfig, MissingFileGivesTheDefaults)
{
    kit::test::TempFolder folder;
    const ServiceConfig config = readServiceConfig(folder / "corvane.ini");
    EXPECT_EQ(config.interfaceName, "VEXA");
    EXPECT_EQ(config.networkProtocol, "TCP");
    EXPECT_EQ(config.port, "6801");
    EXPECT_EQ(config.traceFolder, ".");
    EXPECT_EQ(config.simulationFolder, ".");
    EXPECT_EQ(config.traceFile, ".\\dravik.net");
    EXPECT_EQ(config.oldTraceFile, ".\\draviko.net");
    EXPECT_EQ(config.traceLevel, 0u);
    EXPECT_EQ(config.IfhTrace, 0);
    EXPECT_EQ(config.IgnoreNotification, 0);
}

TEST(ServiceConfig, FileIsTheWorkingFoldersWhateverTheCaseOfItsName)
{
    kit::test::TempFolder folder;
    // An upper-case file name, section and key still give the values.
    kit::test::writeFile(folder / "CORVANE.INI", "[CONFIGURATION]\r\nINTERFACE=KBUS\r\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const ServiceConfig config = readServiceConfig(serviceIniFile());
    // The previous working folder is restored before checking, so a failed check does not leave
    // later tests in the temporary folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(config.interfaceName, "KBUS");
}

TEST(ServiceConfig, InterfaceOfTheRemotePairGivesWayToTheSecondOne)
{
    // QUOR2 and qlin2, in any case, give way to Interface2, and "Remote" without an Interface2
    // falls back to the default VEXA. Names that only start with these, such as QUOR2X or
    // REMOTE:xyz, are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Interface=QUOR2\r\nInterface2=STD:OBD\r\n", "STD:OBD"},
        {"Interface=qlin2\r\nInterface2=KBUS\r\n", "KBUS"},
        {"Interface=Remote\r\n", "VEXA"},
        {"Interface=REMOTE:xyz\r\nInterface2=KBUS\r\n", "REMOTE:xyz"},
        {"Interface=QUOR2X\r\nInterface2=KBUS\r\n", "QUOR2X"},
        {"Interface=STD:CAN\r\n", "STD:CAN"},
    };
    for (const auto& [lines, interfaceName] : cases)
        EXPECT_EQ(configOf("[Configuration]\r\n" + std::string(lines)).interfaceName, interfaceName) << lines;
}

TEST(ServiceConfig, PortComesFromTheProtocolsSection)
{
    // The port comes from [UDP] because NetworkProtocol names it, and the Port under [TCP] is
    // ignored.
    const ServiceConfig config = configOf("[Configuration]\r\nNetworkProtocol=UDP\r\n[TCP]\r\nPort=1\r\n"
                                          "[UDP]\r\nPort=7000\r\n");
    EXPECT_EQ(config.networkProtocol, "UDP");
    EXPECT_EQ(config.port, "7000");
    EXPECT_FALSE(isTcpProtocol(config.networkProtocol));
    // The protocol name is compared without regard to case.
    EXPECT_TRUE(isTcpProtocol("tcp"));
}

TEST(ServiceConfig, NumbersTraceLevelsAndTraceFiles)
{
    const ServiceConfig config = configOf("[Configuration]\r\nTracePath=C:\\TRACE\\\r\nSimulationPath=D:\\SIM\r\n"
                                          "IfhTrace=3\r\nSystemTraceIfh=12abc\r\nSimulation=x1\r\nUBattHandling=-2\r\n"
                                          "IgnitionHandling=70000\r\nIgnoreNotification=1\r\n");
    // A trailing backslash on TracePath is not doubled when the file names are added.
    EXPECT_EQ(config.traceFile, "C:\\TRACE\\dravik.net");
    EXPECT_EQ(config.oldTraceFile, "C:\\TRACE\\draviko.net");
    EXPECT_EQ(config.simulationFolder, "D:\\SIM");
    EXPECT_EQ(config.IfhTrace, 3);
    // Leading digits count, so "12abc" gives 12, while a value such as "x1" that does not start
    // with a digit gives 0. -2 and 70000 are kept as they are.
    EXPECT_EQ(config.SystemTraceIfh, 12);
    EXPECT_EQ(config.Simulation, 0);
    EXPECT_EQ(config.UBattHandling, -2);
    EXPECT_EQ(config.IgnitionHandling, 70000);
    EXPECT_EQ(config.IgnoreNotification, 1);

    // serviceTraceLevel maps 1 to 3 onto steps of 0x10, 4 onto 0x01, 5 and 6 onto 0x31, and 7 or a
    // negative value onto 0xFFFF.
    const std::pair<int, std::uint32_t> levels[] = {{0, 0},      {1, 0x10},   {2, 0x20}, {3, 0x30},
                                                    {4, 0x01},   {5, 0x31},   {6, 0x31}, {7, 0xFFFF},
                                                    {-1, 0xFFFF}};
    for (const auto& [value, level] : levels)
        EXPECT_EQ(serviceTraceLevel(value), level) << value;
    // SystemTraceNet=5 goes through the same mapping and gives 0x31.
    EXPECT_EQ(configOf("[Configuration]\r\nSystemTraceNet=5\r\n").traceLevel, 0x31u);
}

TEST(ServiceConfig, OwnerTimeOutComesFromTheProtocolsSectionAndFallsBackToAMinute)
{
    using std::chrono::milliseconds;
    // A missing, zero, negative or non-numeric TimeoutOwner gives 60000 ms, and with
    // NetworkProtocol=UDP the [UDP] value is used.
    const std::pair<const char*, milliseconds> cases[] = {
        {"[TCP]\r\nPort=1\r\n", milliseconds(60000)},
        {"[TCP]\r\nTimeoutOwner=1500\r\n", milliseconds(1500)},
        {"[TCP]\r\nTimeoutOwner=0\r\n", milliseconds(60000)},
        {"[TCP]\r\nTimeoutOwner=-5\r\n", milliseconds(60000)},
        {"[TCP]\r\nTimeoutOwner=later\r\n", milliseconds(60000)},
        {"[Configuration]\r\nNetworkProtocol=UDP\r\n[TCP]\r\nTimeoutOwner=1\r\n[UDP]\r\nTimeoutOwner=7000\r\n",
         milliseconds(7000)},
    };
    for (const auto& [lines, timeout] : cases)
        EXPECT_EQ(configOf(lines).ownerTimeout, timeout) << lines;
}

TEST(ServiceConfig, ValuesAreCutTo255Characters)
{
    // A 300-character TracePath is cut to 255 characters, and the trace file name built from it is
    // cut to 255 as well.
    const std::string longFolder(300, 'T');
    const ServiceConfig config = configOf("[Configuration]\r\nTracePath=" + longFolder + "\r\n");
    EXPECT_EQ(config.traceFolder, std::string(255, 'T'));
    EXPECT_EQ(config.traceFile.size(), 255u);

    ServiceDescriptor descriptor{};
    // describeService copies all 255 characters of the trace file into the zeroed descriptor.
    describeService(config, descriptor);
    EXPECT_EQ(std::string(descriptor.traceFile), config.traceFile);
}

}
}
