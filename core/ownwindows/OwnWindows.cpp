/*
 * Implements CoreWindows by opening the configurator's own dialogs and passing update and
 * path-settings calls on. Each dialog sits in a WindowHolder whose factory, given in the
 * constructor, builds it from services_. showModal is handed a function that loads the window and
 * returns whether it should appear. Tips and About run inside steps_, which reports a failure; the
 * runtime error and online user windows do not, so their failures reach the caller.
 */
#include "core/ownwindows/OwnWindows.h"

#include "core/about/frmAbout.h"
#include "core/onlineinfo/frm_online_info.h"
#include "core/runtimeerrors/frm_corvane_fehler.h"
#include "core/tips/frmTip.h"
#include "core/windows/SettingsWindows.h"

#include <QRandomGenerator>

namespace quilmar {

namespace {

// The runtime error window and hasExplanation take the same five services.
RuntimeErrorServices runtimeErrorServices(const OwnWindows::Services& services)
{
    return {services.state, services.prompter, services.paths, services.ini, services.programFolder};
}

}

// The factories read services_ through this; services_ is declared before the holders, so it is
// set first. These functions give the update check today's date and the tips window a random
// number in [0, 1).
OwnWindows::OwnWindows(const Services& services)
    : services_(services)
    , steps_(services.prompter, services.trace)
    , update_({services.state, services.prompter, services.paths, services.ini, services.processes,
               services.programFolder, [] { return QDate::currentDate(); }, services.programEnd})
    , tips_([this] {
        return std::make_unique<frmTip>(frmTip::Services {services_.settings, services_.paths, services_.programFolder,
                                                          [] { return QRandomGenerator::global()->generateDouble(); }});
    })
    , onlineInfo_([this] {
        return std::make_unique<frm_online_info>(frm_online_info::Services {
            services_.prompter, services_.paths, services_.ini, services_.tools, services_.users});
    })
    , runtimeError_([this] { return std::make_unique<frm_corvane_fehler>(runtimeErrorServices(services_)); })
    , about_([this] {
        return std::make_unique<frmAbout>(frmAbout::Services {
            {services_.registry, services_.paths, services_.processes, services_.prompter}, services_.shell});
    })
{
}

OwnWindows::~OwnWindows() = default;

bool OwnWindows::check_online_update()
{
    return update_.check_online_update();
}

bool OwnWindows::fktUPDATE()
{
    return update_.fktUPDATE();
}

void OwnWindows::ShowTipWindow(TipRequest request)
{
    steps_.run(kit::descriptionForm(), [&] {
        tips_.showModal([request](frmTip& window) { return window.Form_Load(request); });
    });
}

void OwnWindows::ShowPathSettings()
{
    services_.settingsWindows.ShowPathSettings();
}

void OwnWindows::ShowRuntimeErrorExplanation(const QString& code)
{
    // A code without an explanation opens no window.
    if (!hasExplanation(runtimeErrorServices(services_), code))
        return;
    runtimeError_.showModal([&](frm_corvane_fehler& window) {
        window.fill(code);
        return true;
    });
}

void OwnWindows::ShowOnlineUserInfo()
{
    onlineInfo_.showModal([](frm_online_info& window) { return window.Form_Load(); });
}

void OwnWindows::ShowAbout()
{
    steps_.run(kit::descriptionForm(), [&] {
        about_.showModal([](frmAbout& window) {
            window.Form_Load();
            return true;
        });
    });
}

void OwnWindows::UnloadPathSettings()
{
    services_.settingsWindows.UnloadPathSettings();
}

}
