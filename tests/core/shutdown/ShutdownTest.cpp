/*
 * Tests the main window's shutdown for each way a close can be requested. ShutdownSetup starts the
 * window normally, clears the log and makes FixComPort log whether "tester" is still in the user
 * register. The log therefore records the shutdown steps in order, together with the register
 * state at that step. close() requests the shutdown by the close box, the Beenden action, a
 * SIGTERM routed through routeCloseRequests, or a SessionEnd request, and then finishes pending
 * commands. The tests cover the batch question, default answers after SIGTERM, nested modal
 * windows, close requests during shutdown, failing steps and register entries that cannot be
 * removed.
 */
#include "core/mainwindow/CloseRequests.h"
#include "core/shutdown/Shutdown.h"
#include "platform/command/ModalSession.h"
#include "platform/error/AppError.h"
#include "platform/prompt/QtPrompter.h"
#include "platform/termination/TerminationSignal.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/EventLoopWait.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Must match the box text exactly, since the scripted prompter compares it.
const QString batchQuestion = u"Batch Job - läuft gerade ... Soll die Anwendung trotzdem beendetwerden?"_s;
constexpr int yesNoQuestion = kit::BoxStyle::YesNo + kit::BoxStyle::Question;

// The log of a completed shutdown, in order; the fourth entry means the user's register section
// was already gone when FixComPort ran.
const Log shutdownSteps = {"CloseToolWindows", "events", "FixComPort", "user left the register",
                           "UnloadPathSettings", "UnloadObdSettings", "program end"};

enum class Trigger { CloseBox, Menu, Sigterm, SessionEnd };

// Label for SCOPED_TRACE; the empty string is returned only for a value outside the enum.
const char* name(Trigger trigger)
{
    switch (trigger) {
    case Trigger::CloseBox: return "close box";
    case Trigger::Menu: return "menu";
    case Trigger::Sigterm: return "SIGTERM";
    case Trigger::SessionEnd: return "session end";
    }
    return "";
}

// Runs the event loop until the condition holds or the scaled deadline has
// passed.
void processUntil(const std::function<bool()>& done)
{
    kit::test::processEventsUntil(done, std::chrono::seconds(1));
}

// The main window after a normal start-up, shown, with FixComPort noting
// whether the user's register section is already gone.
class ShutdownSetup : public MainWindowSetup {
public:
    ShutdownSetup()
    {
        // With online_update False the start-up shows no update reminder, so the form loads
        // without scripted boxes.
        store.save(u"Quilmar"_s, u"Options"_s, u"online_update"_s, u"False"_s);
        makeForm();
        core->startUp().Form_Load();
        form->show();
        // Cleared so that only the shutdown's own calls are compared.
        log.clear();
        // Runs at the FixComPort step and records the register at that moment.
        procedures.onFixComPort = [this] {
            const std::vector<std::string> users = registeredUsers();
            log.push_back(std::find(users.begin(), users.end(), "tester") == users.end() ? "user left the register"
                                                                                            : "user still registered");
        };
    }

    void close(Trigger trigger)
    {
        switch (trigger) {
        case Trigger::CloseBox:
            form->close();
            break;
        case Trigger::Menu:
            form->Beenden->trigger();
            break;
        // The braces give the local objects a scope inside the case; they stay connected only
        // until this case ends.
        case Trigger::Sigterm: {
            kit::TerminationSignal termination;
            kit::ModalSession modals;
            routeCloseRequests(*core, termination, modals);
            std::raise(SIGTERM);
            // The raised signal reaches the core through the event loop, so wait until a step is
            // logged or a box appears.
            processUntil([this] { return !log.empty() || !prompter.shown().empty(); });
            break;
        }
        case Trigger::SessionEnd:
            core->requestClose(UnloadMode::SessionEnd);
            break;
        }
        // Runs the deferred commands so that the shutdown has completed before the checks.
        finishCommands();
    }
};

// SIGTERM leaves nobody to ask: the batch question takes its default, Yes.
TEST(Shutdown, EveryWayOfClosingAsksOnceWhileABatchRuns)
{
    for (Trigger trigger : {Trigger::CloseBox, Trigger::Menu, Trigger::Sigterm, Trigger::SessionEnd}) {
        for (bool batchRuns : {false, true}) {
            for (int answer : {kit::BoxButton::Yes, kit::BoxButton::No}) {
                // Answer No is tried only where a question is asked: a batch is running and the
                // trigger is not SIGTERM.
                if ((!batchRuns || trigger == Trigger::Sigterm) && answer == kit::BoxButton::No)
                    continue;
                SCOPED_TRACE(std::string(name(trigger)) + (batchRuns ? ", batch running, " : ", no batch")
                             + (batchRuns ? (answer == kit::BoxButton::Yes ? "Yes" : "No") : ""));
                ShutdownSetup t;
                const std::string registerBefore = t.read("C:\\DATA\\WfxUser.dat");
                const std::string runtimeIniBefore = t.read("C:\\CORVANE\\BIN\\corvane.ini");
                t.state.BatchRun = batchRuns;
                // Under SIGTERM no question is scripted; the batch question takes its default
                // without a box.
                if (batchRuns && trigger != Trigger::Sigterm)
                    t.prompter.expectMessage(batchQuestion, yesNoQuestion, QString(), answer);

                t.close(trigger);

                // Every scripted box was shown exactly as expected.
                EXPECT_EQ(t.prompter.pending(), 0u);
                EXPECT_FALSE(MainWindowSetup::hourglassShown());
                EXPECT_TRUE(t.form->isEnabled());
                // Declining leaves everything as it was: no steps, the window shown, and both
                // files byte for byte unchanged.
                if (answer == kit::BoxButton::No) {
                    EXPECT_EQ(t.log, Log {});
                    EXPECT_FALSE(t.form->isUnloaded());
                    EXPECT_TRUE(t.form->isVisible());
                    EXPECT_FALSE(t.state.BatchRunExit);
                    EXPECT_EQ(t.read("C:\\DATA\\WfxUser.dat"), registerBefore);
                    EXPECT_EQ(t.read("C:\\CORVANE\\BIN\\corvane.ini"), runtimeIniBefore);
                } else {
                    EXPECT_EQ(t.log, shutdownSteps);
                    EXPECT_TRUE(t.form->isUnloaded());
                    EXPECT_FALSE(t.form->isVisible());
                    // BatchRunExit is set only when a batch was running, and tester leaves the
                    // three-user register.
                    EXPECT_EQ(t.state.BatchRunExit, batchRuns);
                    EXPECT_EQ(t.registeredUsers(), (std::vector<std::string> {"colleague", "other"}));
                }
            }
        }
    }
}

// Nobody is left to answer: the box open when SIGTERM comes and every box
// the shutdown or a later command asks take their default without waiting.
TEST(Shutdown, SigtermWhileABoxIsOpenShutsDownAndAnswersEveryBoxWithItsDefault)
{
    ShutdownSetup t;
    kit::TerminationSignal termination;
    kit::ModalSession modals;
    routeCloseRequests(*t.core, termination, modals);
    kit::QtPrompter boxes;
    int shutdownAnswer = 0;
    // FixComPort now opens a real critical box, so the shutdown's own box is also answered under
    // SIGTERM.
    t.procedures.onFixComPort = [&] {
        shutdownAnswer = boxes.message(u"Kein neues Interface angegeben!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
    };
    // The signal arrives while the box below is already open in its event loop.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    // Nobody answers: a box still open after a few seconds fails the test.
    QTimer::singleShot(kit::test::deadline(std::chrono::seconds(5)), [&t] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            t.log.push_back("box still open");
            box->close();
        }
    });

    // DefaultButton2 makes No the default, which is the answer expected once the signal has come.
    const int answer = boxes.message(u"Weiter?"_s, yesNoQuestion + kit::BoxStyle::DefaultButton2, QString());
    t.log.push_back("box returns");
    processUntil([&t] { return t.log.back() == "program end"; });

    EXPECT_EQ(answer, kit::BoxButton::No);
    EXPECT_EQ(shutdownAnswer, kit::BoxButton::Ok);
    EXPECT_TRUE(t.form->isUnloaded());
    // No register entry is logged because the hook was replaced; the shutdown steps run before the
    // open box returns, and program end comes last.
    Log expected = {"CloseToolWindows", "events", "FixComPort", "UnloadPathSettings", "UnloadObdSettings",
                    "box returns", "program end"};
    EXPECT_EQ(t.log, expected) << "the program ends after the command that showed the box";
    EXPECT_EQ(boxes.message(u"Noch eine Frage?"_s, yesNoQuestion, QString()), kit::BoxButton::Yes)
        << "later boxes are answered at once";
    // After the signal an input box returns an empty string at once, not the offered text.
    EXPECT_EQ(boxes.input(u"Wie viele?"_s, QString(), u"1"_s), QString());
}

// Every modal window of the kit, open or opened later, closes: a window
// inside a window included.
TEST(Shutdown, SigtermClosesEveryModalWindow)
{
    ShutdownSetup t;
    kit::TerminationSignal termination;
    kit::ModalSession modals;
    routeCloseRequests(*t.core, termination, modals);
    // The inner dialog is a child of the outer one, which is a child of the form.
    QDialog outer(t.form.get());
    QDialog inner(&outer);
    QTimer::singleShot(0, [&] {
        // Nested so that the signal is raised once the inner dialog's loop is running.
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        kit::ModalSession::exec(inner);
        t.log.push_back("inner closed");
    });
    QTimer::singleShot(kit::test::deadline(std::chrono::seconds(5)), [&t] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            t.log.push_back("window still open");
            window->close();
        }
    });
    kit::ModalSession::exec(outer);
    t.log.push_back("outer closed");
    processUntil([&t] { return t.log.back() == "program end"; });

    QDialog later;
    // A dialog executed after the shutdown returns Rejected at once and is never shown.
    EXPECT_EQ(kit::ModalSession::exec(later), QDialog::Rejected);
    EXPECT_FALSE(later.isVisible());
    // The shutdown runs inside the innermost loop; the inner window closes, then the outer one,
    // then the program ends.
    EXPECT_EQ(t.log, (Log {"CloseToolWindows", "events", "FixComPort", "user left the register", "UnloadPathSettings",
                           "UnloadObdSettings", "inner closed", "outer closed", "program end"}));
}

TEST(Shutdown, CloseRequestsDuringTheShutdownAreIgnored)
{
    ShutdownSetup t;
    // During the events step, the hook sends three more close requests; the hook logs "events"
    // itself, so the expected log is unchanged.
    t.clock.onEvents = [&t] {
        t.log.push_back("events");
        t.form->close();
        // A request made while the shutdown runs returns false.
        EXPECT_FALSE(t.core->requestClose(UnloadMode::TaskManager));
        t.form->Beenden->trigger();
    };
    t.close(Trigger::CloseBox);
    // Exactly one shutdown is logged despite the extra requests.
    EXPECT_EQ(t.log, shutdownSteps);
}

TEST(Shutdown, TheProgramsOwnUnloadNeverAsks)
{
    ShutdownSetup t;
    t.state.BatchRun = true;
    // The program's own unload skips the batch question and the shutdown steps; only program end
    // is logged, and BatchRunExit stays false.
    t.core->shutdown().unloadMainWindow();
    MainWindowSetup::finishCommands();
    EXPECT_EQ(t.log, Log {"program end"});
    EXPECT_TRUE(t.form->isUnloaded());
    EXPECT_FALSE(t.state.BatchRunExit);
}

TEST(Shutdown, WithoutARegisterEntryNothingIsDeletedAtTheDriveRoot)
{
    ShutdownSetup t;
    // The INI has no [Tool] entry for the register, so no register folder is known.
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    // A register at the drive root holding tester; it must be left untouched when the folder entry
    // is missing.
    t.write("C:\\WfxUser.dat", "[tester]\nRechner_Name=WS01\n");
    const std::string rootRegister = t.read("C:\\WfxUser.dat");
    t.close(Trigger::Menu);
    EXPECT_EQ(t.read("C:\\WfxUser.dat"), rootRegister);
    EXPECT_TRUE(t.form->isUnloaded());
}

TEST(Shutdown, AFailingStepIsReportedAndTheShutdownGoesOn)
{
    ShutdownSetup t;
    // Error 76 with its text; the box joins that text with a line about the failed sign-off under
    // its own title.
    t.procedures.onFixComPort = [] { throw kit::AppError {76, u"Path not found"_s}; };
    t.prompter.expectMessage(u"Path not found\r\nBenutzer konnte nicht richtig vom SYSTEM abgemeldet werden"_s,
                             kit::BoxStyle::OkOnly, u"Anwendung beendet ohne Abmeldung"_s, kit::BoxButton::Ok);
    t.close(Trigger::CloseBox);
    // The remaining steps still run after the failure, and no register entry appears because the
    // hook threw.
    EXPECT_EQ(t.log, (Log {"CloseToolWindows", "events", "FixComPort", "UnloadPathSettings", "UnloadObdSettings",
                           "program end"}));
    EXPECT_TRUE(t.form->isUnloaded());
}


// A register that keeps the user's section (here a file without write
// permission, as a full disk or a lost share leaves it) is reported once,
// naming the file; a register without the user's section has nothing to
// remove and says nothing.
TEST(Shutdown, ARegisterEntryThatCannotBeRemovedIsReportedOnce)
{
    const std::string withUser = "[colleague]\nRechner_Name=WS02\n[tester]\nRechner_Name=WS01\n";
    const std::string withoutUser = "[colleague]\nRechner_Name=WS02\n";
    for (const std::string& text : {withUser, withoutUser}) {
        const bool registered = text == withUser;
        SCOPED_TRACE(registered ? "user registered" : "user not registered");
        ShutdownSetup t;
        t.write("C:\\DATA\\WfxUser.dat", text);
        const std::string before = t.read("C:\\DATA\\WfxUser.dat");
        // Owner read-only, so the register cannot be rewritten.
        std::filesystem::permissions(t.native("C:\\DATA\\WfxUser.dat"), std::filesystem::perms::owner_read);
        // The box is expected only when there was a section to remove.
        if (registered)
            t.prompter.expectMessage(u"Der Eintrag im Benutzerregister konnte nicht entfernt werden: C:\\DATA\\WfxUser.dat"
                                     u"\r\nBenutzer konnte nicht richtig vom SYSTEM abgemeldet werden"_s,
                                     kit::BoxStyle::OkOnly, u"Anwendung beendet ohne Abmeldung"_s, kit::BoxButton::Ok);

        t.close(Trigger::Menu);

        EXPECT_EQ(t.prompter.pending(), 0u);
        EXPECT_EQ(t.read("C:\\DATA\\WfxUser.dat"), before);
        // When removal fails, FixComPort finds tester still registered.
        EXPECT_EQ(t.log, (Log {"CloseToolWindows", "events", "FixComPort", registered ? "user still registered" : "user left the register",
                               "UnloadPathSettings", "UnloadObdSettings", "program end"}));
        EXPECT_TRUE(t.form->isUnloaded());
    }
}

}
}
