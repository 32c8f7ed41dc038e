/*
 * Tests HandlerDriver, which loads an interface handler library from a folder by the interface's
 * name and passes calls to it through a lock and a call gate. Each fixture test first loads the
 * simulated handler so its event records start empty, then starts a driver on that handler and
 * compares the driver's return codes with the entries the handler recorded. Calls held at the
 * handler's gate on a second thread show how overlapping calls are refused, and a handler whose
 * answers overrun their limits shows how answers are cut.
 */
#include "Ifh32/Dravik32/HandlerDriver.h"
#include "Ifh32/Dravik32/ServiceConfig.h"
#include "platform/library/LibraryName.h"
#include "tests/Ifh32/Dravik32/ServiceHarness.h"

#include <algorithm>
#include <thread>

namespace ifh::test {
namespace {

using Strings = std::vector<std::string>;

// The library name is an X, then the part before any colon, upper-cased and cut to five
// characters, then 32.dll: "REMOTE:abc" gives XREMOT32.dll and "sim" gives XSIM32.dll. A dot,
// slash, backslash, space or non-ASCII byte in that part gives no name, while "A_1:.." passes
// because everything after the colon is dropped.
TEST(HandlerLibraryName, FollowsTheInterfaceNameAndRefusesWhatCouldLeaveTheFolder)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"VEXA", "XVEXA32.dll"},
        {"STD:OBD", "XSTD32.dll"},
        {"STD:CAN", "XSTD32.dll"},
        {"REMOTE:abc", "XREMOT32.dll"},
        {"KBUS", "XKBUS32.dll"},
        {"ENET", "XENET32.dll"},
        {"VEXAC", "XVEXAC32.dll"},
        {"sim", "XSIM32.dll"},
        {"A_1:..", "XA_132.dll"},
        {"../a", std::nullopt},
        {"..\\a", std::nullopt},
        {"a/b", std::nullopt},
        {"ab.c", std::nullopt},
        {"a b", std::nullopt},
        {"\xC4X", std::nullopt},
    };
    for (const auto& [interfaceName, expected] : cases)
        EXPECT_EQ(handlerLibraryName(interfaceName), expected) << interfaceName;
    // On this platform the Windows file name maps to a lib-prefixed .so, so XSTD32.dll is looked
    // for as libXSTD32.so.
    EXPECT_EQ(kit::nativeLibraryFileName(*handlerLibraryName("STD:OBD")), "libXSTD32.so");
}

class HandlerDriving : public ::testing::Test {
protected:
    // The simulator is loaded before the driver, so its records are cleared before the driver
    // loads the handler from the given folder.
    std::int16_t start(const std::string& interfaceName, const std::filesystem::path& folder = binFolder())
    {
        loadSimulator(simulator_, simEvents_, simCount_, interfaceName);
        driver_ = std::make_unique<HandlerDriver>(folder);
        return driver_->handlerStart(kServiceIniPath, interfaceName);
    }

    Strings events() const
    {
        Strings lines;
        // simEvents_ stays null when no simulator library was found, as for "NOPE", and the list
        // is then empty.
        std::istringstream in(simEvents_ ? simEvents_() : "");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    bool awaitEvent(const char* event) const { return awaitSimEvent(simulator_, event); }
    void openGate() const { openSimGate(simulator_); }

    // A control-unit function on a thread of its own that stays inside the
    // handler until the gate opens.
    std::thread callHeldAtTheGate()
    {
        // The thread captures this, so it must be joined before the fixture goes; the call blocks
        // inside the handler until openGate().
        return std::thread([this] {
            const std::string gate = "gate";
            driver_->handlerEcuFunction(FN_SENDECUTEL, std::vector<std::uint8_t>(gate.begin(), gate.end()));
        });
    }

    void TearDown() override
    {
        if (driver_)
            driver_->handlerStop(true);
        driver_.reset();
        simulator_.unload();
    }

    std::unique_ptr<HandlerDriver> driver_;

private:
    kit::SharedLibrary simulator_;
    SimEventsFn simEvents_ = nullptr;
    SimCountFn simCount_ = nullptr;
};

TEST_F(HandlerDriving, StartsTheHandlerOfTheInterfaceFromItsOwnFolderOnly)
{
    // There is no library for NOPE, and none in a folder that does not exist, so both starts
    // answer 37.
    EXPECT_EQ(start("NOPE"), 37);
    EXPECT_EQ(start("SIM", "/nonexistent"), 37);
    EXPECT_EQ(start("SIM"), 0);
    // Each start clears the simulator's records, so only the last successful start's event is
    // listed.
    EXPECT_EQ(events(), Strings{"startup:SIM"});
    // "sim:any" loads the same XSIM32 library because the part after the colon is dropped.
    EXPECT_EQ(start("sim:any"), 0) << "the name is upper-cased";
}

TEST_F(HandlerDriving, HandlerWithoutLockEntryIsAlwaysGranted)
{
    ASSERT_EQ(start("SIMNL"), 0);
    EXPECT_EQ(driver_->handlerInit("1", "SIMUL"), 0);
    std::string version;
    EXPECT_EQ(driver_->handlerGetVersion(version), 0);
    // With no lock entry there is no "lock" or "unlock" event, yet INIT and GETVERSION both answer
    // 0.
    EXPECT_EQ(events(), (Strings{"startup:SIMNL", "check:4", "INIT:1:1", "INIT:2:SIMUL", "GETVERSION"}));
}

TEST_F(HandlerDriving, HandlerWithoutExitEntryCannotBeCalled)
{
    ASSERT_EQ(start("SIMNX"), 0);
    // A missing exit entry fails INIT with 37 after lock and check, and the lock is given back, as
    // the last "unlock" event and isLocked() show.
    EXPECT_EQ(driver_->handlerInit("1", "SIMUL"), 37);
    EXPECT_FALSE(driver_->isLocked());
    EXPECT_EQ(events(), (Strings{"startup:SIMNX", "lock", "check:4", "unlock"}));
}

TEST_F(HandlerDriving, CallGateRefusesWhatTheHandlerMustNotSee)
{
    ASSERT_EQ(start("SIM"), 0);
    std::string version;
    // Before INIT the driver answers GETVERSION with 28 itself, and the only handler event END
    // causes is "unlock".
    EXPECT_EQ(driver_->handlerGetVersion(version), 28) << "not locked";
    EXPECT_EQ(driver_->handlerEnd(), 0) << "END without a lock counts as done";
    EXPECT_EQ(events(), (Strings{"startup:SIM", "unlock"}));

    ASSERT_EQ(driver_->handlerInit(nullptr, nullptr), 0);
    // Null INIT texts reach the handler as empty strings.
    EXPECT_EQ(events().back(), "INIT:2:");
    // 1024 bytes is the largest block passed on: 1025 bytes answer 41 without a handler call,
    // while 1024 bytes answer 0.
    EXPECT_EQ(driver_->handlerEcuFunction(FN_SENDECUTEL, std::vector<std::uint8_t>(1025, 'x')), 41);
    EXPECT_EQ(driver_->handlerEcuFunction(FN_SENDECUTEL, std::vector<std::uint8_t>(1024, 'x')), 0);
    IfhMessage output;
    // The call is refused with 32 before it reaches the handler.
    EXPECT_EQ(driver_->handlerCallGate(IfhMessage{FN_SENDECUTEL, 0, 5, nullptr}, output), 32)
        << "a length without data";
    const Strings all = events();
    // Of the three SENDECUTEL calls, only the 1024-byte one was passed on.
    EXPECT_EQ(std::count(all.begin(), all.end(), "SENDECUTEL"), 1);
}

TEST_F(HandlerDriving, AfterAFailedCallStatusAndResultAnswerWithoutTheHandler)
{
    ASSERT_EQ(start("SIM"), 0);
    ASSERT_EQ(driver_->handlerInit("1", "SIMUL"), 0);
    const std::string refuse = "error=21";
    // "error=21" makes the simulated handler refuse the call, and the driver keeps that failure
    // and answers 30.
    EXPECT_EQ(driver_->handlerEcuFunction(FN_SENDECUTEL, std::vector<std::uint8_t>(refuse.begin(), refuse.end())), 30);
    // Status, result and error below come from the driver's stored failure, so the number of
    // handler events must not grow.
    const std::size_t before = events().size();
    int status = 0;
    EXPECT_EQ(driver_->handlerGetIfhStatus(status), 30);
    EXPECT_EQ(status, IFH_STATUS_FAILED);
    // data starts with one byte so that the check below shows GetResult clears it on failure.
    std::vector<std::uint8_t> data{1};
    EXPECT_EQ(driver_->handlerGetResult(data), 30);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(driver_->handlerGetIfhError(), 30);
    EXPECT_EQ(events().size(), before);

    const std::string echo = "echo";
    // A successful call replaces the stored failure, and the answers turn back to done with the
    // echoed data.
    EXPECT_EQ(driver_->handlerEcuFunction(FN_SENDECUTEL, std::vector<std::uint8_t>(echo.begin(), echo.end())), 0);
    EXPECT_EQ(driver_->handlerGetIfhStatus(status), 0);
    EXPECT_EQ(status, IFH_STATUS_DONE);
    EXPECT_EQ(driver_->handlerGetResult(data), 0);
    EXPECT_EQ(std::string(data.begin(), data.end()), "echo");
}

TEST_F(HandlerDriving, OverlappingCallIsRefused)
{
    ASSERT_EQ(start("SIM"), 0);
    ASSERT_EQ(driver_->handlerInit("1", "SIMUL"), 0);
    std::thread first = callHeldAtTheGate();
    // awaitEvent waits up to ten seconds for the first call to enter the handler, so the call
    // below overlaps it.
    const bool entered = awaitEvent("SENDECUTEL");
    std::string version;
    const std::int16_t overlapping = driver_->handlerGetVersion(version);
    // The gate is opened and the thread joined before any check, so the held call has always ended
    // when the results are compared.
    openGate();
    first.join();
    EXPECT_TRUE(entered) << "the first call reached the handler";
    EXPECT_EQ(overlapping, 39) << "in use, not success";
    EXPECT_EQ(events().back(), "SENDECUTEL") << "the overlapping call never reached the handler";
}

TEST_F(HandlerDriving, InitRefusedWhileACallRunsLeavesTheLockAsItWas)
{
    ASSERT_EQ(start("SIM"), 0);
    ASSERT_EQ(driver_->handlerInit("1", "SIMUL"), 0);
    std::thread first = callHeldAtTheGate();
    const bool entered = awaitEvent("SENDECUTEL");
    // An INIT from another caller while the first call is still inside the handler.
    const std::int16_t overlapping = driver_->handlerInit("1", "OTHER");
    openGate();
    first.join();

    EXPECT_TRUE(entered) << "the first call reached the handler";
    EXPECT_EQ(overlapping, 39);
    EXPECT_EQ(events().back(), "SENDECUTEL") << "neither lock, check nor unlock reached the handler";
    // The lock taken by the earlier INIT stays, and its owner's next call still succeeds.
    EXPECT_TRUE(driver_->isLocked());
    std::string version;
    EXPECT_EQ(driver_->handlerGetVersion(version), 0) << "the running owner goes on";
}

TEST_F(HandlerDriving, AnswersAreCopiedWithinTheirLimits)
{
    // The rude handler answers 200 version bytes, 3000 result bytes, a 40-byte config name and a
    // 2-byte power record. The driver keeps 80, 1024 and 31 of the first three and gives -1 for
    // all four power words.
    ASSERT_EQ(start("RUDE", RUDE_HANDLER_FOLDER), 0);
    ASSERT_EQ(driver_->handlerInit("1", "SIMUL"), 0);
    std::string version;
    EXPECT_EQ(driver_->handlerGetVersion(version), 0);
    EXPECT_EQ(version, std::string(80, 'V'));
    std::vector<std::uint8_t> data;
    EXPECT_EQ(driver_->handlerGetResult(data), 0);
    EXPECT_EQ(data.size(), 1024u);
    ConfigItem item;
    ASSERT_TRUE(driver_->handlerPassGetConfig("Mode", item));
    EXPECT_EQ(item.name, std::string(31, 'N'));
    EXPECT_EQ(driver_->handlerGetPowerState(), (std::array<std::int16_t, 4>{-1, -1, -1, -1}))
        << "two bytes are no four words";
}

}
}
