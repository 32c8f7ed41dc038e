/*
 * Checks how SelectionQueue orders nested work. run(name, fn) calls fn at once when idle. A run
 * requested while another run or a hold is active waits until the active one returns, and runs
 * once. A later waiting request with the same name takes the earlier one's place in line. hold(fn)
 * runs at once, also inside a run, and an exception from a run leaves the queue idle.
 */
#include "interface/selection/SelectionQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quilmar::SelectionQueue;

TEST(SelectionQueue, AChoiceMadeWhileAnotherRunsRunsAfterItOnce)
{
    SelectionQueue queue;
    std::vector<std::string> log;
    queue.run("Combo1_Click", [&] {
        log.push_back("CAN begins");
        // Choices made while the first waits.
        queue.run("Combo5_Click", [&] { log.push_back("mode"); });
        queue.run("Combo1_Click", [&] {
            log.push_back("REMOTE begins");
            // Requested during REMOTE's body, OBD waits until that body returns.
            queue.run("Combo1_Click", [&] { log.push_back("OBD"); });
            log.push_back("REMOTE ends");
        });
        // The later mode takes the waiting one's place.
        queue.run("Combo5_Click", [&] { log.push_back("mode again"); });
        EXPECT_TRUE(queue.running());
        log.push_back("CAN ends");
    });
    // "mode again" sits in the slot ahead of REMOTE that "mode" held, and OBD follows REMOTE.
    EXPECT_EQ(log, (std::vector<std::string> {"CAN begins", "CAN ends", "mode again", "REMOTE begins", "REMOTE ends", "OBD"}));
    EXPECT_FALSE(queue.running());

    // Once the queue has drained, a new request runs immediately.
    queue.run("Combo1_Click", [&] { log.push_back("later"); });
    EXPECT_EQ(log.back(), "later");
}

TEST(SelectionQueue, AnIdentificationRunsAtOnceAndChoicesWaitForIt)
{
    SelectionQueue queue;
    std::vector<std::string> log;
    queue.hold([&] {
        log.push_back("identification begins");
        // Requested during the hold, ENET waits until the hold's body returns.
        queue.run("Combo1_Click", [&] {
            log.push_back("ENET begins");
            // The selection's own identification runs inside it.
            queue.hold([&] { log.push_back("ENET identified"); });
            log.push_back("ENET ends");
        });
        log.push_back("identification ends");
    });
    EXPECT_EQ(log, (std::vector<std::string> {"identification begins", "identification ends", "ENET begins", "ENET identified",
                                              "ENET ends"}));
    EXPECT_FALSE(queue.running());
}

TEST(SelectionQueue, AFailureEndsOnlyTheChoiceThatFailed)
{
    SelectionQueue queue;
    // The exception escapes run to the caller.
    EXPECT_THROW(queue.run("Combo1_Click", [] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_FALSE(queue.running());
}

}
