#include "interface/InterfacePanel.h"

#include <QComboBox>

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
{
    connectHandlers();
}

void InterfacePanel::connectHandlers()
{
    connect(controls_.Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(controls_.Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(controls_.APItrc_Value, &QComboBox::activated, this, [this] { APItrc_Value_Click(); });
    connect(controls_.IfhTrc_Value, &QComboBox::activated, this, [this] { IfhTrc_Value_Click(); });
    connect(controls_.Combo_RetryComm, &QComboBox::activated, this, [this] { Combo_RetryComm_Click(); });
}

void InterfacePanel::Combo1_Click() {}

void InterfacePanel::Combo2_Click() {}

void InterfacePanel::APItrc_Value_Click() {}

void InterfacePanel::IfhTrc_Value_Click() {}

void InterfacePanel::Combo_RetryComm_Click() {}

void InterfacePanel::FixComPort() {}

void InterfacePanel::UnloadObdSettings() {}

void InterfacePanel::Command12_Click() {}

void InterfacePanel::API_IFH_del_Click() {}

}
