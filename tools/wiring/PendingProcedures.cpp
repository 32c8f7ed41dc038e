/*
 * Gives each pending main-window procedure an empty body; check_online_update returns false, so
 * its callers see no update.
 */
#include "tools/wiring/PendingProcedures.h"

namespace quilmar {

void PendingProcedures::Combo1_Click() {}
void PendingProcedures::Combo2_Click() {}
void PendingProcedures::FixComPort() {}
void PendingProcedures::APItrc_Value_Click() {}
void PendingProcedures::IfhTrc_Value_Click() {}
void PendingProcedures::Combo_RetryComm_Click() {}
bool PendingProcedures::check_online_update() { return false; }
void PendingProcedures::Timer3_Timer() {}
void PendingProcedures::ShowTipWindow() {}
void PendingProcedures::ShowPathSettings() {}
void PendingProcedures::ShowRuntimeErrorExplanation(const QString&) {}
void PendingProcedures::ShowOnlineUserInfo() {}
void PendingProcedures::UnloadPathSettings() {}
void PendingProcedures::UnloadObdSettings() {}

}
