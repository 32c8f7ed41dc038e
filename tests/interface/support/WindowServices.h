#pragma once

#include "interface/windows/InterfaceWindows.h"
#include "tests/core/support/MainWindowFixture.h"

namespace quilmar::test {

// What the interface settings windows use, from the test installation.
inline InterfaceWindows::Services windowServices(MainWindowSetup& setup)
{
    const MainWindowServices all = setup.services();
    return {all.state, all.prompter, all.trace, all.paths, all.ini, all.tools, all.clock, all.hostProbe,
            all.processes, all.registry, all.serialPorts, all.shell, all.programFolder, all.developerUsers};
}

}
