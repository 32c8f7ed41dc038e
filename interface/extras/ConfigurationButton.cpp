/*
 * Handles the interface panel's configuration button. A left click runs the interface selection
 * again for the interface kind that is current, then opens that kind's settings window or starts
 * the Omitec configurator. A right click shows a help text. The selection or an opened window can
 * unload the frame, so every check after the first asks first whether the frame is still loaded.
 */
#include "interface/extras/ConfigurationButton.h"

#include "common/errors/StepRunner.h"
#include "core/controls/MouseButtons.h"
#include "interface/extras/OmitecConfigurator.h"
#include "interface/windows/InterfaceWindows.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"
#include "interface/choice/ChosenInterface.h"

using namespace Qt::StringLiterals;

namespace quilmar {

ConfigurationButton::ConfigurationButton(const Services& services, MainWindowFrame& frame, InterfacePanelSteps& steps,
                                         InterfaceWindows& windows)
    : services_(services)
    , frame_(frame)
    , steps_(steps)
    , windows_(windows)
{
}

// The interface is read anew before and after the selection: the selection
// may have emptied the box, and then no window opens.
bool ConfigurationButton::stillSelected(bool (InterfaceChoice::*selected)() const)
{
    // A pointer to an InterfaceChoice predicate picks the kind to test; when the current interface
    // is not that kind, the selection is not run at all.
    if (!(services_.chosen.currentInterface().*selected)())
        return false;
    // Running the selection can change or empty the chosen interface and can unload the window,
    // hence the second test.
    steps_.Combo1_Click();
    return !frame_.isUnloaded() && (services_.chosen.currentInterface().*selected)();
}

void ConfigurationButton::Command8_Click()
{
    // The kinds are tested in the order CAN, OBD, gateway, Omitec, and each test reads the choice
    // anew, so a window for one kind can be followed by another if the choice changed in between.
    if (stillSelected(&InterfaceChoice::isCan))
        windows_.showCan();
    if (!frame_.isUnloaded() && stillSelected(&InterfaceChoice::isObd))
        windows_.showObd();
    if (!frame_.isUnloaded() && stillSelected(&InterfaceChoice::isGateway))
        windows_.showEnet();
    if (!frame_.isUnloaded() && stillSelected(&InterfaceChoice::isOmitec))
        startOmitecConfigurator();
}

void ConfigurationButton::startOmitecConfigurator()
{
    // The program path is derived from the runtime folder, as OmitecConfigurator describes.
    const QString program = omitecConfigurator(services_.tools);
    // A path without a folder, or a file that is missing, shows the path in a message and starts
    // nothing.
    if (!omitecConfiguratorFound(services_.paths, program)) {
        services_.prompter.message(u"Datei nicht gefunden:\n\r"_s + program, kit::BoxStyle::OkOnly, u"Omitec-Configurator"_s);
        return;
    }
    // The process is started as one step of the step runner, which was given the prompter and the
    // trace writer.
    kit::StepRunner(services_.prompter, services_.trace).run(kit::descriptionForm(), [&] {
        services_.processes.start({program, {}, QString(), kit::WindowStyle::NormalFocus});
    });
}

void ConfigurationButton::Command8_MouseDown(int button, int, float, float)
{
    // Only the right button shows help; shift and position are not used.
    if (button != rightButton)
        return;
    services_.prompter.message(u"Konfiguration des Interfaces:\n\r\n\r"
                               u"Hier haben Sie die Möglichkeit weitere Konfigurationen\n\r"
                               u"für das ausgewählte Interface festzulegen."_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
}

}
