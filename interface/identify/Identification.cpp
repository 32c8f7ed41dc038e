/*
 * Runs the interface identification: closes the tool windows, runs the COM port apply step, opens
 * a runtime session, runs a fixed series of jobs and fills the caption, version label, status
 * panels and LEDs from their results. IdentifyInterface wraps these steps in the step runner and
 * afterwards ends a session that was opened, resets the pointer and enables the window again,
 * whether the steps went through or stopped early. runJobs stops at the first job whose JOB_STATUS
 * is not OKAY, and identify then shows the runtime's error text in the two status panels. Type and
 * version are kept in the program state's Temp[19] and Temp[18].
 */
#include "interface/identify/Identification.h"

#include "common/ini/IniAccess.h"
#include "core/api/JobInterface.h"
#include "core/helpers/WaitSeconds.h"
#include "core/paths/ToolFolder.h"
#include "core/pointer/MousePointer.h"
#include "core/state/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/widgets/LedIndicator.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/identify/VersionColour.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString utility = u"UTILITY"_s;
const QString gateway = u"ZGW_01"_s;
const QString caption = u"CORVANE-Interface:"_s;

// The remote port may be changed on a "BRIMO" interface before version 625;
// versions compare as texts, character by character ("6.2" is before "625").
bool remotePortChangeable(const QString& type, const QString& version)
{
    // Example: 624 and 1000 both come before 625 as texts, while 7 and 625 do not; any type other
    // than BRIMO gives false.
    return type == u"BRIMO"_s && QString::compare(version, u"625"_s, Qt::CaseSensitive) < 0;
}

}

Identification::Identification(const Services& services, const IdentificationControls& controls,
                               std::function<void()> fixComPort)
    : services_(services)
    , controls_(controls)
    , fixComPort_(std::move(fixComPort))
    , steps_(services.prompter, services.trace)
{
}

void Identification::IdentifyInterface()
{
    // identify sets this just before ApiInit, so the session is ended here even when a later step
    // fails.
    bool sessionOpened = false;
    steps_.run(kit::descriptionForm(), [&] { identify(sessionOpened); });
    if (sessionOpened)
        services_.jobs.ApiEnd();
    setDefaultPointer();
    // The window is enabled again even when identify returned before it disabled it.
    services_.frame.window().setEnabled(true);
}

void Identification::identify(bool& sessionOpened)
{
    setHourglass();
    // The runtime's server goes last, so that the next session reads the
    // runtime INI anew.
    services_.closeToolWindows();
    WaitSeconds(services_.clock, 1);
    // The identification stops once the frame is unloaded, so the frame is checked after the wait
    // and again after the apply step.
    if (services_.frame.isUnloaded())
        return;
    fixComPort_();
    if (services_.frame.isUnloaded())
        return;

    // The window stays disabled while the jobs run; IdentifyInterface enables it again.
    services_.frame.window().setEnabled(false);
    // Both panels and both LEDs are cleared first, so values from an earlier run do not stay when
    // a job fails.
    for (QLabel* panel : {&controls_.panel1, &controls_.panel2}) {
        panel->setToolTip(QString());
        panel->setText(QString());
    }
    controls_.battery.setValue(false);
    controls_.ignition.setValue(false);

    // Without a session the jobs fail and say so.
    sessionOpened = true;
    services_.jobs.ApiInit();
    controls_.Frame2.setTitle(caption);
    ProgramState& state = services_.state;
    // Type and version are cleared before the jobs, so a failed first job leaves them empty.
    state.Temp[19].clear();
    state.Temp[18].clear();
    if (!runJobs())
        showErrorText();
}

bool Identification::runJobs()
{
    ProgramState& state = services_.state;
    if (!job(utility, u"interface"_s, QString(), u"SGBD: UTILITY Job: interface"_s))
        return false;
    // Type and version are read and shown only after the interface job succeeded.
    showVersion();

    const InterfaceChoice chosen = services_.chosen.currentInterface();
    // For a remote mode the port box is enabled only for a BRIMO interface before version 625,
    // judged from the label text that showVersion has just set.
    if (chosen.isRemoteMode())
        controls_.DD_Port.setEnabled(remotePortChangeable(state.Temp[19], controls_.Label_Interface_Version.text()));

    // Only for the gateway are its IP address read into panel 2 and the VIN into panel 1; Temp[1]
    // holds each of them in turn.
    if (chosen.isGateway()) {
        if (!job(gateway, u"status_ip_configuration_lesen"_s, u"STAT_IP"_s,
                 u"SGBD: ZGW_01 Job: status_ip_configuration_lesen"_s))
            return false;
        state.Temp[1] = result(u"Stat_IP"_s);
        controls_.panel2.setText(state.Temp[1]);
        controls_.panel2.setToolTip(u"IP-Address"_s);

        if (!job(gateway, u"status_vin_lesen"_s, u"STAT_VIN"_s, u"SGBD: ZGW_01 Job: status_vin_lesen"_s))
            return false;
        state.Temp[1] = result(u"STAT_VIN"_s);
        controls_.panel1.setToolTip(u"VIN"_s);
        controls_.panel1.setText(state.Temp[1]);
    }

    // The tooltip names the battery job as "status_ubat".
    if (!job(utility, u"status_ubatt"_s, QString(), u"SGBD: UTILITY Job: status_ubat"_s)) {
        // A failed battery job turns its LED off again, as a failed ignition job does below.
        controls_.battery.setValue(false);
        return false;
    }
    state.Temp[17] = result(u"STAT_UBATT"_s);
    controls_.battery.setValue(toBoolean(state.Temp[17]));

    if (!job(utility, u"status_zuendung"_s, QString(), u"SGBD: UTILITY Job: status_zuendung"_s)) {
        controls_.ignition.setValue(false);
        return false;
    }
    state.Temp[16] = result(u"stat_zuendung"_s);
    controls_.ignition.setValue(toBoolean(state.Temp[16]));
    return true;
}

bool Identification::job(const QString& description, const QString& name, const QString& filter,
                         const QString& failedToolTip)
{
    ProgramState& state = services_.state;
    services_.jobs.ApiJob(description, name, QString(), filter);
    // JOB_STATUS is kept in the program state, so the last job's status can still be read after a
    // failure.
    state.JobStatus = result(u"JOB_STATUS"_s);
    if (state.JobStatus == u"OKAY"_s)
        return true;
    // Only the tooltip changes here; the panel texts come from showErrorText.
    controls_.panel2.setToolTip(failedToolTip);
    return false;
}

QString Identification::result(const QString& name)
{
    QString text;
    // The result is read into a text that starts empty, so a result the call does not write gives
    // an empty text.
    services_.jobs.ApiResultText(text, name, 1, QString());
    return text;
}

void Identification::showVersion()
{
    ProgramState& state = services_.state;
    state.Temp[19] = result(u"typ"_s);
    // For type BRIMO the caption becomes "CORVANE-Interface: BRIMO".
    controls_.Frame2.setTitle(caption + u' ' + state.Temp[19]);
    state.Temp[18] = result(u"version"_s);
    QLabel& label = controls_.Label_Interface_Version;
    // The reference version is read twice, once for the colour and once for the tooltip, which
    // reads for example "ist: 620 <-> soll: 625".
    setVersionColour(label, state.Temp[18] == referenceVersion(state.Temp[19]));
    label.setToolTip(u"Interface-Software-Version ist: "_s + state.Temp[18] + u" <-> soll: "_s
                     + referenceVersion(state.Temp[19]));
    label.setText(state.Temp[18]);
}

// [Interface] <type> of Toolversionen.asc; empty without an entry.
QString Identification::referenceVersion(const QString& type)
{
    const ToolPath references = services_.tools.tool(u"Toolversionen.asc"_s);
    return references.configured ? services_.ini.ReadIni(u"Interface"_s, type, references.path) : QString();
}

// The runtime's error text is a code, ":" and a message; a text without ":"
// is all message.
void Identification::showErrorText()
{
    const QString text = services_.jobs.ApiErrorText();
    const qsizetype colon = text.indexOf(u':');
    controls_.panel1.setToolTip(u"API-Error"_s);
    // Example: "23: IFH timeout" puts "23" in panel 1 and " IFH timeout", with its leading space,
    // in panel 2; only the first colon splits.
    controls_.panel1.setText(colon < 0 ? QString() : text.left(colon));
    controls_.panel2.setText(colon < 0 ? text : text.mid(colon + 1));
}

}
