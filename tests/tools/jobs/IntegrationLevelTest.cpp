/*
 * Tests the integration-level command for the series chosen in a combo box. Reading shows the
 * factory, HO and HO backup levels in one box. Writing first checks the ignition through the
 * utility unit, then asks for the three levels and sends them in one job. The fixture passes the
 * combo box into VehicleSeries and that into the command, so the series used for the unit name and
 * the prompt comes from the combo's text. The simulated K40 keeps written levels only for factory
 * levels starting "K040-", so a later read shows them.
 */
#include "tests/tools/support/JobScenario.h"
#include "tools/jobs/IntegrationLevel.h"
#include "tools/jobs/VehicleSeries.h"

#include <QComboBox>

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Levels of the series K40 as written last; a factory level of the series is
// taken, others refused.
const std::string series = "[i_stufe_lesen.1]\nJOB_STATUS=OKAY\nI_STUFE_WERK={I_STUFE_WERK|K040-05-09-500}\n"
                           "I_STUFE_HO={I_STUFE_HO|K040-05-09-500}\nI_STUFE_HO_BACKUP={I_STUFE_HO_BACKUP|K040-05-03-520}\n"
                           "[i_stufe_schreiben(K040-*)]\nStore=I_STUFE_WERK;I_STUFE_HO;I_STUFE_HO_BACKUP\n"
                           "[i_stufe_schreiben(K040-*).1]\nJOB_STATUS=OKAY\n"
                           "[i_stufe_schreiben.1]\nJOB_STATUS=ERROR_I_STUFE\n";
// ZUENDUNG starts at 1; tests that need the ignition off set it to "0" through setState.
const std::string ignition = "[status_zuendung.0]\nIGNITIONCURRENT={ZUENDUNG|1}\n";

const QString ignitionMessage = u"Achtung, Zündung einschalten!"_s;
// The box style combines the button set with the exclamation flag.
const int ignitionStyle = kit::BoxStyle::AbortRetryIgnore + kit::BoxStyle::Exclamation;
const QString factoryPrompt = u"I-Stufe WERK für die Baureihe K40 eingeben!\n\rz.B.: K040-05-09-500"_s;

// Builds the text of the read box: the status line, then each level on its own line after its
// label.
QString levels(const QString& factory, const QString& ho, const QString& hoBackup)
{
    return u"Status: OKAY\n\rI-Stufe Werk: "_s + factory + u"\n\rI-Stufe HO: "_s + ho + u"\n\rI-Stufe HO BackUp: "_s
        + hoBackup;
}

class IntegrationLevelTest : public testing::Test, public JobScenario {
protected:
    IntegrationLevelTest()
    {
        // The single item "K40" makes K40 the chosen series; its text appears in the unit name and
        // in the factory prompt.
        Combo6.addItem(u"K40"_s);
        simulate("K40", series);
        simulate("UTILITY", ignition);
    }

    // The factory box offers the current factory level as default; both HO boxes offer "0".
    void expectLevels(const QString& factory, const QString& ho, const QString& hoBackup)
    {
        prompter.expectInput(factoryPrompt, u"I-Stufe Werk"_s, u"K040-05-09-500"_s, factory);
        prompter.expectInput(u"I Stufe HO eingeben!"_s, u"I-Stufe HO"_s, u"0"_s, ho);
        prompter.expectInput(u"I Stufe HO-Backup eingeben!"_s, u"I-Stufe HO-Backup"_s, u"0"_s, hoBackup);
    }

    void expectMessage(const QString& text, int style = kit::BoxStyle::OkOnly, int answer = kit::BoxButton::Ok)
    {
        prompter.expectMessage(text, style, QString(), answer);
    }

    // The critical box shown whenever the user cancels a write.
    void expectCancelled()
    {
        expectMessage(u"Vorgang wurde vom Benutzer abgebrochen!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical);
    }

    // Members are built in declaration order, so Combo6 exists before seriesList, and seriesList
    // before command, each of which takes the one before it.
    QComboBox Combo6;
    VehicleSeries seriesList {prompter, frame, Combo6};
    IntegrationLevel command {services(), seriesList};
};

TEST_F(IntegrationLevelTest, ReadShowsTheThreeLevelsOfTheSeries)
{
    // Even with the item text in lower case, the job goes to unit "K40", so the series is
    // upper-cased before use.
    Combo6.setItemText(0, u"k40"_s);
    expectMessage(levels(u"K040-05-09-500"_s, u"K040-05-09-500"_s, u"K040-05-03-520"_s));
    command.ISTUFE_Read_Click();
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"}));
    EXPECT_EQ(library.calls, (std::vector<std::string> {"init", "K40 i_stufe_lesen [] []", "end"}));
    EXPECT_FALSE(hourglassShown());

    // With a status other than OKAY only the status is shown, not the levels.
    simulate("K40", "[i_stufe_lesen.1]\nJOB_STATUS=ERROR_ECU_NO_RESPONSE\nI_STUFE_WERK=K040\n");
    expectMessage(u"Status: ERROR_ECU_NO_RESPONSE"_s);
    command.ISTUFE_Read_Click();
}

TEST_F(IntegrationLevelTest, WrittenLevelsAreReadBack)
{
    expectLevels(u"K040-07-03-510"_s, u"K040-07-03-511"_s, u"0"_s);
    expectMessage(u"Job Status: OKAY"_s);
    command.ISTUFE_Write_Click();
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"}));
    // The ignition check runs in its own session before the write's session; since it reads 1, it
    // runs once.
    EXPECT_EQ(library.calls, (std::vector<std::string> {
                                 "init", "utility status_zuendung [] []", "end", "init",
                                 "K40 i_stufe_schreiben [K040-07-03-510;K040-07-03-511;0] [job_status]", "end"}))
        << "the ignition reads 1 at once";

    // The read after the write shows the levels just stored.
    expectMessage(levels(u"K040-07-03-510"_s, u"K040-07-03-511"_s, u"0"_s));
    command.ISTUFE_Read_Click();
}

TEST_F(IntegrationLevelTest, ARefusedWriteShowsItsStatusAndChangesNothing)
{
    // "E060-…" matches no "K040-*" section, so the write gets ERROR_I_STUFE and the following read
    // still shows the initial levels.
    expectLevels(u"E060-01-01-100"_s, u"0"_s, u"0"_s);
    expectMessage(u"Job Status: ERROR_I_STUFE"_s);
    command.ISTUFE_Write_Click();

    expectMessage(levels(u"K040-05-09-500"_s, u"K040-05-09-500"_s, u"K040-05-03-520"_s));
    command.ISTUFE_Read_Click();

    // No status at all: the job's error text.
    simulate("K40", "[i_stufe_schreiben]\nErrorText=\"IFH-0018: INITIALIZATION ERROR\"\n");
    expectLevels(u"K040-05-09-500"_s, u"0"_s, u"0"_s);
    expectMessage(u"IFH-0018: INITIALIZATION ERROR"_s);
    command.ISTUFE_Write_Click();
}

// The ignition is off. Abort ends the command; Retry reads again (here the
// user has switched it on meanwhile); Ignore writes without it.
TEST_F(IntegrationLevelTest, IgnitionOffAbortRetryIgnore)
{
    struct Case {
        int button;
        bool writes;
    };
    for (const Case& c : {Case {kit::BoxButton::Abort, false}, Case {kit::BoxButton::Retry, true},
                          Case {kit::BoxButton::Ignore, true}}) {
        SCOPED_TRACE(c.button);
        // The ignition is switched off and the calls are cleared before each case.
        setState("ZUENDUNG", "0");
        library.calls.clear();
        expectMessage(ignitionMessage, ignitionStyle, c.button);
        if (c.button == kit::BoxButton::Retry)
            prompter.whileShown = [this](const auto& box) {
                if (box.text == ignitionMessage)
                    setState("ZUENDUNG", "1");
            };
        if (c.writes) {
            expectLevels(u"K040-05-09-500"_s, u"0"_s, u"0"_s);
            expectMessage(u"Job Status: OKAY"_s);
        } else {
            expectCancelled();
        }
        command.ISTUFE_Write_Click();
        // Reset so the switch does not act in the following case.
        prompter.whileShown = nullptr;

        // With the ignition off the first session holds two ignition reads; Retry adds a session
        // with one more read, and every write comes in a session of its own.
        const std::vector<std::string> check
            = {"init", "utility status_zuendung [] []", "utility status_zuendung [] []", "end"};
        std::vector<std::string> expected = check;
        if (c.button == kit::BoxButton::Retry)
            expected.insert(expected.end(), {"init", "utility status_zuendung [] []", "end"});
        if (c.writes)
            expected.insert(expected.end(), {"init", "K40 i_stufe_schreiben [K040-05-09-500;0;0] [job_status]", "end"});
        EXPECT_EQ(library.calls, expected);
        EXPECT_FALSE(hourglassShown());
    }
}

TEST_F(IntegrationLevelTest, ALevelWithTheArgumentsSeparatorIsAskedForAgain)
{
    // ";" separates the job's arguments, as in "[K040-05-09-500;0;0]", so a level containing it is
    // refused and all three boxes are asked again, starting with the factory one.
    prompter.expectInput(factoryPrompt, u"I-Stufe Werk"_s, u"K040-05-09-500"_s, u"K040;05"_s);
    expectMessage(u"Die I-Stufe darf kein \";\" enthalten!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation);
    expectLevels(u"K040-05-09-501"_s, u"0"_s, u"0"_s);
    expectMessage(u"Job Status: OKAY"_s);
    command.ISTUFE_Write_Click();
    EXPECT_EQ(jobCalls().back(), "K40 i_stufe_schreiben [K040-05-09-501;0;0] [job_status]");
}

TEST_F(IntegrationLevelTest, AnEmptyLevelOrCancelWritesNothing)
{
    // For box 0 to 2 the boxes before it are answered and that box is cancelled, so all three
    // positions of the cancel are covered.
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        const QString answers[] = {u"K040-05-09-500"_s, u"0"_s, u"0"_s};
        const QString prompts[] = {factoryPrompt, u"I Stufe HO eingeben!"_s, u"I Stufe HO-Backup eingeben!"_s};
        for (int asked = 0; asked <= box; ++asked)
            prompter.expectInput(prompts[asked], testing::_, testing::_, asked == box ? QString() : answers[asked]);
        expectCancelled();
        command.ISTUFE_Write_Click();
    }
    // Across all cases only ignition reads were sent, so no cancel leads to a write.
    for (const std::string& job : jobCalls())
        EXPECT_EQ(job, "utility status_zuendung [] []");
}

}
}
