#pragma once

#include "core/mainwindow/MainWindowProcedures.h"

namespace quilmar {

// The main window's procedures that are not built yet: each does nothing
// (and the update reminder never updates). Replaced piece by piece as the
// interface panel, the launchers and the remaining configurator parts come.
class PendingProcedures : public MainWindowProcedures {
public:
    void Combo1_Click() override;
    void Combo2_Click() override;
    void FixComPort() override;
    void APItrc_Value_Click() override;
    void IfhTrc_Value_Click() override;
    void Combo_RetryComm_Click() override;
    bool check_online_update() override;
    void Timer3_Timer() override;
    void ShowTipWindow() override;
    void ShowPathSettings() override;
    void ShowRuntimeErrorExplanation(const QString& code) override;
    void ShowOnlineUserInfo() override;
    void UnloadPathSettings() override;
    void UnloadObdSettings() override;
};

}
