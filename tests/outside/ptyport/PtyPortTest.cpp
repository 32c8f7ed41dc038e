/*
 * Starts the kit-ptyport helper with the path of a COM1 link in a temporary folder. The helper's
 * first output line must be the path that the link points to. QtSerialPorts is then checked
 * against a table that maps COM1 to the link and COM2 to a path that does not exist. Stopping the
 * helper with SIGTERM must end it with code 0 and remove the link.
 */
#include "platform/serial/QtSerialPorts.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>

namespace {

namespace fs = std::filesystem;

// Maps COM port numbers to paths; a number with no entry gives an empty path.
class Table : public kit::PortTable {
public:
    fs::path device(int comPort) const override
    {
        const auto entry = devices.find(comPort);
        return entry == devices.end() ? fs::path() : entry->second;
    }

    std::map<int, fs::path> devices;
};

// The demo's serial ports: COM1 behind the helper's link, COM2 on a device
// that is not there.
TEST(PtyPort, LinkNamesAPortThatOpensUntilTheHelperStops)
{
    kit::test::TempFolder temp;
    const fs::path link = temp / "COM1";
    kit::test::ChildProcess helper(fs::path(std::getenv("KIT_BIN_DIR")) / "kit-ptyport", {link.string()});
    ASSERT_TRUE(helper.started());
    // Waits up to 5 s for the helper to print its first line.
    const std::optional<std::string> terminal = helper.readLine(5000);
    ASSERT_TRUE(terminal);
    EXPECT_EQ(fs::read_symlink(link), *terminal);

    Table table;
    table.devices = {{1, link}, {2, temp / "COM2"}};
    kit::QtSerialPorts ports(table);
    EXPECT_TRUE(ports.isFree(1));
    const kit::ModemLines lines = ports.modemLines(1);
    EXPECT_FALSE(lines.dsr && lines.cts) << "offered as an OBD port";
    EXPECT_TRUE(ports.isFree(1)) << "closed again after the look at its lines";
    EXPECT_FALSE(ports.isFree(2));

    ASSERT_TRUE(helper.signal(SIGTERM));
    const auto ended = helper.wait(5000);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->code, 0);
    EXPECT_FALSE(fs::is_symlink(link)) << "the link goes with the helper";
}

}
