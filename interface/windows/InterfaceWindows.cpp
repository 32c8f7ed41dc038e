/*
 * Holds the CAN, OBD and network gateway settings windows, each in a holder whose factory builds
 * it from the shared services with the main window as parent. Each window gets a callback that
 * unloads its own holder, so the window can close itself. The show methods and obd go through the
 * holders, and unloadAll releases all three.
 */
#include "interface/windows/InterfaceWindows.h"

#include <memory>

namespace quilmar {

InterfaceWindows::InterfaceWindows(const Services& services, MainWindowFrame& frame,
                                 std::function<void()> Combo3_Click)
    : can_([services, &frame, Combo3_Click, this] {
        return std::make_unique<frm_Vector_CAN>(
            frm_Vector_CAN::Services {services.state, services.prompter, services.trace, services.ini,
                                      services.registry, services.developerUsers},
            Combo3_Click, [this] { can_.unload(); }, &frame.window());
    })
    , obd_([services, &frame, this] {
        return std::make_unique<frm_OBD>(
            frm_OBD::Services {services.prompter, services.trace, services.paths, services.ini, services.tools,
                               services.serialPorts, services.shell, services.programFolder},
            [this] { obd_.unload(); }, &frame.window());
    })
    , enet_([services, &frame, this] {
        return std::make_unique<frm_ENET>(
            frm_ENET::Services {services.prompter, services.trace, services.paths, services.ini, services.tools,
                                services.clock, services.hostProbe, services.processes, services.programFolder},
            [this] { enet_.unload(); }, &frame.window());
    })
{
}

void InterfaceWindows::showCan()
{
    can_.showModal();
}

void InterfaceWindows::showObd()
{
    obd_.showModal();
}

void InterfaceWindows::showEnet()
{
    enet_.showModal();
}

frm_OBD& InterfaceWindows::obd()
{
    return obd_.get();
}

void InterfaceWindows::unloadAll()
{
    can_.unload();
    obd_.unload();
    enet_.unload();
}

}
