// The functions menu's control-unit jobs and the test-stand items, clicked in
// the main window, run their commands on the job interface.
#include "tools/wiring/QuilmarWindow.h"

#include "core/state/ProgramState.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class ControlUnitMenuTest : public testing::Test, public MainWindowSetup {
protected:
    // VEXA is the interface the test-stand items switch on; the window's list has no other entry.
    ControlUnitMenuTest() { window.form.Combo1->addItem(u"VEXA"_s); }

    // This window gets its job answers from the fixture's jobLibrary, not from simulation files.
    QuilmarWindow window {services(), procedures};
};

TEST_F(ControlUnitMenuTest, VehicleOrderWritesItsReport)
{
    // Answers are keyed by description and job, each giving result sets by number with name-value
    // pairs.
    jobLibrary.answer("CAS", "c_fg_lesen", {{{1, {{"JOB_STATUS", "OKAY"}}}}, ""});
    jobLibrary.answer("CAS", "c_fa_lesen", {{{1, {{"JOB_STATUS", "OKAY"}, {"FAHRZEUGAUFTRAG", "K40#1"}}}}, ""});
    jobLibrary.answer("FA", "fa_stream2struct",
                      {{{1, {{"SA_ANZ", "1"}, {"SA_1", "205"}, {"STANDARD_FA", "K40#1"}, {"BR", "K40"}}}}, ""});
    state.EditorPath = u"C:\\WINDOWS\\notepad.exe"_s;
    // The vehicle order reads CAS and converts through FA. Report fields the answers lack stay
    // empty after their colon, and the one SA entry, 205, gets a line of its own.
    window.form.get_FA1->trigger();
    EXPECT_EQ(read("C:\\QUILMAR\\fg_output.txt"),
              "STANDARD_FA STRING: K40#1\r\nLack: \r\nBR: K40\r\nC_Typ: \r\nC_Date: \r\nPolster: \r\nVersion: \r\n205\r\n\r\n");
    ASSERT_EQ(processes.starts.size(), 1u) << "the report is shown in the editor";
    EXPECT_EQ(processes.starts[0].program, u"C:\\WINDOWS\\notepad.exe"_s);
    EXPECT_EQ(processes.starts[0].arguments, QStringList {u"C:\\QUILMAR\\fg_output.txt"_s});
    // The suite's tool windows are closed before anything else is logged.
    EXPECT_EQ(log.front(), "CloseToolWindows");
    EXPECT_EQ(jobLibrary.openSessions(), 0u);
}

TEST_F(ControlUnitMenuTest, TestStandItemsTakeTheirMarksFromTheJobs)
{
    // The power item starts checked and so runs spannung_sg_aus. The fixture item starts unchecked
    // and runs aufnahme_ein.
    jobLibrary.answer("VEXA_PC3", "initialisierung", {{{0, {{"UBATTCURRENT", "12400"}}}}, ""});
    jobLibrary.answer("VEXA_PC3", "spannung_sg_aus", {{{1, {{"JOB_STATUS", "OKAY"}}}}, ""});
    jobLibrary.answer("VEXA_PC3", "aufnahme_ein", {{{1, {{"JOB_STATUS", "OKAY"}}}}, ""});
    window.form.PS10_PW->trigger();
    window.form.PS10_AUFN->trigger();
    EXPECT_FALSE(window.form.PS10_PW->isChecked());
    EXPECT_TRUE(window.form.PS10_AUFN->isChecked());

    // The fixture's job fails: its status is shown and the mark stays.
    jobLibrary.answer("VEXA_PC3", "aufnahme_aus", {{{1, {{"JOB_STATUS", "ERROR_AUFNAHME"}}}}, ""});
    prompter.expectMessage(u"ERROR_AUFNAHME"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    window.form.PS10_AUFN->trigger();
    EXPECT_TRUE(window.form.PS10_AUFN->isChecked());
    EXPECT_EQ(jobLibrary.openSessions(), 0u);
}

}
}
