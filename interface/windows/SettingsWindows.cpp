/*
 * Keeps the CAN, OBD and network gateway settings windows in holders whose factories build each
 * window from the main window's services. showModal gets the window from its holder and runs its
 * dialog loop while a RunningCommand object is alive. It unloads the holder once exec returns,
 * however the dialog was closed.
 */
#include "interface/windows/SettingsWindows.h"

#include "platform/command/RunningCommand.h"

#include <memory>

namespace quilmar {

SettingsWindows::SettingsWindows(const MainWindowServices& services, MainWindowFrame& frame,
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
void SettingsWindows::showModal(WindowHolder<Window>& holder)
{
    Window& window = holder.get();
    {
        // Scoped to the dialog's exec only, so it ends before the holder is unloaded.
        kit::RunningCommand running;
        window.exec();
    }
    // Closed by its title bar's button: unloaded as well.
    holder.unload();
}

void SettingsWindows::showCan()
{
    showModal(can_);
}

void SettingsWindows::showObd()
{
    showModal(obd_);
}

void SettingsWindows::showEnet()
{
    showModal(enet_);
}

frm_OBD& SettingsWindows::obd()
{
    return obd_.get();
}

void SettingsWindows::unloadAll()
{
    can_.unload();
    obd_.unload();
    enet_.unload();
}

}
