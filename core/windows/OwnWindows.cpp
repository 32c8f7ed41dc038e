/*
 * Implements the configurator's window calls on the main window's services. The path settings
 * window is shown and unloaded through the settings windows those services hold.
 */
#include "core/windows/OwnWindows.h"

#include "core/windows/SettingsWindows.h"

namespace quilmar {

OwnWindows::OwnWindows(const MainWindowServices& services)
    : services_(services)
{
}

bool OwnWindows::check_online_update()
{
    return false;
}

void OwnWindows::ShowTipWindow() {}

void OwnWindows::ShowPathSettings()
{
    services_.settingsWindows.ShowPathSettings();
}

void OwnWindows::ShowRuntimeErrorExplanation(const QString&) {}

void OwnWindows::ShowOnlineUserInfo() {}

void OwnWindows::UnloadPathSettings()
{
    services_.settingsWindows.UnloadPathSettings();
}

}
