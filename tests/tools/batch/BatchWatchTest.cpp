#include "tests/tools/flash/FlashSetup.h"

#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "platform/command/ModalSession.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

const QString folder = u"C:\\Flash Tool\\Batch"_s;
const std::string control = FlashSetup::batch("TEST.ctl");
const std::string protocol = FlashSetup::batch("TEST.prt");
const std::string protocolCopy = FlashSetup::batch("TEST_.prt");

// One watched run: the flash tool's doings happen in the rounds of events of
// the watch's waits, one list per round.
struct WatchedRun {
    FlashSetup t;
    std::vector<std::function<void()>> rounds;
    // The flash tool's process, when the kit started it.
    std::optional<qint64> tool;

    void watch(const QString& name = u"TEST"_s)
    {
        const ProtocolStamp before = t.watch->stampProtocol(folder, name);
        std::size_t round = 0;
        t.clock.onEvents = [&] {
            EXPECT_TRUE(t.state.BatchRun) << "set in every cycle";
            if (round < rounds.size())
                rounds[round]();
            ++round;
        };
        t.watch->WaitForBatchEnd(folder, name, true, true, before, tool);
        t.clock.onEvents = nullptr;
    }

    std::vector<kit::ProcessStart> editorStarts() const { return t.processes.starts; }
};

kit::ProcessStart editorWith(const QString& file)
{
    return {u"C:\\WINDOWS\\notepad.exe"_s, {file}, QString(), kit::WindowStyle::NormalFocus};
}

// A flash tool the kit started that ended without removing its control file
// (killed) ends the watch: with the protocol it wrote, as usual; without one,
// the watch says so and keeps the user's list as name & "_.ctl" before the
// marker replaces it. Either way the end marker is written.
TEST(BatchWatch, TheRunEndsWhenItsToolHasEnded)
{
    const QString noProtocol = u"Das Flash-Tool wurde beendet, ohne ein Protokoll zu schreiben:\r\n"
                               u"C:\\Flash Tool\\Batch\\TEST.prt"_s;
    const std::string listCopy = FlashSetup::batch("TEST_.ctl");
    struct Case {
        const char* name;
        bool protocolWritten;
        bool controlRemoved;
        QString message;
        std::string copied;
    };
    const Case cases[] = {
        {"after its protocol", true, false, QString(), ""},
        {"without a protocol", false, false,
         noProtocol + u"\r\nDie Steuerdatei ist gesichert als:\r\nC:\\Flash Tool\\Batch\\TEST_.ctl"_s,
         "[FGNUMMER]\r\nFGN=X\r\n"},
        {"without a protocol, its control file removed", false, true, noProtocol, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedRun run;
        run.t.toMode(1);
        run.tool = 7;
        run.rounds = {[] {}, [&] {
                          if (c.protocolWritten)
                              run.t.write(protocol, "[MULTIFLASH]\nERG=OKAY\n");
                          if (c.controlRemoved)
                              run.t.remove(control);
                          run.t.processes.states[7] = kit::RunState::Ended;
                      }};
        if (!c.message.isEmpty())
            run.t.prompter.expectMessage(c.message, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(),
                                         kit::BoxButton::Ok);
        run.watch();
        EXPECT_EQ(run.t.clock.eventRounds(), 2);
        EXPECT_EQ(run.editorStarts().size(), c.protocolWritten ? 1u : 0u);
        EXPECT_EQ(run.t.read(control), endMarker);
        EXPECT_EQ(run.t.read(listCopy), c.copied);
        EXPECT_FALSE(run.t.state.BatchRun);
    }
}

// A listed control file whose name is not UTF-8 (written by a Windows tool in
// its code page) reaches the watch in the list's escaped form. Every file the
// watch makes from it carries the listed file's bytes, and the editor is
// handed the copy that is there.
TEST(BatchWatch, FilesMadeFromAListedNameCarryItsBytes)
{
    const std::string bytes = "A\xE4\xFF";
    const QString listed = QString::fromStdString(kit::escapedFileName(bytes));
    struct Case {
        const char* name;
        bool protocolWritten;
        std::set<std::string> made; // beside the control file, with the listed bytes
    };
    const Case cases[] = {
        {"with a protocol", true, {bytes + ".ctl", bytes + ".prt", bytes + "_.prt"}},
        {"without a protocol", false, {bytes + ".ctl", bytes + "_.ctl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedRun run;
        const std::filesystem::path batchFolder = run.t.native(FlashSetup::batch(""));
        const auto namesInFolder = [&] {
            std::set<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(batchFolder))
                names.insert(entry.path().filename().string());
            return names;
        };
        const std::set<std::string> before = namesInFolder();
        kit::test::writeFile(batchFolder / (bytes + ".ctl"), "[FGNUMMER]\r\nFGN=X\r\n");
        run.tool = 7;
        run.rounds = {[&] {
            if (c.protocolWritten)
                kit::test::writeFile(batchFolder / (bytes + ".prt"), "[MULTIFLASH]\r\nERG=OKAY\r\n");
            run.t.processes.states[7] = kit::RunState::Ended;
        }};
        if (!c.protocolWritten)
            run.t.prompter.expectMessage(testing::_, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(),
                                         kit::BoxButton::Ok);
        run.watch(listed);

        std::set<std::string> made;
        std::ranges::set_difference(namesInFolder(), before, std::inserter(made, made.end()));
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(kit::test::readFile(batchFolder / (bytes + ".ctl")), endMarker);
        if (c.protocolWritten) {
            ASSERT_EQ(run.editorStarts().size(), 1u);
            const QString shown = run.editorStarts()[0].arguments.value(0);
            EXPECT_EQ(run.t.native(shown.toStdString()), batchFolder / (bytes + "_.prt"));
            EXPECT_EQ(kit::test::readFile(run.t.native(shown.toStdString())), "[MULTIFLASH]\r\nERG=OKAY\r\n");
        } else {
            EXPECT_EQ(kit::test::readFile(batchFolder / (bytes + "_.ctl")), "[FGNUMMER]\r\nFGN=X\r\n");
        }
    }
}

// The run ends when its control file is gone: its protocol is copied and
// shown, the end marker written; the list shows what the run left.
TEST(BatchWatch, TheRunEndsWhenTheControlFileIsGone)
{
    WatchedRun run;
    run.t.toMode(1);
    run.rounds = {[] {}, [&] { run.t.write(protocol, "[MULTIFLASH]\nERG=OKAY\n"); },
                  [&] { run.t.remove(control); }};
    run.watch();
    EXPECT_EQ(run.t.clock.eventRounds(), 3) << "one existence test every two seconds";
    EXPECT_EQ(run.t.read(protocolCopy), "[MULTIFLASH]\r\nERG=OKAY\r\n");
    EXPECT_EQ(run.editorStarts(), std::vector {editorWith(u"C:\\Flash Tool\\Batch\\TEST_.prt"_s)});
    EXPECT_EQ(run.t.read(control), endMarker);
    EXPECT_FALSE(run.t.state.BatchRun);
    EXPECT_TRUE(run.t.form->File1->findItems(u"TEST.ctl"_s, Qt::MatchExactly).isEmpty())
        << "the list was read again once the run had ended";
}

// Only a protocol written during the run counts: none, or an old one left
// from an earlier run, is neither copied nor shown; the marker still follows.
TEST(BatchWatch, AnOldOrMissingProtocolIsNotThisRunsResult)
{
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old);
        WatchedRun run;
        if (old) {
            run.t.write(protocol, "[MULTIFLASH]\nERG=OLD\n");
            run.t.write(protocolCopy, "earlier copy\n");
        }
        run.rounds = {[&] { run.t.remove(control); }};
        run.watch();
        EXPECT_TRUE(run.editorStarts().empty());
        EXPECT_EQ(run.t.read(protocolCopy), old ? "earlier copy\r\n" : "");
        EXPECT_EQ(run.t.read(control), endMarker);
        EXPECT_FALSE(run.t.state.BatchRun);
    }
    // A protocol of the same name written anew during the run replaces the
    // copy without a question.
    WatchedRun run;
    run.t.write(protocol, "[MULTIFLASH]\nERG=OLD\n");
    run.t.write(protocolCopy, "earlier copy\n");
    run.rounds = {[&] {
        run.t.remove(protocol);
        run.t.write(protocol, "[MULTIFLASH]\nERG=NEW\n");
        run.t.remove(control);
    }};
    run.watch();
    EXPECT_EQ(run.t.read(protocolCopy), "[MULTIFLASH]\r\nERG=NEW\r\n");
    EXPECT_EQ(run.editorStarts().size(), 1u);
}

// The user agrees to close during the watch: the watch leaves at its next
// cycle, still shows a protocol written meanwhile, overwrites the control
// file with the marker and leaves the unloaded window alone. With the flag set
// before, the watch runs one cycle without a wait.
TEST(BatchWatch, ClosingTheProgramEndsTheWatchWithItsMarker)
{
    WatchedRun run;
    run.rounds = {[&] {
        run.t.write(protocol, "[MULTIFLASH]\nERG=OKAY\n");
        run.t.state.BatchRunExit = true;
        run.t.form->unload();
    }};
    run.watch();
    EXPECT_EQ(run.t.clock.eventRounds(), 1);
    EXPECT_EQ(run.editorStarts().size(), 1u);
    EXPECT_EQ(run.t.read(control), endMarker);
    EXPECT_FALSE(run.t.state.BatchRun);

    WatchedRun again;
    again.t.state.BatchRunExit = true;
    again.rounds = {[&] { ADD_FAILURE() << "no wait"; }};
    again.watch();
    EXPECT_EQ(again.t.clock.eventRounds(), 0);
    EXPECT_EQ(again.t.read(control), endMarker);
}

// A termination answers the close question unseen: the watch leaves at its
// next cycle, but writes nothing into the control file of a tool that still
// runs (its own process, or one it handed the run to), nor of one it cannot
// follow; the tool goes on with its list. Only a tool that has ended gets the
// marker.
TEST(BatchWatch, ATerminationLeavesTheControlFileOfARunningToolAlone)
{
    struct Case {
        const char* name;
        std::optional<kit::RunState> tool;
        bool marked;
    };
    const Case cases[] = {
        {"its tool runs", kit::RunState::Running, false},
        {"the process it handed the run to runs", kit::RunState::Leftovers, false},
        {"a tool the kit does not follow", std::nullopt, false},
        {"its tool has ended", kit::RunState::Ended, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::ModalSession session;
        WatchedRun run;
        if (c.tool) {
            run.tool = 7;
            run.t.processes.states[7] = *c.tool;
        }
        const std::string list = run.t.read(control);
        run.rounds = {[&] {
            session.end();
            run.t.state.BatchRunExit = true;
            run.t.form->unload();
        }};
        run.watch();
        EXPECT_EQ(run.t.read(control), c.marked ? endMarker : list);
        EXPECT_FALSE(run.t.state.BatchRun);
    }
}

// A control file that holds only the marker (the kit's own, from an earlier
// run) counts as gone: the second start without a selection ends after one
// cycle, and a watch inside a watch on the same file ends both.
TEST(BatchWatch, TheKitsOwnEndMarkerEndsEveryWatch)
{
    WatchedRun run;
    run.watch(u"Sparlint"_s);
    EXPECT_EQ(run.t.read(FlashSetup::batch("Sparlint.ctl")), endMarker);
    run.watch(u"Sparlint"_s);
    EXPECT_EQ(run.t.clock.eventRounds(), 2);

    WatchedRun nested;
    bool innerDone = false;
    int round = 0;
    nested.t.clock.onEvents = [&] {
        ++round;
        if (round == 1) {
            // A second start inside the first one's wait, on the same file.
            const ProtocolStamp before = nested.t.watch->stampProtocol(folder, u"TEST"_s);
            nested.t.watch->WaitForBatchEnd(folder, u"TEST"_s, true, true, before, std::nullopt);
            innerDone = true;
        } else if (round == 2) {
            nested.t.remove(control);
        } else {
            ADD_FAILURE() << "the outer watch waits once more";
        }
    };
    const ProtocolStamp before = nested.t.watch->stampProtocol(folder, u"TEST"_s);
    nested.t.watch->WaitForBatchEnd(folder, u"TEST"_s, true, true, before, std::nullopt);
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(nested.t.read(control), endMarker);
    EXPECT_FALSE(nested.t.state.BatchRun);
}

// A failure ends the watch: its description, no marker, the lamp's flag off.
TEST(BatchWatch, AFailureEndsTheWatch)
{
    WatchedRun run;
    std::filesystem::create_directories(run.t.native(protocolCopy));
    run.rounds = {[&] {
        run.t.write(protocol, "[MULTIFLASH]\nERG=OKAY\n");
        run.t.remove(control);
    }};
    run.t.prompter.expectMessage(testing::_, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    run.watch();
    EXPECT_FALSE(run.t.state.BatchRun);
    EXPECT_FALSE(std::filesystem::exists(run.t.native(control)));
    EXPECT_TRUE(run.editorStarts().empty());
}

// The lamp blinks red while a run is watched and shows green otherwise; the
// hidden option mirrors the close request, the hidden box sets the flag.
TEST(BatchWatch, TheLampShowsAWatchedRun)
{
    FlashSetup t;
    t.state.BatchRun = true;
    t.watch->Timer3_Timer();
    EXPECT_TRUE(t.form->LED1->blink());
    EXPECT_EQ(t.form->LED1->ledcolor(), 0);
    EXPECT_FALSE(t.form->Option5->isChecked());

    t.state.BatchRun = false;
    t.state.BatchRunExit = true;
    t.watch->Timer3_Timer();
    EXPECT_FALSE(t.form->LED1->blink());
    EXPECT_EQ(t.form->LED1->ledcolor(), 1);
    EXPECT_TRUE(t.form->Option5->isChecked());
    t.state.BatchRunExit = false;
    t.watch->Timer3_Timer();
    EXPECT_FALSE(t.form->Option5->isChecked());

    t.form->Check1->setChecked(true);
    t.watch->Check1_Click();
    EXPECT_TRUE(t.state.BatchRun);
}

}
}
