#include "tools/Tools.h"

#include "interface/InterfacePanel.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

JobServices jobServices(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanel& panel)
{
    return {services.jobs, services.prompter, services.clock, services.state, frame, services.closeToolWindows,
            [&panel] { panel.FixComPort(); }};
}

}

Tools::Tools(const MainWindowServices& services, MainWindowFrame& frame, InterfacePanelControls& interfaceControls,
             ToolButtonControls& buttons, FlashOptionControls& flash, MenuControls& menus, MenuDispatch& menuHandlers,
             InterfacePanel& panel)
    : services_(services)
    , frame_(frame)
    , buttons_(buttons)
    , flash_(flash)
    , menus_(menus)
    , menuHandlers_(menuHandlers)
    , panel_(panel)
    , files_(services.paths)
    , jobReport_(files_, services.programFolder, [](const QString&) {})
    , controlUnitJobs_(jobServices(services, frame, panel), jobReport_, *flash.Combo6)
    , testStand_(jobServices(services, frame, panel), {*interfaceControls.Combo1, *menus.PS10_PW, *menus.PS10_AUFN})
{
    menuHandlers.add(u"get_FA1_Click"_s, [this](int) { controlUnitJobs_.vehicleOrder.get_FA1_Click(); });
    menuHandlers.add(u"HECUHNR_Click"_s, [this](int) { controlUnitJobs_.hardwareNumbers.HECUHNR_Click(); });
    menuHandlers.add(u"ISTUFE_Read_Click"_s, [this](int) { controlUnitJobs_.integrationLevel.ISTUFE_Read_Click(); });
    menuHandlers.add(u"ISTUFE_Write_Click"_s, [this](int) { controlUnitJobs_.integrationLevel.ISTUFE_Write_Click(); });
    menuHandlers.add(u"LFGNR1_Click"_s, [this](int) { controlUnitJobs_.identificationNumber.LFGNR1_Click(); });
    menuHandlers.add(u"PS10_PW_Click"_s, [this](int) { testStand_.PS10_PW_Click(); });
    menuHandlers.add(u"PS10_AUFN_Click"_s, [this](int) { testStand_.PS10_AUFN_Click(); });
}

void Tools::Timer3_Timer() {}

}
