/*
 * Handles a choice in the interface box. Combo1_Click resets the panel, keeps the classified name
 * in the shared state and dispatches on the branch to one select method. That method shows the
 * interface's controls and prepares what it needs. Statements that may fail go through run(),
 * which re-enables the window and restores layout 0 before the step runner reports the error, so a
 * selection broken midway leaves a usable window. After each message box or identification
 * stopped() is checked, since the window may have been unloaded meanwhile. Unit position, host
 * text and mode text survive the list refills in ProgramState's Temp[0], Data[3] and Data[4].
 */
#include "interface/selection/InterfaceSelection.h"

#include "common/errors/ErrorForms.h"
#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "core/controls/ControlValue.h"
#include "core/helpers/WaitSeconds.h"
#include "core/paths/ToolFolder.h"
#include "core/state/DataFile.h"
#include "core/state/ProgramState.h"
#include "core/widgets/TextColour.h"
#include "interface/choice/ChosenInterface.h"
#include "interface/choice/ObdUnitList.h"
#include "interface/choice/SelectionSteps.h"
#include "interface/extras/OmitecConfigurator.h"
#include "interface/selection/ObdIni.h"
#include "platform/error/FileErrors.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString crLf = u"\r\n"_s;
const QString driverTool = u"VADDAPPL.EXE"_s;
const QString obdIniName = u"obd.ini"_s;
const QString obdTitle = u"OBD.INI anlegen."_s;

void show(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* control : controls)
        control->setVisible(visible);
}

}

InterfaceSelection::InterfaceSelection(const Services& services, const SelectionControls& controls,
                                       SelectionSteps& steps, ObdUnitList& obdUnits)
    : services_(services)
    , controls_(controls)
    , selectionSteps_(steps)
    , obdUnits_(obdUnits)
    , steps_(services.prompter, services.trace)
    , driver_(services.registry)
    , hosts_(services.ini, kit::joinPath(services.programFolder, datafile::FileName))
    , modes_(services.paths, services.ini, services.tools)
{
}

void InterfaceSelection::Combo1_Click()
{
    // A click arriving after the window was unloaded does nothing at all.
    if (stopped())
        return;
    resetPanel();
    const InterfaceChoice chosen = services_.chosen.currentInterface();
    // Temp[20] holds the classified name; name refers to it and is passed on to the kernel-driver
    // branch for its message.
    QString& name = services_.state.Temp[20];
    name = chosen.classifiedName();
    switch (chosen.branch()) {
    case InterfaceBranch::Can:
        selectCan();
        break;
    case InterfaceBranch::Obd:
        selectObd();
        break;
    case InterfaceBranch::VexaCan:
        selectVexa(true);
        break;
    case InterfaceBranch::Vexa:
        selectVexa(false);
        break;
    case InterfaceBranch::KernelBus:
    case InterfaceBranch::Ads:
        selectKernelDriverInterface(name);
        break;
    case InterfaceBranch::Remote:
        selectRemote();
        break;
    case InterfaceBranch::RemoteMode:
        selectRemoteMode();
        break;
    case InterfaceBranch::Gateway:
        selectWithConfigurationButton(true);
        break;
    case InterfaceBranch::Omitec:
        // The configuration button is enabled only when the configurator is found under its tool
        // folder.
        selectWithConfigurationButton(omitecConfiguratorFound(services_.paths, omitecConfigurator(services_.tools)));
        break;
    case InterfaceBranch::Other:
        selectOther();
        break;
    }
    // The kernel-driver and other branches disable the window; it is enabled here again unless the
    // selection ended by unloading.
    if (!stopped())
        controls_.frame.window().setEnabled(true);
}

void InterfaceSelection::resetPanel()
{
    InterfacePanelControls& panel = controls_.panel;
    // Through run, so a failing layout change still lets the rest of the reset happen.
    run([this] { selectionSteps_.SetFormLayout(0); });
    show({panel.Combo2, panel.Combo5, panel.Combo7, panel.Command12, panel.Command13, panel.Command8}, false);
    controls_.PS10.setEnabled(false);
    panel.DD_Port->setVisible(false);
    panel.Tester_ID->setEnabled(true);
    show({panel.Option3, panel.Label3, panel.Option4, panel.Label4}, false);
    QLabel& version = *panel.Label_Interface_Version;
    setTextColour(version, redText);
    version.setText(u"-?-"_s);
    version.setToolTip(u"Keine Interface-Software-Version ermittelt!"_s);
    // Only the first two status panels are cleared.
    for (int index = 0; index < 2; ++index) {
        QLabel& status = *controls_.statusBar.StatusPanels[index];
        status.setText(QString());
        status.setToolTip(QString());
    }
}

void InterfaceSelection::selectCan()
{
    InterfacePanelControls& panel = controls_.panel;
    panel.Combo2->setVisible(false);
    panel.Command8->setVisible(true);
    panel.Command8->setEnabled(false);
    panel.Combo7->setVisible(false);
    panel.Tester_ID->setEnabled(false);

    // Only the driver's tool writes the registrations anew: without it they
    // are kept, or the unit list would stay empty for good.
    const QString tool = kit::joinPath(services_.programFolder, driverTool);
    if (kit::FileExists(services_.paths, tool)) {
        // The registrations are removed first and the tool is then started hidden to write them
        // anew.
        run([this] { driver_.removeRegistrations(); });
        run([this, &tool] {
            services_.processes.start({tool, {u"-Application:CORVANE"_s}, QString(), kit::WindowStyle::Hidden});
        });
    } else {
        services_.prompter.message(
            u"Die Datei "_s + tool + u" konnte nicht gefunden werden"_s + crLf +
                u"Dadurch kann es vorkommen, dass nicht alle verfügbaren CAN-Interface-Channels "_s + crLf +
                u"genutzt werden können."_s,
            kit::BoxStyle::OkOnly, u"Programm VADDAPPL.EXE nicht vorhanden"_s);
        if (stopped())
            return;
    }
    // A fixed three-second wait follows on both paths before identification.
    WaitSeconds(services_.clock, 3);
    if (stopped() || !identify())
        return;

    // Remembered before clear(), which drops the current index.
    rememberUnitPosition();
    panel.Combo3->clear();
    // A failing unit query leaves Combo3 empty, and the restore below then fails and is reported.
    run([this, &panel] { panel.Combo3->addItems(driver_.units()); });
    run([this] { restoreUnitPosition(); });
    if (stopped())
        return;
    // If the restore was reported as failed, Combo3_Click still runs here on whatever Combo3
    // holds.
    run([this] { selectionSteps_.Combo3_Click(); });
    if (stopped())
        return;
    // Command8 becomes usable only after all steps passed without the window being unloaded.
    panel.Command8->setEnabled(true);
    panel.Command8->setVisible(true);
}

void InterfaceSelection::selectObd()
{
    InterfacePanelControls& panel = controls_.panel;
    ProgramState& state = services_.state;
    kit::Prompter& prompter = services_.prompter;
    panel.Command8->setEnabled(false);
    panel.Command8->setVisible(true);
    show({panel.Combo7, panel.Combo2}, false);
    rememberUnitPosition();
    panel.Combo3->clear();
    run([this] { obdUnits_.clearObdUnits(); });

    // file.path is stored in FilePath even when no folder is configured for obd.ini.
    const ToolPath file = services_.tools.app(obdIniName, obdIniName);
    state.FilePath = file.path;
    // Without a folder for obd.ini nothing is created at the drive's root.
    if (!file.configured) {
        prompter.message(u"Für obd.ini ist in "_s + services_.tools.tableFile() +
                             u" [APP] kein Ordner eingetragen."_s + crLf + u"Die Datei wird nicht angelegt."_s,
                         kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, u"OBD.INI nicht vorhanden!"_s);
        // Clearing Combo1 drops the OBD choice whenever no obd.ini can be used.
        setValue(*panel.Combo1, QString());
        return;
    }
    ObdIni obdIni(services_.files, services_.ini, file.path);
    if (!kit::FileExists(services_.paths, file.path)) {
        const int answer = prompter.message(u"Die Datei "_s + file.path + u" konnte nicht gefunden werden"_s + crLf +
                                                u"Soll die Datei angelegt werden?"_s,
                                            kit::BoxStyle::YesNo, u"OBD.INI nicht vorhanden!"_s);
        // The answer is only acted on if the window survived the question box.
        if (stopped())
            return;
        if (answer != kit::BoxButton::Yes) {
            setValue(*panel.Combo1, QString());
            return;
        }
        // create's result is not used; whether the file exists afterwards decides, so a false
        // return or a throw both lead to the access message.
        run([&obdIni] { obdIni.create(QDateTime::currentDateTime()); });
        if (!kit::FileExists(services_.paths, file.path)) {
            prompter.message(u"Die OBD.INI konnte nicht angelegt werden.\n\rPrüfen Sie die Zugriffsberechtigungen in Verzeichnis "_s +
                                 file.folder,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, obdTitle);
            setValue(*panel.Combo1, QString());
            return;
        }
        // The two entries are the OBD and UNIT_A sections that create writes.
        prompter.message(u"Die OBD.INI wurde mit 2 Einträgen angelegt."_s,
                         kit::BoxStyle::OkOnly + kit::BoxStyle::Information, obdTitle);
        if (stopped())
            return;
    }

    QStringList units;
    // If reading fails the list stays empty, and Combo3 gets no units.
    run([&units, &obdIni] { units = obdIni.units(); });
    // Temp[1] holds the obd.ini path.
    state.Temp[1] = file.path;
    for (const QString& unit : units) {
        panel.Combo3->addItem(unit);
        // Each unit goes to Combo3 and to the OBD unit list in the same order.
        run([this, &unit] { obdUnits_.addObdUnit(unit); });
    }
    run([this] { restoreUnitPosition(); });
    // Command8 is enabled only when identification left the window loaded.
    if (stopped() || !identify())
        return;
    panel.Command8->setEnabled(true);
}

void InterfaceSelection::selectVexa(bool withSpeed)
{
    InterfacePanelControls& panel = controls_.panel;
    resetUnits();
    controls_.PS10.setEnabled(true);
    show({panel.Combo2, panel.Command8}, false);
    // The speed box shows only for VEXAC; nothing follows identification, so its result is not
    // needed.
    panel.Combo7->setVisible(withSpeed);
    identify();
}

void InterfaceSelection::selectKernelDriverInterface(const QString& name)
{
    InterfacePanelControls& panel = controls_.panel;
    resetUnits();
    show({panel.Combo7, panel.Command8, panel.Combo2}, false);
    // The window stays disabled during the driver check; Combo1_Click enables it again afterwards
    // unless the window was unloaded.
    controls_.frame.window().setEnabled(false);
    run([this] { selectionSteps_.SetFormLayout(0); });
    const kit::PathMapper& paths = services_.paths;
    // Either system folder is enough.
    if (kit::FileExists(paths, u"c:\\winnt\\system32\\DRIVERS\\DirectNT.sys"_s) ||
        kit::FileExists(paths, u"c:\\windows\\system32\\DRIVERS\\DirectNT.sys"_s)) {
        identify();
        return;
    }
    services_.prompter.message(u"Für den Betrieb des "_s + name +
                                   u" Interfaces ist die DirectNT.sys nötig. DirectNT.sys ist nicht vorhanden, führen Sie "
                                   u"zuerst ...CORVANE\\Hardware\\ADS\\ADS32\\adssetup.exe aus"_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
    // Without the driver, Combo1 is cleared and no identification runs.
    setValue(*panel.Combo1, QString());
}

void InterfaceSelection::selectRemote()
{
    InterfacePanelControls& panel = controls_.panel;
    resetUnits();
    panel.Combo2->setVisible(true);
    show({panel.Command8, panel.Combo7, panel.Combo5, panel.Command12, panel.Command13}, false);
    panel.DD_Port->setVisible(true);
    run([this] { selectionSteps_.SetFormLayout(2); });
    // The plain remote interface is not identified here; only the host list is refilled from its
    // own history.
    refillHosts(datafile::RemoteServers);
}

void InterfaceSelection::selectRemoteMode()
{
    InterfacePanelControls& panel = controls_.panel;
    resetUnits();
    panel.Combo2->setVisible(true);
    show({panel.Command8, panel.Combo7}, false);
    panel.Combo5->setVisible(true);

    const QString host = panel.Combo2->currentText();
    // Captions use the host shown before the refill, e.g. host "PC7" gives "PC7 IFH EIN".
    panel.Command12->setText(host + u" IFH EIN"_s);
    panel.Command13->setText(host + u" IFH AUS"_s);
    show({panel.Command12, panel.Command13, panel.Option3, panel.Label3, panel.Option4, panel.Label4, panel.DD_Port},
         true);
    run([this] { selectionSteps_.SetFormLayout(1); });

    refillModes();
    panel.Combo2->setVisible(true);
    // The callback runs after the history is read and before the box is filled, setting both
    // buttons from the VM_Control switch.
    refillHosts(datafile::RemoteModeServers, [this, &panel] {
        const bool control = controls_.VM_Control_check.isChecked();
        panel.Command12->setEnabled(control);
        panel.Command13->setEnabled(control);
    });
}

void InterfaceSelection::selectWithConfigurationButton(bool buttonEnabled)
{
    InterfacePanelControls& panel = controls_.panel;
    panel.Command8->setVisible(true);
    panel.Command8->setEnabled(buttonEnabled);
    resetUnits();
    controls_.PS10.setEnabled(false);
    show({panel.Combo2, panel.Combo7}, false);
    // Layout 0 is applied only when identification left the window loaded.
    if (!identify())
        return;
    run([this] { selectionSteps_.SetFormLayout(0); });
}

void InterfaceSelection::selectOther()
{
    InterfacePanelControls& panel = controls_.panel;
    resetUnits();
    show({panel.Combo7, panel.Command8, panel.Combo2}, false);
    controls_.frame.window().setEnabled(false);
    run([this] { selectionSteps_.SetFormLayout(0); });
    identify();
}

void InterfaceSelection::resetUnits()
{
    QComboBox& units = *controls_.panel.Combo3;
    // One selected "_" entry stands in for interfaces without units.
    units.clear();
    units.addItem(u"_"_s);
    setValue(units, u"_"_s);
}

void InterfaceSelection::rememberUnitPosition()
{
    // max with 0 turns the -1 of an empty list into position 0.
    services_.state.Temp[0] = QString::number(std::max(controls_.panel.Combo3->currentIndex(), 0));
}

void InterfaceSelection::restoreUnitPosition()
{
    QComboBox& units = *controls_.panel.Combo3;
    const int position = services_.state.Temp[0].toInt();
    // A position at or beyond the list's end throws, so position 0 of an empty list fails too; the
    // caller's run reports it.
    if (position >= units.count())
        throw kit::appError(380);
    setAndRun(units, position, [this] { selectionSteps_.Combo3_Click(); });
}

void InterfaceSelection::refillHosts(const QString& historyKey, const std::function<void()>& betweenReadAndFill)
{
    QComboBox& box = *controls_.panel.Combo2;
    // The shown host is kept in Data[3] across clear() and set back after the refill.
    QString& kept = services_.state.Data[3];
    kept = box.currentText();
    box.clear();
    QStringList hosts;
    run([this, &hosts, &historyKey] { hosts = hosts_.hosts(historyKey); });
    // Runs even when reading the history failed.
    if (betweenReadAndFill)
        betweenReadAndFill();
    box.addItems(hosts);
    setValue(box, kept);
}

void InterfaceSelection::refillModes()
{
    QComboBox& box = *controls_.panel.Combo5;
    QString& kept = services_.state.Data[4];
    kept = box.currentText();
    box.clear();
    run([this, &box] {
        for (const QString& mode : modes_.modes()) {
            // Duplicates are skipped by exact, case-sensitive match, so "A" and "a" both stay.
            if (box.findText(mode, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
                box.addItem(mode);
        }
    });
    setValue(box, kept);
}

bool InterfaceSelection::run(const std::function<void()>& statement)
{
    return steps_.run(kit::descriptionForm(), [this, &statement] {
        // The cleanup runs only when the statement throws and then rethrows, so the step runner
        // still reports the error and run returns false.
        try {
            statement();
        } catch (...) {
            controls_.frame.window().setEnabled(true);
            selectionSteps_.SetFormLayout(0);
            throw;
        }
    });
}

bool InterfaceSelection::identify()
{
    // The identification's own failure is reported by run; only unloading ends the selection.
    run([this] { selectionSteps_.IdentifyInterface(); });
    return !stopped();
}

bool InterfaceSelection::stopped() const
{
    return controls_.frame.isUnloaded();
}

}
