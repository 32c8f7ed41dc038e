#include "platform/reach/IcmpProbe.h"
#include "platform/reach/PingProgramProbe.h"
#include "platform/reach/SystemHostProbe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// These tests contact no address but 127.0.0.1.
namespace {

using namespace std::chrono_literals;

// A stand-in for the ping program that writes its arguments to a file and
// then acts as told.
class FakePing : public testing::Test {
protected:
    void install(const QString& behaviour)
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("ping");
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir.filePath("args") + "'\n" + behaviour + "\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList arguments() const
    {
        QFile file(dir.filePath("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool ran() const { return QFile::exists(dir.filePath("args")); }

    QTemporaryDir dir;
    QString program;
};

TEST_F(FakePing, PassesTheHostAsOneArgumentAfterTheOptions)
{
    install("exit 0");
    kit::PingProgramProbe probe(program, 2s);
    EXPECT_TRUE(probe.reachable("127.0.0.1"));
    EXPECT_EQ(arguments(), QStringList({"-n", "-q", "-c", "1", "-W", "2", "--", "127.0.0.1"}));
}

TEST_F(FakePing, NoAnswerIsUnreachable)
{
    install("exit 1");
    kit::PingProgramProbe probe(program, 1s);
    EXPECT_FALSE(probe.reachable("127.0.0.1"));
    EXPECT_TRUE(ran());
}

TEST_F(FakePing, InvalidHostNeverReachesTheProgram)
{
    install("exit 0");
    kit::PingProgramProbe probe(program, 1s);
    for (const char* host : {"-c 100000 127.0.0.1", "127.0.0.1;touch x", "", "-f"}) {
        EXPECT_FALSE(probe.reachable(host)) << host;
        EXPECT_FALSE(ran()) << host;
    }
}

TEST_F(FakePing, HangingProgramIsKilledInBoundedTime)
{
    install("exec sleep 30");
    kit::PingProgramProbe probe(program, 1s);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(probe.reachable("127.0.0.1"));
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(PingProgramProbe, MissingProgramIsUnreachable)
{
    kit::PingProgramProbe probe("/nonexistent/ping", 1s);
    EXPECT_FALSE(probe.reachable("127.0.0.1"));
}

TEST(IcmpProbe, InvalidHostIsUnreachableAtOnce)
{
    kit::IcmpProbe probe(2s);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(probe.reachable("-c 3 127.0.0.1"));
    EXPECT_FALSE(probe.reachable("no such host!"));
    EXPECT_LT(timer.elapsed(), 100);
}

}
