#pragma once

#include "core/mainwindow/MainWindowServices.h"
#include "core/windows/CoreWindows.h"

namespace quilmar {

// The configurator's own windows, opened on the main window's services.
class OwnWindows : public CoreWindows {
public:
    explicit OwnWindows(const MainWindowServices& services);

    bool check_online_update() override;
    void ShowTipWindow() override;
    void ShowPathSettings() override;
    void ShowRuntimeErrorExplanation(const QString& code) override;
    void ShowOnlineUserInfo() override;
    void UnloadPathSettings() override;

private:
    MainWindowServices services_;
};

}
