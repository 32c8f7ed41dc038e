/*
 * Checks that the main window's controls reach the tool handlers. Clicks and presses go through
 * QTest, and results are read from the processes started, the log, INI files on the mapped drive,
 * the prompter's boxes and widget state. Modal dialogs are closed from a zero-delay single-shot
 * timer, which runs inside the dialog's own event loop once it is open. Each test builds its own
 * QuilmarWindow from MainWindowSetup's services.
 */
#include "tools/wiring/QuilmarWindow.h"

#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tools/batch/BatchWatch.h"
#include "tools/calculator/frmchecksum.h"
#include "tools/multiflash/MultiFlash.h"
#include "tools/multiflash/frm_MultiBatchMonitor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class ToolsWiringTest : public testing::Test, public MainWindowSetup {};

// The front connects each launch button, its right-button help, the flash
// options and the calculator's menu item.
TEST_F(ToolsWiringTest, ControlsReachTheirHandlers)
{
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;

    // The launch writes Combo1's current entry into corvane.ini as Interface before starting. The
    // log shows the tool windows closed and events processed, in that order.
    form.Combo1->addItem(u"STD:OBD"_s);
    form.Tester_ID->setCurrentText(u"F1"_s);
    form.Command3->setEnabled(true);
    QTest::mouseClick(form.Command3, Qt::LeftButton);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, u"C:\\CORVANE\\BIN\\rigbox32.EXE"_s);
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events"}));
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", "Interface"), "STD:OBD")
        << "the panel's FixComPort is the interface front's";

    prompter.expectMessage(u"Öffnet das Rigbox32 mit der in Quilmar eingestellten Schnittstelle (Interface)."_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString(), kit::BoxButton::Ok);
    // A right press and release shows the button's help box and starts no second process.
    QTest::mousePress(form.Command3, Qt::RightButton);
    QTest::mouseRelease(form.Command3, Qt::RightButton);
    EXPECT_EQ(processes.starts.size(), 1u) << "a right press starts nothing";

    prompter.expectMessage(testing::Truly([](const QString& text) { return text.startsWith(u"Der Komfort-Modus:"_s); }),
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString(), kit::BoxButton::Ok);
    QTest::mousePress(form.Option1, Qt::RightButton);

    // A left click on the checked Option1 disables the ZB field.
    form.Option1->setChecked(true);
    form.Text1->setEnabled(true);
    QTest::mouseClick(form.Option1, Qt::LeftButton);
    EXPECT_FALSE(form.Text1->isEnabled());

    // A press on the third LED writes its setting to the flash tool's INI and sets its colour.
    QTest::mousePress(form.AIF[2], Qt::LeftButton);
    EXPECT_EQ(iniValue("C:\\SPARLINT\\BIN\\SPARLINT.INI", "EINSTELLUNGEN", "EXPERT_MIT_AIF"), "ON");
    EXPECT_EQ(form.AIF[2]->ledcolor(), 1);

    bool opened = false;
    // Queued before the modal call, so it runs inside the calculator's event loop. Clicking
    // Cmd_Ende lets run() return.
    QTimer::singleShot(0, [&opened] {
        auto* calculator = qobject_cast<frmchecksum*>(QApplication::activeModalWidget());
        opened = calculator != nullptr;
        if (calculator)
            calculator->Cmd_Ende->click();
    });
    form.menuHandlers().run(u"FGChecksum_Click"_s, 0);
    EXPECT_TRUE(opened);
}

// Leaving the ZB field for another control of the window applies its rule.
TEST_F(ToolsWiringTest, LeavingTheZbFieldRunsItsRule)
{
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;
    // The window must be active for the focus change below to reach Text1 as a focus-out.
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Option2->setChecked(true);
    form.Text1->setEnabled(true);
    form.Text1->setFocus(Qt::OtherFocusReason);
    // "0001234" has three leading zeros. After the box, the field holds "001234" and gets the
    // focus back.
    form.Text1->setText(u"0001234"_s);
    prompter.expectMessage(u"Zusbaunummer zu kurz oder mehr als 2 führende Nullen!"_s, kit::BoxStyle::OkOnly, QString(),
                           kit::BoxButton::Ok);
    form.Combo6->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form.Text1->text(), u"001234"_s);
    EXPECT_TRUE(form.Text1->hasFocus()) << "the focus goes back to the field";
}

// Before any start-up has shown the stored address (an accepted update ends
// the start-up before it), the flash tool gets the default one, never none.
TEST_F(ToolsWiringTest, TheFlashToolNeverStartsWithoutATesterAddress)
{
    // A fresh window has had no start-up, so the Tester_ID panel is unset and the default F1 is
    // passed.
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;
    form.Combo1->addItem(u"STD:OBD"_s);
    form.Command1->setEnabled(true);
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.starts[0].program, u"C:\\SPARLINT\\BIN\\SPARLINT.EXE"_s);
    EXPECT_EQ(processes.starts[0].arguments.last(), u"-TESTER_ID=F1"_s);
}

// The batch editor button stays disabled; its click opens the multi-batch
// monitor modally, and the monitor's buttons close it.
TEST_F(ToolsWiringTest, TheBatchEditorButtonOpensTheMonitor)
{
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;
    // A disabled button ignores mouse clicks, so clicked is emitted directly.
    EXPECT_FALSE(form.cmd_BatchEditor->isEnabled());
    // Both the OK and the Close button must close the monitor and leave no modal widget.
    for (const bool ok : {true, false}) {
        bool opened = false;
        QTimer::singleShot(0, [&opened, ok] {
            auto* monitor = qobject_cast<frm_MultiBatchMonitor*>(QApplication::activeModalWidget());
            opened = monitor != nullptr;
            if (monitor)
                (ok ? monitor->cmd_OK : monitor->Cmd_Close)->click();
        });
        emit form.cmd_BatchEditor->clicked();
        EXPECT_TRUE(opened);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The multi-flash run takes the tester address from the panel and ends when
// the main window is unloaded during its wait.
TEST_F(ToolsWiringTest, TheMultiFlashRunUsesThePanelAndEndsWithTheWindow)
{
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;
    form.Tester_ID->setCurrentText(u"F4"_s);
    write("C:\\SPARLINT\\Batch\\JOBS.ct2", "[Config]\nCount=2\n[MULTIFLASH1]\nMF_Interface=VEXA\nMF_Unit=_\n"
                                          "[MULTIFLASH2]\nMF_Interface=VEXA\nMF_Unit=_\n");
    // Unloading the form at the first event wait ends the run's wait.
    clock.onEvents = [&form] { form.unload(); };
    window.tools.multiFlash().Multibatch_Start(u"C:\\SPARLINT\\Batch"_s, u"JOBS.ct2"_s);

    // Three starts: two tables opened in the editor, then one flash tool with the panel's F4.
    ASSERT_EQ(processes.starts.size(), 3u) << "the two tables in the editor, one flash tool";
    EXPECT_EQ(processes.starts[2].program, u"C:\\SPARLINT\\BIN\\SPARLINT.EXE"_s);
    EXPECT_EQ(processes.starts[2].arguments.last(), u"-TESTER_ID=F4"_s);
    EXPECT_EQ(read("C:\\SPARLINT\\Batch\\Tab_Inst.txt"), "1  1  1  \r\n2  1  0  \r\n\r\n");
    finishCommands();
}

// The slider shows the mode's files; a click on the list names its file; a
// right press asks for a control file and leaves the selection as it was;
// the lamp's timer shows a watched run.
TEST_F(ToolsWiringTest, TheFlashModeControlsReachTheirHandlers)
{
    // Two control files that the flash mode at slider value 1 lists. Command1's tool tip changes
    // with the mode.
    write("C:\\SPARLINT\\Batch\\A.ctl", "[FGNUMMER]\n");
    write("C:\\SPARLINT\\Batch\\B.ctl", "[FGNUMMER]\n");
    QuilmarWindow window(services(), procedures);
    Form1& form = window.form;
    form.show();
    form.Slider1->setValue(1);
    ASSERT_EQ(form.File1->count(), 2);
    EXPECT_EQ(form.Command1->toolTip(), u"Sparlin im Batchbetrieb-Komfort starten."_s);

    const QRect second = form.File1->visualItemRect(form.File1->item(1));
    QTest::mouseClick(form.File1->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.File1->fileName(), u"B.ctl"_s);
    EXPECT_EQ(form.File1->toolTip(), u"B.ctl"_s);

    // A right press on the first item asks for the count through an input box, while the selection
    // stays on B.ctl.
    prompter.expectInput(u"Wie viele Zusbaunummern wollen Sie flashen?"_s, u"Anzahl der ZB-Nummer?"_s, u"0"_s, QString());
    const QRect first = form.File1->visualItemRect(form.File1->item(0));
    QTest::mousePress(form.File1->viewport(), Qt::RightButton, {}, first.center());
    QTest::mouseRelease(form.File1->viewport(), Qt::RightButton, {}, first.center());
    EXPECT_EQ(form.File1->fileName(), u"B.ctl"_s) << "the start uses the file the user chose";

    // While a batch run is marked, one tick of the watch's timer makes LED1 blink.
    state.BatchRun = true;
    window.tools.batchWatch().Timer3_Timer();
    EXPECT_TRUE(form.LED1->blink());
}

}
}
