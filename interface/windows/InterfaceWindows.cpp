#include "interface/windows/InterfaceWindows.h"

#include <memory>

namespace quilmar {

InterfaceWindows::InterfaceWindows(const MainWindowServices& services, MainWindowFrame& frame,
                                 std::function<void()> Combo3_Click)
    : can_([services, &frame, Combo3_Click, this] {
        return std::make_unique<frm_Vector_CAN>(services, Combo3_Click, [this] { can_.unload(); }, &frame.window());
    })
    , obd_([services, &frame, this] {
        return std::make_unique<frm_OBD>(services, [this] { obd_.unload(); }, &frame.window());
    })
    , enet_([services, &frame, this] {
        return std::make_unique<frm_ENET>(services, [this] { enet_.unload(); }, &frame.window());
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
