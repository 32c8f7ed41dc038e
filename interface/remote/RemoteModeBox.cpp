/*
 * Runs the steps that follow the choice of a remote mode, in a fixed order and one at a time
 * through the step runner. Each step uses the same numbered error form, so a failure is reported
 * and the next step still runs. The typed host is stored under the chosen mode before the mode's
 * port and host are read back. This way the boxes end up showing what REMOTE.INI now holds.
 */
#include "interface/remote/RemoteModeBox.h"

#include "common/errors/ErrorForms.h"
#include "core/controls/ControlValue.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/choice/SelectionSteps.h"
#include "interface/remote/RemoteHostBox.h"
#include "interface/remote/RemoteHostName.h"
#include "interface/remote/RemoteModeFile.h"

#include <QComboBox>
#include <QLabel>

#include <functional>

using namespace Qt::StringLiterals;

namespace quilmar {

RemoteModeBox::RemoteModeBox(const Services& services, MainWindowFrame& frame, InterfacePanelControls& panel,
                             RemoteModeFile& modes, RemoteHostBox& host, SelectionSteps& steps)
    : prompter_(services.prompter)
    , chosen_(services.chosen)
    , frame_(frame)
    , panel_(panel)
    , modes_(modes)
    , host_(host)
    , selectionSteps_(steps)
    , steps_(services.prompter, services.trace)
{
}

void RemoteModeBox::Combo5_Click()
{
    // Combo1 gets "REMOTE:" plus the mode first, so the later steps that ask chosen_ for the
    // remote mode run after the interface box was changed.
    const std::function<void()> steps[] = {
        [this] { setValue(*panel_.Combo1, remoteModePrefix + panel_.Combo5->currentText()); },
        // Without a host the mode keeps its own.
        [this] {
            const QString host = panel_.Combo2->currentText();
            // Passing true makes an invalid typed host raise a box and skip the write. The mode
            // then keeps the host stored before.
            if (takeRemoteHost(host, prompter_, true))
                modes_.write(panel_.Combo5->currentText(), u"RemoteHost"_s, host);
        },
        [this] { panel_.Combo5->setToolTip(modes_.read(panel_.Combo5->currentText(), u"qm_info"_s)); },
        [this] {
            // Port and host are read under the mode chosen_ reports and shown. Combo2 is
            // overwritten with the stored host, which equals the typed one whenever it was
            // accepted above.
            const QString mode = chosen_.currentInterface().remoteMode();
            setValue(*panel_.DD_Port, modes_.read(mode, u"Port"_s));
            setValue(*panel_.Combo2, modes_.read(mode, u"RemoteHost"_s));
        },
        [this] { host_.Combo2_LostFocus(); },
        [this] {
            panel_.Label_Interface_Version->setText(u"-?-"_s);
            panel_.Label_Interface_Version->setToolTip(u"Interface-Software-Version wird ermittelt!"_s);
        },
        [this] { selectionSteps_.IdentifyInterface(); },
    };
    const kit::ErrorForm form = kit::numberForm(u" ; "_s);
    for (const std::function<void()>& step : steps) {
        // Checked before every step: a message box in an earlier step can let events in that
        // unload the window, after which no control may be touched.
        if (frame_.isUnloaded())
            return;
        steps_.run(form, step);
    }
}

}
