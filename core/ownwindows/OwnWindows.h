#pragma once

#include "common/errors/StepRunner.h"
#include "core/forms/WindowHolder.h"
#include "core/update/LiveUpdate.h"
#include "core/windows/CoreWindows.h"

namespace kit {
class IniAccess;
class MachineRegistry;
class PathMapper;
class ProcessStarter;
class Prompter;
class ShellOpener;
class TraceWriter;
}

namespace quilmar {

class ProgramEnd;
class QuilmarSettings;
class SettingsWindows;
class ToolFolderTable;
class UserRegister;
struct ProgramState;
class frmAbout;
class frmTip;
class frm_corvane_fehler;
class frm_online_info;

// The configurator's own windows, opened on the main window's services. Each
// opening catches its own failures and shows the description once, but for
// the two that the status bar opens: their failures go to its click.
class OwnWindows : public CoreWindows {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        QuilmarSettings& settings;
        kit::TraceWriter& trace;
        ToolFolderTable& tools;
        // The shared user register WfxUser.dat.
        UserRegister& users;
        kit::ShellOpener& shell;
        ProgramEnd& programEnd;
        kit::ProcessStarter& processes;
        // HKEY_LOCAL_MACHINE.
        kit::MachineRegistry& registry;
        QString programFolder; // Windows form
        // The editor choice and the path settings with their file picker.
        SettingsWindows& settingsWindows;
    };

    explicit OwnWindows(const Services& services);
    ~OwnWindows() override;

    bool check_online_update() override;
    bool fktUPDATE() override;
    void ShowTipWindow(TipRequest request) override;
    void ShowPathSettings() override;
    void ShowRuntimeErrorExplanation(const QString& code) override;
    void ShowOnlineUserInfo() override;
    void ShowAbout() override;
    void UnloadPathSettings() override;

private:
    Services services_;
    kit::StepRunner steps_;
    LiveUpdate update_;
    WindowHolder<frmTip> tips_;
    WindowHolder<frm_online_info> onlineInfo_;
    WindowHolder<frm_corvane_fehler> runtimeError_;
    WindowHolder<frmAbout> about_;
};

}
