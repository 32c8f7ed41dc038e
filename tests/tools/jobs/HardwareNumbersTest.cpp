/*
 * Tests HECUHNR_Click, which runs the functional hardware-number job through the simulated library
 * and writes one report line per set to C:\QUILMAR\PH_output.txt, which is then shown.
 * VehicleSeries takes the series from Combo6, upper-cased, and asks for it in an input box when
 * the list is empty. A set count of 0 or empty counts as no answer and offers Retry or Cancel.
 */
#include "tests/tools/support/JobScenario.h"
#include "tools/jobs/HardwareNumbers.h"
#include "tools/jobs/VehicleSeries.h"

#include <QComboBox>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Set 0 gives the count, 3. The third unit has no hardware number and carries an error status.
const std::string threeUnits = "[physikalische_hw_nr_lesen_funktional.0]\nSAETZE={SAETZE|3}\n"
                               "[physikalische_hw_nr_lesen_funktional.1]\nECU_ADR=40\nECU_GROBNAME=CAS\n"
                               "PHYSIKALISCHE_HW_NR=6943835\nJOB_STATUS=OKAY\n"
                               "[physikalische_hw_nr_lesen_funktional.2]\nECU_ADR=70\nECU_GROBNAME=LM\n"
                               "PHYSIKALISCHE_HW_NR=6962301\nJOB_STATUS=OKAY\n"
                               "[physikalische_hw_nr_lesen_funktional.3]\nECU_ADR=12\nECU_GROBNAME=DME\n"
                               "JOB_STATUS=ERROR_ECU_NO_RESPONSE\n";
// Each line is address, name, number and status joined by blanks. The missing number leaves two
// blanks, and an empty line ends the report.
const std::string threeLines = "40 CAS 6943835 OKAY\r\n70 LM 6962301 OKAY\r\n12 DME  ERROR_ECU_NO_RESPONSE\r\n\r\n";
const QString noAnswer = u"Keine Antwort vom SG oder Corvane-Schnittstelle belegt!"_s;
const QString refusedSeries = u"Die Baureihe darf kein \";\", keine Anführungszeichen, keine Steuerzeichen und keine "
                              u"Zeichen außerhalb von Windows-1252 enthalten!"_s;

class HardwareNumbersTest : public testing::Test, public JobScenario {
protected:
    // Declared in this order so Combo6 exists before series refers to it, and series before
    // command.
    QComboBox Combo6;
    VehicleSeries series {prompter, frame, Combo6};
    HardwareNumbers command {services(), series, report};
};

TEST_F(HardwareNumbersTest, EveryUnitThatAnswersGivesALineOfTheReport)
{
    Combo6.addItem(u"k40"_s);
    simulate("K40", threeUnits);
    command.HECUHNR_Click();

    // The launch prologue closes tool windows, lets events run and fixes the COM port, in that
    // order.
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"}));
    EXPECT_EQ(library.calls,
              (std::vector<std::string> {"init", "K40 physikalische_hw_nr_lesen_funktional [] []", "end"}))
        << "the series list's text, upper-cased";
    EXPECT_EQ(read("C:\\QUILMAR\\PH_output.txt"), threeLines);
    EXPECT_EQ(shownReports, QStringList {u"C:\\QUILMAR\\PH_output.txt"_s});
    EXPECT_FALSE(hourglassShown());
}

TEST_F(HardwareNumbersTest, RetryAsksAgainOnAFreshlyOpenedInterface)
{
    Combo6.addItem(u"K40"_s);
    simulate("K40", threeUnits);
    setState("SAETZE", "0");
    prompter.expectMessage(noAnswer, kit::BoxStyle::RetryCancel, QString(), kit::BoxButton::Retry);
    // The units are switched on while the message waits.
    prompter.whileShown = [this](const auto&) { setState("SAETZE", "3"); };
    command.HECUHNR_Click();

    const std::vector<std::string> once = {"init", "K40 physikalische_hw_nr_lesen_funktional [] []", "end"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // Each try opens the interface afresh: init, job and end appear once per round.
    EXPECT_EQ(library.calls, twice);
    EXPECT_EQ(read("C:\\QUILMAR\\PH_output.txt"), threeLines);
}

TEST_F(HardwareNumbersTest, CancelWithoutAnswerWritesNoReport)
{
    Combo6.addItem(u"K40"_s);
    // Both an explicit 0 and an empty count take the no-answer path.
    for (const char* sets : {"0", ""}) {
        SCOPED_TRACE(sets);
        simulate("K40", std::string("[physikalische_hw_nr_lesen_funktional.0]\nSAETZE=") + sets + "\n");
        prompter.expectMessage(noAnswer, kit::BoxStyle::RetryCancel, QString(), kit::BoxButton::Cancel);
        command.HECUHNR_Click();
        EXPECT_FALSE(std::filesystem::exists(native("C:\\QUILMAR\\PH_output.txt")));
        EXPECT_TRUE(shownReports.isEmpty());
        EXPECT_FALSE(hourglassShown());
    }
    // One open per loop round: a cancelled run still opened the library once.
    EXPECT_EQ(library.opened, 2);
}

// The series when the list shows none: typed, taken as typed; refused when it
// could change the job's arguments; Cancel ends before anything else happens.
TEST_F(HardwareNumbersTest, TheSeriesTypedInTheBox)
{
    simulate("k40_2", threeUnits);
    const auto askSeries = [this](const QString& answer) {
        prompter.expectInput(u"Baurreihe eingeben"_s, u"Baureihe eingabe!"_s, u"K40"_s, answer);
    };
    // "k40;2" is refused for its ";", and the box is shown again. "k40_2" is then taken as typed,
    // without upper-casing.
    askSeries(u"k40;2"_s);
    prompter.expectMessage(refusedSeries, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(),
                           kit::BoxButton::Ok);
    askSeries(u"k40_2"_s);
    command.HECUHNR_Click();
    EXPECT_EQ(jobCalls(), std::vector<std::string> {"k40_2 physikalische_hw_nr_lesen_funktional [] []"});

    log.clear();
    // An empty answer counts as Cancel. The library stays at the single open from the first click.
    askSeries(QString());
    prompter.expectMessage(u"Vorgang wurde vom Benutzer abgebrochen!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                           QString(), kit::BoxButton::Ok);
    command.HECUHNR_Click();
    EXPECT_TRUE(log.empty()) << "nothing closed, waited or applied";
    EXPECT_EQ(library.opened, 1);
}

TEST_F(HardwareNumbersTest, ASeriesOfTheListThatIsNoNameEndsTheCommand)
{
    // A list entry with ";" is refused before the prologue runs or the library opens.
    Combo6.addItem(u"K40;x"_s);
    prompter.expectMessage(refusedSeries, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(),
                           kit::BoxButton::Ok);
    command.HECUHNR_Click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(library.opened, 0);
}

}
}
