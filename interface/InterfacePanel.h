#pragma once

#include "core/mainwindow/ControlSets.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/menus/MenuDispatch.h"
#include "core/shutdown/InterfaceShutdown.h"
#include "core/startup/InterfacePanelSteps.h"
#include "interface/apply/ApplyInterface.h"
#include "interface/apply/RuntimeIni.h"
#include "interface/choices/ChoiceQueue.h"
#include "interface/identify/Identification.h"
#include "interface/layout/ConnectionManager.h"
#include "interface/layout/FormLayout.h"
#include "interface/unit/UnitSelection.h"

#include <QObject>

namespace quilmar {

// The interface panel of the main window: builds the classes of the
// interface and runtime configuration, connects the panel's controls and
// menu items to their handlers, and answers the start-up and the shutdown.
class InterfacePanel : public QObject, public InterfacePanelSteps, public InterfaceShutdown {
public:
    InterfacePanel(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanelControls& controls,
                   StatusBarControls& statusBar, MenuControls& menus, MenuDispatch& menuHandlers);

    void Combo1_Click() override;
    void Combo2_Click() override;
    void APItrc_Value_Click() override;
    void IfhTrc_Value_Click() override;
    void Combo_RetryComm_Click() override;

    // Applies the panel's interface and remote host to the runtime INI.
    void FixComPort() override;
    void UnloadObdSettings() override;

    // Applies the interface and asks the runtime which one is attached.
    void IdentifyInterface();
    // The main window's layout 0, 1 or 2.
    void SetFormLayout(int layout);

    // The unit chosen: the CAN interface shows the unit's tester address.
    void Combo3_Click();
    void Tester_ID_Click();
    // The remote host's connection-manager pages.
    void Command12_Click();
    void Command13_Click();

private:
    void connectHandlers();

    MainWindowServices services_;
    MainWindowFrame& frame_;
    InterfacePanelControls& controls_;
    StatusBarControls& statusBar_;
    MenuControls& menus_;
    MenuDispatch& menuHandlers_;
    ChoiceQueue choices_;
    RuntimeIni runtimeIni_;
    ApplyInterface apply_;
    Identification identification_;
    FormLayout layout_;
    ConnectionManager connectionManager_;
    UnitSelection units_;
};

}
