/*
 * Tests FrameCommands, the main window's timer and menu commands. These cover caption rotation and
 * file-list refresh on Timer1, the always-on-top switch, opening the manual, the path settings
 * window and a dump of the scratch arrays. FrameSetup builds real Qt widgets plus the
 * MainWindowSetup fakes, and make hands them over as the services and the widgets FrameCommands
 * acts on. ReenteringPrompter lets a test run timer ticks while a box is still open.
 */
#include "core/frame/FrameCommands.h"
#include "core/widgets/FileListBox.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QAction>
#include <QSlider>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Answers every box at once, after letting the next timer tick come in, as
// the event loop of an open box does.
class ReenteringPrompter : public kit::Prompter {
public:
    // Records the text and then calls whileOpen before answering, so ticks arriving during the box
    // run inside this call, as they would in a box's own event loop.
    int message(const QString& text, int, const QString&) override
    {
        shown += text;
        if (whileOpen)
            whileOpen();
        return kit::BoxButton::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }

    QStringList shown;
    std::function<void()> whileOpen;
};

class FrameSetup : public MainWindowSetup {
public:
    FrameSetup()
    {
        // Checkable, so FensterFE_Click can flip its check.
        FensterFE.setCheckable(true);
        // Slider value 0 is the dialog mode, in which ticks leave the file list alone; the tests
        // use 1 and 4 as refreshing modes.
        Slider1.setRange(0, 4);
        // The folder the file list watches.
        std::filesystem::create_directories(native("C:\\SPARLINT\\Batch"));
    }

    // touch creates an empty file in the watched folder; drop removes one.
    void touch(const char* name) { write(std::string("C:\\SPARLINT\\Batch\\") + name, ""); }
    void drop(const char* name) { remove(std::string("C:\\SPARLINT\\Batch\\") + name); }

    FrameCommands make(kit::Prompter& boxes)
    {
        // The program folder comes last among the services; the manual is looked for there. The
        // topMost callback records each on/off it receives.
        return FrameCommands({state, boxes, paths, shell, settings, trace, [this] { showPathSettings(); }, u"C:\\QUILMAR"_s},
                             {window, FensterFE, Slider1, File1, [this](bool on) { topMost.push_back(on); }});
    }

    QWidget window;
    QAction FensterFE {u"&Fenster in Vordergrund"_s};
    QSlider Slider1;
    FileListBox File1 {paths};
    std::vector<bool> topMost;
    // Does nothing by default; tests replace it before running the command.
    std::function<void()> showPathSettings = [] {};
};

// Matches long box texts by their start and end only.
testing::Matcher<const QString&> between(const QString& start, const QString& end)
{
    return testing::Truly([start, end](const QString& text) { return text.startsWith(start) && text.endsWith(end); });
}

using FrameCommandsTest = testing::Test;

TEST_F(FrameCommandsTest, CaptionShowsVersionMailAndWebAddressInTurn)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    QStringList captions;
    for (int tick = 0; tick < 4; ++tick) {
        // Each tick moves the caption to the next of three texts and wraps after the third, so the
        // fourth caption equals the first.
        commands.Timer1_Timer();
        captions += t.window.windowTitle();
    }
    EXPECT_EQ(captions, (QStringList {u" Version: 1.0.0 Date: 07.01.2008"_s, u" quilmar-support@corvane-kit.example"_s,
                                      u" www.corvane-kit.example"_s, u" Version: 1.0.0 Date: 07.01.2008"_s}));
}

TEST_F(FrameCommandsTest, FileListKeepsTheSameFileSelectedOrNone)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    for (const char* name : {"a.ips", "b.ips", "c.ips"})
        t.touch(name);
    t.File1.setPattern(u"*.ips"_s);
    t.File1.setPath(u"C:\\SPARLINT\\Batch"_s);
    // A non-zero mode, so ticks refresh the list.
    t.Slider1.setValue(4);
    t.File1.selectFile(u"b.ips"_s);

    // An entry before it goes: the index moves, the file stays selected.
    t.drop("a.ips");
    // The refresh keeps the selection by file name, not by row: b.ips moves from row 1 to row 0
    // and stays selected.
    commands.Timer1_Timer();
    EXPECT_EQ(t.File1.count(), 2);
    EXPECT_EQ(t.File1.fileName(), u"b.ips"_s);

    // An entry before it comes.
    t.touch("0.ips");
    commands.Timer1_Timer();
    EXPECT_EQ(t.File1.count(), 3);
    EXPECT_EQ(t.File1.fileName(), u"b.ips"_s);

    // The file itself goes: nothing is selected, and nothing is said.
    t.drop("b.ips");
    commands.Timer1_Timer();
    EXPECT_EQ(t.File1.count(), 2);
    // With the selected file gone, the name is empty and no row is selected, and no box appears.
    EXPECT_EQ(t.File1.fileName(), QString());
    EXPECT_TRUE(t.File1.selectedItems().isEmpty());

    // In the dialog mode the list is left as it is.
    t.Slider1.setValue(0);
    t.touch("d.ips");
    commands.Timer1_Timer();
    EXPECT_EQ(t.File1.count(), 2);
}

TEST_F(FrameCommandsTest, AFailingTickShowsOneBoxWhileItIsOpen)
{
    FrameSetup t;
    ReenteringPrompter boxes;
    FrameCommands commands = t.make(boxes);
    t.File1.setPath(u"C:\\SPARLINT\\Batch"_s);
    t.Slider1.setValue(1);
    // Removing the watched folder makes the next refresh fail.
    std::filesystem::remove_all(t.native("C:\\SPARLINT\\Batch"));

    int ticksWhileOpen = 0;
    // The two nested ticks must not open further boxes while the outer tick's box is open.
    boxes.whileOpen = [&] {
        ++ticksWhileOpen;
        commands.Timer1_Timer();
        commands.Timer1_Timer();
    };
    commands.Timer1_Timer();
    EXPECT_EQ(boxes.shown, QStringList {u"Pfad nicht gefunden"_s});
    EXPECT_EQ(ticksWhileOpen, 1);

    // Closed, the next tick may tell again.
    boxes.whileOpen = nullptr;
    // Once the box has closed, a failing tick shows a new box.
    commands.Timer1_Timer();
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(FrameCommandsTest, TopMostSwitchFlipsPlacesTheWindowAndIsKept)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    // Each click flips the check, stores it as True/False text and passes the new state to the
    // topMost callback.
    commands.FensterFE_Click();
    EXPECT_TRUE(t.FensterFE.isChecked());
    EXPECT_EQ(t.settings.readText(setting::WindowTopMost), u"True"_s);
    commands.FensterFE_Click();
    EXPECT_FALSE(t.FensterFE.isChecked());
    EXPECT_EQ(t.settings.readText(setting::WindowTopMost), u"False"_s);
    EXPECT_EQ(t.topMost, (std::vector<bool> {true, false}));
}

TEST_F(FrameCommandsTest, ManualOpensFromTheProgramFolderOrIsMissed)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    // A missing manual gives one critical box naming the expected path, and the shell is not
    // called.
    t.prompter.expectMessage(u"C:\\QUILMAR\\Manual.pdf nicht vorhanden."_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                             QString(), kit::BoxButton::Ok);
    commands.open_manual_Click();
    EXPECT_TRUE(t.shell.opened.empty());

    t.write("C:\\QUILMAR\\manual.pdf", "%PDF");
    commands.open_manual_Click();
    ASSERT_EQ(t.shell.opened.size(), 1u);
    // The opened URL carries the name as it exists on disk, manual.pdf, not the Manual.pdf named
    // in the missing-file text.
    EXPECT_EQ(t.shell.opened[0], QUrl::fromLocalFile(QString::fromStdString(t.native("C:\\QUILMAR\\manual.pdf").string())));
}

TEST_F(FrameCommandsTest, AManualThatNoProgramOpensIsSaid)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    t.write("C:\\QUILMAR\\manual.pdf", "%PDF");
    // The shell reports that no program was found. The command still tried once, then shows the
    // name and the native path after a line break.
    t.shell.finds = false;
    t.prompter.expectMessage(u"Für C:\\QUILMAR\\manual.pdf wurde kein Programm gefunden, das die Datei öffnen kann.\r\n"_s
                                 + QString::fromStdString(t.native("C:\\QUILMAR\\manual.pdf").string()),
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    commands.open_manual_Click();
    EXPECT_EQ(t.shell.opened.size(), 1u);
}

TEST_F(FrameCommandsTest, PathSettingsFailureIsShownAndEndsTheCommand)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    // The error's description appears in a plain OK box, and the command returns without throwing.
    t.showPathSettings = [] { throw kit::AppError {53, u"File not found"_s}; };
    t.prompter.expectMessage(u"File not found"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    commands.Pfadeinstellungen_Click();
}

TEST_F(FrameCommandsTest, DeveloperViewListsTheScratchArraysInThreeBoxes)
{
    FrameSetup t;
    FrameCommands commands = t.make(t.prompter);
    // Data is read up to index 100 and Temp up to index 20.
    t.state.Data[7] = u"E60"_s;
    t.state.Data[100] = u"last"_s;
    t.state.Temp[20] = u"t20"_s;
    QString first;
    // The first box lists Data(0) to Data(50), each entry starting on a new line; the second box
    // continues from Data(51) and the third box lists Temp.
    for (int index = 0; index <= 50; ++index)
        first += u"\n\rData("_s + QString::number(index) + u"): "_s + t.state.Data[index];
    t.prompter.expectMessage(first, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.prompter.expectMessage(between(u"\n\rData(51): "_s, u"\n\rData(100): last"_s), kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.prompter.expectMessage(between(u"\n\rTemp(0): \n\rTemp(1): "_s, u"\n\rTemp(20): t20"_s), kit::BoxStyle::OkOnly, QString(),
                             kit::BoxButton::Ok);
    commands.Test_Click();
}

}
}
