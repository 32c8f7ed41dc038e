#pragma once

#include "common/errors/StepRunner.h"
#include "core/forms/WindowHolder.h"
#include "core/mainwindow/MainWindowServices.h"
#include "core/update/LiveUpdate.h"
#include "core/windows/CoreWindows.h"

namespace quilmar {

class frmAbout;
class frmTip;
class frm_corvane_fehler;
class frm_online_info;

// The configurator's own windows, opened on the main window's services. Each
// opening catches its own failures and shows the description once, but for
// the two that the status bar opens: their failures go to its click.
class OwnWindows : public CoreWindows {
public:
    explicit OwnWindows(const MainWindowServices& services);
    ~OwnWindows() override;

    bool check_online_update() override;
    bool fktUPDATE() override;
    void ShowTipWindow() override;
    void ShowPathSettings() override;
    void ShowRuntimeErrorExplanation(const QString& code) override;
    void ShowOnlineUserInfo() override;
    void ShowAbout() override;
    void UnloadPathSettings() override;

private:
    MainWindowServices services_;
    kit::StepRunner steps_;
    LiveUpdate update_;
    WindowHolder<frmTip> tips_;
    WindowHolder<frm_online_info> onlineInfo_;
    WindowHolder<frm_corvane_fehler> runtimeError_;
    WindowHolder<frmAbout> about_;
};

}
