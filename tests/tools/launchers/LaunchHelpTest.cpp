/*
 * Checks that LaunchHelp's mouse-down handlers show each launcher button's help text in an
 * information box with a single OK button. A scripted prompter holds the boxes each case expects,
 * so a box with other text, style or buttons fails the case. The second test writes the
 * tool-folder table into quilmar.ini and checks that the test-procedure tool's help builds its
 * folder from that table.
 */
#include "tools/launchers/LaunchHelp.h"

#include "tests/core/support/MainWindowFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The expected box style: the OkOnly buttons plus the Information icon, combined by adding the two
// flags.
constexpr int information = kit::BoxStyle::OkOnly + kit::BoxStyle::Information;

TEST(LaunchHelp, TheRightButtonShowsEachButtonsHelp)
{
    struct Case {
        // A pointer to a member taking the mouse-down arguments, so that one loop can drive every
        // button's handler.
        void (LaunchHelp::*handler)(int, int, float, float);
        QString text;
    };
    const Case cases[] = {
        {&LaunchHelp::Command14_MouseDown,
         u"Öffnet den IFH_Server mit der in Quilmar eingestellten Schnittstelle (Interface).\n\r"
         "Dabei wird der Rechner zu einem Remote-Host für andere Anwender,\n\r"
         "die somit über Schnittstelle 'Remote' und den Rechnernamen des 'Anbieters'\n\r"
         "auf das 'Fahrzeug' zugreifen können."_s},
        {&LaunchHelp::Command5_MouseDown,
         u"Schließt alle flashrelevanten Anwendungen:\n\r\n\rCORVANE Rigbox 32-Bit\n\r"
         "Sparlint <Ver.4.x - Sparlint Windows Application\n\rYarrow Flasher   YRF\n\rBRAX - Loader\n\r"
         "HotSync Manager (PALM)\n\rCORVANE Server\n\rIFH Server"_s},
        {&LaunchHelp::Command7_MouseDown,
         u"Öffnet BRAX-QVR mit der in Quilmar eingestellten Schnittstelle (Interface).\n\r"
         "Zum öffnen muss die Baureihenspezifische QVR_XXX.IPO unter C:\\BRAX\\SGdat abgelegt sein."_s},
        {&LaunchHelp::Command1_MouseDown,
         u"Startet Sparlin mit den in Quilmar eingestellten Parametern.\n\rDie Einträge:\n\r"
         "CabdFormat in der Sparlin.ini und in der Ferlin.ini werden\n\r"
         "in Abhängigkeit der Option: Komfortmode oder Expertmode\n\rauf IPS bzw. IPO geändert.\n\r"
         "Ebenfalls wird die Zusbaunummer in die Ferlin.ini geschrieben."_s},
        {&LaunchHelp::Command3_MouseDown,
         u"Öffnet das Rigbox32 mit der in Quilmar eingestellten Schnittstelle (Interface)."_s},
        {&LaunchHelp::Command4_MouseDown,
         u"Startet YRF mit den in Quilmar eingestellten Parametern.\n\rDie Einträge:\n\r"
         "CabdFormat in der Sparlin.ini und in der Ferlin.ini werden\n\r"
         "in Abhängigkeit der Option: Komfortmode oder Expertmode\n\rauf IPS bzw. IPO geändert."_s},
    };
    // Built before quilmar.ini is written; the test-procedure tool's text expects the written
    // folder C:\BRAX with a backslash added before SGdat.
    MainWindowSetup t;
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nbrax.exe=C:\\BRAX\n");
    LaunchHelp help(t.prompter, t.tools);
    for (const Case& c : cases) {
        // Only one box is queued per case, so only one of the three calls that follow may show a
        // box.
        t.prompter.expectMessage(c.text, information, QString(), kit::BoxButton::Ok);
        (help.*c.handler)(2, 0, 10, 10);
        // Left, middle, and right with Shift held: only the right button counts.
        (help.*c.handler)(1, 0, 10, 10);
        (help.*c.handler)(4, 0, 10, 10);
    }
    // Zero pending means every queued help box was shown.
    EXPECT_EQ(t.prompter.pending(), 0u);
}

// The folder in the test-procedure tool's help is the table's folder with a
// backslash behind it, also when the table gives none.
TEST(LaunchHelp, TheTestProcedureHelpNamesTheToolsFolder)
{
    MainWindowSetup t;
    // The help object is built before the table is written, and the second half rewrites the
    // table. The two outcomes differ, so the folder is read each time the handler runs.
    LaunchHelp help(t.prompter, t.tools);
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nbrax.exe=D:\\Tools\\BRAX\\\n");
    // A folder that already ends in a backslash still gets one more, which gives "BRAX\\SGdat"
    // with two backslashes.
    t.prompter.expectMessage(testing::Truly([](const QString& text) { return text.contains(u" unter D:\\Tools\\BRAX\\\\SGdat abgelegt sein."_s); }),
                             information, QString(), kit::BoxButton::Ok);
    help.Command7_MouseDown(2, 0, 0, 0);
    // With no brax.exe key the folder is empty, so only the added backslash stands before SGdat.
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\n");
    t.prompter.expectMessage(testing::Truly([](const QString& text) { return text.endsWith(u" unter \\SGdat abgelegt sein."_s); }),
                             information, QString(), kit::BoxButton::Ok);
    help.Command7_MouseDown(2, 0, 0, 0);
}

}
}
