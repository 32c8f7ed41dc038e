#pragma once

#include "core/controls/ControlSets.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/menus/MenuDispatch.h"
#include "core/shutdown/InterfaceShutdown.h"
#include "core/startup/InterfacePanelSteps.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/apply/ApplyInterface.h"
#include "interface/apply/RuntimeIni.h"
#include "interface/catalogue/HandlerCatalogue.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/choice/ObdUnitList.h"
#include "interface/choice/SelectionSteps.h"
#include "interface/identify/Identification.h"
#include "interface/layout/ConnectionManager.h"
#include "interface/layout/FormLayout.h"
#include "interface/remote/RemoteModeFile.h"
#include "interface/selection/SelectionQueue.h"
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
                       public ObdUnitList,
                       public ChosenInterface {
public:
    InterfacePanel(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanelControls& controls,
                   StatusBarControls& statusBar, MenuControls& menus, MenuDispatch& menuHandlers,
                   FlashOptionControls& flashOptions);
    ~InterfacePanel() override;

    // The seams below are the panel's answers to the start-up, the shutdown,
    // the selection and the remote boxes; the controls are bound to the
    // handlers' own classes.
    void Combo1_Click() override;
    void Combo2_Click() override;
    void APItrc_Value_Click(const kit::ValueOrigin& origin) override;
    void IfhTrc_Value_Click(const kit::ValueOrigin& origin) override;
    void Combo_RetryComm_Click(const kit::ValueOrigin& origin) override;

    void FixComPort() override;
    void UnloadObdSettings() override;

    // Waits for a running selection.
    void IdentifyInterface() override;
    void SetFormLayout(int layout) override;
    void Combo3_Click() override;

    void clearObdUnits() override;
    void addObdUnit(const QString& unit) override;

    // The interface box's text.
    InterfaceChoice currentInterface() const override;

    // The classes whose handlers the tools' launches and jobs run.
    ConnectionManager& connectionManager() { return connectionManager_; }
    ApplyInterface& applyInterface() { return apply_; }
    TraceDeletion& traceDeletion() { return traceDeletion_; }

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
