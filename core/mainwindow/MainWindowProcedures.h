#pragma once

#include <QString>

namespace quilmar {

// Procedures that the main window's start-up, shutdown, timers and user
// choices run but that belong to the interface panel, the launchers or later
// parts of the configurator. The core declares them so that it needs to know
// neither interface/ nor tools/; the program wires in the implementation.
class MainWindowProcedures {
public:
    virtual ~MainWindowProcedures() = default;

    // Interface panel: selection of the interface and of the remote host,
    // applying both to the runtime INI.
    virtual void Combo1_Click() = 0;
    virtual void Combo2_Click() = 0;
    virtual void FixComPort() = 0;

    // Runtime switches: each checks its list's value and writes it back.
    virtual void APItrc_Value_Click() = 0;
    virtual void IfhTrc_Value_Click() = 0;
    virtual void Combo_RetryComm_Click() = 0;

    // Update reminder; true when the user agreed to update.
    virtual bool check_online_update() = 0;

    // The batch-run lamp, every two seconds.
    virtual void Timer3_Timer() = 0;

    // The tip window frmTip and the path settings window frm_path, modal.
    virtual void ShowTipWindow() = 0;
    virtual void ShowPathSettings() = 0;

    // The status bar's clicks: the explanation of a runtime error code, and
    // the online user information window frm_online_info, modal.
    virtual void ShowRuntimeErrorExplanation(const QString& code) = 0;
    virtual void ShowOnlineUserInfo() = 0;

    // Unloads the path settings window frm_path and the OBD settings window
    // frm_OBD; a window that was never loaded is left alone.
    virtual void UnloadPathSettings() = 0;
    virtual void UnloadObdSettings() = 0;
};

}
