// How every command that runs control-unit jobs ends: after the main window
// was unloaded, after failures of the job library, and whatever the user
// answers; in every case each session opened is closed again.
#include "tests/interface/support/BoxChoice.h"
#include "tests/tools/support/JobScenario.h"
#include "tools/jobs/ControlUnitJobs.h"
#include "tools/teststand/TestStand.h"

#include <QAction>
#include <QComboBox>

#include <gmock/gmock.h>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Matches any text beginning with start, for boxes whose full text the test need not pin down.
testing::Matcher<const QString&> startsWith(const QString& start)
{
    return testing::Truly([start](const QString& text) { return text.startsWith(start); });
}

// Every command of the control-unit jobs and the test stand over one scenario.
struct Commands {
    // The jobs take Combo6 for the series; the stand takes a BoxChoice over Combo1 and the two
    // actions. Members are built in declaration order, so all of these exist before jobs and
    // stand.
    Commands(const JobServices& services, JobReport& report)
        : jobs(services, report, Combo6)
        , stand(services, chosen, {PS10_PW, PS10_AUFN})
    {
        Combo6.addItem(u"K40"_s);
        Combo1.addItem(u"VEXA"_s);
        PS10_PW.setCheckable(true);
        // PS10_PW starts checkable and checked.
        PS10_PW.setChecked(true);
    }

    // Each entry pairs a handler name, used for traces and to skip the PS10 handlers, with a
    // lambda capturing this, so the Commands object must outlive the list.
    std::vector<std::pair<std::string, std::function<void()>>> all()
    {
        return {
            {"get_FA1_Click", [this] { jobs.vehicleOrder.get_FA1_Click(); }},
            {"HECUHNR_Click", [this] { jobs.hardwareNumbers.HECUHNR_Click(); }},
            {"ISTUFE_Read_Click", [this] { jobs.integrationLevel.ISTUFE_Read_Click(); }},
            {"ISTUFE_Write_Click", [this] { jobs.integrationLevel.ISTUFE_Write_Click(); }},
            {"LFGNR1_Click", [this] { jobs.identificationNumber.LFGNR1_Click(); }},
            {"PS10_PW_Click", [this] { stand.PS10_PW_Click(); }},
            {"PS10_AUFN_Click", [this] { stand.PS10_AUFN_Click(); }},
        };
    }

    QComboBox Combo6;
    QComboBox Combo1;
    BoxChoice chosen {Combo1};
    QAction PS10_PW;
    QAction PS10_AUFN;
    ControlUnitJobs jobs;
    TestStand stand;
};

class JobCommandTest : public testing::Test, public JobScenario {
protected:
    JobCommandTest()
    {
        // Copies the demo simulation folder to where C:\CORVANE\SIM maps in the scenario;
        // KIT_SOURCE_DIR must be set in the environment.
        std::filesystem::copy(std::filesystem::path(std::getenv("KIT_SOURCE_DIR")) / "demo" / "runtime" / "SIM",
                              native("C:\\CORVANE\\SIM"), std::filesystem::copy_options::recursive);
        setInterface("VEXA");
    }

    // Writes SimulationVehicle into corvane.ini; an ASSERT failing in this helper only returns
    // from the helper, not from the test.
    void chooseVehicle(const std::string& vehicle)
    {
        ASSERT_TRUE(kit::ini::write(native("C:\\CORVANE\\BIN\\corvane.ini"), "Configuration", "SimulationVehicle",
                                    vehicle));
    }

    Commands commands {services(), report};
};

TEST_F(JobCommandTest, AWindowUnloadedDuringTheWaitRunsNoJob)
{
    // With the window unloaded during the wait, each handler logs only the closing of tool windows
    // and the events, never FixComPort, and sends no job.
    unloadWhileWaiting = true;
    for (const auto& [name, handler] : commands.all()) {
        // rfind with position 0 tests whether the name starts with "PS10".
        if (name.rfind("PS10", 0) == 0)
            continue; // the test stand neither waits nor applies the interface
        SCOPED_TRACE(name);
        log.clear();
        handler();
        EXPECT_EQ(log, (Log {"CloseToolWindows", "events"}));
        EXPECT_FALSE(hourglassShown());
    }
    EXPECT_TRUE(library.calls.empty());
}

TEST_F(JobCommandTest, AWindowUnloadedWhileABoxIsOpenWritesNothing)
{
    // Every box unloads the frame while it is open, so after Yes to the question nothing is
    // written: only the read was sent.
    prompter.whileShown = [this](const auto&) { frame.unloaded = true; };

    prompter.expectMessage(startsWith(u"Soll die Ausgelesene"_s), kit::BoxStyle::YesNo, QString(),
                           kit::BoxButton::Yes);
    commands.jobs.identificationNumber.LFGNR1_Click();
    EXPECT_EQ(jobCalls(), std::vector<std::string> {"CAS status_fahrgestellnummer [] []"});

    // The ignition is switched on and Ignore pressed, but Quilmar has closed.
    chooseVehicle("K40_GESPERRT");
    library.calls.clear();
    prompter.expectMessage(u"Achtung, Zündung einschalten!"_s, kit::BoxStyle::AbortRetryIgnore + kit::BoxStyle::Exclamation,
                           QString(), kit::BoxButton::Ignore);
    // Reset before each command, since the box of the previous command unloaded the frame.
    frame.unloaded = false;
    commands.jobs.integrationLevel.ISTUFE_Write_Click();
    EXPECT_EQ(jobCalls(), (std::vector<std::string> {"utility status_zuendung [] []", "utility status_zuendung [] []"}));

    // The supply is switched on and OK pressed.
    setState("UBATT", "0");
    chooseVehicle("");
    library.calls.clear();
    prompter.expectMessage(startsWith(u"PS10 einschalten"_s), kit::BoxStyle::OkCancel, u"Fehler bei VEXA"_s,
                           kit::BoxButton::Ok);
    frame.unloaded = false;
    commands.stand.PS10_PW_Click();
    EXPECT_EQ(jobCalls(), std::vector<std::string> {"VEXA_PC3 initialisierung [] []"});
    EXPECT_TRUE(commands.PS10_PW.isChecked());
}

// A read is shown and tried once more; a write is shown once; nothing
// escapes the command.
TEST_F(JobCommandTest, AJobLibraryThatCannotBeLoadedIsShown)
{
    // Without the library file the order read shows the missing-file box twice; the stand shows it
    // once and leaves PS10_AUFN unchecked, and no session is ever opened.
    std::filesystem::remove(native("C:\\CORVANE\\BIN\\libKelvo32.so"));
    const auto missing = startsWith(u"Datei nicht gefunden: Kelvo32.dll"_s);
    for (int time = 0; time < 2; ++time)
        prompter.expectMessage(missing, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    commands.jobs.vehicleOrder.get_FA1_Click();

    prompter.expectMessage(missing, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    commands.stand.PS10_AUFN_Click();
    EXPECT_FALSE(commands.PS10_AUFN.isChecked());
    EXPECT_EQ(library.opened, 0);
    EXPECT_FALSE(hourglassShown());
}

// Answers every box from a rotation; after a number of boxes it unloads the
// main window, as a user closing Quilmar would.
class RotatingPrompter : public kit::Prompter {
public:
    // start offsets both rotations, so different starts lead the commands down different answer
    // paths.
    RotatingPrompter(std::size_t start, StandingFrame& frame) : nextButton_(start), nextText_(start), frame_(frame) {}

    int message(const QString&, int style, const QString&) override
    {
        count();
        using namespace kit::BoxButton;
        // Only the box's own buttons.
        static const std::vector<int> buttons[] = {{Ok}, {Ok, Cancel}, {Abort, Retry, Ignore}, {Yes, No, Cancel},
                                                   {Yes, No}, {Retry, Cancel}};
        // The remainder of the style by 16 picks the row; row 2 offers Abort, Retry and Ignore.
        // nextButton_ walks through the row, so start 1 on a Yes/No box gives No.
        const std::vector<int>& offered = buttons[style % 16];
        return offered[nextButton_++ % offered.size()];
    }

    QString input(const QString&, const QString&, const QString&) override
    {
        count();
        // A valid number in lower case, a level, an answer with ";", "0", and an empty answer that
        // counts as Cancel.
        static const QString texts[] = {u"wkv0k400000987654"_s, u"K040-01-01-001"_s, u"a;b"_s, u"0"_s, QString()};
        return texts[nextText_++ % std::size(texts)];
    }

    void restart() { shown_ = 0; }

private:
    // The 13th box since the last restart unloads the frame.
    void count()
    {
        if (++shown_ > 12)
            frame_.unloaded = true;
    }

    std::size_t nextButton_;
    std::size_t nextText_;
    int shown_ = 0;
    StandingFrame& frame_;
};

// 2 library states × 2 vehicles × 5 starts make 20 scenarios, each running all seven handlers
// twice.
TEST(JobCommandProperty, EverySessionOpenedIsClosedWhateverHappens)
{
    std::set<std::string> jobsRun;
    for (const bool libraryThere : {true, false}) {
        for (const char* vehicle : {"", "K40_GESPERRT"}) {
            for (std::size_t start = 0; start < 5; ++start) {
                // A fresh scenario for each combination, so no state is shared between them.
                JobScenario t;
                std::filesystem::copy(std::filesystem::path(std::getenv("KIT_SOURCE_DIR")) / "demo" / "runtime" / "SIM",
                                      t.native("C:\\CORVANE\\SIM"), std::filesystem::copy_options::recursive);
                t.setInterface("VEXA");
                ASSERT_TRUE(kit::ini::write(t.native("C:\\CORVANE\\BIN\\corvane.ini"), "Configuration",
                                            "SimulationVehicle", vehicle));
                if (!libraryThere)
                    std::filesystem::remove(t.native("C:\\CORVANE\\BIN\\libKelvo32.so"));
                RotatingPrompter boxes(start, t.frame);
                const JobServices services = t.services();
                // The scenario's services with the prompter replaced by the rotating one.
                Commands commands({services.jobs, boxes, services.clock, services.state, services.frame,
                                   services.closeToolWindows, services.fixComPort},
                                  t.report);
                // Twice, so that each switch goes both ways.
                auto handlers = commands.all();
                // Copied first, because a vector's own range may not be inserted into itself.
                const auto once = handlers;
                handlers.insert(handlers.end(), once.begin(), once.end());
                for (const auto& [name, handler] : handlers) {
                    SCOPED_TRACE(name + " vehicle '" + vehicle + "' start " + std::to_string(start)
                                 + (libraryThere ? "" : " without library"));
                    // Each handler starts with the window loaded and gets 12 boxes before the
                    // unload.
                    t.frame.unloaded = false;
                    boxes.restart();
                    EXPECT_NO_THROW(handler());
                    // After every handler, each session opened must have been closed.
                    EXPECT_EQ(t.library.opened, t.library.closed);
                    EXPECT_FALSE(JobScenario::hourglassShown());
                }
                // Cut at " [", so "CAS steuern_fahrgestellnummer [X] []" becomes "CAS
                // steuern_fahrgestellnummer".
                for (const std::string& job : t.jobCalls())
                    jobsRun.insert(job.substr(0, job.find(" [")));
            }
        }
    }
    // The answers led every command as far as its writes.
    for (const char* job : {"CAS steuern_fahrgestellnummer", "K40 i_stufe_schreiben", "VEXA_PC3 spannung_sg_ein",
                            "VEXA_PC3 spannung_sg_aus", "VEXA_PC3 aufnahme_ein", "VEXA_PC3 aufnahme_aus",
                            "CAS status_cas_init_kennung", "FA fa_stream2struct"})
        EXPECT_TRUE(jobsRun.count(job)) << job;
}

}
}
