/*
 * Tests get_FA1_Click, which reads the identification number and the vehicle order from the access
 * unit "CAS". The order is decoded by the unit "FA" into fields, written to
 * C:\QUILMAR\fg_output.txt and shown. If the access unit fails, the light module takes its place.
 * A failure while reading the report shows a type error and the read is tried once more.
 */
#include "tests/tools/jobs/Vehicles.h"
#include "tests/tools/support/JobScenario.h"
#include "tools/jobs/VehicleOrder.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class VehicleOrderTest : public testing::Test, public JobScenario {
protected:
    VehicleOrder command {services(), report};
};

// The report: the STANDARD_FA line, the named fields, then each special equipment item on its own
// line, every line ending in \r\n and a blank line at the end; the second order has no equipment
// lines since its SA_ANZ is 0.
const std::string firstReport = "STANDARD_FA STRING: " + firstOrder
    + "\r\nLack: A96\r\nBR: K40\r\nC_Typ: TU24\r\nC_Date: 0305\r\nPolster: PA\r\nVersion: 3\r\n205\r\n248\r\n5AC\r\n\r\n";
const std::string secondReport = "STANDARD_FA STRING: " + secondOrder
    + "\r\nLack: A75\r\nBR: K40\r\nC_Typ: TU44\r\nC_Date: 0908\r\nPolster: SW\r\nVersion: 3\r\n\r\n";

TEST_F(VehicleOrderTest, TheAccessUnitsOrderIsDecodedIntoTheReportAndShown)
{
    simulate("CAS", orderUnit("OKAY", "OKAY", firstOrder));
    simulate("FA", decoder);
    command.get_FA1_Click();

    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"}));
    // The decoder is called with "1;" followed by the order that was read.
    EXPECT_EQ(library.calls, (std::vector<std::string> {
                                 "init", "CAS c_fg_lesen [] []", "CAS c_fa_lesen [] [fahrzeugauftrag]",
                                 "FA fa_stream2struct [1;" + firstOrder + "] []", "end"}));
    EXPECT_EQ(read("C:\\QUILMAR\\fg_output.txt"), firstReport);
    EXPECT_EQ(shownReports, QStringList {u"C:\\QUILMAR\\fg_output.txt"_s});
    EXPECT_EQ(state.JobStatus, u"OKAY"_s);
    EXPECT_FALSE(hourglassShown());
}

// Which unit gives the order: the light module is asked, with the argument
// "1", as soon as the access unit fails one of its two jobs.
TEST(VehicleOrderCases, TheLightModuleStandsInWhenTheAccessUnitFails)
{
    struct Case {
        const char* name;
        std::string accessUnit;
        std::string lightModule;
        std::vector<std::string> jobs;
        // An empty report means the test expects the failure box instead of a report.
        std::string report; // empty: none written
    };
    // The light module's number read takes the argument "1", which the access unit's does not.
    const std::string lightJobs[] = {"Lm_k40_2 c_fg_lesen [1] []", "Lm_k40_2 c_fa_lesen [] [fahrzeugauftrag]"};
    const std::string decode = "FA fa_stream2struct [1;" + secondOrder + "] []";
    // "order refused" reaches the light module after both access-unit jobs, "number refused" after
    // the first only; with no light module its first job fails and the order read is never sent.
    const Case cases[] = {
        {"order refused", orderUnit("OKAY", "ERROR_ECU_NO_RESPONSE", firstOrder), orderUnit("OKAY", "OKAY", secondOrder),
         {"CAS c_fg_lesen [] []", "CAS c_fa_lesen [] [fahrzeugauftrag]", lightJobs[0], lightJobs[1], decode},
         secondReport},
        {"number refused", orderUnit("ERROR_ECU_NO_RESPONSE", "OKAY", firstOrder), orderUnit("OKAY", "OKAY", secondOrder),
         {"CAS c_fg_lesen [] []", lightJobs[0], lightJobs[1], decode}, secondReport},
        {"both fail", orderUnit("ERROR_ECU_NO_RESPONSE", "OKAY", firstOrder),
         orderUnit("OKAY", "ERROR_ECU_NO_RESPONSE", secondOrder), {"CAS c_fg_lesen [] []", lightJobs[0], lightJobs[1]}, ""},
        {"light module missing", orderUnit("ERROR_ECU_NO_RESPONSE", "OKAY", firstOrder), "",
         {"CAS c_fg_lesen [] []", lightJobs[0]}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobScenario t;
        t.simulate("CAS", c.accessUnit);
        if (!c.lightModule.empty())
            t.simulate("Lm_k40_2", c.lightModule);
        t.simulate("FA", decoder);
        if (c.report.empty()) {
            t.prompter.expectMessage(u"Es konnte im CAS und im LM kein(e) gültige(r) Fahrgestellnummer oder "
                                     "Fahrzeugauftragermittelt werden"_s,
                                     kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        }
        VehicleOrder(t.services(), t.report).get_FA1_Click();

        EXPECT_EQ(t.jobCalls(), c.jobs);
        // All units are asked within one session.
        EXPECT_EQ(t.library.opened, 1);
        if (c.report.empty()) {
            EXPECT_FALSE(std::filesystem::exists(t.native("C:\\QUILMAR\\fg_output.txt")));
            EXPECT_TRUE(t.shownReports.isEmpty());
            // After a failure the shared JobStatus is not OKAY.
            EXPECT_NE(t.state.JobStatus, u"OKAY"_s);
        } else {
            EXPECT_EQ(t.read("C:\\QUILMAR\\fg_output.txt"), c.report);
        }
    }
}

TEST_F(VehicleOrderTest, AnEquipmentCountThatIsNoNumberIsShownAndTheReadTriedOnceMore)
{
    simulate("CAS", orderUnit("OKAY", "OKAY", firstOrder));
    // SA_ANZ "drei" is no number, so the type error box appears once per attempt.
    simulate("FA", "[fa_stream2struct.1]\nJOB_STATUS=OKAY\nSA_ANZ=drei\n");
    write("C:\\QUILMAR\\fg_output.txt", "last report\n");
    prompter.expectMessage(u"Typen unverträglich"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"Typen unverträglich"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    command.get_FA1_Click();

    const std::vector<std::string> once = {"init", "CAS c_fg_lesen [] []", "CAS c_fa_lesen [] [fahrzeugauftrag]",
                                           "FA fa_stream2struct [1;" + firstOrder + "] []", "end"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(library.calls, twice) << "tried again on a freshly opened job interface";
    // No new report replaces the earlier text, and none is shown.
    EXPECT_EQ(read("C:\\QUILMAR\\fg_output.txt"), "last report\r\n");
    EXPECT_TRUE(shownReports.isEmpty());
    EXPECT_FALSE(hourglassShown());
}

}
}
