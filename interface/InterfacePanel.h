#pragma once

#include "core/mainwindow/ControlSets.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/menus/MenuDispatch.h"
#include "core/shutdown/InterfaceShutdown.h"
#include "core/startup/InterfacePanelSteps.h"
#include "interface/apply/ApplyInterface.h"
#include "interface/apply/RuntimeIni.h"
#include "interface/catalogue/HandlerCatalogue.h"
#include "interface/identify/Identification.h"
#include "interface/layout/ConnectionManager.h"
#include "interface/layout/FormLayout.h"
#include "interface/remote/RemoteModeFile.h"
#include "interface/selection/ObdUnitList.h"
#include "interface/selection/SelectionQueue.h"
#include "interface/selection/SelectionSteps.h"
#include "interface/startup/PanelStartUp.h"
#include "interface/switches/RuntimeSwitch.h"
#include "interface/traces/TraceArchive.h"
#include "interface/traces/TraceDeletion.h"
#include "interface/traces/TraceFolder.h"
#include "interface/traces/TraceViewers.h"
#include "interface/unit/UnitSelection.h"

#include <QObject>

#include <functional>
#include <memory>

class QComboBox;

namespace quilmar {

class InterfaceSelection;
class RemoteHostBox;
class RemoteModeBox;
class RemotePortBox;
class CanCardSpeed;
class ConfigurationButton;
class MultiInstance;
class InterfaceWindows;

// The interface panel of the main window: builds the classes of the
// interface and runtime configuration, connects the panel's controls and
// menu items to their handlers, and answers the start-up and the shutdown.
class InterfacePanel : public QObject,
                       public InterfacePanelSteps,
                       public InterfaceShutdown,
                       public SelectionSteps,
                       public ObdUnitList {
public:
    InterfacePanel(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanelControls& controls,
                   StatusBarControls& statusBar, MenuControls& menus, MenuDispatch& menuHandlers,
                   FlashOptionControls& flashOptions);
    ~InterfacePanel() override;

    void Combo1_Click() override;
    void Combo2_Click() override;
    void APItrc_Value_Click() override;
    void IfhTrc_Value_Click() override;
    void Combo_RetryComm_Click() override;

    // Applies the panel's interface and remote host to the runtime INI.
    void FixComPort() override;
    void UnloadObdSettings() override;

    // Applies the interface and asks the runtime which one is attached.
    void IdentifyInterface() override;
    // The main window's layout 0, 1 or 2.
    void SetFormLayout(int layout) override;
    // The unit chosen: the CAN interface shows the unit's tester address.
    void Combo3_Click() override;
    void Tester_ID_Click();

    void clearObdUnits() override;
    void addObdUnit(const QString& unit) override;

    void Combo2_LostFocus();
    void Combo5_Click();
    // The remote host's connection-manager pages.
    void Command12_Click();
    void Command13_Click();

    // Offers to delete the runtime's trace files.
    void API_IFH_del_Click();

    // What the start-up fills in the panel.
    InterfacePanelStartUp& startUp() { return startUp_; }

private:
    void connectHandlers();
    void registerMenuHandlers();
    void userChoice(QComboBox& box, int index, const QString& name, const std::function<void()>& handler);

    MainWindowServices services_;
    MainWindowFrame& frame_;
    InterfacePanelControls& controls_;
    StatusBarControls& statusBar_;
    MenuControls& menus_;
    MenuDispatch& menuHandlers_;
    FlashOptionControls& flashOptions_;
    SelectionQueue selections_;
    RemoteModeFile modes_;
    RuntimeIni runtimeIni_;
    ApplyInterface apply_;
    Identification identification_;
    FormLayout layout_;
    ConnectionManager connectionManager_;
    UnitSelection units_;
    RuntimeSwitch apiTrace_;
    RuntimeSwitch ifhTrace_;
    RuntimeSwitch retryComm_;
    TraceFolder traceFolder_;
    TraceViewers traceViewers_;
    TraceArchive traceArchive_;
    TraceDeletion traceDeletion_;
    HandlerCatalogue catalogue_;
    PanelStartUp startUp_;
    std::unique_ptr<InterfaceSelection> selection_;
    std::unique_ptr<RemoteHostBox> remoteHost_;
    std::unique_ptr<RemotePortBox> remotePort_;
    std::unique_ptr<RemoteModeBox> remoteMode_;
    std::unique_ptr<InterfaceWindows> interfaceWindows_;
    std::unique_ptr<ConfigurationButton> configuration_;
    std::unique_ptr<CanCardSpeed> canCardSpeed_;
    std::unique_ptr<MultiInstance> multiInstance_;
};

}
