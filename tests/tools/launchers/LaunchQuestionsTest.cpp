/*
 * Checks the OK/Cancel questions that the server, test-procedure tool and tool-set launchers ask
 * when the panel's unit or tester address does not suit the tool. It also checks how each answer
 * changes the panel and whether the tool then starts. Every answer is queued on the scripted
 * prompter in asking order, and a case with no answers expects no box at all. The last test reads
 * the recorded log to place the box among the prologue's steps.
 */
#include "tests/tools/launchers/LauncherFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Each launcher has its own question text; the tool set has two, one for the unit and one for the
// tester.
const QString serverQuestion = u"IFH-Server kann momentan nur mit der Testeradresse 0xF1 und der Unit _ betrieben werden"_s;
const QString braxQuestion = u"BRAX kann momentan nur mit der Testeradresse 0xF1 und der Unit _ betrieben werden"_s;
const QString unitQuestion = u"Rigbox32 kann momentan nur mit der Unit _ betrieben werden"_s;
const QString testerQuestion =
    u"Rigbox32 kann momentan nur beim STD:CAN Interface \n\rmit einer anderen Testeradresse als 0xF1 betrieben werden"_s;

// One expected question and the button the scripted prompter returns for it.
struct Answer {
    QString question;
    int button;
};

// Interface, unit position and tester address on the panel; the questions
// asked with their answers (OK and Cancel boxes, no icon, the program's
// title); whether the tool starts; what the panel shows afterwards.
TEST(LaunchQuestions, AskBeforeATheToolGetsAUnitOrTesterItCannotUse)
{
    struct Case {
        const char* name;
        void (ToolLaunchers::*launch)();
        QString interfaceName;
        // An index into the fixture's unit list "_", "A", "B", "C"; for example 2 selects "B".
        int unit;
        QString tester;
        std::vector<Answer> answers;
        bool starts;
        QString unitAfter;
        QString testerAfter;
    };
    // Short names so that each row of the table fits its answers inline.
    constexpr int ok = kit::BoxButton::Ok;
    constexpr int cancel = kit::BoxButton::Cancel;
    // Worked row: "server, tester F2, OK" has unit "_" and tester F2, gets one question, and after
    // OK shows unit "_" and tester F1 and starts. "tool set, STD:CAN" keeps F2 without asking,
    // while lower-case "std:can" is asked.
    const Case cases[] = {
        {"server, unit A, OK", &ToolLaunchers::Command14_Click, u"STD:OBD"_s, 1, u"F1"_s, {{serverQuestion, ok}}, true,
         u"_"_s, u"F1"_s},
        {"server, unit A, Cancel", &ToolLaunchers::Command14_Click, u"STD:OBD"_s, 1, u"F1"_s, {{serverQuestion, cancel}},
         false, u"A"_s, u"F1"_s},
        {"server, tester F2, OK", &ToolLaunchers::Command14_Click, u"STD:OBD"_s, 0, u"F2"_s, {{serverQuestion, ok}}, true,
         u"_"_s, u"F1"_s},
        {"server, unit _ and F1", &ToolLaunchers::Command14_Click, u"STD:OBD"_s, 0, u"F1"_s, {}, true, u"_"_s, u"F1"_s},
        {"test-procedure tool, unit C, OK", &ToolLaunchers::Command7_Click, u"STD:OBD"_s, 3, u"F1"_s, {{braxQuestion, ok}},
         true, u"_"_s, u"F1"_s},
        {"test-procedure tool, tester FA, Cancel", &ToolLaunchers::Command7_Click, u"STD:OBD"_s, 0, u"FA"_s,
         {{braxQuestion, cancel}}, false, u"_"_s, u"FA"_s},
        {"tool set, unit B, OK", &ToolLaunchers::Command3_Click, u"STD:OBD"_s, 2, u"F1"_s, {{unitQuestion, ok}}, true,
         u"_"_s, u"F1"_s},
        {"tool set, unit B, Cancel ends before the tester question", &ToolLaunchers::Command3_Click, u"STD:OBD"_s, 2,
         u"F2"_s, {{unitQuestion, cancel}}, false, u"B"_s, u"F2"_s},
        {"tool set, STD:CAN keeps its tester", &ToolLaunchers::Command3_Click, u"STD:CAN"_s, 0, u"F2"_s, {}, true, u"_"_s,
         u"F2"_s},
        {"tool set, std:can in lower case is asked", &ToolLaunchers::Command3_Click, u"std:can"_s, 0, u"F2"_s,
         {{testerQuestion, ok}}, true, u"_"_s, u"F1"_s},
        {"tool set, both, OK then Cancel", &ToolLaunchers::Command3_Click, u"STD:OBD"_s, 2, u"F2"_s,
         {{unitQuestion, ok}, {testerQuestion, cancel}}, false, u"_"_s, u"F2"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherSetup t;
        // Sets the interface by text, the unit by list index and the tester by text.
        t.setPanel(c.interfaceName, c.unit, c.tester);
        // Queued in the order they must be asked; after a Cancel, the remaining questions stay
        // unqueued.
        for (const Answer& answer : c.answers)
            t.prompter.expectMessage(answer.question, kit::BoxStyle::OkCancel, QString(), answer.button);
        (t.launchers.get()->*c.launch)();
        // With a Cancel the launcher ends before starting, so the count is 0 or 1.
        EXPECT_EQ(t.processes.starts.size(), c.starts ? 1u : 0u);
        EXPECT_EQ(t.form->Combo3->currentText(), c.unitAfter);
        EXPECT_EQ(t.form->Tester_ID->currentText(), c.testerAfter);
        // The runtime INI is written before any question, and not again.
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "FixComPort*"), 1);
        // The pointer is back to the default whether the launch ended by Cancel or by a start.
        EXPECT_FALSE(t.hourglassShown());
    }
}

// OK selects the first unit, so the next start asks no more.
TEST(LaunchQuestions, AfterOkTheUnitIsTheFirstEntryOfItsList)
{
    LauncherSetup t;
    // Unit index 2 ("B") asks the unit question; OK moves the selection to index 0 ("_").
    t.setPanel(u"STD:OBD"_s, 2, u"F1"_s);
    t.prompter.expectMessage(unitQuestion, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    t.launchers->Command3_Click();
    EXPECT_EQ(t.form->Combo3->currentIndex(), 0);
    // The second start queues no box and still starts, so two starts in all show that "_" needs no
    // question.
    t.launchers->Command3_Click();
    EXPECT_EQ(t.processes.starts.size(), 2u);
}

// The questions come where each launcher's order puts them: the server's after
// the default pointer, the others' while the hourglass shows.
TEST(LaunchQuestions, StandWhereTheLaunchersOrderPutsThem)
{
    LauncherSetup server;
    server.setPanel(u"STD:OBD"_s, 1, u"F1"_s);
    server.prompter.expectMessage(serverQuestion, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    server.launchers->Command14_Click();
    // An unstarred "box" after "FixComPort*" puts the server's question after the pointer is
    // reset. Its check passes unit "0" because OK selected "_".
    EXPECT_EQ(server.log, (Log {"CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*", "box", "CheckCanInterface(STD:OBD,0,F1)"}));

    LauncherSetup brax;
    brax.setPanel(u"STD:OBD"_s, 1, u"F1"_s);
    brax.prompter.expectMessage(braxQuestion, kit::BoxStyle::OkCancel, QString(), kit::BoxButton::Ok);
    brax.launchers->Command7_Click();
    // Here "box*" follows the two-second wait while the hourglass still shows, and the check and
    // API_IFH_del_Click come after it.
    EXPECT_EQ(brax.log, (Log {"CloseToolWindows*", "WaitSeconds(1)*", "FixComPort*", "WaitSeconds(2)*", "box*",
                              "CheckCanInterface(STD:OBD,0,F1)*", "API_IFH_del_Click"}));
}

}
}
