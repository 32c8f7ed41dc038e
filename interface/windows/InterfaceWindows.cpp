#include "interface/windows/InterfaceWindows.h"

#include "platform/command/RunningCommand.h"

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

template <class Window>
void InterfaceWindows::showModal(WindowHolder<Window>& holder)
{
    Window& window = holder.get();
    {
        kit::RunningCommand running;
        window.exec();
    }
    // Closed by its title bar's button: unloaded as well.
    holder.unload();
}

void InterfaceWindows::showCan()
{
    showModal(can_);
}

void InterfaceWindows::showObd()
{
    showModal(obd_);
}

void InterfaceWindows::showEnet()
{
    showModal(enet_);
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
