#pragma once

#include "core/controls/ControlSets.h"
#include "core/startup/InterfacePanelStartUp.h"
#include "core/startup/InterfacePanelSteps.h"

namespace kit {
class IniAccess;
class PathMapper;
}

namespace quilmar {

class HandlerCatalogue;
class QuilmarSettings;
struct ProgramState;

// The interface panel as the start-up fills it: the tester address from the
// settings, the runtime switches, the interface list and the CAN speed from
// the runtime's files, and the interfaces of the program's data file.
class PanelStartUp : public InterfacePanelStartUp {
public:
    struct Services {
        ProgramState& state;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        const HandlerCatalogue& catalogue;
    };

    // handlers check and write back each runtime switch once its value is set.
    PanelStartUp(const Services& services, InterfacePanelControls& controls, InterfacePanelSteps& handlers);

    void showTesterAddress(StartUpStatements& statements) override;
    void readRuntimeSwitches(const QString& runtimeIni, StartUpStatements& statements) override;
    void fillInterfaceList(const QString& runtimeIni, StartUpStatements& statements) override;
    void showCanSpeed(const ToolPath& runtimeIni, StartUpStatements& statements) override;
    void addInterfaces(const QStringList& names, StartUpStatements& statements) override;

private:
    Services services_;
    InterfacePanelControls& controls_;
    InterfacePanelSteps& handlers_;
};

}
