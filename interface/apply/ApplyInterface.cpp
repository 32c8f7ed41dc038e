#include "interface/apply/ApplyInterface.h"

#include "common/helpers/PingTime.h"
#include "core/forms/FlagScope.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/apply/RuntimeIni.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/remote/RemoteHostName.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"

#include <QComboBox>
#include <QLabel>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

ApplyInterface::ApplyInterface(const Services& services, const ApplyInterfaceControls& controls,
                               std::function<void()> reselect)
    : services_(services)
    , controls_(controls)
    , reselect_(std::move(reselect))
    , steps_(services.prompter, services.trace)
{
}

void ApplyInterface::FixComPort()
{
    const kit::ErrorForm form = kit::descriptionForm();
    const InterfaceChoice chosen = services_.chosen.currentInterface();
    const QString name = chosen.name();
    if (!name.isEmpty()) {
        steps_.run(form, [&] { services_.runtimeIni.writeInterface(name); });
        if (services_.frame.isUnloaded())
            return;
        // Also for a local interface: the handler pair reads the host only
        // for a remote one, and no host keeps the one written before. A text
        // that is no host is refused as REMOTE.INI refuses it, with a box
        // where the host is used.
        steps_.run(form, [&] {
            const QString host = kit::text::upperCase(controls_.Combo2.currentText());
            if (takeRemoteHost(host, services_.prompter, chosen.isRemoteOrMode()))
                services_.runtimeIni.writeRemoteHost(host);
        });
    } else {
        steps_.run(form, [&] {
            services_.prompter.message(u"Kein neues Interface angegeben!\n\rDas Aktuelle Interface = "_s
                                           + services_.runtimeIni.interfaceName(),
                                       kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        });
    }
    if (services_.frame.isUnloaded() || !chosen.isGateway() || reselecting_)
        return;
    bool lost = false;
    steps_.run(form, [&] { lost = gatewayLost(); });
    if (lost) {
        FlagScope selecting(reselecting_);
        reselect_();
    }
}

// The identification of "ENET" shows the gateway's numeric address in status
// panel 2; a text whose first "." is its 2nd to 4th character has that form.
bool ApplyInterface::gatewayLost()
{
    const QString address = controls_.panel2.text();
    const qsizetype dot = address.indexOf(u'.');
    if (dot < 1 || dot > 3)
        return false;
    return kit::PingTime(services_.hostProbe, services_.clock, address) == -1;
}

}
