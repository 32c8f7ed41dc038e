/*
 * Tests TestStand's power and fixture commands against JobScenario's simulated runtime. The unit's
 * simulation answers the supply reading and the four switching jobs, taking values from STATE.INI
 * entries that the test can set and that have defaults after the bar. The two actions stand in for
 * the menu items whose check marks the commands read and set, and BoxChoice supplies the interface
 * from Combo1. Each command opens a session, reads the supply first (power only), runs the
 * switching job that the mark selects, and closes the session. library.calls records that order.
 */
#include "tests/interface/support/BoxChoice.h"
#include "tests/tools/support/JobScenario.h"
#include "tools/teststand/TestStand.h"

#include <QAction>
#include <QComboBox>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The test-stand unit: the supply as the state UBATT says, switching and the
// fixture as the test sets their statuses.
const std::string unit = "[initialisierung.0]\nUBATTCURRENT={UBATT|12400}\n"
                         "[spannung_sg_ein.1]\nJOB_STATUS={SWITCH|OKAY}\nLINKER_SCHLITTEN_AKTIV=1\nRECHTER_SCHLITTEN_AKTIV=0\n"
                         "[spannung_sg_aus.1]\nJOB_STATUS={SWITCH|OKAY}\nLINKER_SCHLITTEN_AKTIV=0\nRECHTER_SCHLITTEN_AKTIV=0\n"
                         "[aufnahme_ein.1]\nJOB_STATUS={FIXTURE|OKAY}\n[aufnahme_aus.1]\nJOB_STATUS={FIXTURE|OKAY}\n";
// The box asking for the unit to be switched on. OK repeats the supply reading and Cancel ends the
// command.
const QString switchOn = u"PS10 einschalten oder Anschlusskabel prüfen!\n\r...wiederholen?"_s;
const QString vexaTitle = u"Fehler bei VEXA"_s;
// How the recorded calls show the supply reading: description, job, then an empty argument and an
// empty filter.
const std::string supply = "VEXA_PC3 initialisierung [] []";

class TestStandTest : public testing::Test, public JobScenario {
protected:
    TestStandTest()
    {
        simulate("VEXA_PC3", unit);
        // Only index 0 switches. The lower-case name, the longer name and the empty entry are
        // tried in the first test.
        Combo1.addItems({u"VEXA"_s, u"vexa"_s, u"VEXAC"_s, QString()});
        // As the menu creates them.
        PS10_PW.setCheckable(true);
        // The power item starts checked, so the first power click runs spannung_sg_aus.
        PS10_PW.setChecked(true);
    }

    QComboBox Combo1;
    QAction PS10_PW {u"&PS10 Power"_s};
    QAction PS10_AUFN {u"&Aufnahme E/A"_s};
    BoxChoice chosen {Combo1};
    // Declared last, so the combo box, actions and choice it refers to are built before it.
    TestStand stand {services(), chosen, {PS10_PW, PS10_AUFN}};
};

TEST_F(TestStandTest, OnlyTheInterfaceVexaItselfSwitches)
{
    // For each entry except exact VEXA, neither command opens a session or changes a mark.
    for (int index : {1, 2, 3}) {
        Combo1.setCurrentIndex(index);
        stand.PS10_PW_Click();
        stand.PS10_AUFN_Click();
    }
    EXPECT_TRUE(library.calls.empty());
    EXPECT_TRUE(PS10_PW.isChecked());
    EXPECT_FALSE(PS10_AUFN.isChecked());
}

TEST_F(TestStandTest, PowerSwitchesOffFirstThenOn)
{
    // Trace: checked gives the off job, the mark is cleared and the voltage is 12400. The second
    // click runs the on job, whose answer sets the left slide to 1 and the right to 0.
    stand.PS10_PW_Click();
    EXPECT_FALSE(PS10_PW.isChecked());
    EXPECT_EQ(stand.TestStandVoltage(), u"12400"_s);
    stand.PS10_PW_Click();
    EXPECT_TRUE(PS10_PW.isChecked());
    EXPECT_EQ(stand.TestStandLeftSlide(), u"1"_s);
    EXPECT_EQ(stand.TestStandRightSlide(), u"0"_s);
    EXPECT_EQ(library.calls, (std::vector<std::string> {"init", supply, "VEXA_PC3 spannung_sg_aus [] []", "end", "init",
                                                        supply, "VEXA_PC3 spannung_sg_ein [] []", "end"}));
    EXPECT_TRUE(log.empty()) << "the test stand neither closes the suite's programs nor applies the interface";
}

TEST_F(TestStandTest, NoSupplyAsksUntilTheUnitIsSwitchedOn)
{
    setState("UBATT", "0");
    prompter.expectMessage(switchOn, kit::BoxStyle::OkCancel, vexaTitle, kit::BoxButton::Ok);
    prompter.expectMessage(switchOn, kit::BoxStyle::OkCancel, vexaTitle, kit::BoxButton::Ok);
    int boxes = 0;
    // The second box sets UBATT to 12100, so the third supply reading succeeds. All three readings
    // happen in the one session that is open.
    prompter.whileShown = [&](const auto&) {
        if (++boxes == 2)
            setState("UBATT", "12100");
    };
    stand.PS10_PW_Click();
    EXPECT_EQ(library.calls, (std::vector<std::string> {"init", supply, supply, supply, "VEXA_PC3 spannung_sg_aus [] []",
                                                        "end"}))
        << "the job interface stays open while the user is asked";
    EXPECT_EQ(stand.TestStandVoltage(), u"12100"_s);
    EXPECT_FALSE(PS10_PW.isChecked());

    // The first part left the mark cleared, so a mark that is still cleared here shows that no
    // switching job ran after Cancel.
    setState("UBATT", "0");
    prompter.expectMessage(switchOn, kit::BoxStyle::OkCancel, vexaTitle, kit::BoxButton::Cancel);
    stand.PS10_PW_Click();
    EXPECT_FALSE(PS10_PW.isChecked()) << "nothing switched";
    EXPECT_EQ(stand.TestStandVoltage(), u"0"_s);
}

TEST_F(TestStandTest, ASupplyThatCannotBeReadSwitchesNothing)
{
    // The supply job answers with an error text and an ERROR_INTERFACE status. The box joins the
    // fixed sentence and that error text with "\n\r".
    simulate("VEXA_PC3", "[initialisierung]\nErrorText=\"IFH-0009: NO RESPONSE FROM INTERFACE\"\n"
                         "[initialisierung.1]\nJOB_STATUS=ERROR_INTERFACE\n");
    prompter.expectMessage(u"Die Versorgungsspannung der PS10 konnte nicht gelesen werden!\n\r"
                           "IFH-0009: NO RESPONSE FROM INTERFACE"_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, vexaTitle, kit::BoxButton::Ok);
    stand.PS10_PW_Click();
    // The session is closed right after the failed reading, and no switching job runs.
    EXPECT_EQ(library.calls, (std::vector<std::string> {"init", supply, "end"}));
    EXPECT_TRUE(PS10_PW.isChecked());
}

TEST_F(TestStandTest, AFailedSwitchIsShownAndKeepsTheMark)
{
    // A status other than OKAY from the switching job is shown as it is in a plain box, and the
    // power mark stays set.
    setState("SWITCH", "ERROR_SPANNUNG");
    prompter.expectMessage(u"ERROR_SPANNUNG"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    stand.PS10_PW_Click();
    EXPECT_TRUE(PS10_PW.isChecked());
    EXPECT_EQ(stand.TestStandLeftSlide(), u"0"_s);
}

// A switching job without a status shows the runtime's error text instead
// of an empty box; the mark stays.
TEST_F(TestStandTest, ASwitchWithoutStatusShowsTheErrorText)
{
    const struct {
        const char* name;
        bool power;
        std::string answer;
        QString shown;
    } cases[] = {
        {"power", true,
         "[spannung_sg_aus]\nErrorText=\"IFH-0018: INITIALIZATION ERROR\"\n[spannung_sg_aus.1]\nLINKER_SCHLITTEN_AKTIV=0\n",
         u"Die Versorgungsspannung der PS10 konnte nicht geschaltet werden!\n\rIFH-0018: INITIALIZATION ERROR"_s},
        {"fixture", false, "[aufnahme_ein]\nErrorText=\"IFH-0009: NO RESPONSE FROM INTERFACE\"\n",
         u"Die Aufnahme konnte nicht geschaltet werden!\n\rIFH-0009: NO RESPONSE FROM INTERFACE"_s},
        {"fixture without error text", false, "[aufnahme_ein.1]\nJOB_STATUS=\n",
         u"Die Aufnahme konnte nicht geschaltet werden!"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the whole simulation. The supply is a plain 12400, so only the
        // switching job's answer differs.
        simulate("VEXA_PC3", "[initialisierung.0]\nUBATTCURRENT=12400\n" + c.answer);
        prompter.expectMessage(c.shown, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, vexaTitle, kit::BoxButton::Ok);
        if (c.power)
            stand.PS10_PW_Click();
        else
            stand.PS10_AUFN_Click();
        EXPECT_TRUE(PS10_PW.isChecked());
        EXPECT_FALSE(PS10_AUFN.isChecked());
        // Every queued box was shown, exactly once per case.
        EXPECT_EQ(prompter.pending(), 0u);
    }
}

TEST_F(TestStandTest, FixtureFollowsItsJobsStatus)
{
    // The fixture needs no supply reading. Its status also lands in state.JobStatus.
    stand.PS10_AUFN_Click();
    EXPECT_TRUE(PS10_AUFN.isChecked());
    EXPECT_EQ(state.JobStatus, u"OKAY"_s);

    setState("FIXTURE", "ERROR_AUFNAHME");
    prompter.expectMessage(u"ERROR_AUFNAHME"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    // After the failed off job the mark stays set, so the next click runs aufnahme_aus again, as
    // the last session in the calls shows.
    stand.PS10_AUFN_Click();
    EXPECT_TRUE(PS10_AUFN.isChecked());
    EXPECT_EQ(state.JobStatus, u"ERROR_AUFNAHME"_s);

    setState("FIXTURE", "OKAY");
    stand.PS10_AUFN_Click();
    EXPECT_FALSE(PS10_AUFN.isChecked());
    EXPECT_EQ(library.calls, (std::vector<std::string> {"init", "VEXA_PC3 aufnahme_ein [] []", "end", "init",
                                                        "VEXA_PC3 aufnahme_aus [] []", "end", "init",
                                                        "VEXA_PC3 aufnahme_aus [] []", "end"}));
}

}
}
