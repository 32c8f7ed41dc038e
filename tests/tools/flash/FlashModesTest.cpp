#include "tests/tools/flash/FlashSetup.h"

#include "core/editor/frm_EDITOR.h"
#include "core/widgets/FileListBox.h"
#include "platform/process/NativeProcessStarter.h"
#include "tests/support/Deadline.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ModalWindow.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using kit::test::whenModal;

constexpr kit::WindowStyle normal = kit::WindowStyle::NormalFocus;
const QString flashTool = u"C:\\Flash Tool\\BIN\\SPARLINT.EXE"_s;

QStringList entries(const FileListBox& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names += list.item(row)->text();
    return names;
}

// Each position shows its controls and files; the option follows the mode.
TEST(FlashModes, TheSliderShowsTheModesFilesAndControls)
{
    struct Case {
        int mode;
        QString toolTip;
        bool zbNumber;
        bool batchEditor;
        QString folder;
        QStringList files;
        int option; // the option selected afterwards
    };
    const QString batch = u"C:\\Flash Tool\\Batch"_s;
    const Case cases[] = {
        {1, u"Sparlin im Batchbetrieb-Komfort starten."_s, false, true, batch, {u"Other Run.CTL"_s, u"TEST.ctl"_s}, 1},
        {2, u"Sparlin im Batchbetrieb-Expert starten."_s, false, true, batch, {u"Other Run.CTL"_s, u"TEST.ctl"_s}, 2},
        {3, u"Sparlin im Multi-Batchbetrieb-Expert starten."_s, false, false, batch, {u"JOBS.ct2"_s}, 2},
        {4, u"Sparlin im Compilerbetrieb starten."_s, false, false, u"C:\\Flash Tool\\sgdat"_s, {u"ABC.ips"_s}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FlashSetup t;
        // Komfort chosen, with the ZB number field enabled as for Experten: a
        // mode that chooses an option runs its click.
        t.form->Option1->setChecked(true);
        t.form->Text1->setEnabled(true);
        t.toMode(c.mode);
        EXPECT_EQ(t.form->Command1->toolTip(), c.toolTip);
        EXPECT_EQ(!t.form->Text1->isHidden(), c.zbNumber);
        EXPECT_EQ(!t.form->Label1->isHidden(), c.zbNumber);
        EXPECT_EQ(!t.form->cmd_BatchEditor->isHidden(), c.batchEditor);
        EXPECT_FALSE(t.form->File1->isHidden());
        EXPECT_EQ(t.form->File1->path(), c.folder);
        EXPECT_EQ(entries(*t.form->File1), c.files) << "patterns match without regard to case";
        EXPECT_EQ(t.form->Option1->isChecked(), c.option == 1);
        EXPECT_EQ(t.form->Option2->isChecked(), c.option == 2);
        EXPECT_EQ(t.form->Text1->isEnabled(), c.mode != 1) << "the option's click ran, where one is chosen";

        // Back to the dialog mode: only the list goes, its folder stays.
        t.toMode(0);
        EXPECT_EQ(t.form->Command1->toolTip(), u"Sparlin im Dialogbetrieb starten."_s);
        EXPECT_TRUE(t.form->File1->isHidden());
        EXPECT_FALSE(t.form->Text1->isHidden());
        EXPECT_TRUE(t.form->cmd_BatchEditor->isHidden());
        EXPECT_EQ(t.form->File1->path(), c.folder);
        EXPECT_EQ(t.modes->sliderText(), u"Dialogbetrieb"_s);
    }
}

// The table names no flash tool: the folder step fails once, the others run.
TEST(FlashModes, AMissingFlashToolFolderIsReportedAndTheModeStillShows)
{
    FlashSetup t;
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    t.prompter.expectMessage(u"Pfad nicht gefunden"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.toMode(2);
    EXPECT_FALSE(t.form->File1->isHidden());
    EXPECT_TRUE(t.form->Option2->isChecked());
    EXPECT_EQ(t.form->File1->path(), QString()) << "nothing is looked for at a drive's root";

    // The table names the tool again, but the list has no folder yet: the
    // batch start neither starts nor watches anything.
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nsparlint.ini=C:\\Flash Tool\\BIN\n");
    t.prompter.expectMessage(u"Pfad nicht gefunden\r\nIn: \\\\form1.Command1_Click"_s, kit::BoxStyle::OkOnly, QString(),
                             kit::BoxButton::Ok);
    t.modes->Command1_Click();
    EXPECT_TRUE(t.processes.starts.empty());
    EXPECT_EQ(t.clock.eventRounds(), 0);
}

// The five starts as argument lists, with and without a selected file: the
// kit's blanks separate, a folder or name with blanks stays one argument, and
// the batch modes then watch their control file, which the tool removes.
TEST(FlashModes, EachModeStartsTheFlashToolWithItsArguments)
{
    struct Case {
        const char* name;
        int mode;
        QString selected;
        QStringList arguments;
        std::string watched; // the control file that gets the end marker
    };
    const Case cases[] = {
        {"Komfort with a file", 1, u"TEST.ctl"_s,
         {u"-RUN"_s, u"-BATCH=C:\\Flash Tool\\Batch\\TEST"_s, u"-INTERFACE=STD:OBD"_s, u"-UNIT=_"_s}, "TEST.ctl"},
        {"Expert with a file", 2, u"TEST.ctl"_s,
         {u"-RUN"_s, u"-BATCH=C:\\Flash Tool\\Batch\\TEST"_s, u"-INTERFACE=STD:OBD"_s, u"-UNIT=_"_s,
          u"-TESTER_ID=F1"_s},
         "TEST.ctl"},
        {"Expert with a name with a blank", 2, u"Other Run.CTL"_s,
         {u"-RUN"_s, u"-BATCH=C:\\Flash Tool\\Batch\\Other Run"_s, u"-INTERFACE=STD:OBD"_s, u"-UNIT=_"_s,
          u"-TESTER_ID=F1"_s},
         "Other Run.ctl"},
        {"Komfort without a file", 1, QString(),
         {u"-RUN"_s, u"-INTERFACE=STD:OBD"_s, u"-UNIT=_"_s, u"-TESTER_ID=F1"_s}, "Sparlint.ctl"},
        {"Expert without a file", 2, QString(),
         {u"-RUN"_s, u"-INTERFACE=STD:OBD"_s, u"-UNIT=_"_s, u"-TESTER_ID=F1"_s}, "Sparlint.ctl"},
        {"compiler", 4, u"ABC.ips"_s, {u"-C"_s, u"ABC"_s}, ""},
        {"dialog", 0, QString(), {u"-INTERFACE=STD:OBD"_s, u"-UNIT=_"_s, u"-TESTER_ID=F1"_s}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlashSetup t;
        t.toMode(c.mode);
        t.form->File1->selectFile(c.selected);
        // The tool removes the control file during the first wait.
        t.clock.onEvents = [&] {
            if (!c.selected.isEmpty())
                t.remove(FlashSetup::batch(c.selected.toStdString()));
        };
        t.modes->Command1_Click();
        ASSERT_EQ(t.processes.starts.size(), 1u);
        EXPECT_EQ(t.processes.starts[0], (kit::ProcessStart {flashTool, c.arguments, QString(), normal}));
        if (!c.watched.empty()) {
            EXPECT_EQ(t.read(FlashSetup::batch(c.watched)), endMarker);
        }
        EXPECT_FALSE(t.state.BatchRun);
        EXPECT_EQ(t.log.front(), "CloseToolWindows*") << "the launch prologue ran first";
    }
}

// The dialog mode writes the option's format and the ZB number first; a
// missing ferlin.ini is reported and the tool still starts.
TEST(FlashModes, TheDialogModeWritesTheOptionsFirst)
{
    FlashSetup t;
    t.form->Option2->setChecked(true);
    t.form->Text1->setText(u"7654321"_s);
    t.modes->Command1_Click();
    EXPECT_EQ(t.iniValue("C:\\Flash Tool\\BIN\\FERLIN.INI", "SETUP", "CabdFormat"), "IPS");
    EXPECT_EQ(t.iniValue("C:\\Flash Tool\\BIN\\FERLIN.INI", "Kennfeldprog", "ZBNUMMER"), "7654321");
    EXPECT_EQ(t.iniValue("C:\\Flash Tool\\BIN\\SPARLINT.INI", "EINSTELLUNGEN", "CabdFormat"), "IPS");

    t.remove("C:\\Flash Tool\\BIN\\FERLIN.INI");
    t.form->Option1->setChecked(true);
    t.prompter.expectMessage(u"C:\\Flash Tool\\BIN\\ferlin.ini\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly,
                             QString(), kit::BoxButton::Ok);
    t.modes->Command1_Click();
    EXPECT_EQ(t.iniValue("C:\\Flash Tool\\BIN\\SPARLINT.INI", "EINSTELLUNGEN", "CabdFormat"), "IPO");
    EXPECT_EQ(t.processes.starts.size(), 2u);
}

// A ZB number that fails its rule is never written. Only the Experten mode
// uses it: there the dialog mode's start stops; in Komfort it goes on.
TEST(FlashModes, TheZbRuleStopsOnlyAStartThatWritesTheNumber)
{
    const QString refused = u"Zusbaunummer \"12345\": Zusbaunummer zu kurz oder mehr als 2 führende Nullen!"
                            u"\n\rSie wird nicht in die ferlin.ini geschrieben; Sparlin wird nicht gestartet."_s;
    for (const bool expert : {true, false}) {
        SCOPED_TRACE(expert ? "Experten" : "Komfort");
        FlashSetup t;
        const auto zbNumber = [&t] { return t.iniValue("C:\\Flash Tool\\BIN\\FERLIN.INI", "Kennfeldprog", "ZBNUMMER"); };
        const auto before = zbNumber();
        (expert ? t.form->Option2 : t.form->Option1)->setChecked(true);
        t.form->Text1->setText(u"12345"_s);
        if (expert)
            t.prompter.expectMessage(refused, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(),
                                     kit::BoxButton::Ok);
        t.modes->Command1_Click();
        EXPECT_EQ(zbNumber(), before);
        EXPECT_EQ(t.processes.starts.size(), expert ? 0u : 1u);
    }
}

// Modes 3 and 4 need a selected file; mode 3 hands it to the scheduler.
TEST(FlashModes, MultiBatchAndCompilerNeedASelectedFile)
{
    FlashSetup t;
    t.toMode(3);
    t.prompter.expectMessage(
        u"Keine Multi-Batch Datei selectiert.\n\rMit der rechten Maus Taste starten Sie den Batcheditor."_s,
        kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.modes->Command1_Click();
    t.form->File1->selectFile(u"JOBS.ct2"_s);
    t.modes->Command1_Click();
    EXPECT_EQ(t.multibatch, (std::vector<std::pair<QString, QString>> {{u"C:\\Flash Tool\\Batch"_s, u"JOBS.ct2"_s}}));

    t.toMode(4);
    t.prompter.expectMessage(
        u"Bitte wählen Sie eine *.ips Datei aus und wiederholen Sie den Vorgang.\n\rDas Source-File (*ips) muß unter ..\\YRF\\SGDAT abgelegt sein, um im Auswahlfenster zu erscheinen."_s,
        kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    t.modes->Command1_Click();
    EXPECT_TRUE(t.processes.starts.empty());
}

// A start keeps the mode it read: moving the slider during the watch changes
// nothing of the running start; a second press starts a second tool inside it.
TEST(FlashModes, AStartKeepsItsModeWhileItWatches)
{
    FlashSetup t;
    t.toMode(2);
    t.form->File1->selectFile(u"TEST.ctl"_s);
    int rounds = 0;
    t.clock.onEvents = [&] {
        if (++rounds == 1)
            t.toMode(0);
        else
            t.remove(FlashSetup::batch("TEST.ctl"));
    };
    t.modes->Command1_Click();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(t.processes.starts[0].arguments.first(), u"-RUN"_s);
    EXPECT_EQ(t.read(FlashSetup::batch("TEST.ctl")), endMarker);
}

// A tool that cannot start: the description with the place, no watch.
TEST(FlashModes, AFailedStartIsReportedWithItsPlace)
{
    FlashSetup t;
    t.toMode(1);
    t.form->File1->selectFile(u"TEST.ctl"_s);
    t.processes.failure = kit::AppError {53, u"File not found"_s};
    t.prompter.expectMessage(u"File not found\r\nIn: \\\\form1.Command1_Click"_s, kit::BoxStyle::OkOnly, QString(),
                             kit::BoxButton::Ok);
    t.modes->Command1_Click();
    EXPECT_EQ(t.read(FlashSetup::batch("TEST.ctl")), "[FGNUMMER]\r\nFGN=X\r\n");
    EXPECT_FALSE(t.hourglassShown());
}

// The list's click names the file in its tooltip; a double click opens the
// file in the editor, or says there is none; an editor that cannot start
// offers the editor choice and is not started again.
TEST(FlashModes, TheListOpensItsFilesInTheEditor)
{
    FlashSetup t;
    t.toMode(1);
    t.form->File1->selectFile(u"Other Run.CTL"_s);
    t.modes->File1_Click();
    EXPECT_EQ(t.form->File1->toolTip(), u"Other Run.CTL"_s);

    t.modes->File1_DblClick();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(t.processes.starts[0],
              (kit::ProcessStart {u"C:\\WINDOWS\\notepad.exe"_s, {u"C:\\Flash Tool\\Batch\\Other Run.CTL"_s}, QString(), normal}));

    t.remove(FlashSetup::batch("Other Run.CTL"));
    t.prompter.expectMessage(u"Keine Datei zum öffnen vorhanden!"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.modes->File1_DblClick();

    t.form->File1->Refresh();
    t.form->File1->selectFile(u"TEST.ctl"_s);
    t.processes.failure = kit::AppError {53, u"File not found"_s};
    t.prompter.expectMessage(u"File not found ; 53"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    bool offered = false;
    whenModal<frm_EDITOR>([&](frm_EDITOR&) { offered = true; });
    t.modes->File1_DblClick();
    EXPECT_TRUE(offered);
}

// A file whose name is not UTF-8 is listed with the replacement character;
// its double click hands the editor (the stand-in, which records how it was
// started) the file's own bytes, not the text the list shows.
TEST(FlashModes, ADoubleClickHandsTheEditorTheFilesOwnName)
{
    namespace fs = std::filesystem;
    FlashSetup t;
    const fs::path editor = t.native("C:\\WINDOWS\\notepad.exe");
    fs::create_directories(editor.parent_path());
    fs::copy_file(fs::path(qEnvironmentVariable("KIT_BIN_DIR").toStdString()) / "kit-notepad", editor);
    const fs::path file = t.native("C:\\Flash Tool\\Batch") / "TEST\xE4.ctl";
    kit::test::writeFile(file, "[FGNUMMER]\nFGN=X\n");
    // No desktop editor behind the stand-in: it only records.
    const kit::test::ScopedEnv machine("KIT_MACHINE_CONFIG", (t.temp / "machine.ini").string());
    kit::NativeProcessStarter processes(t.paths, {}, {});
    FlashModes modes({t.state, t.prompter, t.trace, t.paths, t.tools, processes, t.settingsWindows}, *t.form, t.calls,
                     *t.chosen, *t.form, *t.form, *t.form->Command1, *t.options, *t.writes, *t.watch,
                     [](const QString&, const QString&) {});
    t.toMode(1);
    const QList<QListWidgetItem*> shown = t.form->File1->findItems(u"TEST\uFFFD.ctl"_s, Qt::MatchExactly);
    ASSERT_EQ(shown.size(), 1);
    t.form->File1->setCurrentItem(shown.first());

    modes.File1_DblClick();
    const fs::path log = editor.string() + ".log";
    ASSERT_TRUE(kit::test::waitFor([&] { return fs::exists(log) && kit::test::readFile(log).ends_with('\n'); },
                                   kit::test::quiet::programStart));
    EXPECT_EQ(kit::test::readFile(log), "\"" + file.string() + "\"\n");
}

}
}
