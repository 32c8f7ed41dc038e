/*
 * Builds every helper of the interface panel from the main window's shared services and wires the
 * panel's boxes, buttons and menu entries to them. Value members are built first by the
 * initializer list. The heap-held boxes, windows and buttons follow in the constructor body,
 * because several take references to those members or to one another. The panel itself is handed
 * to many helpers as the seam they call back through (selection steps, OBD unit list, chosen
 * interface), so some helpers reach others only through its overrides. Interface and mode choices
 * made by the user pass through the selection queue; every other control calls its helper
 * directly.
 */
#include "interface/InterfacePanel.h"

#include "core/controls/ControlValue.h"
#include "core/forms/LostFocus.h"
#include "interface/extras/CanCardSpeed.h"
#include "interface/extras/ConfigurationButton.h"
#include "interface/extras/MultiInstance.h"
#include "interface/extras/VersionLabelHelp.h"
#include "interface/remote/RemoteHostBox.h"
#include "interface/remote/RemoteModeBox.h"
#include "interface/remote/RemotePortBox.h"
#include "interface/selection/InterfaceSelection.h"
#include "interface/windows/InterfaceWindows.h"
#include "platform/widgets/MouseDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar {

// Members are initialized in the header's declaration order, not this list's order. So runtimeIni_
// exists before apply_ and the three trace switches take it, traceFolder_ exists before the
// viewers, archive and deletion, and catalogue_ exists before startUp_. The lambda given to apply_
// captures this and reads selection_ only when it is called, so it must not run before the
// constructor body has created selection_.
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
    , runtimeIni_(services.ini, services.tools)
    , apply_({services.prompter, services.trace, runtimeIni_, services.hostProbe, services.clock, frame, *this},
             {*controls.Combo2, *statusBar.StatusPanels[1]},
             // A re-selection inside the running one, not after it.
             [this] { selection_->Combo1_Click(); })
    , identification_({services.state, services.prompter, services.trace, services.ini, services.tools, services.clock,
                       services.jobs, services.closeToolWindows, frame, *this},
                      {*controls.Frame2, *controls.Label_Interface_Version, *controls.DD_Port,
                       *controls.LED8[0], *controls.LED8[1], *statusBar.StatusPanels[0], *statusBar.StatusPanels[1]},
                      [this] { apply_.FixComPort(); })
    , layout_(controls, frame)
    , connectionManager_({services.prompter, services.trace, services.htmlDialog, frame}, *controls.Combo2,
                         *menus.VM_Control_check)
    , units_({services.state, services.prompter, services.trace, services.ini, services.settings, *this},
             {*controls.Combo3, *controls.Tester_ID})
    , apiTrace_({services.prompter, services.trace}, runtimeIni_, *controls.APItrc_Value, switches::apiTrace())
    , ifhTrace_({services.prompter, services.trace}, runtimeIni_, *controls.IfhTrc_Value, switches::ifhTrace())
    , retryComm_({services.prompter, services.trace}, runtimeIni_, *controls.Combo_RetryComm, switches::retryComm())
    , traceFolder_(services.prompter, runtimeIni_, services.files)
    , traceViewers_({services.state, services.prompter, services.trace, services.paths, services.ini, services.tools,
                     services.processes, services.programFolder},
                    traceFolder_)
    , traceArchive_({services.state, services.prompter}, traceFolder_, services.files,
                    [] { return QDateTime::currentDateTime(); })
    , traceDeletion_({services.state, services.prompter, services.trace, services.closeToolWindows}, traceFolder_)
    , catalogue_(services.paths)
    , startUp_({services.state, services.paths, services.ini, services.settings, catalogue_}, controls, *this)
{
    // The selection gets the panel inside its services and twice more as separate arguments; it
    // must exist before any Combo1 activation or reselect reaches it.
    selection_ = std::make_unique<InterfaceSelection>(
        InterfaceSelection::Services {services.state, services.prompter, services.trace, services.paths, services.ini,
                                      services.tools, services.clock, services.processes, services.registry,
                                      services.files, services.programFolder, *this},
        SelectionControls {frame, controls, statusBar, *menus.PS10, *menus.VM_Control_check}, *this, *this);
    // Created before remoteMode_, which keeps a reference to *remoteHost_.
    remoteHost_ = std::make_unique<RemoteHostBox>(
        RemoteHostBox::Services {services.ini, services.settings, services.hostProbe, services.clock,
                                 services.programFolder, *this},
        controls, *menus.VM_Control_check, *this);
    // The port box and the mode box share modes_, the RemoteModeFile built from the paths, INI
    // access and tool table.
    remotePort_ = std::make_unique<RemotePortBox>(RemotePortBox::Services {services.prompter, services.trace},
                                                  *controls.DD_Port, *controls.Combo5, modes_);
    remoteMode_ = std::make_unique<RemoteModeBox>(RemoteModeBox::Services {services.prompter, services.trace, *this},
                                                  frame, controls, modes_, *remoteHost_, *this);
    // The callback runs the unit box's handler units_.Combo3_Click; units_ is a value member and
    // already exists here.
    interfaceWindows_ = std::make_unique<InterfaceWindows>(
        InterfaceWindows::Services {services.state, services.prompter, services.trace, services.paths, services.ini,
                                    services.tools, services.clock, services.hostProbe, services.processes,
                                    services.registry, services.serialPorts, services.shell, services.programFolder,
                                    services.developerUsers},
        frame, [this] { units_.Combo3_Click(); });
    // Needs *interfaceWindows_, so it is created after the windows.
    configuration_ = std::make_unique<ConfigurationButton>(
        ConfigurationButton::Services {services.prompter, services.trace, services.paths, services.tools,
                                       services.processes, *this},
        frame, *this, *interfaceWindows_);
    canCardSpeed_ = std::make_unique<CanCardSpeed>(
        CanCardSpeed::Services {services.prompter, services.trace, services.ini, services.tools}, *controls.Combo7);
    multiInstance_ = std::make_unique<MultiInstance>(
        MultiInstance::Services {services.state, services.prompter, services.trace, services.paths, services.ini,
                                 services.tools},
        *flashOptions.Multiinstanz_Check);
    // The window opens in the layout of the local interfaces.
    SetFormLayout(0);
    // Connected last, after every helper exists and the layout is set, so no user signal can reach
    // a unique_ptr that is still null.
    connectHandlers();
}

// Defined here, where InterfaceSelection and the other forward-declared types are complete, so the
// unique_ptrs can delete them. Reverse declaration order destroys those pointers before the value
// members they reference, such as modes_.
InterfacePanel::~InterfacePanel() = default;

void InterfacePanel::connectHandlers()
{
    // Only the interface box and the remote mode box go through userChoice and the selection
    // queue. The other controls call their helper at once, even while a selection runs.
    connect(controls_.Combo1, &QComboBox::activated, this, [this](int index) {
        // Same queue name as the Combo1_Click override passes to selections_.
        userChoice(*controls_.Combo1, index, u"Combo1_Click"_s, [this] { selection_->Combo1_Click(); });
    });
    // The remote host box answers both a pick from its list and the loss of focus, each through
    // its own RemoteHostBox handler.
    connect(controls_.Combo2, &QComboBox::activated, this, [this] { remoteHost_->Combo2_Click(); });
    onLostFocus(*controls_.Combo2, [this] { remoteHost_->Combo2_LostFocus(); });
    connect(controls_.Combo5, &QComboBox::activated, this, [this](int index) {
        userChoice(*controls_.Combo5, index, u"Combo5_Click"_s, [this] { remoteMode_->Combo5_Click(); });
    });
    // The port box answers the same two events as the host box.
    connect(controls_.DD_Port, &QComboBox::activated, this, [this] { remotePort_->DD_Port_Click(); });
    onLostFocus(*controls_.DD_Port, [this] { remotePort_->DD_Port_LostFocus(); });
    // activated fires only on the user's pick from the list, also when the same entry is picked
    // again; typed values reach the switches through the textEdited connections below.
    connect(controls_.APItrc_Value, &QComboBox::activated, this, [this] { apiTrace_.check(); });
    connect(controls_.IfhTrc_Value, &QComboBox::activated, this, [this] { ifhTrace_.check(); });
    connect(controls_.Combo_RetryComm, &QComboBox::activated, this, [this] { retryComm_.check(); });
    // The change events: only what the user types, not the program's own
    // settings of the text.
    connect(controls_.APItrc_Value->lineEdit(), &QLineEdit::textEdited, this, [this] { apiTrace_.check(); });
    // lineEdit() is null for a box that is not editable, so these three boxes must be editable.
    connect(controls_.IfhTrc_Value->lineEdit(), &QLineEdit::textEdited, this, [this] { ifhTrace_.check(); });
    connect(controls_.Combo_RetryComm->lineEdit(), &QLineEdit::textEdited, this, [this] { retryComm_.check(); });

    connect(controls_.Combo3, &QComboBox::activated, this, [this] { units_.Combo3_Click(); });
    connect(controls_.Tester_ID, &QComboBox::activated, this, [this] { units_.Tester_ID_Click(); });
    connect(controls_.Command12, &QPushButton::clicked, this, [this] { connectionManager_.Command12_Click(); });
    connect(controls_.Command13, &QPushButton::clicked, this, [this] { connectionManager_.Command13_Click(); });
    // Command8 answers both the click and the raw mouse press, which carries the button, shift
    // state and position.
    connect(controls_.Command8, &QPushButton::clicked, this, [this] { configuration_->Command8_Click(); });
    kit::onMouseDown(controls_.Command8, [this](int button, int shift, float x, float y) {
        configuration_->Command8_MouseDown(button, shift, x, y);
    });
    // The label's press handler is a free function fed the prompter from services_, not a helper
    // object.
    kit::onMouseDown(controls_.Label_Interface_Version, [this](int button, int shift, float x, float y) {
        Label_Interface_Version_MouseDown(services_.prompter, button, shift, x, y);
    });
    connect(controls_.Combo7, &QComboBox::activated, this, [this] { canCardSpeed_->Combo7_Click(); });
    connect(flashOptions_.Multiinstanz_Check, &QCheckBox::clicked, this,
            [this] { multiInstance_->Multiinstanz_Check_Click(); });

    registerMenuHandlers();
}

void InterfacePanel::registerMenuHandlers()
{
    // Each menu handler receives the item's index; only the copy-and-delete entry passes it on,
    // the others ignore it.
    menuHandlers_.add(MenuHandler::VM_Control_check_Click, [this](int) { remoteHost_->VM_Control_check_Click(); });
    menuHandlers_.add(MenuHandler::Quilmar1trc_anzeigen_Click,
                      [this](int) { traceViewers_.Quilmar1trc_anzeigen_Click(); });
    menuHandlers_.add(MenuHandler::IFH_anzeigen_Click, [this](int) { traceViewers_.IFH_anzeigen_Click(); });
    menuHandlers_.add(MenuHandler::API_anzeigen_Click, [this](int) { traceViewers_.API_anzeigen_Click(); });
    menuHandlers_.add(MenuHandler::error_anzeigen_Click, [this](int) { traceViewers_.error_anzeigen_Click(); });
    menuHandlers_.add(MenuHandler::CANtrc_anzeigen_Click, [this](int) { traceViewers_.CANtrc_anzeigen_Click(); });
    menuHandlers_.add(MenuHandler::API_IFH_copy_del_Click,
                      [this](int index) { traceArchive_.API_IFH_copy_del_Click(index); });
    menuHandlers_.add(MenuHandler::WDP_Folder_Rename_Click, [this](int) { traceArchive_.WDP_Folder_Rename_Click(); });
    menuHandlers_.add(MenuHandler::API_IFH_del_Click, [this](int) { traceDeletion_.API_IFH_del_Click(); });
}

// A choice that waits for the running one runs with the entry the user chose,
// whatever the running one left in the box.
void InterfacePanel::userChoice(QComboBox& box, int index, const QString& name, const std::function<void()>& handler)
{
    // The entry is read at activation time and captured by value, so later changes to the box's
    // items or text do not alter what a deferred run applies.
    const QString entry = box.itemText(index);
    // The box is captured by reference and must outlive a deferred run. The handler is copied into
    // the closure, because the caller's function object is gone by then.
    selections_.run(name, [&box, entry, handler] {
        // E.g. the user picks "ENET" while a "STD:CAN" selection still runs and rewrites the box.
        // When the queued job runs, the box is set back to "ENET" first, so the handler reads
        // "ENET".
        setValue(box, entry);
        handler();
    });
}

void InterfacePanel::Combo1_Click()
{
    // Unlike the box's own connection, this override restores no entry: the queued selection reads
    // whatever the box shows when it runs.
    selections_.run(u"Combo1_Click"_s, [this] { selection_->Combo1_Click(); });
}

void InterfacePanel::Combo2_Click()
{
    // Runs the remote host handler at once, outside the selection queue.
    remoteHost_->Combo2_Click();
}

void InterfacePanel::APItrc_Value_Click(const kit::ValueOrigin& origin)
{
    // The seam passes the caller's value origin on to the switch; the control connections above
    // call check() without one.
    apiTrace_.check(origin);
}

void InterfacePanel::IfhTrc_Value_Click(const kit::ValueOrigin& origin)
{
    ifhTrace_.check(origin);
}

void InterfacePanel::Combo_RetryComm_Click(const kit::ValueOrigin& origin)
{
    retryComm_.check(origin);
}

void InterfacePanel::FixComPort()
{
    apply_.FixComPort();
}

// Hands the unload to InterfaceWindows::unloadAll rather than to the OBD window alone.
void InterfacePanel::UnloadObdSettings()
{
    interfaceWindows_->unloadAll();
}

void InterfacePanel::IdentifyInterface()
{
    selections_.hold([this] { identification_.IdentifyInterface(); });
}

void InterfacePanel::SetFormLayout(int layout)
{
    layout_.SetFormLayout(layout);
}

// The same handler runs on the unit box's own activation and through the interface windows'
// callback.
void InterfacePanel::Combo3_Click()
{
    units_.Combo3_Click();
}

// Both OBD list calls go to the OBD window of interfaceWindows_, which must already exist.
void InterfacePanel::clearObdUnits()
{
    interfaceWindows_->obd().clearUnits();
}

void InterfacePanel::addObdUnit(const QString& unit)
{
    interfaceWindows_->obd().addUnit(unit);
}

InterfaceChoice InterfacePanel::currentInterface() const
{
    // Built fresh from the box's text on every call, with its case kept. E.g. "enet" stays "enet"
    // here, and name() gives "ENET".
    return InterfaceChoice(controls_.Combo1->currentText());
}

}
