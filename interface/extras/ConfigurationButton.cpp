#include "interface/extras/ConfigurationButton.h"

#include "common/errors/StepRunner.h"
#include "interface/extras/OmitecConfigurator.h"
#include "interface/windows/InterfaceWindows.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

ConfigurationButton::ConfigurationButton(const MainWindowServices& services, MainWindowFrame& frame,
                                         const InterfacePanelControls& controls, InterfacePanelSteps& steps,
                                         InterfaceWindows& windows)
    : services_(services)
    , frame_(frame)
    , controls_(controls)
    , steps_(steps)
    , windows_(windows)
{
}

QString ConfigurationButton::selectedInterface() const
{
    return kit::text::upperCase(controls_.Combo1->currentText());
}

void ConfigurationButton::Command8_Click()
{
    // Each test reads the interface box anew: the selection may have emptied
    // it, and then no window opens.
    const auto stillSelected = [this](const QString& name) {
        if (selectedInterface() != name)
            return false;
        steps_.Combo1_Click();
        return !frame_.isUnloaded() && selectedInterface() == name;
    };
    if (stillSelected(u"STD:CAN"_s))
        windows_.showCan();
    if (!frame_.isUnloaded() && stillSelected(u"STD:OBD"_s))
        windows_.showObd();
    if (!frame_.isUnloaded() && stillSelected(u"ENET"_s))
        windows_.showEnet();
    if (!frame_.isUnloaded() && stillSelected(u"STD:OMITEC"_s))
        startOmitecConfigurator();
}

void ConfigurationButton::startOmitecConfigurator()
{
    const QString program = omitecConfigurator(services_.tools);
    if (!omitecConfiguratorFound(services_.paths, program)) {
        services_.prompter.message(u"Datei nicht gefunden:\n\r"_s + program, kit::BoxStyle::OkOnly, u"Omitec-Configurator"_s);
        return;
    }
    kit::StepRunner(services_.prompter, services_.trace).run(kit::descriptionForm(), [&] {
        services_.processes.start({program, {}, QString(), kit::WindowStyle::NormalFocus});
    });
}

void ConfigurationButton::Command8_MouseDown(int button, int, float, float)
{
    if (button != 2)
        return;
    services_.prompter.message(u"Konfiguration des Interfaces:\n\r\n\r"
                               u"Hier haben Sie die Möglichkeit weitere Konfigurationen\n\r"
                               u"für das ausgewählte Interface festzulegen."_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
}

}
