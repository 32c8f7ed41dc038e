#include "interface/InterfacePanel.h"

#include "core/forms/LostFocus.h"
#include "interface/remote/RemoteHostBox.h"
#include "interface/remote/RemoteModeBox.h"
#include "interface/remote/RemotePortBox.h"
#include "interface/selection/InterfaceSelection.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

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
    , modes_(services.paths, services.ini, services.tools)
{
    selection_ = std::make_unique<InterfaceSelection>(
        services_, SelectionControls {frame, controls, statusBar, *menus.PS10, *menus.VM_Control_check}, *this, *this);
    remoteHost_ = std::make_unique<RemoteHostBox>(services_, controls, *menus.VM_Control_check, *this);
    remotePort_ = std::make_unique<RemotePortBox>(services_, *controls.DD_Port, *controls.Combo5, modes_);
    remoteMode_ = std::make_unique<RemoteModeBox>(services_, frame, controls, modes_, *remoteHost_, *this);
    connectHandlers();
}

InterfacePanel::~InterfacePanel() = default;

void InterfacePanel::connectHandlers()
{
    connect(controls_.Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(controls_.Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    onLostFocus(*controls_.Combo2, [this] { Combo2_LostFocus(); });
    connect(controls_.Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(controls_.DD_Port, &QComboBox::activated, this, [this] { remotePort_->DD_Port_Click(); });
    onLostFocus(*controls_.DD_Port, [this] { remotePort_->DD_Port_LostFocus(); });
    connect(controls_.APItrc_Value, &QComboBox::activated, this, [this] { APItrc_Value_Click(); });
    connect(controls_.IfhTrc_Value, &QComboBox::activated, this, [this] { IfhTrc_Value_Click(); });
    connect(controls_.Combo_RetryComm, &QComboBox::activated, this, [this] { Combo_RetryComm_Click(); });

    menuHandlers_.add(u"VM_Control_check_Click"_s, [this](int) { remoteHost_->VM_Control_check_Click(); });
}

void InterfacePanel::Combo1_Click()
{
    selections_.run(u"Combo1_Click"_s, [this] { selection_->Combo1_Click(); });
}

void InterfacePanel::Combo2_Click()
{
    remoteHost_->Combo2_Click();
}

void InterfacePanel::Combo2_LostFocus()
{
    remoteHost_->Combo2_LostFocus();
}

void InterfacePanel::Combo5_Click()
{
    selections_.run(u"Combo5_Click"_s, [this] { remoteMode_->Combo5_Click(); });
}

void InterfacePanel::APItrc_Value_Click() {}

void InterfacePanel::IfhTrc_Value_Click() {}

void InterfacePanel::Combo_RetryComm_Click() {}

void InterfacePanel::FixComPort() {}

void InterfacePanel::UnloadObdSettings() {}

void InterfacePanel::IdentifyInterface() {}

void InterfacePanel::SetFormLayout(int) {}

void InterfacePanel::Combo3_Click() {}

void InterfacePanel::clearObdUnits() {}

void InterfacePanel::addObdUnit(const QString&) {}

}
