#pragma once

#include <QString>
#include <QStringList>

namespace quilmar {

class StartUpStatements;
struct ToolPath;

// What the start-up fills in the interface panel, in this order, each
// statement run through the start-up's statements.
class InterfacePanelStartUp {
public:
    virtual ~InterfacePanelStartUp() = default;

    // The stored tester address, when it is an entry of its list; any other
    // is reported and the default one shows for this run.
    virtual void showTesterAddress(StartUpStatements& statements) = 0;
    // The runtime switches from the runtime INI, each followed by its handler.
    virtual void readRuntimeSwitches(const QString& runtimeIni, StartUpStatements& statements) = 0;
    // The interface list from the handler libraries in the runtime's BIN
    // folder, "STD:OBD" chosen when it is offered.
    virtual void fillInterfaceList(const QString& runtimeIni, StartUpStatements& statements) = 0;
    // The CAN speed from the interface card's INI beside the runtime INI.
    virtual void showCanSpeed(const ToolPath& runtimeIni, StartUpStatements& statements) = 0;
    // Interfaces of the program's data file that the list lacks; the chosen
    // interface stays chosen.
    virtual void addInterfaces(const QStringList& names, StartUpStatements& statements) = 0;
};

}
