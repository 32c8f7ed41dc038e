/*
 * Tests the command that changes the identification number held by the access unit "CAS", run
 * through LFGNR1_Click against a simulated unit. Each test queues the boxes it expects, and the
 * answers to give, on the scripted prompter in the order the command must show them. It then
 * clicks and checks the jobs sent to the library double. The path traced is: read the number, ask
 * whether to change it, ask for the new one with the read number as default, check length and
 * characters, write, read back. A read that fails leads to the check of the init code.
 */
#include "tests/tools/support/JobScenario.h"
#include "tools/jobs/IdentificationNumber.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// An access unit keeping the number written last; numbers of the series
// "WKV" are taken, others refused.
const std::string accessUnit = "[status_fahrgestellnummer.1]\nJOB_STATUS=OKAY\nFGNUMMER={FGNUMMER|WKV0K400000123456}\n"
                               "[steuern_fahrgestellnummer(WKV*)]\nStore=FGNUMMER\n"
                               "[steuern_fahrgestellnummer(WKV*).1]\nJOB_STATUS=OKAY\n"
                               "[steuern_fahrgestellnummer.1]\nJOB_STATUS=ERROR_ECU_REQUEST_OUT_OF_RANGE\n"
                               "[status_cas_init_kennung.1]\nJOB_STATUS=OKAY\nCAS_INIT={CAS_INIT|12.34.56}\n";
// The question embeds the number the unit holds at the start, so it matches only while the stored
// number is still that default.
const QString question = u"Soll die Ausgelesene Fahrgestellnummer:\n\rWKV0K400000123456\n\rgeändert werden?"_s;
const QString lockMessage = u"Steuergerät ist bereits gesperrt und und muß mit der PAF: PPPfgnr.paf geflasht werden,\n\r"
                            "anschließend kann die FG-Nummer geändert werden\n\r"
                            "und dann muß das CAS wieder mit dem aktuellen PAF geflasht werden."_s;

// Jobs as the library double records them: unit, job name, then two bracketed lists, both empty
// here.
const std::string readJob = "CAS status_fahrgestellnummer [] []";
const std::string lockCheck = "CAS status_cas_init_kennung [] []";

class IdentificationNumberTest : public testing::Test, public JobScenario {
protected:
    // Every test starts from the accessUnit script; tests needing other answers call simulate for
    // "CAS" again.
    IdentificationNumberTest() { simulate("CAS", accessUnit); }

    // By default a plain OK box is expected and answered with OK; the empty third argument must
    // match as well.
    void expectMessage(const QString& text, int style = kit::BoxStyle::OkOnly, int answer = kit::BoxButton::Ok)
    {
        prompter.expectMessage(text, style, QString(), answer);
    }

    // The input box must offer the number the unit currently holds as its default; answer is what
    // the user types, and an empty answer stands for Cancel.
    void expectNumber(const QString& answer)
    {
        prompter.expectInput(u"Fahrgestellnummer ändern und bestätigen."_s, u"Fahrgestellnummer ändern."_s,
                             u"WKV0K400000123456"_s, answer);
    }

    // Built from the scenario's services, so its jobs, boxes and shared state reach the doubles
    // the tests inspect.
    IdentificationNumber command {services()};
};

// "WKV0K40000098765" has 16 characters, one fewer than the 17 of the default, so the length
// message appears and the box is shown again; the lower-case second answer is written upper-cased
// and confirmed by the read-back.
TEST_F(IdentificationNumberTest, ANumberOfTheWrongLengthIsAskedForAgainAndTheNewOneReadBack)
{
    expectMessage(question, kit::BoxStyle::YesNo, kit::BoxButton::Yes);
    expectNumber(u"WKV0K40000098765"_s);
    expectMessage(u"Fahrgestellnummer falsche länge"_s);
    expectNumber(u"wkv0k400000987654"_s);
    expectMessage(u"Fahrgestellnummer im CAS ist jetzt: WKV0K400000987654"_s);
    command.LFGNR1_Click();

    // The preparation steps the command must log, in this order, before any job runs.
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"}));
    // A single session from "init" to "end" wraps the read, the write and the read-back.
    EXPECT_EQ(library.calls, (std::vector<std::string> {
                                 "init", readJob, "CAS steuern_fahrgestellnummer [WKV0K400000987654] []", readJob, "end"}))
        << "the number upper-cased";
    EXPECT_EQ(state.JobStatus, u"OKAY"_s);
    // The hourglass must be gone once the command returns.
    EXPECT_FALSE(hourglassShown());
}

TEST_F(IdentificationNumberTest, ANumberWithOtherCharactersIsAskedForAgain)
{
    expectMessage(question, kit::BoxStyle::YesNo, kit::BoxButton::Yes);
    // With the hyphen the answer still has 17 characters, so only the character check refuses it.
    expectNumber(u"WKV0K40000-987654"_s);
    expectMessage(u"Fahrgestellnummer darf nur Buchstaben und Ziffern enthalten!"_s);
    expectNumber(u"WKV0K400000987654"_s);
    expectMessage(u"Fahrgestellnummer im CAS ist jetzt: WKV0K400000987654"_s);
    command.LFGNR1_Click();
}

TEST_F(IdentificationNumberTest, NoOrCancelWritesNothing)
{
    // No ends the command after the read, without asking for a number.
    expectMessage(question, kit::BoxStyle::YesNo, kit::BoxButton::No);
    command.LFGNR1_Click();

    expectMessage(question, kit::BoxStyle::YesNo, kit::BoxButton::Yes);
    // The empty answer counts as Cancel and brings the critical cancel box.
    expectNumber(QString());
    expectMessage(u"Vorgang wurde vom Benutzer abgebrochen!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical);
    command.LFGNR1_Click();

    // Each click opens and closes its own session, and neither one writes.
    EXPECT_EQ(library.calls, (std::vector<std::string> {"init", readJob, "end", "init", readJob, "end"}));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(IdentificationNumberTest, ARefusedWriteShowsItsStatusThenTheNumberReadBack)
{
    expectMessage(question, kit::BoxStyle::YesNo, kit::BoxButton::Yes);
    // "XYZ…" matches no "WKV*" section, so the write gets ERROR_ECU_REQUEST_OUT_OF_RANGE; that
    // status is shown as it is, and the read-back still reports the old number.
    expectNumber(u"XYZ0K400000987654"_s);
    expectMessage(u"ERROR_ECU_REQUEST_OUT_OF_RANGE"_s);
    expectMessage(u"Fahrgestellnummer im CAS ist jetzt: WKV0K400000123456"_s);
    command.LFGNR1_Click();
    // jobCalls lists only the jobs, without the session markers "init" and "end".
    EXPECT_EQ(jobCalls(), (std::vector<std::string> {readJob, "CAS steuern_fahrgestellnummer [XYZ0K400000987654] []",
                                                     readJob}))
        << "no lock check";
}

// The read fails with ERROR_ECU_LOCKED, so the error is shown and the init code is checked;
// "AA.AA.AA" brings the lock message, "AA.AA.AB" does not, yet both run the check inside the same
// session.
TEST_F(IdentificationNumberTest, ANumberThatCannotBeReadLeadsToTheLockCheck)
{
    struct Case {
        const char* initCode;
        bool locked;
    };
    for (const Case& c : {Case {"AA.AA.AA", true}, Case {"AA.AA.AB", false}}) {
        SCOPED_TRACE(c.initCode);
        simulate("CAS", "[status_fahrgestellnummer.1]\nJOB_STATUS=ERROR_ECU_LOCKED\n"
                        "[status_cas_init_kennung.1]\nJOB_STATUS=OKAY\nCAS_INIT="
                            + std::string(c.initCode) + "\n");
        // Cleared so each case is compared only with its own calls.
        library.calls.clear();
        expectMessage(u"Probleme bei Job Ausführung!!: \n\rERROR_ECU_LOCKED"_s);
        if (c.locked)
            expectMessage(lockMessage);
        command.LFGNR1_Click();
        EXPECT_EQ(library.calls, (std::vector<std::string> {"init", readJob, lockCheck, "end"}));
    }
}

TEST_F(IdentificationNumberTest, AReadBackThatFailsLeadsToTheLockCheck)
{
    // The unit takes the number and locks itself.
    simulate("CAS", "[status_fahrgestellnummer.1]\nJOB_STATUS={STATUS|OKAY}\nFGNUMMER=WKV0K400000123456\n"
                    "[steuern_fahrgestellnummer.1]\nJOB_STATUS=OKAY\n"
                    "[status_cas_init_kennung.1]\nJOB_STATUS=OKAY\nCAS_INIT=AA.AA.AA\n");
    expectMessage(question, kit::BoxStyle::YesNo, kit::BoxButton::Yes);
    // whileShown runs while each box is open; only the question box flips STATUS, after the first
    // read has already returned OKAY, so the write succeeds and the read-back fails.
    prompter.whileShown = [this](const auto& box) {
        if (box.text == question)
            setState("STATUS", "ERROR_ECU_LOCKED");
    };
    expectNumber(u"WKV0K400000987654"_s);
    expectMessage(u"Probleme bei Job Ausführung!!: \n\rERROR_ECU_LOCKED"_s);
    expectMessage(lockMessage);
    command.LFGNR1_Click();
    EXPECT_EQ(jobCalls(), (std::vector<std::string> {readJob, "CAS steuern_fahrgestellnummer [WKV0K400000987654] []",
                                                     readJob, lockCheck}));
}

// The read succeeds but gives no FGNUMMER, so the command reports that and stops: no question, no
// write, no lock check.
TEST_F(IdentificationNumberTest, AnEmptyNumberIsReported)
{
    simulate("CAS", "[status_fahrgestellnummer.1]\nJOB_STATUS=OKAY\n");
    expectMessage(u"Keine Fahrgestellnummer ausgelesen!!"_s);
    command.LFGNR1_Click();
    EXPECT_EQ(jobCalls(), std::vector<std::string> {readJob});
}

}
}
