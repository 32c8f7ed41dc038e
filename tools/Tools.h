#pragma once

#include "core/mainwindow/BatchRunTimer.h"
#include "core/mainwindow/ControlSets.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/menus/MenuDispatch.h"
#include "platform/files/NativeFileOperations.h"
#include "tools/jobs/ControlUnitJobs.h"
#include "tools/jobs/JobReport.h"
#include "tools/teststand/TestStand.h"

#include <QObject>

namespace quilmar {

class InterfacePanel;

// The launch side of the main window: builds the classes of the tool
// launchers, flash modes and batch runs, the multi-flash scheduler and the
// control-unit services, connects the tool buttons, the flash options and
// their menu items to their handlers, and answers the batch-run timer.
class Tools : public QObject, public BatchRunTimer {
public:
    Tools(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanelControls& interfaceControls,
          ToolButtonControls& buttons, FlashOptionControls& flash, MenuControls& menus, MenuDispatch& menuHandlers,
          InterfacePanel& panel);

    void Timer3_Timer() override;

private:
    MainWindowServices services_;
    MainWindowFrame& frame_;
    ToolButtonControls& buttons_;
    FlashOptionControls& flash_;
    MenuControls& menus_;
    MenuDispatch& menuHandlers_;
    InterfacePanel& panel_;
    kit::NativeFileOperations files_;
    JobReport jobReport_;
    ControlUnitJobs controlUnitJobs_;
    TestStand testStand_;
};

}
