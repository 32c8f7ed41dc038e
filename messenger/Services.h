#pragma once

#include "common/ini/IniAccess.h"
#include "messenger/Telephony.h"
#include "platform/files/FileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellOpener.h"

namespace munvale {

// The facilities Munvale's windows work with, handed in where the program
// starts (fakes in tests).
struct Services {
    kit::IniAccess& ini;
    kit::Prompter& prompter;
    kit::SettingsStore& settings;
    kit::ProcessStarter& starter;
    kit::ShellOpener& opener;
    Pinger ping;
    const kit::PathMapper& paths;
    kit::FileOperations& files;
};

}
