#include "interface/InterfacePanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace quilmar {

InterfacePanel::InterfacePanel(const MainWindowServices& services, MainWindowFrame& frame,
                               InterfacePanelControls& controls, StatusBarControls& statusBar, MenuControls& menus,
                               MenuDispatch& menuHandlers)
    : services_(services)
    , frame_(frame)
    , controls_(controls)
    , statusBar_(statusBar)
    , menus_(menus)
    , menuHandlers_(menuHandlers)
    , choices_(*this)
    , runtimeIni_(services.ini, services.tools)
    , apply_({services.prompter, services.trace, runtimeIni_, services.hostProbe, services.clock, frame},
             {*controls.Combo1, *controls.Combo2, *statusBar.StatusPanels[1]}, [this] { Combo1_Click(); })
    , identification_({services.state, services.prompter, services.trace, services.ini, services.tools, services.clock,
                       services.jobs, services.closeToolWindows, frame},
                      {*controls.Frame2, *controls.Combo1, *controls.Label_Interface_Version, *controls.DD_Port,
                       *controls.LED8[0], *controls.LED8[1], *statusBar.StatusPanels[0], *statusBar.StatusPanels[1]},
                      [this] { FixComPort(); })
    , layout_(controls, frame)
    , connectionManager_({services.prompter, services.trace, services.htmlDialog, frame}, *controls.Combo2,
                         *menus.VM_Control_check)
    , units_({services.state, services.prompter, services.trace, services.ini, services.settings},
             {*controls.Combo1, *controls.Combo3, *controls.Tester_ID})
{
    // The window opens in the layout of the local interfaces.
    SetFormLayout(0);
    connectHandlers();
}

void InterfacePanel::connectHandlers()
{
    QComboBox* interfaces = controls_.Combo1;
    connect(interfaces, &QComboBox::activated, this,
            [this, interfaces](int index) { choices_.choose(*interfaces, interfaces->itemText(index), [this] { Combo1_Click(); }); });
    connect(controls_.Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(controls_.APItrc_Value, &QComboBox::activated, this, [this] { APItrc_Value_Click(); });
    connect(controls_.IfhTrc_Value, &QComboBox::activated, this, [this] { IfhTrc_Value_Click(); });
    connect(controls_.Combo_RetryComm, &QComboBox::activated, this, [this] { Combo_RetryComm_Click(); });
    connect(controls_.Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(controls_.Tester_ID, &QComboBox::activated, this, [this] { Tester_ID_Click(); });
    connect(controls_.Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(controls_.Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
}

void InterfacePanel::Combo1_Click() {}

void InterfacePanel::Combo2_Click() {}

void InterfacePanel::APItrc_Value_Click() {}

void InterfacePanel::IfhTrc_Value_Click() {}

void InterfacePanel::Combo_RetryComm_Click() {}

void InterfacePanel::FixComPort()
{
    apply_.FixComPort();
}

void InterfacePanel::UnloadObdSettings() {}

void InterfacePanel::IdentifyInterface()
{
    ChoiceQueue::Running running(choices_);
    identification_.IdentifyInterface();
}

void InterfacePanel::SetFormLayout(int layout)
{
    layout_.SetFormLayout(layout);
}

void InterfacePanel::Combo3_Click()
{
    units_.Combo3_Click();
}

void InterfacePanel::Tester_ID_Click()
{
    units_.Tester_ID_Click();
}

void InterfacePanel::Command12_Click()
{
    connectionManager_.Command12_Click();
}

void InterfacePanel::Command13_Click()
{
    connectionManager_.Command13_Click();
}

}
