#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/forms/WindowHolder.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/menus/MenuDispatch.h"
#include "core/startup/FlashOptionsStartUp.h"
#include "core/windowframe/MainWindowFrame.h"
#include "tools/jobs/ControlUnitJobs.h"
#include "tools/jobs/JobReport.h"
#include "tools/prologue/LaunchCalls.h"
#include "tools/teststand/TestStand.h"

#include <QObject>

#include <functional>
#include <memory>

namespace kit {
class FileOperations;
class FolderDialog;
}

namespace quilmar {

class AifSwitches;
class BatchControlFiles;
class BatchWatch;
class DeskPrograms;
class DhcpCommands;
class FlashModes;
class FlashOptions;
class FlashStartUp;
class InterfacePanel;
class LaunchHelp;
class MultiFlash;
class OptionWrites;
class TestKeys;
class StatusNotices;
class ToolFiles;
class ToolLaunchers;
class frmPABD_Check;
class frm_MultiBatchMonitor;
class frm_WDPfEXP;
class frmchecksum;

// The launch side of the main window: builds the classes of the tool
// launchers, flash modes and batch runs, the multi-flash scheduler and the
// control-unit services, connects the tool buttons, the flash options and
// their menu items to their handlers, and hands out the batch watch for the
// lamp's timer and the shutdown.
class Tools : public QObject {
public:
    Tools(const MainWindowServices& services, MainWindowFrame& frame, ToolButtonControls& buttons,
          FlashOptionControls& flash, InterfacePanelControls& panelControls, MenuControls& menus,
          MenuDispatch& menuHandlers, InterfacePanel& panel, StatusNotices& notices);
    ~Tools() override;

    // What the start-up fills in the flash options.
    FlashOptionsStartUp& startUp();
    // The lamp's timer and the shutdown's question whether a run is going.
    BatchWatch& batchWatch();

    // Opens the check-character calculator modally.
    void FGChecksum_Click();
    // Opens the flash-procedure check modally.
    void PABD_SG_Checker_Click();
    // Opens the expert-mode folder window modally.
    void cmd_wdpfexp_Click();

    // Opens the multi-batch monitor modally.
    void cmd_BatchEditor_Click();

    // The multi-flash scheduler the multi-batch mode hands its job files to.
    MultiFlash& multiFlash();

private:
    void connectHandlers();
    void registerMenuHandlers();
    // A control's handler: a failure it does not handle itself is shown with
    // its description, and the program goes on.
    std::function<void()> guarded(std::function<void()> handler);

    MainWindowServices services_;
    MainWindowFrame& frame_;
    ToolButtonControls& buttons_;
    FlashOptionControls& flash_;
    MenuControls& menus_;
    MenuDispatch& menuHandlers_;
    kit::StepRunner steps_;
    std::unique_ptr<ToolFiles> files_;
    LaunchCalls launchCalls_;
    std::unique_ptr<FlashOptions> options_;
    std::unique_ptr<AifSwitches> aif_;
    std::unique_ptr<FlashStartUp> startUp_;
    std::unique_ptr<OptionWrites> optionWrites_;
    std::unique_ptr<ToolLaunchers> launchers_;
    std::unique_ptr<LaunchHelp> help_;
    std::unique_ptr<DeskPrograms> desk_;
    std::unique_ptr<DhcpCommands> dhcp_;
    std::unique_ptr<MultiFlash> multiFlash_;
    std::unique_ptr<BatchWatch> batchWatch_;
    std::unique_ptr<BatchControlFiles> batchFiles_;
    std::unique_ptr<FlashModes> flashModes_;
    WindowHolder<frmchecksum> checksum_;
    JobReport jobReport_;
    ControlUnitJobs controlUnitJobs_;
    TestStand testStand_;
    std::unique_ptr<kit::FolderDialog> folderDialog_;
    std::unique_ptr<TestKeys> testKeys_;
    WindowHolder<frmPABD_Check> procedureCheck_;
    WindowHolder<frm_WDPfEXP> expertFolders_;
    WindowHolder<frm_MultiBatchMonitor> batchMonitor_;
};

}
