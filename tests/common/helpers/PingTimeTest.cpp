/*
 * Checks PingTime against a probe that advances a fake clock by a fixed time before it answers.
 * The result is the elapsed time in seconds, 0 for an instant answer and -1 when the host does not
 * answer. The host text reaches the probe unchanged.
 */
#include "common/helpers/PingTime.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class ScriptedProbe : public kit::HostProbe {
public:
    ScriptedProbe(kit::FakeClock& clock, bool answer, std::chrono::milliseconds takes) : clock_(clock), answer_(answer), takes_(takes) {}
    bool reachable(const QString& host) override
    {
        asked = host;
        clock_.advance(takes_);
        return answer_;
    }
    QString asked;

private:
    kit::FakeClock& clock_;
    bool answer_;
    std::chrono::milliseconds takes_;
};

TEST(PingTime, SecondsUntilTheAnswer)
{
    kit::FakeClock clock(10h);
    ScriptedProbe probe(clock, true, 250ms);
    EXPECT_FLOAT_EQ(kit::PingTime(probe, clock, "192.168.0.7"), 0.25f);
    EXPECT_EQ(probe.asked, "192.168.0.7");
}

TEST(PingTime, FastAnswerIsZero)
{
    kit::FakeClock clock(10h);
    ScriptedProbe probe(clock, true, 0ms);
    EXPECT_EQ(kit::PingTime(probe, clock, "host"), 0.0f);
}

TEST(PingTime, NoAnswerIsMinusOne)
{
    kit::FakeClock clock(10h);
    ScriptedProbe probe(clock, false, 2000ms);
    EXPECT_EQ(kit::PingTime(probe, clock, "host"), -1.0f);
}

TEST(PingTime, AnswerAcrossMidnightIsStillPositive)
{
    // The clock starts 100 ms before 24 h and the probe takes 300 ms, so a time-of-day difference
    // would wrap. The expected 0.3 s shows that the time is measured across that boundary.
    kit::FakeClock clock(24h - 100ms);
    ScriptedProbe probe(clock, true, 300ms);
    EXPECT_FLOAT_EQ(kit::PingTime(probe, clock, "host"), 0.3f);
}

}
