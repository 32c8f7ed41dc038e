/*
 * Tests InterfaceSelection, which runs when an interface is chosen in Combo1. It resets the
 * version label, the status panels and some controls, then shows the chosen branch's controls and
 * asks for its layout. Next it prepares the branch: CAN registrations and driver tool, the OBD ini
 * and its units, the driver file, the configurator, or the remote history and modes. Finally it
 * asks for identification. Selection wires one selection to a form and the PanelSetup fakes. Steps
 * logs layout, identification and unit-click calls, and the clock's event hook lets a test act
 * during the selection's wait. Each test checks the order of the log.
 */
#include "interface/selection/InterfaceSelection.h"

#include "core/widgets/TextColour.h"
#include "tests/interface/support/BoxChoice.h"
#include "tests/interface/support/PanelFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

constexpr int okOnly = kit::BoxStyle::OkOnly;

class Selection : public PanelSetup {
public:
    Selection()
    {
        // Logs whether the window is enabled when identification runs. Some branches identify with
        // it disabled, and the table test checks that it is enabled again afterwards.
        steps.onIdentify = [this] { log.push_back(form.isEnabled() ? "window enabled" : "window disabled"); };
    }

    // Chooses the interface and runs the selection.
    void choose(const QString& name)
    {
        setValue(*form.Combo1, name);
        selection.Combo1_Click();
    }

    // The panel's switchable controls that are shown (not hidden).
    std::set<std::string> shown() const
    {
        // Uses isHidden rather than isVisible, so the result depends only on each control's own
        // state, even though the form is never shown.
        std::set<std::string> names;
        const std::pair<const char*, QWidget*> controls[] = {
            {"Combo2", form.Combo2},       {"Combo5", form.Combo5},       {"Combo7", form.Combo7},
            {"Command8", form.Command8},   {"Command12", form.Command12}, {"Command13", form.Command13},
            {"DD_Port", form.DD_Port},     {"Option3", form.Option3},     {"Label3", form.Label3},
            {"Option4", form.Option4},     {"Label4", form.Label4},
        };
        for (const auto& [name, control] : controls) {
            if (!control->isHidden())
                names.insert(name);
        }
        return names;
    }

    Form1 form {formServices()};
    BoxChoice chosen {*form.Combo1};
    InterfaceSelection selection {
        {state, prompter, trace, paths, ini, tools, clock, processes, registry, files, services().programFolder,
         chosen},
        SelectionControls {form, form.interfacePanel(), form.statusBarPanels(), *form.PS10, *form.VM_Control_check},
        steps, steps};
};

class InterfaceSelectionTest : public testing::Test, public Selection {};

// A remote mode shows the host, mode and port boxes and both connection manager rows.
const std::set<std::string> remoteModeRows = {"Combo2", "Combo5", "Command12", "Command13", "DD_Port",
                                              "Option3", "Label3", "Option4", "Label4"};

TEST(InterfaceSelection, EveryBranchSetsItsControlsLayoutAndIdentification)
{
    struct Case {
        QString name;
        std::set<std::string> shown;
        bool command8Enabled;
        bool ps10Enabled;
        bool testerEnabled;
        QStringList units;
        Log calls;
    };
    // Branches that identify straight after layout 0 in an enabled window.
    const Log identifiedInOpenWindow = {"SetFormLayout(0)", "IdentifyInterface", "window enabled"};
    // Branches that ask for layout 0 twice and identify while the window is disabled.
    const Log identifiedInClosedWindow = {"SetFormLayout(0)", "SetFormLayout(0)", "IdentifyInterface", "window disabled"};
    // CAN waits for events, lists unit C and clicks the unit box twice; OBD lists unit A and
    // clicks before it identifies. REMOTE and a mode identify nothing here and end on layout 2 and
    // layout 1. ENET and OMITEC ask for layout 0 again after identifying, and OMITEC disables
    // Command8. Unknown and empty names behave like KBUS and ADS.
    const Case cases[] = {
        {u"STD:CAN"_s, {"Command8"}, true, false, false, {u"_"_s, u"C"_s},
         {"SetFormLayout(0)", "events", "IdentifyInterface", "window enabled", "Combo3_Click", "Combo3_Click"}},
        {u"std:obd"_s, {"Command8"}, true, false, true, {u"_"_s, u"A"_s},
         {"SetFormLayout(0)", "Combo3_Click", "IdentifyInterface", "window enabled"}},
        {u"VEXAC"_s, {"Combo7"}, true, true, true, {u"_"_s}, identifiedInOpenWindow},
        {u"VEXA"_s, {}, true, true, true, {u"_"_s}, identifiedInOpenWindow},
        {u"KBUS"_s, {}, true, false, true, {u"_"_s}, identifiedInClosedWindow},
        {u"ADS"_s, {}, true, false, true, {u"_"_s}, identifiedInClosedWindow},
        {u"REMOTE"_s, {"Combo2", "DD_Port"}, true, false, true, {u"_"_s}, {"SetFormLayout(0)", "SetFormLayout(2)"}},
        {u"Remote:BRIMO_WERK"_s, remoteModeRows, true, false, true, {u"_"_s}, {"SetFormLayout(0)", "SetFormLayout(1)"}},
        {u"ENET"_s, {"Command8"}, true, false, true, {u"_"_s},
         {"SetFormLayout(0)", "IdentifyInterface", "window enabled", "SetFormLayout(0)"}},
        {u"STD:OMITEC"_s, {"Command8"}, false, false, true, {u"_"_s},
         {"SetFormLayout(0)", "IdentifyInterface", "window enabled", "SetFormLayout(0)"}},
        {u"STD:FUNK"_s, {}, true, false, true, {u"_"_s}, identifiedInClosedWindow},
        {u"XYZ"_s, {}, true, false, true, {u"_"_s}, identifiedInClosedWindow},
        {QString(), {}, true, false, true, {u"_"_s}, identifiedInClosedWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Selection t;
        // The driver's tool registers the channels again while the selection waits.
        t.clock.onEvents = [&t] {
            t.log.push_back("events");
            t.registerChannels();
        };
        t.choose(c.name);
        EXPECT_EQ(t.log, c.calls);
        EXPECT_EQ(t.shown(), c.shown);
        EXPECT_EQ(t.form.Command8->isEnabled(), c.command8Enabled);
        EXPECT_EQ(t.form.PS10->menuAction()->isEnabled(), c.ps10Enabled);
        EXPECT_EQ(t.form.Tester_ID->isEnabled(), c.testerEnabled);
        EXPECT_EQ(PanelSetup::entries(*t.form.Combo3), c.units);
        // Whatever the branch did meanwhile, the window ends enabled.
        EXPECT_TRUE(t.form.isEnabled());
        EXPECT_EQ(t.form.Combo1->currentText(), c.name) << "the interface stays as chosen";
        EXPECT_EQ(t.prompter.pending(), 0u);
    }
}

TEST_F(InterfaceSelectionTest, ResetShowsNoVersionAndEmptiesTheFirstTwoStatusPanels)
{
    // Sets every value the reset is expected to undo.
    form.Label_Interface_Version->setText(u"4.12"_s);
    setTextColour(*form.Label_Interface_Version, greenText);
    for (QLabel* panel : form.StatusPanels) {
        panel->setText(u"text"_s);
        panel->setToolTip(u"tip"_s);
    }
    form.Combo5->setVisible(true);
    form.Tester_ID->setEnabled(false);
    form.PS10->menuAction()->setEnabled(true);

    choose(u"REMOTE"_s);
    EXPECT_EQ(form.Label_Interface_Version->text(), u"-?-"_s);
    EXPECT_EQ(form.Label_Interface_Version->toolTip(), u"Keine Interface-Software-Version ermittelt!"_s);
    EXPECT_EQ(textColour(*form.Label_Interface_Version), redText);
    // Panels 1 and 2 are emptied of text and tooltip; panel 3 keeps its text.
    EXPECT_EQ(form.panel(1).text(), QString());
    EXPECT_EQ(form.panel(1).toolTip(), QString());
    EXPECT_EQ(form.panel(2).text(), QString());
    EXPECT_EQ(form.panel(3).text(), u"text"_s) << "panel 3 belongs to the user count";
    EXPECT_TRUE(form.Combo5->isHidden());
    EXPECT_TRUE(form.Tester_ID->isEnabled());
    EXPECT_FALSE(form.PS10->menuAction()->isEnabled());
    // The chosen name is kept in Temp[20].
    EXPECT_EQ(state.Temp[20], u"REMOTE"_s);
}

// Channels 0 and 3 count; channel 5 is registered as "94" and never counts.
TEST_F(InterfaceSelectionTest, CanCleansTheRegistrationStartsTheDriverToolAndListsItsUnits)
{
    bool cleanedUp = false;
    // When the wait starts, channels 0 and 3 must have been deleted and channel 5 kept.
    clock.onEvents = [this, &cleanedUp] {
        cleanedUp = !channelRegistered(0) && !channelRegistered(3) && channelRegistered(5);
        registerChannels();
    };
    form.Combo3->addItems({u"_"_s, u"A"_s});
    form.Combo3->setCurrentIndex(1);
    steps.onUnitClick = [this] { log.push_back("unit " + form.Combo3->currentText().toStdString()); };

    choose(u"STD:CAN"_s);
    EXPECT_TRUE(cleanedUp) << "keys of counting channels deleted before the tool ran";
    ASSERT_EQ(processes.starts.size(), 1u);
    // The tool is started hidden, with one application argument and no working folder.
    EXPECT_EQ(processes.starts[0], (kit::ProcessStart {u"C:\\QUILMAR\\VADDAPPL.EXE"_s, {u"-Application:CORVANE"_s},
                                                       QString(), kit::WindowStyle::Hidden}));
    EXPECT_EQ(entries(*form.Combo3), (QStringList {u"_"_s, u"C"_s}));
    // Position 1 is kept from before the selection, and it now holds "C".
    EXPECT_EQ(form.Combo3->currentIndex(), 1) << "the remembered position";
    EXPECT_EQ(log, (Log {"SetFormLayout(0)", "IdentifyInterface", "window enabled", "Combo3_Click", "unit C",
                         "Combo3_Click", "unit C"}));
    EXPECT_EQ(state.Temp[0], u"1"_s);
}

TEST_F(InterfaceSelectionTest, CanWithoutTheDriverToolKeepsTheRegistration)
{
    // Without the tool there is one warning and nothing is started. The registrations are kept,
    // yet the wait still happens once.
    remove("C:\\QUILMAR\\VADDAPPL.EXE");
    prompter.expectMessage(u"Die Datei C:\\QUILMAR\\VADDAPPL.EXE konnte nicht gefunden werden\r\n"
                           u"Dadurch kann es vorkommen, dass nicht alle verfügbaren CAN-Interface-Channels \r\n"
                           u"genutzt werden können."_s,
                           okOnly, u"Programm VADDAPPL.EXE nicht vorhanden"_s, kit::BoxButton::Ok);
    choose(u"STD:CAN"_s);
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_TRUE(channelRegistered(0));
    EXPECT_TRUE(channelRegistered(3));
    EXPECT_EQ(entries(*form.Combo3), (QStringList {u"_"_s, u"C"_s}));
    EXPECT_EQ(clock.eventRounds(), 1) << "the selection still waits its 3 s";
}

TEST_F(InterfaceSelectionTest, CanWithoutRegistrationsReportsTheLostPositionAndGoesOn)
{
    // A registry export holding only its header leaves no channel registered. The unit box gets no
    // entries, and restoring its old position is reported.
    kit::test::writeFile(temp / "registry.reg", "REGEDIT4\r\n");
    prompter.expectMessage(u"Unzulässiger Eigenschaftswert"_s, okOnly, QString(), kit::BoxButton::Ok);
    choose(u"STD:CAN"_s);
    EXPECT_EQ(form.Combo3->count(), 0);
    // After the report, the selection asks for layout 0 again and clicks the unit box once.
    EXPECT_EQ(log, (Log {"SetFormLayout(0)", "events", "IdentifyInterface", "window enabled", "SetFormLayout(0)",
                         "Combo3_Click"}));
    EXPECT_TRUE(form.Command8->isEnabled());
    EXPECT_FALSE(form.Command8->isHidden());
}

TEST_F(InterfaceSelectionTest, AFailingStartIsReportedAfterTheWindowIsEnabledAndLayoutZeroApplied)
{
    // The start fails with error 53, and its description is shown as the message.
    processes.failure = kit::AppError {53, u"File not found"_s};
    prompter.expectMessage(u"File not found"_s, okOnly, QString(), kit::BoxButton::Ok);
    // The tool that did not start wrote no registration again.
    prompter.expectMessage(u"Unzulässiger Eigenschaftswert"_s, okOnly, QString(), kit::BoxButton::Ok);
    choose(u"STD:CAN"_s);
    // The failed start adds a second layout 0 request before the wait, and the missing
    // registration adds one more after identification.
    EXPECT_EQ(log, (Log {"SetFormLayout(0)", "SetFormLayout(0)", "events", "IdentifyInterface", "window enabled",
                         "SetFormLayout(0)", "Combo3_Click"}));
}

TEST_F(InterfaceSelectionTest, ObdWithoutItsIniAnsweredNo)
{
    remove("C:\\CORVANE\\BIN\\obd.ini");
    steps.obdUnits = QStringList {u"old"_s};
    prompter.expectMessage(u"Die Datei C:\\CORVANE\\BIN\\obd.ini konnte nicht gefunden werden\r\n"
                           u"Soll die Datei angelegt werden?"_s,
                           kit::BoxStyle::YesNo, u"OBD.INI nicht vorhanden!"_s, kit::BoxButton::No);
    // Answering No clears Combo1 and empties the units in both the steps and the box. Command8 is
    // shown but disabled, and the file is not created.
    choose(u"STD:OBD"_s);
    EXPECT_EQ(form.Combo1->currentText(), QString());
    EXPECT_EQ(form.Combo3->count(), 0);
    EXPECT_TRUE(steps.obdUnits.isEmpty());
    EXPECT_FALSE(form.Command8->isHidden());
    EXPECT_FALSE(form.Command8->isEnabled());
    EXPECT_EQ(log, Log {"SetFormLayout(0)"}) << "nothing identified";
    EXPECT_FALSE(std::filesystem::exists(native("C:\\CORVANE\\BIN\\obd.ini")));
}

TEST_F(InterfaceSelectionTest, ObdWithoutItsIniAnsweredYesCreatesItWithTwoUnits)
{
    remove("C:\\CORVANE\\BIN\\obd.ini");
    // Answering Yes creates the file and reports that it has two entries.
    prompter.expectMessage(testing::_, kit::BoxStyle::YesNo, u"OBD.INI nicht vorhanden!"_s, kit::BoxButton::Yes);
    prompter.expectMessage(u"Die OBD.INI wurde mit 2 Einträgen angelegt."_s,
                           okOnly + kit::BoxStyle::Information, u"OBD.INI anlegen."_s, kit::BoxButton::Ok);
    choose(u"STD:OBD"_s);
    // Latin-1 maps each byte to one character. The pattern requires a timestamped comment, then
    // [OBD] and [UNIT_A] sections, all with CRLF line ends.
    const QString bytes = QString::fromLatin1(read("C:\\CORVANE\\BIN\\obd.ini"));
    EXPECT_TRUE(QRegularExpression(u"^;OBD\\.INI durch Quilmar erzeugt\\.\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\r\\n"
                                   u"\\[OBD\\]\\r\\nPORT=COM1\\r\\nHardware=OBD\\r\\nRETRY=ON\\r\\n"
                                   u"\\[UNIT_A\\]\\r\\nPORT=COM2\\r\\nHardware=OBD\\r\\n$"_s)
                    .match(bytes)
                    .hasMatch())
        << bytes.toStdString();
    EXPECT_EQ(entries(*form.Combo3), (QStringList {u"_"_s, u"A"_s}));
    EXPECT_EQ(steps.obdUnits, (QStringList {u"_"_s, u"A"_s}));
    // Temp[1] holds the path of the ini that was used.
    EXPECT_EQ(state.Temp[1], u"C:\\CORVANE\\BIN\\obd.ini"_s);
    EXPECT_EQ(log, (Log {"SetFormLayout(0)", "Combo3_Click", "IdentifyInterface", "window enabled"}));
    EXPECT_TRUE(form.Command8->isEnabled());
}

TEST_F(InterfaceSelectionTest, ObdIniThatCannotBeReadIsNeverReplaced)
{
    remove("C:\\CORVANE\\BIN\\obd.ini");
    // A named pipe occupies the ini's path: the name exists but is not a regular file. The test
    // checks that it is still a pipe afterwards.
    ASSERT_EQ(::mkfifo(native("C:\\CORVANE\\BIN\\obd.ini").c_str(), 0600), 0);
    prompter.expectMessage(testing::_, kit::BoxStyle::YesNo, testing::_, kit::BoxButton::Yes);
    prompter.expectMessage(u"Die OBD.INI konnte nicht angelegt werden.\n\r"
                           u"Prüfen Sie die Zugriffsberechtigungen in Verzeichnis C:\\CORVANE\\BIN"_s,
                           okOnly + kit::BoxStyle::Exclamation, u"OBD.INI anlegen."_s, kit::BoxButton::Ok);
    choose(u"STD:OBD"_s);
    EXPECT_EQ(form.Combo1->currentText(), QString());
    EXPECT_TRUE(std::filesystem::is_fifo(native("C:\\CORVANE\\BIN\\obd.ini")));
    EXPECT_EQ(log, Log {"SetFormLayout(0)"});
}

TEST_F(InterfaceSelectionTest, ObdWithoutAFolderForItsIniCreatesNothing)
{
    // This quilmar.ini names no folder for obd.ini, so nothing is created, not even at the drive
    // root.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    prompter.expectMessage(u"Für obd.ini ist in C:\\QUILMAR\\quilmar.ini [APP] kein Ordner eingetragen.\r\n"
                           u"Die Datei wird nicht angelegt."_s,
                           okOnly + kit::BoxStyle::Exclamation, u"OBD.INI nicht vorhanden!"_s, kit::BoxButton::Ok);
    choose(u"STD:OBD"_s);
    EXPECT_EQ(form.Combo1->currentText(), QString());
    EXPECT_FALSE(std::filesystem::exists(native("C:\\obd.ini")));
}

TEST_F(InterfaceSelectionTest, ObdListsOnlyUnitsWithAPort)
{
    // [OBD] with an empty PORT and UNIT_C with no port are left out, while "Port" in another case
    // counts. The old position 2 no longer exists, which brings up the report.
    write("C:\\CORVANE\\BIN\\obd.ini", "[OBD]\nPORT=\n[UNIT_B]\nPORT=COM4\n[UNIT_O]\nPort=COM9\n[UNIT_C]\nHardware=OBD\n");
    prompter.expectMessage(u"Unzulässiger Eigenschaftswert"_s, okOnly, QString(), kit::BoxButton::Ok);
    form.Combo3->addItems({u"_"_s, u"A"_s, u"B"_s});
    form.Combo3->setCurrentIndex(2);
    choose(u"STD:OBD"_s);
    EXPECT_EQ(entries(*form.Combo3), (QStringList {u"B"_s, u"O"_s}));
    EXPECT_EQ(steps.obdUnits, (QStringList {u"B"_s, u"O"_s}));
}

TEST_F(InterfaceSelectionTest, KernelDriverInterfacesNeedTheDriverFile)
{
    // Only the copy under C:\WINDOWS is removed; later a copy under C:\WINNT is shown to be
    // enough.
    remove("C:\\WINDOWS\\system32\\DRIVERS\\DirectNT.sys");
    for (const QString& name : {u"KBUS"_s, u"ADS"_s}) {
        log.clear();
        prompter.expectMessage(u"Für den Betrieb des "_s + name +
                                   u" Interfaces ist die DirectNT.sys nötig. DirectNT.sys ist nicht vorhanden, "
                                   u"führen Sie zuerst ...CORVANE\\Hardware\\ADS\\ADS32\\adssetup.exe aus"_s,
                               okOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
        choose(name);
        EXPECT_EQ(form.Combo1->currentText(), QString());
        // Without the driver there are two layout requests and no identification, and Combo1 is
        // cleared.
        EXPECT_EQ(log, (Log {"SetFormLayout(0)", "SetFormLayout(0)"}));
        EXPECT_TRUE(form.isEnabled());
    }

    log.clear();
    write("C:\\WINNT\\system32\\DRIVERS\\DirectNT.sys", "");
    choose(u"KBUS"_s);
    EXPECT_EQ(log, (Log {"SetFormLayout(0)", "SetFormLayout(0)", "IdentifyInterface", "window disabled"}));
}

TEST_F(InterfaceSelectionTest, OmitecConfiguratorLiesBesideTheRuntimesBinFolder)
{
    // With CORVANE.INI at C:\CORVANE\BIN, the configurator is looked for at
    // C:\CORVANE\HARDWARE\OMITEC\DRIVER\OmiPTConfig32.exe, which does not exist yet.
    choose(u"STD:OMITEC"_s);
    EXPECT_FALSE(form.Command8->isEnabled());

    write("C:\\CORVANE\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe", "");
    choose(u"STD:OMITEC"_s);
    EXPECT_TRUE(form.Command8->isEnabled());

    // A runtime folder without BIN has no configurator, not even one relative
    // to the program's own folder.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\n");
    write("C:\\CORVANE\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe", "");
    write("C:\\QUILMAR\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe", "");
    choose(u"STD:OMITEC"_s);
    EXPECT_FALSE(form.Command8->isEnabled());

    // The first "\BIN" counts, as for the configuration button.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\BIN\\CORVANE\\BIN\n");
    write("C:\\BIN\\CORVANE\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe", "");
    choose(u"STD:OMITEC"_s);
    EXPECT_FALSE(form.Command8->isEnabled());
    // Cutting C:\BIN\CORVANE\BIN at its first "\BIN" leaves C:, so this is the path that enables
    // Command8.
    write("C:\\HARDWARE\\OMITEC\\DRIVER\\OmiPTConfig32.exe", "");
    choose(u"STD:OMITEC"_s);
    EXPECT_TRUE(form.Command8->isEnabled());
}

TEST_F(InterfaceSelectionTest, RemoteRefillsTheHostListFromItsHistoryAndKeepsTheHostText)
{
    // Empty entries are dropped, while duplicates and order are kept. The host text stays as typed
    // and is also stored in Data[3].
    write("C:\\QUILMAR\\quilmar.dat", "[load-data]\nServer=WS1,,WS2,WS1,LAST\nBRIMO=BRIMO01,\n");
    form.Combo2->addItem(u"STALE"_s);
    setValue(*form.Combo2, u"MYHOST"_s);
    choose(u"REMOTE"_s);
    EXPECT_EQ(entries(*form.Combo2), (QStringList {u"WS1"_s, u"WS2"_s, u"WS1"_s, u"LAST"_s}));
    EXPECT_EQ(form.Combo2->currentText(), u"MYHOST"_s);
    EXPECT_EQ(state.Data[3], u"MYHOST"_s);
}

TEST_F(InterfaceSelectionTest, RemoteModeRefillsModesAndHostsAndCaptionsTheButtonsWithTheHost)
{
    // With the switch off, the captioned buttons stay disabled. Modes come from REMOTE.INI in file
    // order, and hosts from the BRIMO history.
    form.VM_Control_check->setChecked(false);
    setValue(*form.Combo2, u"BRIMO02"_s);
    setValue(*form.Combo5, u"BRIMO_LABOR"_s);
    choose(u"REMOTE:BRIMO_LABOR"_s);
    EXPECT_EQ(entries(*form.Combo5), (QStringList {u"BRIMO_WERK"_s, u"BRIMO_LABOR"_s}));
    EXPECT_EQ(form.Combo5->currentText(), u"BRIMO_LABOR"_s);
    EXPECT_EQ(entries(*form.Combo2), QStringList {u"BRIMO01"_s});
    EXPECT_EQ(form.Combo2->currentText(), u"BRIMO02"_s);
    EXPECT_EQ(form.Command12->text(), u"BRIMO02 IFH EIN"_s);
    EXPECT_EQ(form.Command13->text(), u"BRIMO02 IFH AUS"_s);
    EXPECT_FALSE(form.Command12->isEnabled());
    EXPECT_FALSE(form.Command13->isEnabled());

    form.VM_Control_check->setChecked(true);
    choose(u"REMOTE:BRIMO_LABOR"_s);
    EXPECT_TRUE(form.Command12->isEnabled());
    EXPECT_TRUE(form.Command13->isEnabled());
}

TEST_F(InterfaceSelectionTest, UnloadingTheWindowDuringTheWaitEndsTheSelection)
{
    // Unloading during the wait ends the selection before identification.
    clock.onEvents = [this] { form.unload(); };
    choose(u"STD:CAN"_s);
    EXPECT_EQ(log, Log {"SetFormLayout(0)"}) << "no identification after the shutdown";
}

}
}
