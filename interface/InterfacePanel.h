#pragma once

#include "core/mainwindow/ControlSets.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/menus/MenuDispatch.h"
#include "core/shutdown/InterfaceShutdown.h"
#include "core/startup/InterfacePanelSteps.h"
#include "interface/remote/RemoteModeFile.h"
#include "interface/selection/ObdUnitList.h"
#include "interface/selection/SelectionQueue.h"
#include "interface/selection/SelectionSteps.h"

#include <QObject>

#include <memory>

namespace quilmar {

class InterfaceSelection;
class RemoteHostBox;
class RemoteModeBox;
class RemotePortBox;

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
                   StatusBarControls& statusBar, MenuControls& menus, MenuDispatch& menuHandlers);
    ~InterfacePanel() override;

    void Combo1_Click() override;
    void Combo2_Click() override;
    void APItrc_Value_Click() override;
    void IfhTrc_Value_Click() override;
    void Combo_RetryComm_Click() override;

    void FixComPort() override;
    void UnloadObdSettings() override;

    void IdentifyInterface() override;
    void SetFormLayout(int layout) override;
    void Combo3_Click() override;

    void clearObdUnits() override;
    void addObdUnit(const QString& unit) override;

    void Combo2_LostFocus();
    void Combo5_Click();

private:
    void connectHandlers();

    MainWindowServices services_;
    MainWindowFrame& frame_;
    InterfacePanelControls& controls_;
    StatusBarControls& statusBar_;
    MenuControls& menus_;
    MenuDispatch& menuHandlers_;
    SelectionQueue selections_;
    RemoteModeFile modes_;
    std::unique_ptr<InterfaceSelection> selection_;
    std::unique_ptr<RemoteHostBox> remoteHost_;
    std::unique_ptr<RemotePortBox> remotePort_;
    std::unique_ptr<RemoteModeBox> remoteMode_;
};

}
