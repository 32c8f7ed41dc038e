#pragma once

#include <QString>

namespace quilmar {

// Who asks for the tip window: the start-up, which the setting "Show Tips at
// Startup" may keep from showing it, or the user through the menu, who always
// gets it, also where the setting could not be switched on.
enum class TipRequest { StartUp, Menu };

// The configurator's own windows and the update reminder, as the start-up,
// the shutdown, the menus and the status bar open them.
class CoreWindows {
public:
    virtual ~CoreWindows() = default;

    // The update reminder; true when the user agreed and the updater started.
    virtual bool check_online_update() = 0;

    // Starts the updater; true when it started.
    virtual bool fktUPDATE() = 0;

    // The tip window frmTip and the path settings window frm_path, modal.
    virtual void ShowTipWindow(TipRequest request) = 0;
    virtual void ShowPathSettings() = 0;

    // The explanation of a runtime error code, and the online user
    // information window frm_online_info, modal. A failure is thrown to the
    // status bar's click, which opens them.
    virtual void ShowRuntimeErrorExplanation(const QString& code) = 0;
    virtual void ShowOnlineUserInfo() = 0;

    // The About window frmAbout, modal.
    virtual void ShowAbout() = 0;

    // Unloads the path settings window; one that was never loaded is left alone.
    virtual void UnloadPathSettings() = 0;
};

}
