/*
 * Tests the interface panel's extra controls. The speed box writes CAN timing keys into
 * XvexaC.ini, and the multi-instance switch writes Y or N into rigbox32.ini, found through
 * quilmar.ini. Right-button presses give help boxes, and choosing STD:OBD prepares its settings
 * window. ExtrasTest builds a full InterfacePanel on the form. ConfigurationButtonTest wires a
 * ConfigurationButton alone, with InterfaceWindows and a BoxChoice over Combo1. Its click helper
 * records the title of whatever modal window opens and closes that window, so each settings window
 * can be checked without user input.
 */
#include "interface/InterfacePanel.h"
#include "interface/extras/ConfigurationButton.h"
#include "interface/extras/OmitecConfigurator.h"
#include "interface/windows/InterfaceWindows.h"
#include "interface/windows/frm_OBD.h"

#include "tests/core/support/MainWindowFixture.h"
#include "tests/interface/support/BoxChoice.h"
#include "tests/interface/support/WindowServices.h"
#include "tests/support/ComboEntries.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

class ExtrasTest : public test::MainWindowFixture {
protected:
    ExtrasTest()
    {
        // The form must exist before the panel, which is built from its parts and menus.
        makeForm();
        panel = std::make_unique<InterfacePanel>(services(), *form, form->interfacePanel(), form->statusBarPanels(),
                                                 form->menus(), form->menuHandlers(), form->flashOptions());
    }

    ~ExtrasTest() override { panel.reset(); }

    // Qt emits activated only on user interaction, not on setCurrentText, so the helper emits it
    // to run the panel's handler.
    void chooseSpeed(const QString& text)
    {
        QComboBox& box = *form->Combo7;
        box.setCurrentText(text);
        emit box.activated(box.currentIndex());
    }

    std::unique_ptr<InterfacePanel> panel;
};

TEST_F(ExtrasTest, SpeedBoxWritesTheCardTimingInOrder)
{
    // HIGHSPEED in any case gives one timing set. Every other text, empty included, gives the
    // low-speed set. The SJW key that already exists keeps its place, and the other keys follow it
    // in the order written.
    const std::pair<QString, std::string> cases[] = {
        {u"HIGHSPEED"_s, "[InterfacePara]\r\nSJW=0x01;\r\nInterface=1;\r\nPresc=0x01;\r\nTSEG1=0x08;\r\nTSEG2=0x07;\r\n"},
        {u"LOWSPEED"_s, "[InterfacePara]\r\nSJW=0x02;\r\nInterface=2;\r\nPresc=0x0A;\r\nTSEG1=0x05;\r\nTSEG2=0x02;\r\n"},
        {u"highspeed"_s, "[InterfacePara]\r\nSJW=0x01;\r\nInterface=1;\r\nPresc=0x01;\r\nTSEG1=0x08;\r\nTSEG2=0x07;\r\n"},
        {u"fast"_s, "[InterfacePara]\r\nSJW=0x02;\r\nInterface=2;\r\nPresc=0x0A;\r\nTSEG1=0x05;\r\nTSEG2=0x02;\r\n"},
        {QString(), "[InterfacePara]\r\nSJW=0x02;\r\nInterface=2;\r\nPresc=0x0A;\r\nTSEG1=0x05;\r\nTSEG2=0x02;\r\n"},
    };
    for (const auto& [text, bytes] : cases) {
        // Each case starts from a file with only SJW, so keys left by an earlier case cannot hide
        // a missing write.
        write("C:\\CORVANE\\BIN\\XvexaC.ini", "[InterfacePara]\nSJW=0x02;\n");
        chooseSpeed(text);
        EXPECT_EQ(read("C:\\CORVANE\\BIN\\XvexaC.ini"), bytes) << text.toStdString();
    }
    // The last case chose low speed, so the low-speed pin tooltip shows. Switching to HIGHSPEED
    // replaces it.
    EXPECT_EQ(form->Combo7->toolTip(), u"LowSpeed CAN / VEXA-Card2: Pin 9 = high / Pin 10 = low"_s);
    chooseSpeed(u"HIGHSPEED"_s);
    EXPECT_EQ(form->Combo7->toolTip(), u"HighSpeed CAN / VEXA-Card2: Pin 7 = high / Pin 8 = low"_s);
}

// Without the card file, each of the five keys reports its own failure, with the key name inside
// the box title.
TEST_F(ExtrasTest, SpeedBoxWithoutTheCardFileReportsEachKey)
{
    remove("C:\\CORVANE\\BIN\\XvexaC.ini");
    for (const char* key : {"Interface", "Presc", "SJW", "TSEG1", "TSEG2"})
        prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                               testing::Truly([key](const QString& title) { return title.contains(QLatin1String(key)); }),
                               kit::BoxButton::Ok);
    chooseSpeed(u"HIGHSPEED"_s);
}

TEST_F(ExtrasTest, MultiInstanceSwitchWritesYOrN)
{
    // With a RIGBOX32.INI entry the file sits in that folder. Without one it falls back to the
    // CORVANE.INI folder.
    const std::pair<std::string, std::string> tables[] = {
        {"[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nRIGBOX32.INI=C:\\RIGBOX\n", "C:\\RIGBOX\\rigbox32.ini"},
        {"[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n", "C:\\CORVANE\\BIN\\rigbox32.ini"},
    };
    for (const auto& [table, file] : tables) {
        write("C:\\QUILMAR\\quilmar.ini", table);
        write(file, "[KONFIGURATION]\nMULTIINSTANZ=N\nTRACE=1\n");
        // Each click toggles the flag. Other keys stay, and the file is rewritten with CRLF
        // endings.
        form->Multiinstanz_Check->click();
        EXPECT_EQ(read(file), "[KONFIGURATION]\r\nMULTIINSTANZ=Y\r\nTRACE=1\r\n") << file;
        // state.FilePath records which rigbox32.ini the switch used.
        EXPECT_EQ(state.FilePath.toStdString(), file);
        form->Multiinstanz_Check->click();
        EXPECT_EQ(read(file), "[KONFIGURATION]\r\nMULTIINSTANZ=N\r\nTRACE=1\r\n") << file;
    }
}

// When the file cannot be opened, a box names the path and nothing is written.
TEST_F(ExtrasTest, MultiInstanceSwitchWithoutTheFileWritesNothing)
{
    remove("C:\\CORVANE\\BIN\\rigbox32.ini");
    prompter.expectMessage(u"C:\\CORVANE\\BIN\\rigbox32.ini\n\rkann nicht geöffnet werden."_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    form->Multiinstanz_Check->click();

    // When quilmar.ini has neither folder entry, the folder is empty and the box shows only
    // "\rigbox32.ini".
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\n");
    prompter.expectMessage(u"\\rigbox32.ini\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                           QString(), kit::BoxButton::Ok);
    form->Multiinstanz_Check->click();
}

// No box is registered before the left-button actions, so only the right-button presses may bring
// the help texts. Each expectation precedes the press that shows it.
TEST_F(ExtrasTest, RightButtonHelpOfTheConfigurationButtonAndTheVersionLabel)
{
    form->show();
    QTest::mouseClick(form->Command8, Qt::LeftButton);
    QTest::mousePress(form->Label_Interface_Version, Qt::LeftButton);
    prompter.expectMessage(u"Konfiguration des Interfaces:\n\r\n\rHier haben Sie die Möglichkeit weitere Konfigurationen\n\r"
                           u"für das ausgewählte Interface festzulegen."_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString(), kit::BoxButton::Ok);
    QTest::mousePress(form->Command8, Qt::RightButton);
    prompter.expectMessage(u"Interface Software Version:\n\r\n\rWenn der Interface Treiber die Software Version liefert,\n\r"
                           u"kann diese Information durch CORVANE ermittelt werden.\n\r"
                           u"Entspricht diese Versions-Info der Information,\n\r"
                           u"die in der Datei -toolversionen.asc- abgelegten Version des Interfaces,\n\r"
                           u"wird die Textfarbe auf -grün- umgestellt.\n\r"
                           u"Stimmen die Versionsinfos nicht überein,\n\r"
                           u"wird die Textfarbe auf -rot- umgestellt."_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString(), kit::BoxButton::Ok);
    QTest::mousePress(form->Label_Interface_Version, Qt::RightButton);
}

using kit::test::entries;

// Choosing STD:OBD through Combo1_Click already builds the OBD window hidden, probing the COM
// ports named in obd.ini, 1 and 3.
TEST_F(ExtrasTest, SelectingObdSetsUpItsWindowWhichProbesThePortsOnce)
{
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nOBD.INI=C:\\CORVANE\\BIN\n");
    write("C:\\CORVANE\\BIN\\obd.ini", "[OBD]\nPORT=COM1\n[UNIT_A]\nPort=COM3\n");
    serialPorts.ports = {{1, {}}, {3, {}}};
    form->Combo1->setCurrentText(u"STD:OBD"_s);
    panel->Combo1_Click();
    EXPECT_EQ(serialPorts.read, (std::vector<int> {1, 3})) << "probed without the window being shown";

    QStringList units;
    QStringList ports;
    // The zero-delay timer fires inside the modal window's event loop. It reads the unit and port
    // lists and closes the window with Command1, so click returns.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<frm_OBD*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        units = entries(*window->Combo2);
        ports = entries(*window->Combo1);
        window->Command1->click();
    });
    form->Command8->click();
    EXPECT_EQ(units, QStringList({u"_"_s, u"A"_s}));
    EXPECT_EQ(ports, QStringList({u"Com1"_s, u"Com3"_s}));
    // Opening the window through Command8 uses the window already set up and reads no port again.
    EXPECT_EQ(serialPorts.read, (std::vector<int> {1, 3})) << "the window set up stays as it was";
}

// The configuration button over recording procedures: the interface
// selection it runs is logged, and the settings window that opens closes
// itself at once, logging its caption.
class ConfigurationButtonTest : public test::MainWindowFixture {
protected:
    ConfigurationButtonTest()
    {
        makeForm();
        // The empty lambda is the InterfaceWindows callback, which these tests do not observe.
        windows = std::make_unique<InterfaceWindows>(test::windowServices(*this), *form, [] {});
        chosen = std::make_unique<test::BoxChoice>(*form->Combo1);
        button = std::make_unique<ConfigurationButton>(
            ConfigurationButton::Services {prompter, trace, paths, tools, processes, *chosen}, *form, procedures,
            *windows);
    }

    // The timer is queued before Command8_Click. If a modal window opens, the timer fires in its
    // loop, logs the title and closes it. If none opens, it fires in finishCommands and logs "no
    // window".
    void click(const QString& interfaceName)
    {
        form->Combo1->setCurrentText(interfaceName);
        QTimer::singleShot(0, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            log.push_back(modal ? modal->windowTitle().toStdString() : "no window");
            if (modal)
                modal->close();
        });
        button->Command8_Click();
        finishCommands();
    }

    std::unique_ptr<test::BoxChoice> chosen;
    std::unique_ptr<InterfaceWindows> windows;
    std::unique_ptr<ConfigurationButton> button;
};

TEST_F(ConfigurationButtonTest, OpensTheSettingsWindowOfTheSelectedInterface)
{
    // Known interfaces first run the selection, logged as Combo1_Click by the recording
    // procedures, then open their window. The name matches in any case, and the titles are
    // compared exactly as shown, leading space included. KBUS runs no selection and opens nothing.
    const std::pair<QString, test::Log> cases[] = {
        {u"STD:CAN"_s, {"Combo1_Click", "Vector CAN-Konfiguration"}},
        {u"std:obd"_s, {"Combo1_Click", "OBD-Konfiguration"}},
        {u"ENET"_s, {"Combo1_Click", " ENET-Configuration"}},
        {u"KBUS"_s, {"no window"}},
    };
    for (const auto& [name, expected] : cases) {
        log.clear();
        click(name);
        EXPECT_EQ(log, expected) << name.toStdString();
    }
}

TEST_F(ConfigurationButtonTest, NoWindowWhenTheSelectionEmptiedTheBox)
{
    // The selection empties Combo1, and the button then opens no window, so it reads the name
    // after the selection and not before.
    procedures.onCombo1Click = [this] { form->Combo1->setCurrentText(QString()); };
    click(u"STD:OBD"_s);
    EXPECT_EQ(log, (test::Log {"Combo1_Click", "no window"}));
}

TEST_F(ConfigurationButtonTest, OmitecConfiguratorLiesBesideTheRuntimeBinFolder)
{
    // The path is cut before the first "\BIN" in any case, and HARDWARE\OMITEC\DRIVER is appended.
    // For example, "C:\BIN\CORVANE\BIN" becomes "C:\HARDWARE\...". With no such part, or an empty
    // folder, only the relative path remains.
    const std::pair<QString, QString> cases[] = {
        {u"C:\\CORVANE\\BIN"_s, u"C:\\CORVANE\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s},
        {u"D:\\Kit\\bin\\x86"_s, u"D:\\Kit\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s},
        {u"C:\\CORVANE\\BIN\\BIN"_s, u"C:\\CORVANE\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s},
        {u"C:\\BIN\\CORVANE\\BIN"_s, u"C:\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s},
        {QString(), u"HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s},
        {u"C:\\TOOLS"_s, u"HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s},
    };
    for (const auto& [folder, path] : cases)
        EXPECT_EQ(omitecConfigurator(folder), path) << folder.toStdString();
}

TEST_F(ConfigurationButtonTest, OmitecConfiguratorStartsWhenPresent)
{
    const QString program = u"C:\\CORVANE\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s;
    // The program file is not there yet, so the first click shows "not found" under the
    // configurator's title and starts nothing.
    prompter.expectMessage(u"Datei nicht gefunden:\n\r"_s + program, kit::BoxStyle::OkOnly, u"Omitec-Configurator"_s,
                           kit::BoxButton::Ok);
    click(u"STD:OMITEC"_s);
    EXPECT_TRUE(processes.starts.empty());

    write(program.toStdString(), "");
    click(u"STD:OMITEC"_s);
    ASSERT_EQ(processes.starts.size(), 1U);
    // Once the file exists it is started with no arguments, no working folder and normal focus.
    EXPECT_EQ(processes.starts[0], (kit::ProcessStart {program, {}, QString(), kit::WindowStyle::NormalFocus}));

    // A failing start shows the error's own text in a plain box.
    processes.failure = kit::AppError {5, u"Invalid procedure call or argument"_s};
    prompter.expectMessage(u"Invalid procedure call or argument"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    click(u"STD:OMITEC"_s);

    // quilmar.ini without a CORVANE.INI entry leaves the folder empty, so the box names the
    // relative path.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\n");
    prompter.expectMessage(u"Datei nicht gefunden:\n\rHARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe"_s, kit::BoxStyle::OkOnly,
                           u"Omitec-Configurator"_s, kit::BoxButton::Ok);
    click(u"STD:OMITEC"_s);
}

}
}
