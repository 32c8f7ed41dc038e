/*
 * Builds the tool helpers of the main window and ties them to its buttons, flash controls and menu
 * entries. The constructor creates the shared helpers first, such as ToolFiles, FlashOptions and
 * OptionWrites, and hands references to them to the helpers built later. It then connects the
 * widget signals and registers the menu handlers. Each handler connected in connectHandlers is
 * wrapped by guarded, so it runs through steps_.run with kit::descriptionForm(). The dialogs are
 * held as factories, which build them with the main window as parent, and shown modally from the
 * menu and button handlers.
 */
#include "tools/Tools.h"

#include "core/editor/OpenInEditor.h"
#include "core/frame/StatusNotices.h"
#include "core/helpers/WaitSeconds.h"
#include "core/forms/LostFocus.h"
#include "core/state/ProgramState.h"
#include "core/widgets/FileListBox.h"
#include "core/widgets/LedIndicator.h"
#include "interface/InterfacePanel.h"
#include "platform/folderdialog/QtFolderDialog.h"
#include "platform/machine/MachineConfig.h"
#include "platform/text/Regional.h"
#include "platform/widgets/MouseDown.h"
#include "tools/batch/BatchControlFiles.h"
#include "tools/batch/BatchWatch.h"
#include "tools/calculator/frmchecksum.h"
#include "tools/files/ToolFiles.h"
#include "tools/flash/AifSwitches.h"
#include "tools/flash/FlashModes.h"
#include "tools/flash/FlashOptions.h"
#include "tools/flash/FlashStartUp.h"
#include "tools/flash/OptionWrites.h"
#include "tools/launchers/CheckCanInterface.h"
#include "tools/launchers/DeskPrograms.h"
#include "tools/launchers/DhcpCommands.h"
#include "tools/launchers/LaunchHelp.h"
#include "tools/launchers/ToolLaunchers.h"
#include "tools/multiflash/MultiFlash.h"
#include "tools/multiflash/frm_MultiBatchMonitor.h"
#include "tools/procedurecheck/frmPABD_Check.h"
#include "tools/procedurecheck/frm_WDPfEXP.h"
#include "tools/testkeys/TestKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// The FixComPort callback holds a reference to the panel's applyInterface, so the panel must
// outlive whoever keeps these services.
JobServices jobServices(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanel& panel)
{
    return {services.jobs, services.prompter, services.clock, services.state, frame, services.closeToolWindows,
            [&apply = panel.applyInterface()] { apply.FixComPort(); }};
}

// Bundles the callbacks the launchers and flash modes need: panel actions, closing tool windows, a
// wait of whole seconds on the services clock, and the CAN interface check.
LaunchCalls launchCalls(const MainWindowServices& services, InterfacePanel& panel)
{
    return {[&manager = panel.connectionManager()] { manager.Command12_Click(); },
            [&apply = panel.applyInterface()] { apply.FixComPort(); },
            [&deletion = panel.traceDeletion()] { deletion.API_IFH_del_Click(); },
            services.closeToolWindows,
            [&clock = services.clock](int seconds) { WaitSeconds(clock, seconds); },
            CheckCanInterface};
}

// The program that stands for Windows' ipconfig on this machine.
QString ipconfigProgram()
{
    // The program is read from the machine settings, section "System", key "Ipconfig", and falls
    // back to "ipconfig" when the key is not set.
    return QString::fromStdString(kit::machineSetting("System", "Ipconfig", "ipconfig"));
}

}

// Members are built in their declaration order in the class, so files_, aif_, options_,
// optionWrites_ and batchWatch_ must be declared before the members whose initializers dereference
// them. launchCalls_ is passed by reference to launchers_ and flashModes_, so it too must come
// before them.
Tools::Tools(const MainWindowServices& services, MainWindowFrame& frame, ToolButtonControls& buttons,
             FlashOptionControls& flash, InterfacePanelControls& panelControls, MenuControls& menus,
             MenuDispatch& menuHandlers, InterfacePanel& panel, StatusNotices& notices)
    : services_(services)
    , frame_(frame)
    , buttons_(buttons)
    , flash_(flash)
    , menus_(menus)
    , menuHandlers_(menuHandlers)
    , steps_(services.prompter, services.trace)
    , files_(std::make_unique<ToolFiles>(services.ini, services.prompter, services.paths))
    , launchCalls_(launchCalls(services, panel))
    , options_(std::make_unique<FlashOptions>(services.prompter, services.settings, flash, kit::text::regionalLocale()))
    , aif_(std::make_unique<AifSwitches>(*files_, services.tools, flash.AIF))
    , startUp_(std::make_unique<FlashStartUp>(FlashStartUp::Services {services.state, services.settings, services.tools, *files_},
                                              flash, *aif_))
    , optionWrites_(std::make_unique<OptionWrites>(*files_, services.tools, services.prompter, flash, kit::text::regionalLocale()))
    , launchers_(std::make_unique<ToolLaunchers>(
          ToolLaunchers::Services {services.state, services.prompter, services.trace, services.paths, services.tools,
                                   services.processes, services.closeToolWindows},
          frame, launchCalls_, panel, panelControls, flash, *options_, *optionWrites_, *files_))
    , help_(std::make_unique<LaunchHelp>(services.prompter, services.tools))
    , desk_(std::make_unique<DeskPrograms>(services.processes, services.prompter))
    , dhcp_(std::make_unique<DhcpCommands>(services.processes, services.prompter, ipconfigProgram))
    , multiFlash_(std::make_unique<MultiFlash>(MultiFlashServices {
          services.ini, *files_, services.tools, services.files, services.paths, services.processes,
          services.prompter, services.clock, services.state,
          [testerAddress = panelControls.Tester_ID] { return testerAddress->currentText(); },
          [&frame] { return frame.isUnloaded(); }, kit::text::regionalLocale(), notices.source()}))
    , batchWatch_(std::make_unique<BatchWatch>(
          BatchWatch::Services {services.state, services.prompter, services.trace, services.paths, services.clock,
                                services.processes, services.files, notices.source()},
          frame, flash))
    , batchFiles_(std::make_unique<BatchControlFiles>(
          BatchControlFiles::Services {services.state, services.prompter, services.trace, services.ini, services.tools,
                                       services.processes, services.files},
          flash, *files_, kit::text::regionalLocale()))
    , flashModes_(std::make_unique<FlashModes>(
          FlashModes::Services {services.state, services.prompter, services.trace, services.paths, services.tools,
                                services.processes, services.settingsWindows},
          frame, launchCalls_, panel, panelControls, flash, *buttons.Command1, *options_, *optionWrites_, *batchWatch_,
          [this](const QString& folder, const QString& fileName) { multiFlash_->Multibatch_Start(folder, fileName); }))
    , checksum_([this] { return std::make_unique<frmchecksum>(services_.prompter, &frame_.window()); })
    , jobReport_(services.files, services.programFolder, OpenInEditor(services.state, services.processes))
    , controlUnitJobs_(jobServices(services, frame, panel), jobReport_, *flash.Combo6)
    , testStand_(jobServices(services, frame, panel), panel, {*menus.PS10_PW, *menus.PS10_AUFN})
    , folderDialog_(std::make_unique<kit::QtFolderDialog>(services.paths, &frame.window()))
    , testKeys_(std::make_unique<TestKeys>(
          TestKeys::Services {services.prompter, services.files, services.tools, configuredTestKey}))
    , procedureCheck_([this] {
        // The check dialog gets its services from services_ when the factory runs, with the main
        // window as parent.
        return std::make_unique<frmPABD_Check>(
            frmPABD_Check::Services {services_.prompter, services_.paths, services_.ini, services_.settings,
                                     services_.tools, services_.files, services_.programFolder},
            &frame_.window());
    })
    , expertFolders_([this] { return std::make_unique<frm_WDPfEXP>(*folderDialog_, &frame_.window()); })
    , batchMonitor_([this] { return std::make_unique<frm_MultiBatchMonitor>(&frame_.window()); })
{
    // Widgets are connected first, then the menu handlers are added to menuHandlers_.
    connectHandlers();
    registerMenuHandlers();
}

// Defaulted here, after the includes, so each unique_ptr member is destroyed where its type is
// complete.
Tools::~Tools() = default;

void Tools::connectHandlers()
{
    // Connects a button's clicked signal to the handler wrapped by guarded, with this as context,
    // so the connection ends when Tools is destroyed.
    const auto click = [this](QPushButton* button, std::function<void()> handler) {
        connect(button, &QPushButton::clicked, this, guarded(std::move(handler)));
    };
    click(buttons_.Command14, [this] { launchers_->Command14_Click(); });
    click(buttons_.Command3, [this] { launchers_->Command3_Click(); });
    click(buttons_.Command4, [this] { launchers_->Command4_Click(); });
    click(buttons_.Command7, [this] { launchers_->Command7_Click(); });
    click(buttons_.Command10, [this] { launchers_->Command10_Click(); });
    click(buttons_.Command5, [this] { launchers_->Command5_Click(); });
    click(buttons_.Command1, [this] { flashModes_->Command1_Click(); });

    using Help = void (LaunchHelp::*)(int, int, float, float);
    // The same buttons also get a mouse-press handler on LaunchHelp, reached through a pointer to
    // member, alongside their click handlers.
    const auto help = [this](QWidget* button, Help handler) {
        kit::onMouseDown(button, [this, handler](int pressed, int shift, float x, float y) {
            // guarded builds the wrapper and the trailing () runs it at once, so capturing the
            // press arguments by reference is enough.
            guarded([&] { (help_.get()->*handler)(pressed, shift, x, y); })();
        });
    };
    help(buttons_.Command14, &LaunchHelp::Command14_MouseDown);
    help(buttons_.Command5, &LaunchHelp::Command5_MouseDown);
    help(buttons_.Command7, &LaunchHelp::Command7_MouseDown);
    help(buttons_.Command1, &LaunchHelp::Command1_MouseDown);
    help(buttons_.Command3, &LaunchHelp::Command3_MouseDown);
    help(buttons_.Command4, &LaunchHelp::Command4_MouseDown);

    connect(flash_.Option1, &QRadioButton::clicked, this, guarded([this] { options_->Option1_Click(); }));
    connect(flash_.Option2, &QRadioButton::clicked, this, guarded([this] { options_->Option2_Click(); }));
    kit::onMouseDown(flash_.Option1, [this](int button, int shift, float x, float y) {
        guarded([&] { options_->Option1_MouseDown(button, shift, x, y); })();
    });
    kit::onMouseDown(flash_.Option2, [this](int button, int shift, float x, float y) {
        guarded([&] { options_->Option2_MouseDown(button, shift, x, y); })();
    });
    // A lost focus during shutdown would reach options_ after the window is unloaded, so it is
    // dropped then.
    onLostFocus(*flash_.Text1, guarded([this] {
        if (!frame_.isUnloaded())
            options_->Text1_LostFocus();
    }));
    connect(flash_.Combo6, &QComboBox::activated, this, guarded([this] { options_->Combo6_Click(); }));
    // valueChanged fires for any change of the slider value, not only for user drags.
    connect(flash_.Slider1, &QSlider::valueChanged, this, guarded([this] { flashModes_->Slider1_Change(); }));
    connect(flash_.File1, &QListWidget::itemSelectionChanged, this, guarded([this] { flashModes_->File1_Click(); }));
    connect(flash_.File1, &QListWidget::doubleClicked, this, guarded([this] { flashModes_->File1_DblClick(); }));
    // A right press writes a control file and leaves the selection alone.
    kit::onMouseDown(
        flash_.File1,
        [this](int button, int shift, float x, float y) {
            guarded([&] { batchFiles_->File1_MouseDown(button, shift, x, y); })();
        },
        Qt::RightButton);
    connect(flash_.Check1, &QCheckBox::clicked, this, guarded([this] { batchWatch_->Check1_Click(); }));
    connect(flash_.cmd_BatchEditor, &QPushButton::clicked, this, guarded([this] { cmd_BatchEditor_Click(); }));
    // index is captured by value, so each LED reports its own number to AIF_Click.
    for (int index = 0; index < AifSwitches::Count; ++index)
        connect(flash_.AIF[index], &LedIndicator::clicked, this, guarded([this, index] { aif_->AIF_Click(index); }));
}

void Tools::registerMenuHandlers()
{
    // Menu handlers get an int from the dispatcher, which these ignore; they are not wrapped by
    // guarded.
    menuHandlers_.add(MenuHandler::ExtTimer_Click, [this](int) { desk_->ExtTimer_Click(); });
    menuHandlers_.add(MenuHandler::Convert_Click, [this](int) { desk_->Convert_Click(); });
    menuHandlers_.add(MenuHandler::open_Munvale_Click, [this](int) { desk_->open_Munvale_Click(); });
    menuHandlers_.add(MenuHandler::DHCPLOGON_Click, [this](int) { dhcp_->DHCPLOGON_Click(); });
    menuHandlers_.add(MenuHandler::DHCPLOGOFF_Click, [this](int) { dhcp_->DHCPLOGOFF_Click(); });
    menuHandlers_.add(MenuHandler::Codierdaten_update_Click, [this](int) { launchers_->Codierdaten_update_Click(); });
    menuHandlers_.add(MenuHandler::FGChecksum_Click, [this](int) { FGChecksum_Click(); });
    menuHandlers_.add(MenuHandler::get_FA1_Click, [this](int) { controlUnitJobs_.vehicleOrder.get_FA1_Click(); });
    menuHandlers_.add(MenuHandler::HECUHNR_Click, [this](int) { controlUnitJobs_.hardwareNumbers.HECUHNR_Click(); });
    menuHandlers_.add(MenuHandler::ISTUFE_Read_Click,
                      [this](int) { controlUnitJobs_.integrationLevel.ISTUFE_Read_Click(); });
    menuHandlers_.add(MenuHandler::ISTUFE_Write_Click,
                      [this](int) { controlUnitJobs_.integrationLevel.ISTUFE_Write_Click(); });
    menuHandlers_.add(MenuHandler::LFGNR1_Click, [this](int) { controlUnitJobs_.identificationNumber.LFGNR1_Click(); });
    menuHandlers_.add(MenuHandler::PS10_PW_Click, [this](int) { testStand_.PS10_PW_Click(); });
    menuHandlers_.add(MenuHandler::PS10_AUFN_Click, [this](int) { testStand_.PS10_AUFN_Click(); });
    menuHandlers_.add(MenuHandler::TKI_Click, [this](int) { testKeys_->TKI_Click(); });
    menuHandlers_.add(MenuHandler::TKR_Click, [this](int) { testKeys_->TKR_Click(); });
    menuHandlers_.add(MenuHandler::PABD_SG_Checker_Click, [this](int) { PABD_SG_Checker_Click(); });
    menuHandlers_.add(MenuHandler::cmd_wdpfexp_Click, [this](int) { cmd_wdpfexp_Click(); });
}

std::function<void()> Tools::guarded(std::function<void()> handler)
{
    // The handler is moved into the wrapper, and each call runs it through steps_.run together
    // with the current description form.
    return [this, handler = std::move(handler)] { steps_.run(kit::descriptionForm(), handler); };
}

void Tools::FGChecksum_Click()
{
    // The factory given to checksum_ in the constructor builds the dialog with the main window as
    // parent.
    checksum_.showModal();
}

void Tools::PABD_SG_Checker_Click()
{
    procedureCheck_.showModal();
}

void Tools::cmd_wdpfexp_Click()
{
    expertFolders_.showModal();
}

void Tools::cmd_BatchEditor_Click()
{
    batchMonitor_.showModal();
}

MultiFlash& Tools::multiFlash()
{
    // Set in the constructor, so the dereference refers to an object that lives as long as Tools.
    return *multiFlash_;
}

BatchWatch& Tools::batchWatch()
{
    return *batchWatch_;
}

FlashOptionsStartUp& Tools::startUp()
{
    return *startUp_;
}

}
