#include "interface/apply/RuntimeIni.h"
#include "interface/traces/ArchiveNames.h"
#include "interface/traces/TraceArchive.h"
#include "interface/traces/TraceDeletion.h"
#include "interface/traces/TraceFolder.h"
#include "interface/traces/TraceViewers.h"
#include "platform/files/NativeFileOperations.h"

#include "tests/core/support/MainWindowFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

namespace fs = std::filesystem;

// Matches the TracePath the constructor writes; it fills in the fixed text of the folder prompt.
const QString traceFolder = u"C:\\CORVANE\\TRACE"_s;
// Style of the critical OK-only boxes that the archive entries show for a missing trace or a trace
// that could not be deleted.
const int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;

// The runtime's trace folder C:\CORVANE\TRACE with its four traces, the
// trace commands over it, and an archive base fixed by the clock.
class TracesTest : public test::MainWindowFixture {
protected:
    // The members below are built before this body runs. The commands read corvane.ini when they
    // are called, which is why the test without a trace folder can still rewrite the INI after
    // construction.
    TracesTest()
    {
        write("C:\\CORVANE\\BIN\\corvane.ini", "[Configuration]\nInterface=STD:OBD\nTracePath=C:\\CORVANE\\TRACE\n");
        // Each trace holds its own name as its content. A copy therefore shows where it came from:
        // v.trc holding "api.trc" was copied from api.trc.
        for (const char* name : {"api.trc", "apiold.trc", "ifh.trc", "ifhold.trc"})
            write(std::string("C:\\CORVANE\\TRACE\\") + name, name);
        state.UserName = u"tester"_s;
        state.EditorPath = u"C:\\WINDOWS\\system32\\notepad.exe"_s;
        // Set to a non-empty value so that tests can see the archive and viewer commands clear it.
        state.FileText = u"left over"_s;
        // Built with the same function and the same time the archive uses, so expected folder
        // names match without spelling out the time format.
        base = archive::archiveBase(u"tester"_s, now);
    }

    // Returns the trace names still on disk, in this fixed order; an empty vector means every
    // trace was cleared.
    std::vector<std::string> traces() const
    {
        std::vector<std::string> present;
        for (const char* name : {"api.trc", "apiold.trc", "ifh.trc", "ifhold.trc"}) {
            if (fs::exists(native(std::string("C:\\CORVANE\\TRACE\\") + name)))
                present.push_back(name);
        }
        return present;
    }

    // The folders made under the trace folder.
    std::vector<std::string> archives() const
    {
        std::vector<std::string> folders;
        // Lists only the direct entries of the trace folder and keeps the directories, so copied
        // files never appear here.
        for (const auto& entry : fs::directory_iterator(native("C:\\CORVANE\\TRACE"))) {
            if (entry.is_directory())
                folders.push_back(entry.path().filename().string());
        }
        return folders;
    }

    // Returns a copy's content, or "(none)" when it is absent, so one EXPECT_EQ covers both
    // presence and content.
    std::string archived(const QString& folder, const std::string& file) const
    {
        const fs::path path = native("C:\\CORVANE\\TRACE") / folder.toStdString() / file;
        return fs::exists(path) ? read("C:\\CORVANE\\TRACE\\" + folder.toStdString() + "\\" + file) : "(none)";
    }

    void expectFolderInput(const QString& title, const QString& proposed, const QString& answer)
    {
        // Only the title, the proposal and the answer vary; the prompt text is fixed by the trace
        // folder. An empty answer stands for Cancel.
        prompter.expectInput(archive::folderPrompt(traceFolder), title, proposed, answer);
    }

    void expectMove(const QString& target, const QString& folder, int answer)
    {
        // The Yes/No question the entries ask before moving a trace into the folder chosen earlier
        // in the run; the answer decides whether that folder is reused.
        prompter.expectMessage(target + u"\n\rwird in den Ordner C:\\CORVANE\\TRACE\\"_s + folder + u" verschoben."_s,
                               kit::BoxStyle::YesNo, QString(), answer);
    }

    void expectMissing(const QString& name)
    {
        prompter.expectMessage(u"Kein "_s + name + u" zum Verschieben vorhanden !"_s, critical, QString(),
                               kit::BoxButton::Ok);
    }

    void expectNoTraceFolder()
    {
        prompter.expectMessage(u"In der corvane.ini ist kein Trace-Ordner angegeben ([Configuration] TracePath)."_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
    }

    // Fixed time returned by the archive's clock lambda, so base is stable within a test.
    const QDateTime now {QDate(2026, 12, 14), QTime(14, 35, 7)};
    QString base;
    // Members are initialized in declaration order. RuntimeIni and the file operations must come
    // before folder, and folder before the three commands that hold it.
    RuntimeIni runtimeIni {ini, tools};
    kit::NativeFileOperations files {paths};
    TraceFolder folder {prompter, runtimeIni, files};
    TraceViewers viewers {{state, prompter, trace, paths, ini, tools, processes, services().programFolder}, folder};
    TraceArchive traceArchive {{state, prompter}, folder, files, [this] { return now; }};
    TraceDeletion deletion {{state, prompter, trace, services().closeToolWindows}, folder};
};

// One run: entry 1 makes the folder, entry 2 reuses it after Yes, and entry 5 makes a second
// folder after No. Each entry deletes the traces it cleared.
TEST_F(TracesTest, EntryOneThenEntryTwoOfOneRunLandInOneFolder)
{
    // The proposed text accepted unchanged gives the base twice.
    const QString first = base + u'_' + base;
    expectFolderInput(u"Zielordner für v-ap-np-ad-nd Traces angeben."_s, base, base);
    // Entry 1 copies api.trc as v.trc into base_base and then clears all four traces.
    traceArchive.API_IFH_copy_del_Click(1);
    EXPECT_EQ(archived(first, "v.trc"), "api.trc");
    EXPECT_EQ(traces(), std::vector<std::string> {}) << "the next run starts with empty traces";
    EXPECT_EQ(state.FileText, QString());

    // Only api.trc is recreated; the other traces stay deleted from entry 1.
    write("C:\\CORVANE\\TRACE\\api.trc", "second run");
    expectMove(u"ap.trc"_s, first, kit::BoxButton::Yes);
    // Entry 2 stores the API trace as ap.trc; Yes reuses base_base without asking for a folder.
    traceArchive.API_IFH_copy_del_Click(2);
    EXPECT_EQ(archived(first, "ap.trc"), "second run");

    // No: another folder, the base of entry 1 kept.
    write("C:\\CORVANE\\TRACE\\api.trc", "third run");
    expectMove(u"nd.trc"_s, first, kit::BoxButton::No);
    expectFolderInput(u"Zielordner für Nachher-Daten-Traces eingeben."_s, base, u"K40"_s);
    // No leads to a folder box that proposes base. The answer K40 gives K40_ plus base, keeping
    // the time part from entry 1.
    traceArchive.API_IFH_copy_del_Click(5);
    EXPECT_EQ(archived(u"K40_"_s + base, "nd.trc"), "third run");
    // Exactly base_base and K40_base now exist.
    EXPECT_EQ(archives().size(), 2u);
    EXPECT_EQ(traces(), std::vector<std::string> {});
}

// An existing target folder stops entry 1 before any copy or deletion.
TEST_F(TracesTest, EntryOneNeverWritesIntoAnExistingFolder)
{
    // Creates K40_base in advance, the folder that the answer K40 would produce.
    fs::create_directories(native("C:\\CORVANE\\TRACE\\K40_" + base.toStdString()));
    expectFolderInput(u"Zielordner für v-ap-np-ad-nd Traces angeben."_s, base, u"K40"_s);
    prompter.expectMessage(u"Datei existiert bereits"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    traceArchive.API_IFH_copy_del_Click(1);
    EXPECT_EQ(archived(u"K40_"_s + base, "v.trc"), "(none)");
    EXPECT_EQ(traces().size(), 4u) << "nothing deleted without its copy";
}

// Before any entry 1 of the run the folder is the name and "_" alone; an
// empty description gives "_api.trc" and "_ifh.trc".
TEST_F(TracesTest, FlashAbortWithAnEmptyDescriptionArchivesBothTraces)
{
    // Unlike a folder box, an empty description is accepted and does not end the command.
    prompter.expectInput(archive::descriptionPrompt(), u"Flashabbruch! --> Filename"_s, QString(), QString());
    // No entry 1 has run, so the proposed folder is just "_". Answering No leads to the folder
    // box.
    expectMove(u"_api.trc"_s, u"_"_s, kit::BoxButton::No);
    expectFolderInput(u"Zielordner für Flashfehler-Traces eingeben."_s, QString(), u"Abbruch"_s);
    // The second trace is offered for the folder just chosen, and Yes puts it there.
    expectMove(u"_ifh.trc"_s, u"Abbruch_"_s, kit::BoxButton::Yes);
    traceArchive.API_IFH_copy_del_Click(6);
    EXPECT_EQ(archived(u"Abbruch_"_s, "_api.trc"), "api.trc");
    EXPECT_EQ(archived(u"Abbruch_"_s, "_ifh.trc"), "ifh.trc");
    EXPECT_EQ(traces(), std::vector<std::string> {});

    // The description is proposed again; without the API trace only the
    // interface trace goes.
    remove("C:\\CORVANE\\TRACE\\api.trc");
    write("C:\\CORVANE\\TRACE\\ifh.trc", "next");
    prompter.expectInput(archive::descriptionPrompt(), u"Flashabbruch! --> Filename"_s, QString(), u"Timeout"_s);
    // The missing API trace is reported as critical, and the interface trace is still moved into
    // Abbruch_, which is kept from the earlier call.
    expectMissing(u"api.trc"_s);
    expectMove(u"Timeout_ifh.trc"_s, u"Abbruch_"_s, kit::BoxButton::Yes);
    traceArchive.API_IFH_copy_del_Click(6);
    EXPECT_EQ(archived(u"Abbruch_"_s, "Timeout_ifh.trc"), "next");
}

// Cancel (an empty answer) at any box that asks for a folder ends the
// command: no folder, no copy, nothing deleted. Entry 1 has set the base of
// the run meanwhile.
TEST_F(TracesTest, CancelAtEachFolderBoxEndsTheCommand)
{
    // Each case queues the boxes for one entry and ends with a cancelling answer.
    struct Case {
        const char* name;
        int index;
        std::function<void()> boxes;
    };
    const Case cases[] = {
        {"entry 1", 1, [&] { expectFolderInput(u"Zielordner für v-ap-np-ad-nd Traces angeben."_s, base, QString()); }},
        {"entry 3, No", 3,
         [&] {
             // The first case has already set base, so the remembered folder is "_" followed by
             // base, with an empty name before the underscore.
             expectMove(u"np.trc"_s, u"_"_s + base, kit::BoxButton::No);
             expectFolderInput(u"Zielordner für Nachher_Programm-Traces eingeben."_s, QString(), QString());
         }},
        {"entry 4, Yes without a name", 4, [&] { expectMove(u"ad.trc"_s, u"_"_s + base, kit::BoxButton::Yes); }},
        {"entry 6, No", 6,
         [&] {
             // The description box is answered, so the command only ends at the folder box after
             // No.
             prompter.expectInput(archive::descriptionPrompt(), u"Flashabbruch! --> Filename"_s, QString(), u"x"_s);
             expectMove(u"x_api.trc"_s, u"_"_s + base, kit::BoxButton::No);
             expectFolderInput(u"Zielordner für Flashfehler-Traces eingeben."_s, QString(), QString());
         }},
    };
    // Cases run in order on one fixture, so the entry 1 case's base carries into the later ones.
    for (const Case& c : cases) {
        c.boxes();
        traceArchive.API_IFH_copy_del_Click(c.index);
        // Zero pending expectations means every queued box was shown, and none was skipped.
        EXPECT_EQ(prompter.pending(), 0u) << c.name;
        EXPECT_EQ(traces().size(), 4u) << c.name;
        EXPECT_EQ(archives(), std::vector<std::string> {}) << c.name;
    }
}

// Without the API trace the entries say so and still clear the other traces,
// so that the next run starts with empty ones.
TEST_F(TracesTest, WithoutTheApiTraceTheOtherTracesAreStillCleared)
{
    // Rewrites the given traces with their own names, because each entry deletes them.
    const auto otherTraces = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            write(std::string("C:\\CORVANE\\TRACE\\") + name, name);
    };
    remove("C:\\CORVANE\\TRACE\\api.trc");
    // Entries 1 to 5 each report the missing API trace, ask for no folder, and still delete the
    // remaining traces.
    for (int index = 1; index <= 5; ++index) {
        SCOPED_TRACE(index);
        otherTraces({"apiold.trc", "ifh.trc", "ifhold.trc"});
        expectMissing(u"api.trc"_s);
        traceArchive.API_IFH_copy_del_Click(index);
        EXPECT_EQ(traces(), std::vector<std::string> {});
    }
    // For entry 6 the interface trace is also missing, so both are reported and no folder is made.
    otherTraces({"apiold.trc", "ifhold.trc"});
    prompter.expectInput(archive::descriptionPrompt(), u"Flashabbruch! --> Filename"_s, QString(), u"x"_s);
    expectMissing(u"api.trc"_s);
    expectMissing(u"ifh.trc"_s);
    traceArchive.API_IFH_copy_del_Click(6);
    EXPECT_EQ(traces(), std::vector<std::string> {});
    EXPECT_EQ(archives(), std::vector<std::string> {});
}

TEST_F(TracesTest, RefusedNamesEndTheCommandInsideTheTraceFolder)
{
    // The names are a parent reference, a slash, a drive prefix and a tab. Each is refused under
    // the prompt's title, and entry 1 then ends.
    for (const QString& name : {u"..\\x"_s, u"a/b"_s, u"C:x"_s, u"a\tb"_s}) {
        expectFolderInput(u"Zielordner für v-ap-np-ad-nd Traces angeben."_s, base, name);
        prompter.expectMessage(archive::refusedNameText(name), kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                               u"Zielordner für v-ap-np-ad-nd Traces angeben."_s, kit::BoxButton::Ok);
        traceArchive.API_IFH_copy_del_Click(1);
    }
    // The description of entry 6 goes through the same check as a folder name.
    prompter.expectInput(archive::descriptionPrompt(), u"Flashabbruch! --> Filename"_s, QString(), u"..\\..\\x"_s);
    prompter.expectMessage(archive::refusedNameText(u"..\\..\\x"_s), kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                           u"Flashabbruch! --> Filename"_s, kit::BoxButton::Ok);
    traceArchive.API_IFH_copy_del_Click(6);
    EXPECT_EQ(traces().size(), 4u);
    EXPECT_EQ(archives(), std::vector<std::string> {});
    // Checks the place a relative parent reference such as ..\x would reach from the trace folder.
    EXPECT_FALSE(fs::exists(native("C:\\CORVANE\\x")));
}

// A trace that cannot be deleted is named, and the others are removed; this holds both for entry 1
// and for the delete command.
TEST_F(TracesTest, AReadOnlyTraceIsNamedAndTheOthersAreDeleted)
{
    ::chmod(native("C:\\CORVANE\\TRACE\\ifh.trc").c_str(), 0444);
    expectFolderInput(u"Zielordner für v-ap-np-ad-nd Traces angeben."_s, base, u"K40"_s);
    prompter.expectMessage(u"C:\\CORVANE\\TRACE\\ifh.trc konnte nicht gelöscht werden (Schreibschutz?)."_s, critical,
                           QString(), kit::BoxButton::Ok);
    traceArchive.API_IFH_copy_del_Click(1);
    // Only the read-only trace is left after entry 1.
    EXPECT_EQ(traces(), std::vector<std::string> {"ifh.trc"});

    write("C:\\CORVANE\\TRACE\\api.trc", "api");
    write("C:\\CORVANE\\TRACE\\apiold.trc", "apiold");
    // The delete command asks first, with No as the default button.
    prompter.expectMessage(u"Soll der API/APIOLD und der IFH/IFHOLD Trace gelöscht werden?"_s,
                           kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2,
                           u"API/IFH-Trace löchen"_s, kit::BoxButton::Yes);
    // The delete command reports the same failure, but as a plain OK box rather than a critical
    // one.
    prompter.expectMessage(u"C:\\CORVANE\\TRACE\\ifh.trc konnte nicht gelöscht werden (Schreibschutz?)."_s,
                           kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    deletion.API_IFH_del_Click();
    EXPECT_EQ(traces(), std::vector<std::string> {"ifh.trc"});
    // Tool windows were closed once, before deleting, and only for this command.
    EXPECT_EQ(log, (test::Log {"CloseToolWindows"})) << "the suite's programs let go of their traces first";
}

TEST_F(TracesTest, DeleteAsksFirstAndSaysNothingWhenNoTraceIsThere)
{
    // Queues the delete question with the given answer.
    const auto question = [this](int answer) {
        prompter.expectMessage(u"Soll der API/APIOLD und der IFH/IFHOLD Trace gelöscht werden?"_s,
                               kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2,
                               u"API/IFH-Trace löchen"_s, answer);
    };
    // No deletes nothing and does not close tool windows.
    question(kit::BoxButton::No);
    deletion.API_IFH_del_Click();
    EXPECT_EQ(traces().size(), 4u);
    EXPECT_EQ(log, test::Log {});

    question(kit::BoxButton::Yes);
    deletion.API_IFH_del_Click();
    EXPECT_EQ(traces(), std::vector<std::string> {});
    // A second Yes with no traces left shows no further box. The tool windows are still closed
    // again, as the log shows two entries.
    question(kit::BoxButton::Yes);
    deletion.API_IFH_del_Click();
    EXPECT_EQ(log, (test::Log {"CloseToolWindows", "CloseToolWindows"}));
}

// Without a trace folder nothing is opened, copied or deleted at the drive's
// root.
TEST_F(TracesTest, WithoutATraceFolderTheCommandsTouchNothing)
{
    // The INI without TracePath replaces the one the constructor wrote.
    write("C:\\CORVANE\\BIN\\corvane.ini", "[Configuration]\nInterface=STD:OBD\n");
    write("C:\\api.trc", "root");
    write("C:\\ifh.trc", "root");
    expectNoTraceFolder();
    viewers.API_anzeigen_Click();
    expectNoTraceFolder();
    viewers.IFH_anzeigen_Click();
    // Each of these entries reports the missing folder before asking for anything else.
    for (int index : {1, 2, 6}) {
        expectNoTraceFolder();
        traceArchive.API_IFH_copy_del_Click(index);
    }
    // The wildcard accepts any question text; only the style, the title and the answer are
    // checked.
    prompter.expectMessage(testing::_, kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2,
                           u"API/IFH-Trace löchen"_s, kit::BoxButton::Yes);
    expectNoTraceFolder();
    deletion.API_IFH_del_Click();
    // No viewer was started.
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(fs::exists(native("C:\\api.trc")) && fs::exists(native("C:\\ifh.trc")));
    EXPECT_EQ(traces().size(), 4u);
}

// One viewer call. files are created before the call and removed after it; opened is the path
// handed to the editor; notFound is the message expected when opened is empty.
struct ViewerCase {
    const char* name;
    void (TraceViewers::*viewer)();
    std::vector<std::string> files;
    std::string sparlintIni; // [Einstellungen] of SPARLINT.INI
    QString opened;          // empty: the message
    QString notFound;
};

// Each viewer searches its places in order and opens the first that holds the file. The error log
// and the CAN log look first in the ErrorLogPath of SPARLINT.INI.
TEST_F(TracesTest, ViewersOpenTheFirstPlaceThatHoldsTheFile)
{
    // The error log is found only in ErrorLogPath or in the SPARLINT.INI folder; C:\error1.log is
    // never used.
    const QString noErrorLog =
        u"Kein Error1.log zum öffnen gefunden! Der Trace ist erst nach dem ersten Start von Sparlint vorhanden."_s;
    // The CAN log is found in ErrorLogPath, then beside corvane.ini as located through
    // quilmar.ini.
    const QString noCanLog = u"Kein can32.vlf zum öffnen gefunden! Der Trace ist erst nach dem ersten Start von CORVANE "
                             u"mit Vector CAN-Inteface vorhanden."_s;
    const ViewerCase cases[] = {
        {"api", &TraceViewers::API_anzeigen_Click, {"C:\\CORVANE\\TRACE\\api.trc"}, "", u"C:\\CORVANE\\TRACE\\api.trc"_s, {}},
        {"api missing", &TraceViewers::API_anzeigen_Click, {}, "", {}, u"Kein API-Trace zum öffnen vorhanden!"_s},
        {"ifh", &TraceViewers::IFH_anzeigen_Click, {"C:\\CORVANE\\TRACE\\ifh.trc"}, "", u"C:\\CORVANE\\TRACE\\ifh.trc"_s, {}},
        {"ifh missing", &TraceViewers::IFH_anzeigen_Click, {}, "", {}, u"Kein IFH-Trace zum öffnen vorhanden!"_s},
        {"quilmar", &TraceViewers::Quilmar1trc_anzeigen_Click, {"C:\\QUILMAR\\Quilmar1.trc"}, "",
         u"C:\\QUILMAR\\Quilmar1.trc"_s, {}},
        {"quilmar missing", &TraceViewers::Quilmar1trc_anzeigen_Click, {}, "", {},
         u"Kein Quilmar1-Trace zum öffnen vorhanden!"_s},
        {"error log in the log folder", &TraceViewers::error_anzeigen_Click,
         {"C:\\LOGS\\error1.log", "C:\\SPARLINT\\BIN\\error1.log"}, "ErrorLogPath=C:\\LOGS\n", u"C:\\LOGS\\error1.log"_s, {}},
        {"error log, log folder without it", &TraceViewers::error_anzeigen_Click, {"C:\\SPARLINT\\BIN\\error1.log"},
         "ErrorLogPath=C:\\LOGS\n", u"C:\\SPARLINT\\BIN\\error1.log"_s, {}},
        {"error log, no log folder", &TraceViewers::error_anzeigen_Click, {"C:\\SPARLINT\\BIN\\error1.log", "C:\\error1.log"},
         "", u"C:\\SPARLINT\\BIN\\error1.log"_s, {}},
        {"error log nowhere", &TraceViewers::error_anzeigen_Click, {"C:\\error1.log"}, "", {}, noErrorLog},
        {"can log in the log folder", &TraceViewers::CANtrc_anzeigen_Click,
         {"C:\\LOGS\\can32.vlf", "C:\\CORVANE\\BIN\\can32.vlf"}, "ErrorLogPath=C:\\LOGS\n", u"C:\\LOGS\\can32.vlf"_s, {}},
        {"can log beside the runtime INI", &TraceViewers::CANtrc_anzeigen_Click, {"C:\\CORVANE\\BIN\\can32.vlf"},
         "ErrorLogPath=C:\\LOGS\n", u"C:\\CORVANE\\BIN\\can32.vlf"_s, {}},
        {"can log nowhere", &TraceViewers::CANtrc_anzeigen_Click, {"C:\\can32.vlf"}, "", {}, noCanLog},
    };
    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Quilmar's own trace holds the reads of the cases before.
        for (const char* file : {"C:\\QUILMAR\\Quilmar1.trc", "C:\\CORVANE\\TRACE\\api.trc", "C:\\CORVANE\\TRACE\\ifh.trc"})
            remove(file);
        // The INIs are rewritten for each case so that the case's SPARLINT.INI settings take
        // effect.
        write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nSPARLINT.INI=C:\\SPARLINT\\BIN\n");
        write("C:\\CORVANE\\BIN\\corvane.ini", "[Configuration]\nTracePath=C:\\CORVANE\\TRACE\n");
        write("C:\\SPARLINT\\BIN\\SPARLINT.INI", "[Einstellungen]\n" + c.sparlintIni);
        for (const std::string& file : c.files)
            write(file, "log");
        // Cleared so that each case sees only its own editor start.
        processes.starts.clear();
        if (c.opened.isEmpty())
            prompter.expectMessage(c.notFound, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        (viewers.*c.viewer)();
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(processes.starts.empty());
        } else {
            ASSERT_EQ(processes.starts.size(), 1u);
            EXPECT_EQ(processes.starts[0].program, state.EditorPath);
            // The editor gets exactly one argument: the path found.
            EXPECT_EQ(processes.starts[0].arguments, QStringList {c.opened});
        }
        // Removed so that a later case cannot find a file left by this one.
        for (const std::string& file : c.files)
            remove(file);
    }
}

TEST_F(TracesTest, AnEditorThatCannotStartIsReportedUnderTheCommandsName)
{
    // The process launcher fails with this number and description.
    processes.failure = kit::AppError {53, u"File not found"_s};
    // The failure shows as its description followed by "ErrNr:" and its number, under the
    // command's name as the title.
    prompter.expectMessage(u"File not found ErrNr: 53"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                           u"API_anzeigen_Click"_s, kit::BoxButton::Ok);
    viewers.API_anzeigen_Click();
    EXPECT_EQ(state.FileText, QString());
}

}
}
