/*
 * Handles the remote host box and the connection-manager menu item. Picking a host that starts
 * with BRIMO, or any host while the interface is a remote mode, switches to layout 1 and shows the
 * two connection-manager buttons labelled with the host; otherwise the buttons are hidden. Leaving
 * the box upper-cases the host, pings it, colours the text green or red, and adds a reachable host
 * to the interface's history and to the box. The menu item switches whether the buttons are
 * enabled and stores that choice in the settings.
 */
#include "interface/remote/RemoteHostBox.h"

#include "common/helpers/PingTime.h"
#include "common/paths/JoinPath.h"
#include "core/controls/ControlValue.h"
#include "core/pointer/MousePointer.h"
#include "core/state/DataFile.h"
#include "core/state/Settings.h"
#include "core/widgets/TextColour.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/choice/SelectionSteps.h"
#include "platform/text/UpperCase.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar {

RemoteHostBox::RemoteHostBox(const Services& services, InterfacePanelControls& panel,
                             QAction& VM_Control_check, SelectionSteps& steps)
    : services_(services)
    , panel_(panel)
    , VM_Control_check_(VM_Control_check)
    , steps_(steps)
    , history_(services.ini, kit::joinPath(services.programFolder, datafile::FileName))
{
}

void RemoteHostBox::Combo2_Click()
{
    const QString host = panel_.Combo2->currentText();
    // The prefix is compared after upper-casing, so brimo7 counts as well.
    const bool connectionManager = kit::text::upperCase(host).startsWith(u"BRIMO"_s) ||
                                   services_.chosen.currentInterface().isRemoteMode();
    // Hiding the buttons leaves the form layout as it is.
    if (!connectionManager) {
        panel_.Command12->setVisible(false);
        panel_.Command13->setVisible(false);
        return;
    }
    // Layout 1 makes room for the two connection-manager rows before the buttons are shown.
    steps_.SetFormLayout(1);
    // With control off, the buttons are still shown but disabled.
    const bool control = VM_Control_check_.isChecked();
    for (QPushButton* button : {panel_.Command12, panel_.Command13}) {
        button->setEnabled(control);
        button->setVisible(true);
    }
    panel_.Command12->setText(host + u" IFH EIN"_s);
    panel_.Command13->setText(host + u" IFH AUS"_s);
}

void RemoteHostBox::Combo2_LostFocus()
{
    QComboBox& box = *panel_.Combo2;
    const QString host = kit::text::upperCase(box.currentText());
    // The box keeps the upper-cased text, which is also the text the history stores.
    setValue(box, host);
    setHourglass();
    // A result of -1 counts as unreachable; any other value counts as reachable.
    if (kit::PingTime(services_.hostProbe, services_.clock, host) == -1) {
        setTextColour(box, redText);
        box.setToolTip(u"Rechner "_s + host + u" ist  n i c h t  erreichbar."_s);
    } else {
        setTextColour(box, greenText);
        box.setToolTip(u"Rechner "_s + host + u" ist erreichbar."_s);
        const QString key = historyKey(services_.chosen.currentInterface());
        // An interface without a history adds nothing, and a host that the history does not take,
        // because the history is empty or already contains it, is not added to the box either.
        if (!key.isEmpty() && history_.remember(key, host))
            box.addItem(host);
    }
    setDefaultPointer();
}

void RemoteHostBox::VM_Control_check_Click()
{
    // The click inverts the checked state itself, then uses the new state for both buttons and for
    // the stored setting.
    VM_Control_check_.setChecked(!VM_Control_check_.isChecked());
    const bool control = VM_Control_check_.isChecked();
    panel_.Command12->setEnabled(control);
    panel_.Command13->setEnabled(control);
    services_.settings.writeBoolean(setting::VmControl, control);
}

}
