/*
 * Tests QtSerialPorts over a port table faked by a map, with a pseudo terminal as the one device
 * that opens. isFree must reopen and close the device on each call. modemLines throws AppError,
 * with a non-zero number and a description, whenever the device cannot be opened. A port another
 * QSerialPort holds open counts as not free.
 */
#include "platform/serial/QtSerialPorts.h"

#include "platform/error/AppError.h"

#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace {

class FakePortTable : public kit::PortTable {
public:
    // A number with no entry gives an empty path, which the tests use for a port missing from the
    // table.
    std::filesystem::path device(int comPort) const override
    {
        const auto it = devices.find(comPort);
        return it == devices.end() ? std::filesystem::path() : it->second;
    }
    std::map<int, std::filesystem::path> devices;
};

// A pseudo terminal stands in for a serial device.
class PseudoTerminal {
public:
    // The slave's path is set only after grantpt and unlockpt succeed; otherwise it stays empty
    // and SetUp stops the test.
    PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = ::ptsname(master_);
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    const std::string& path() const { return path_; }

private:
    int master_;
    std::string path_;
};

class QtSerialPortsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(terminal.path().empty());
        ASSERT_TRUE(dir.isValid());
        const auto plainFile = std::filesystem::path(dir.filePath("plain").toStdString());
        std::ofstream(plainFile) << "not a device";
        // Port 1 is the terminal, 2 a path that does not exist, 3 a plain file; port 4 has no
        // entry at all.
        table.devices = {{1, terminal.path()}, {2, dir.filePath("ttyMissing").toStdString()}, {3, plainFile}};
    }

    PseudoTerminal terminal;
    QTemporaryDir dir;
    FakePortTable table;
    // Constructed after table, which it is given; the declaration order must keep table first.
    kit::QtSerialPorts ports {table};
};

TEST_F(QtSerialPortsTest, OnlyAnOpenableDeviceIsFree)
{
    EXPECT_TRUE(ports.isFree(1));
    // A second success shows that the first call closed the device again.
    EXPECT_TRUE(ports.isFree(1)) << "closed again after the test";
    EXPECT_FALSE(ports.isFree(2)) << "missing device";
    EXPECT_FALSE(ports.isFree(3)) << "no serial device";
    EXPECT_FALSE(ports.isFree(4)) << "no device in the table";
}

TEST_F(QtSerialPortsTest, PortHeldByAnotherProgramIsNotFree)
{
    QSerialPort other(QString::fromStdString(terminal.path()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    EXPECT_FALSE(ports.isFree(1));
    // While another handle holds the terminal, modemLines cannot open it and throws instead of
    // reporting lines.
    EXPECT_THROW(ports.modemLines(1), kit::AppError);
    other.close();
    EXPECT_TRUE(ports.isFree(1));
}

TEST_F(QtSerialPortsTest, LinesThatTheDeviceCannotReportAreNotAsserted)
{
    // A pseudo terminal cannot report DSR or CTS, and both come back as not asserted.
    const kit::ModemLines lines = ports.modemLines(1);
    EXPECT_FALSE(lines.dsr);
    EXPECT_FALSE(lines.cts);
    EXPECT_TRUE(ports.isFree(1)) << "closed again after reading the lines";
}

TEST_F(QtSerialPortsTest, PortThatCannotBeOpenedIsReported)
{
    for (const int port : {2, 3, 4}) {
        try {
            ports.modemLines(port);
            ADD_FAILURE() << "COM" << port << " opened";
        } catch (const kit::AppError& error) {
            EXPECT_NE(error.number, 0);
            EXPECT_FALSE(error.description.isEmpty());
        }
    }
}

}
