/*
 * Tests RequestHandler::statusReply directly against the simulated handler, with FakeStatusClock
 * recording pauses instead of sleeping. SetUp loads the simulator, then starts and initialises the
 * handler. Each test starts a SENDECUTEL with a given block and then asks for a status reply for
 * sequence 4.
 */
#include "Ifh32/Dravik32/RequestHandler.h"
#include "tests/Ifh32/Dravik32/FakeStatusClock.h"
#include "tests/Ifh32/Dravik32/ServiceHarness.h"

namespace ifh::test {
namespace {

using namespace std::chrono_literals;

class StatusWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadSimulator(simulator_, simEvents_, simCount_);
        ASSERT_TRUE(simCount_);
        ASSERT_EQ(driver_.handlerStart(kServiceIniPath, "SIM"), 0);
        ASSERT_EQ(driver_.handlerInit("1", "SIMUL"), 0);
    }

    void TearDown() override { driver_.handlerStop(true); }

    void start(const std::string& data)
    {
        ASSERT_EQ(driver_.handlerEcuFunction(FN_SENDECUTEL, std::vector<std::uint8_t>(data.begin(), data.end())), 0);
    }

    ServiceConfig config_;
    HandlerDriver driver_{binFolder()};
    FakeStatusClock clock_;
    // Declared after driver_, config_ and clock_, so those are built before requests_ takes them.
    RequestHandler requests_{driver_, config_, clock_};
    kit::SharedLibrary simulator_;
    SimEventsFn simEvents_ = nullptr;
    SimCountFn simCount_ = nullptr;
};

TEST_F(StatusWait, BusyHandlerIsPolledWithPausesForHalfASecondThenPending)
{
    start("delay=600000");
    ifh::TelegramPtr reply;
    EXPECT_EQ(requests_.statusReply({4, kTmValue, FN_SENDECUTEL}, reply), StatusOutcome::Pending);
    EXPECT_EQ(reply, nullptr);
    // 50 pauses of 10 ms make 500 ms. When the status query after the last pause still shows busy,
    // Pending is returned and reply stays null.
    EXPECT_EQ(clock_.pauses.size(), 50u);
    for (const std::chrono::milliseconds pause : clock_.pauses)
        EXPECT_EQ(pause, 10ms);
    EXPECT_EQ(simCount_("GETIFHSTATUS"), 51u) << "one call before each pause and one after the last";
}

TEST_F(StatusWait, DoneHandlerIsAnsweredWithoutPause)
{
    start("echo");
    ifh::TelegramPtr reply;
    // A handler that is already done on the first query is answered at once, with the request's
    // sequence and command.
    EXPECT_EQ(requests_.statusReply({4, kTmValue, FN_SENDECUTEL}, reply), StatusOutcome::Reply);
    EXPECT_TRUE(clock_.pauses.empty());
    const Reply answer = decode(bytesOf(reply.get()));
    EXPECT_EQ(answer.sequence, 4u);
    EXPECT_EQ(answer.command, static_cast<std::uint32_t>(FN_SENDECUTEL));
    EXPECT_EQ(answer.word(1), IFH_STATUS_DONE);
    EXPECT_EQ(answer.data(3), (Bytes{'e', 'c', 'h', 'o'}));
}

}
}
