#include "interface/InterfacePanel.h"

#include "core/forms/LostFocus.h"
#include "interface/extras/CanCardSpeed.h"
#include "interface/extras/ConfigurationButton.h"
#include "interface/extras/MultiInstance.h"
#include "interface/extras/VersionLabelHelp.h"
#include "interface/remote/RemoteHostBox.h"
#include "interface/remote/RemoteModeBox.h"
#include "interface/remote/RemotePortBox.h"
#include "interface/selection/InterfaceSelection.h"
#include "interface/windows/SettingsWindows.h"
#include "platform/widgets/MouseDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar {

InterfacePanel::InterfacePanel(const MainWindowServices& services, MainWindowFrame& frame,
                               InterfacePanelControls& controls, StatusBarControls& statusBar, MenuControls& menus,
                               MenuDispatch& menuHandlers, FlashOptionControls& flashOptions)
    : services_(services)
    , frame_(frame)
    , controls_(controls)
    , statusBar_(statusBar)
    , menus_(menus)
    , menuHandlers_(menuHandlers)
    , flashOptions_(flashOptions)
    , modes_(services.paths, services.ini, services.tools)
{
    selection_ = std::make_unique<InterfaceSelection>(
        services_, SelectionControls {frame, controls, statusBar, *menus.PS10, *menus.VM_Control_check}, *this, *this);
    remoteHost_ = std::make_unique<RemoteHostBox>(services_, controls, *menus.VM_Control_check, *this);
    remotePort_ = std::make_unique<RemotePortBox>(services_, *controls.DD_Port, *controls.Combo5, modes_);
    remoteMode_ = std::make_unique<RemoteModeBox>(services_, frame, controls, modes_, *remoteHost_, *this);
    settingsWindows_ = std::make_unique<SettingsWindows>(services_, frame, [this] { Combo3_Click(); });
    configuration_ = std::make_unique<ConfigurationButton>(services_, frame, controls, *this, *settingsWindows_);
    canCardSpeed_ = std::make_unique<CanCardSpeed>(services_, *controls.Combo7);
    multiInstance_ = std::make_unique<MultiInstance>(services_, *flashOptions.Multiinstanz_Check);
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

    connect(controls_.Command8, &QPushButton::clicked, this, [this] { configuration_->Command8_Click(); });
    kit::onMouseDown(controls_.Command8, [this](int button, int shift, float x, float y) {
        configuration_->Command8_MouseDown(button, shift, x, y);
    });
    kit::onMouseDown(controls_.Label_Interface_Version, [this](int button, int shift, float x, float y) {
        Label_Interface_Version_MouseDown(services_.prompter, button, shift, x, y);
    });
    connect(controls_.Combo7, &QComboBox::activated, this, [this] { canCardSpeed_->Combo7_Click(); });
    connect(flashOptions_.Multiinstanz_Check, &QCheckBox::clicked, this,
            [this] { multiInstance_->Multiinstanz_Check_Click(); });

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

void InterfacePanel::UnloadObdSettings()
{
    settingsWindows_->unloadAll();
}

void InterfacePanel::IdentifyInterface() {}

void InterfacePanel::SetFormLayout(int) {}

void InterfacePanel::Combo3_Click() {}

void InterfacePanel::clearObdUnits()
{
    settingsWindows_->obd().clearUnits();
}

void InterfacePanel::addObdUnit(const QString& unit)
{
    settingsWindows_->obd().addUnit(unit);
}

}
