/*
 * Sets up the launcher tests. RecordingLaunchCalls replaces each LaunchCalls hook with one that
 * appends the call to a shared Log, starred while the hourglass shows. LauncherSetup adds to
 * MainWindowSetup an installation of INI files, a Form1 whose lists are filled, and launcher
 * objects wired to the same prompter, tool table and process starter. The close-windows service
 * and the prompter's box hook append to the same log, so a test reads one ordered trace of calls
 * and boxes.
 */
#pragma once

#include "core/mainwindow/Form1.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/interface/support/BoxChoice.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/FlashOptions.h"
#include "tools/flash/OptionWrites.h"
#include "tools/launchers/ToolLaunchers.h"
#include "tools/prologue/LaunchCalls.h"
#include "tools/prologue/LaunchPrologue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>

namespace quilmar::test {

// The launch calls as a log: each call, marked "*" while the hourglass shows.
class RecordingLaunchCalls : public LaunchCalls {
public:
    // The log is held by reference and must outlive this object.
    explicit RecordingLaunchCalls(Log& log) : log_(log)
    {
        Command12_Click = [this] { record("Command12_Click"); };
        FixComPort = [this] { record("FixComPort"); };
        API_IFH_del_Click = [this] { record("API_IFH_del_Click"); };
        CloseToolWindows = [this] { record("CloseToolWindows"); };
        // The wait is logged before onWait runs, so it appears even when onWait unloads the form.
        WaitSeconds = [this](int seconds) {
            record("WaitSeconds(" + std::to_string(seconds) + ")");
            if (onWait)
                onWait(seconds);
        };
        // The three arguments are joined by commas, e.g. "CheckCanInterface(STD:OBD,2,F1)".
        CheckCanInterface = [this](const QString& interfaceName, const QString& unit, const QString& testerAddress) {
            record("CheckCanInterface(" + interfaceName.toStdString() + "," + unit.toStdString() + ","
                   + testerAddress.toStdString() + ")");
        };
    }

    // What runs inside a wait: events, such as a shutdown.
    std::function<void(int seconds)> onWait;

private:
    // Appends "*" when MainWindowSetup reports the hourglass as shown at the time of the call.
    void record(const std::string& call) { log_.push_back(call + (MainWindowSetup::hourglassShown() ? "*" : "")); }

    Log& log_;
};

// The launchers over the main window's controls, an installation on drive C:
// whose tool-folder table gives each tool (two folders with blanks), and a
// log of the launch calls and boxes.
class LauncherSetup : public MainWindowSetup {
public:
    LauncherSetup()
    {
        // CORVANE.INI maps to C:\CORVANE\BIN; the [TOOL] section's cdpath gives the coding-data
        // folder C:\DATA\CD.
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nsparlint.ini=C:\\SPARLINT\\BIN\nFERLIN.INI=C:\\SPARLINT\\BIN\n"
              "yrf.ini=C:\\Program Files\\YRF\nbrax.exe=C:\\Program Files\\BRAX\nQXNEXPER.INI=C:\\QXN\\TXT\n"
              "[TOOL]\ncdpath=C:\\DATA\\CD\n");
        // Starts with Anlage=WERKSTATT, so a launch that writes the user name "tester" visibly
        // changes it.
        write("C:\\SPARLINT\\BIN\\anlage.ini", "[KONFIGURATION]\nAnlage=WERKSTATT\n");
        write("C:\\Program Files\\YRF\\yrf.ini", "[Allgemein]\nSprache=DE\n");
        write("C:\\QXN\\TXT\\QXNEXPER.INI", "[Pfadangaben]\nDaten=C:\\QXN\\DATEN\n");
        state.UserName = QStringLiteral("tester");

        form = std::make_unique<Form1>(formServices());
        // Defaults: interface STD:OBD (index 2), unit "_", tester F1, series K40 and Option2
        // checked.
        form->Combo1->addItems({"REMOTE:X", "STD:CAN", "STD:OBD"});
        form->Combo1->setCurrentIndex(2);
        form->Combo3->addItems({"_", "A", "B", "C"});
        form->Combo3->setCurrentIndex(0);
        form->Tester_ID->setCurrentText("F1");
        form->Combo6->addItems({"K40", "E60"});
        form->Combo6->setCurrentText("K40");
        form->Option2->setChecked(true);

        // Built over Combo1, the interface list.
        chosen = std::make_unique<BoxChoice>(*form->Combo1);
        files = std::make_unique<ToolFiles>(ini, prompter, paths);
        options = std::make_unique<FlashOptions>(prompter, settings, *form, QLocale::c());
        writes = std::make_unique<OptionWrites>(*files, tools, prompter, *form, QLocale::c());
        // This close service logs "CloseToolWindows" without checking the hourglass, unlike the
        // recorded hooks.
        launchers = std::make_unique<ToolLaunchers>(
            ToolLaunchers::Services {state, prompter, trace, paths, tools, processes,
                                     [this] { log.push_back("CloseToolWindows"); }},
            *form, calls, *chosen, *form, *form, *options, *writes, *files);
        // Each box shown is logged as "box", starred while the hourglass shows, so tests can place
        // questions among the calls.
        prompter.whileShown = [this](const kit::test::ScriptedPrompter::Box&) {
            log.push_back(std::string("box") + (hourglassShown() ? "*" : ""));
        };
    }

    // Destroys the launchers first, then writes and options, before the objects they were built
    // over.
    ~LauncherSetup()
    {
        launchers.reset();
        writes.reset();
        options.reset();
    }

    // The unit is chosen by index into Combo3's list; interface and tester are chosen by text.
    void setPanel(const QString& interfaceName, int unit, const QString& tester)
    {
        form->Combo1->setCurrentText(interfaceName);
        form->Combo3->setCurrentIndex(unit);
        form->Tester_ID->setCurrentText(tester);
    }

    // Declared before launchers, which are given a reference to it in the constructor.
    RecordingLaunchCalls calls {log};
    std::unique_ptr<BoxChoice> chosen;
    std::unique_ptr<ToolFiles> files;
    std::unique_ptr<FlashOptions> options;
    std::unique_ptr<OptionWrites> writes;
    std::unique_ptr<ToolLaunchers> launchers;
};

}
