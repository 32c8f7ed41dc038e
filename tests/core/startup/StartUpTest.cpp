/*
 * Tests the main window's start-up, core->startUp().Form_Load(), on the fixture's files and
 * per-user settings store. Form_Load returns a StartUpEnd. The table test checks every end
 * together with the calls it logs and whether the form is unloaded. Helpers rebuild the exact
 * boxes: from() appends where a value was read, and garble stores a bad setting and scripts its
 * box. The other tests check what the start-up reads and writes: runtime folder paths, interface
 * and series lists, the user register, the tester address, and the switches from the tool INIs.
 */
#include "core/startup/StartUp.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/ComboEntries.h"
#include "tools/wiring/QuilmarWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

constexpr int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;
// The box joins its lines with \n\r, in the order the start-up writes them.
const QString programIniMissing =
    u"C:\\QUILMAR\\quilmar.INI\n\rkann nicht geöffnet werden.\n\rInstallieren Sie die Anwendung neu."_s;
const QString runtimeIniMissing = u"C:\\CORVANE\\BIN\\corvane.ini\n\rkann nicht geöffnet werden."_s;
const QString runtimeIniTitle = u"CORVANE kann nicht gefunden werden."_s;

// The handlers the start-up calls after the update check, in order; ShowTipWindow runs only when
// tips are on.
const Log afterUpdateCheck = {"APItrc_Value_Click", "IfhTrc_Value_Click", "Combo_RetryComm_Click", "Combo1_Click",
                              "Combo2_Click", "ShowTipWindow"};

// The start-up's report of a file it cannot open.
void expectCannotOpen(MainWindowSetup& t, const QString& path)
{
    t.prompter.expectMessage(path + u"\n\rkann nicht geöffnet werden."_s, critical, QString(), kit::BoxButton::Ok);
}

// What a start-up box adds after its own text: where the value was read.
QString from(const QString& file, const QString& section, const QString& key, const QString& value)
{
    // Worked example: from("a.ini", "S", "K", "v") appends two line breaks, then "Datei: a.ini",
    // "Abschnitt: [S]", "Schlüssel: K" and "Gefundener Wert: \"v\"", separated by \n\r.
    return u"\n\r\n\rDatei: "_s + file + u"\n\rAbschnitt: ["_s + section + u"]\n\rSchlüssel: "_s + key
           + u"\n\rGefundener Wert: \""_s + value + u"\""_s;
}

// Where a box names a setting of the per-user store.
QString fromSetting(const MainWindowSetup& t, const QString& key, const QString& value)
{
    // Per-user settings live in Quilmar.ini in the store's folder, section Options.
    return from(QString::fromStdString((t.store.folder() / "Quilmar.ini").string()), u"Options"_s, key, value);
}

// A setting stored garbled, and the start-up's box that names it.
void garble(MainWindowSetup& t, const QString& key, const QString& value, const QString& description)
{
    // Stored before the form is made, so the start-up reads the bad value.
    t.store.save(u"Quilmar"_s, u"Options"_s, key, value);
    t.prompter.expectMessage(description + fromSetting(t, key, value), kit::BoxStyle::OkOnly, QString(),
                             kit::BoxButton::Ok);
}

const QString typeMismatch = u"Typen unverträglich"_s;
// A stored tester address that is no entry: what is wrong in the user's words,
// then the error as the list gives it.
const QString testerAddressNoEntry = u"Die gespeicherte Tester-Adresse ist keine der Adressen der Liste; es gilt F1."
                                     u"\n\rEigenschaft 'Text' ist schreibgeschützt"_s;

using kit::test::entries;

using StartUpTest = MainWindowFixture;

// A close request as SIGTERM makes one, from inside the start-up.
void requestTermination(MainWindowSetup& t)
{
    t.core->requestClose(UnloadMode::TaskManager);
}

TEST(StartUp, EndsInOneOfSixWays)
{
    struct Case {
        const char* name;
        std::function<void(MainWindowSetup&)> arrange;
        StartUpEnd end;
        bool programEnds;
        Log calls;
    };
    // A normal start-up with the fixture's defaults: the update check and then every handler.
    Log normal = {"check_online_update"};
    normal.insert(normal.end(), afterUpdateCheck.begin(), afterUpdateCheck.end());
    const Log shutdown = {"CloseToolWindows", "events", "FixComPort", "UnloadPathSettings", "UnloadObdSettings",
                          "program end"};
    // Concatenates two logs, used for start-ups cut short by a shutdown.
    const auto then = [](Log first, const Log& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    Log withoutTips = normal;
    // A garbled tips setting leaves out only the tip window.
    withoutTips.pop_back();
    const Case cases[] = {
        {"normal", [](MainWindowSetup&) {}, StartUpEnd::Normal, false, normal},
        // A garbled setting is reported with where it was read, and the start-up goes on.
        {"garbled Boolean setting",
         [](MainWindowSetup& t) { garble(t, u"USER_SCAN"_s, u"maybe"_s, typeMismatch); }, StartUpEnd::Normal, false,
         normal},
        {"garbled update setting, read twice",
         [](MainWindowSetup& t) {
             garble(t, u"online_update"_s, u"Tru"_s, typeMismatch);
             // online_update is read twice during start-up, so its box is scripted twice.
             t.prompter.expectMessage(typeMismatch + fromSetting(t, u"online_update"_s, u"Tru"_s),
                                      kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
         },
         StartUpEnd::Normal, false, normal},
        {"garbled tips setting",
         [](MainWindowSetup& t) { garble(t, u"Show Tips at Startup"_s, u"ja"_s, typeMismatch); }, StartUpEnd::Normal,
         false, withoutTips},
        {"tester address that is no entry",
         [](MainWindowSetup& t) { garble(t, u"TESTERADRESSE"_s, u"F9"_s, testerAddressNoEntry); }, StartUpEnd::Normal, false,
         normal},
        {"update accepted", [](MainWindowSetup& t) { t.procedures.updateAccepted = true; }, StartUpEnd::UpdateAccepted,
         false, {"check_online_update"}},
        {"quilmar.ini missing",
         [](MainWindowSetup& t) {
             t.remove("C:\\QUILMAR\\quilmar.ini");
             t.prompter.expectMessage(programIniMissing, critical, QString(), kit::BoxButton::Ok);
         },
         StartUpEnd::ProgramIniMissing, true, {"check_online_update", "program end"}},
        {"runtime INI missing, Cancel",
         [](MainWindowSetup& t) {
             t.remove("C:\\CORVANE\\BIN\\corvane.ini");
             // The number is the style the start-up gives this box, passed through as it stands.
             t.prompter.expectMessage(runtimeIniMissing, 17, runtimeIniTitle, kit::BoxButton::Cancel);
         },
         StartUpEnd::Unconfigured, false, {"check_online_update"}},
        {"runtime INI missing, OK",
         [](MainWindowSetup& t) {
             t.remove("C:\\CORVANE\\BIN\\corvane.ini");
             t.prompter.expectMessage(runtimeIniMissing, 17, runtimeIniTitle, kit::BoxButton::Ok);
             t.prompter.expectMessage(u"...starten Sie die Anwendung jetzt neu!"_s, kit::BoxStyle::Information,
                                      QString(), kit::BoxButton::Ok);
         },
         StartUpEnd::RestartAfterPathSettings, true,
         {"check_online_update", "ShowPathSettings", "CloseToolWindows", "events", "FixComPort", "UnloadPathSettings",
          "UnloadObdSettings", "program end"}},
        // A shutdown inside a step that runs events ends the start-up there.
        {"shut down in the runtime INI box",
         [](MainWindowSetup& t) {
             t.remove("C:\\CORVANE\\BIN\\corvane.ini");
             t.prompter.expectMessage(runtimeIniMissing, 17, runtimeIniTitle, kit::BoxButton::Ok);
             // Requests the close while the box is on screen, as a signal arriving then would.
             t.prompter.whileShown = [&t](const kit::test::ScriptedPrompter::Box&) { requestTermination(t); };
         },
         StartUpEnd::ShutDownMeanwhile, true, then({"check_online_update"}, shutdown)},
        {"shut down in a report of a missing file",
         [](MainWindowSetup& t) {
             t.remove("C:\\QUILMAR\\quilmar.dat");
             expectCannotOpen(t, u"C:\\QUILMAR\\quilmar.dat"_s);
             t.prompter.whileShown = [&t](const kit::test::ScriptedPrompter::Box&) { requestTermination(t); };
         },
         StartUpEnd::ShutDownMeanwhile, true,
         then({"check_online_update", "APItrc_Value_Click", "IfhTrc_Value_Click", "Combo_RetryComm_Click"}, shutdown)},
        {"shut down in the interface selection's wait",
         [](MainWindowSetup& t) { t.procedures.onCombo1Click = [&t] { requestTermination(t); }; },
         StartUpEnd::ShutDownMeanwhile, true,
         then({"check_online_update", "APItrc_Value_Click", "IfhTrc_Value_Click", "Combo_RetryComm_Click",
               "Combo1_Click"},
              shutdown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowSetup t;
        // Arranged before makeForm so that files and settings are in place when the form is
        // created.
        c.arrange(t);
        Form1& form = t.makeForm();
        EXPECT_EQ(t.core->startUp().Form_Load(), c.end);
        // Runs commands deferred by a shutdown so that the unload has happened before the checks.
        MainWindowSetup::finishCommands();
        EXPECT_EQ(t.log, c.calls);
        EXPECT_EQ(form.isUnloaded(), c.programEnds);
        EXPECT_FALSE(MainWindowSetup::hourglassShown());
        // Each case's scripted boxes were all shown.
        EXPECT_EQ(t.prompter.pending(), 0u);
    }
}

TEST_F(StartUpTest, AShutdownInAStartUpBoxLeavesTheUserOutOfTheRegister)
{
    // A full tool table with a register folder; together with VER_CHECK it makes the start-up
    // register the user.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nsparlint.ini=C:\\SPARLINT\\BIN\n"
                                      "FERLIN.INI=C:\\SPARLINT\\BIN\nRIGBOX32.INI=C:\\CORVANE\\BIN\n"
                                      "[Tool]\nWfxUser.dat=C:\\DATA\nToolversionen.asc=C:\\DATA\n");
    write("C:\\DATA\\Toolversionen.asc", "[CORVANE]\nCORVANE=7.3.0.0\n");
    store.save(u"Quilmar"_s, u"Options"_s, u"VER_CHECK"_s, u"True"_s);
    remove("C:\\QUILMAR\\quilmar.dat");
    expectCannotOpen(*this, u"C:\\QUILMAR\\quilmar.dat"_s);
    // Every box shown during start-up triggers a close request.
    prompter.whileShown = [this](const kit::test::ScriptedPrompter::Box&) { requestTermination(*this); };
    Form1& form = makeForm();
    EXPECT_EQ(core->startUp().Form_Load(), StartUpEnd::ShutDownMeanwhile);
    finishCommands();
    EXPECT_TRUE(form.isUnloaded());
    // The shutdown inside the box removes tester again, leaving the other two users.
    EXPECT_EQ(registeredUsers(), (std::vector<std::string> {"colleague", "other"}));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(StartUpTest, AcceptedUpdateLeavesTheRuntimeIniAlone)
{
    procedures.updateAccepted = true;
    const std::string before = read("C:\\CORVANE\\BIN\\corvane.ini");
    makeForm();
    core->startUp().Form_Load();
    EXPECT_EQ(read("C:\\CORVANE\\BIN\\corvane.ini"), before);
    // An accepted update stops before the interface list is filled.
    EXPECT_EQ(form->Combo1->count(), 0);
}

TEST_F(StartUpTest, RestartAfterPathSettingsTakesTheUserOutOfTheRegister)
{
    remove("C:\\CORVANE\\BIN\\corvane.ini");
    prompter.expectMessage(runtimeIniMissing, 17, runtimeIniTitle, kit::BoxButton::Ok);
    prompter.expectMessage(u"...starten Sie die Anwendung jetzt neu!"_s, kit::BoxStyle::Information, QString(),
                           kit::BoxButton::Ok);
    makeForm();
    core->startUp().Form_Load();
    // The restart path also removes tester from the register.
    EXPECT_EQ(registeredUsers(), (std::vector<std::string> {"colleague", "other"}));
}

TEST_F(StartUpTest, FirstStartWithAnEmptySettingsStore)
{
    // An old trace file that the start-up must empty.
    write("C:\\QUILMAR\\Quilmar1.trc", "from the last run\n");
    // Left over from a previous run; the start-up resets it.
    state.BatchRunExit = true;
    Form1& form = makeForm();
    core->startUp().Form_Load();

    EXPECT_EQ(log.front(), "check_online_update") << "the reminder runs by default";
    EXPECT_EQ(log.back(), "ShowTipWindow");
    // The reminder runs by default, yet the menu item stays unchecked.
    EXPECT_FALSE(form.cmd_check_online_update->isChecked()) << "the menu's own default is False";
    EXPECT_FALSE(form.user_scan->isChecked());
    EXPECT_FALSE(form.online_Versions_check->isChecked());
    EXPECT_FALSE(form.VM_Control_check->isChecked());
    EXPECT_FALSE(form.FensterFE->isChecked());
    EXPECT_EQ(form.Combo6->currentText(), u"K40"_s);
    EXPECT_EQ(form.Tester_ID->currentText(), u"F1"_s);
    EXPECT_EQ(state.EditorPath, u"c:\\windows\\system32\\notepad.exe"_s);
    EXPECT_FALSE(form.Test->isVisibleTo(&form));
    EXPECT_EQ(form.panel(3).text(), u"OFF"_s);
    EXPECT_EQ(form.LED3->toolTip(), u"CORVANE Version IST:  <-> SOLL: no Info"_s);
    EXPECT_FALSE(form.Command1->isEnabled());
    EXPECT_FALSE(state.BatchRunExit);
    EXPECT_EQ(state.UserName, u"tester"_s);
    EXPECT_EQ(state.ComputerName, u"WS01"_s);
    EXPECT_EQ(state.SystemDir, u"C:\\WINDOWS\\system32"_s);
    EXPECT_EQ(read("C:\\QUILMAR\\Quilmar1.trc").find("from the last run"), std::string::npos)
        << "trace file 1 starts empty";
    EXPECT_FALSE(std::filesystem::exists(store.folder() / "Quilmar.ini")) << "reading the settings writes none";

    // The runtime's folders and switches.
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", "EcuPath"), "C:\\CORVANE\\ECU");
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", "SimulationPath"), "C:\\CORVANE\\SIM");
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", "TracePath"), "C:\\CORVANE\\TRACE");
    EXPECT_EQ(form.APItrc_Value->currentText(), u"9"_s) << "the switch's own handler checks the range";
    EXPECT_EQ(form.IfhTrc_Value->currentText(), u"1"_s);
    EXPECT_EQ(form.Combo_RetryComm->currentText(), u"1"_s);

    // The flash tool's switches and options, the tool set and the VEXAC card.
    const char* tips[] = {"AIF_SCHREIBEN_NACH_DATEN = ON", "AIF_SCHREIBEN_NACH_PROGRAMM = OFF", "EXPERT_MIT_AIF = OFF",
                          "KOMFORT_MIT_AIF = ON"};
    // Colour 1 goes with ON and 0 with OFF, matching each tooltip.
    const int colours[] = {1, 0, 0, 1};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(form.AIF[index]->toolTip().toStdString(), tips[index]);
        EXPECT_EQ(form.AIF[index]->ledcolor(), colours[index]);
    }
    EXPECT_TRUE(form.Multiinstanz_Check->isChecked());
    EXPECT_EQ(form.Text1->text(), u"0012345"_s);
    EXPECT_TRUE(form.Option1->isChecked()) << "ferlin.ini's \"ipo\" counts in any case";
    EXPECT_FALSE(form.Text1->isEnabled());
    EXPECT_EQ(state.Can32IniPath, u"C:\\CORVANE\\BIN\\Can32.ini"_s);
    EXPECT_EQ(form.Combo7->currentText(), u"LOWSPEED"_s);
    EXPECT_FALSE(hourglassShown());
}

TEST_F(StartUpTest, StoredSettingsAndTheDeveloperButton)
{
    // VM_Control in lower case still counts as true, and a tips value of 0 counts as off.
    for (const auto& [key, value] : {std::pair {u"online_update"_s, u"False"_s}, {u"Window_Top_Most"_s, u"True"_s},
                                     {u"USER_SCAN"_s, u"True"_s}, {u"VM_Control"_s, u"true"_s},
                                     {u"BAUREIHE"_s, u"E90"_s}, {u"TESTERADRESSE"_s, u"F4"_s},
                                     {u"Show Tips at Startup"_s, u"0"_s}})
        store.save(u"Quilmar"_s, u"Options"_s, key, value);
    identity.userName = u"Tester"_s;
    // The user name differs in case from the list; the comparison still matches, so the Test
    // button shows.
    developers = {u"ADMIN"_s, u"TESTER"_s};
    Form1& form = makeForm();
    core->startUp().Form_Load();

    // online_update False and tips 0 remove the first and last entries of the normal log.
    EXPECT_EQ(log.front(), "APItrc_Value_Click") << "no reminder, no tip window";
    EXPECT_EQ(log.back(), "Combo2_Click");
    EXPECT_EQ(form.panel(3).text(), u"3 User"_s);
    EXPECT_TRUE(form.FensterFE->isChecked());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.user_scan->isChecked());
    EXPECT_TRUE(form.VM_Control_check->isChecked());
    EXPECT_FALSE(form.cmd_check_online_update->isChecked());
    EXPECT_EQ(form.Combo6->currentText(), u"E90"_s);
    EXPECT_EQ(form.Tester_ID->currentText(), u"F4"_s);
    EXPECT_TRUE(form.Test->isVisibleTo(&form));
}

TEST_F(StartUpTest, TheUserIsRegisteredBeforeTheUsersAreCounted)
{
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nsparlint.ini=C:\\SPARLINT\\BIN\n"
                                      "FERLIN.INI=C:\\SPARLINT\\BIN\nRIGBOX32.INI=C:\\CORVANE\\BIN\n"
                                      "[Tool]\nWfxUser.dat=C:\\DATA\nToolversionen.asc=C:\\DATA\n");
    write("C:\\DATA\\Toolversionen.asc", "[CORVANE]\nCORVANE=7.3.0.0\n");
    for (const auto& [key, value] : {std::pair {u"online_update"_s, u"False"_s}, {u"USER_SCAN"_s, u"True"_s},
                                     {u"VER_CHECK"_s, u"True"_s}, {u"Show Tips at Startup"_s, u"0"_s}})
        store.save(u"Quilmar"_s, u"Options"_s, key, value);
    // A user missing from the fixture's register of three.
    identity.userName = u"newcomer"_s;
    Form1& form = makeForm();
    core->startUp().Form_Load();
    EXPECT_EQ(iniValue("C:\\DATA\\WfxUser.dat", "newcomer", "Rechner_Name"), "WS01");
    // Registered under the computer name WS01 before counting, so the count is four, not three.
    EXPECT_EQ(form.panel(3).text(), u"4 User"_s);
}

TEST_F(StartUpTest, AFailingStatementIsReportedAndTheStartUpGoesOn)
{
    garble(*this, u"USER_SCAN"_s, u"maybe"_s, typeMismatch);
    garble(*this, u"Show Tips at Startup"_s, u"ja"_s, typeMismatch);
    Form1& form = makeForm();
    EXPECT_EQ(core->startUp().Form_Load(), StartUpEnd::Normal);
    // USER_SCAN reads False on an empty store; a failed read leaves the check mark as the form
    // created it, checked.
    EXPECT_TRUE(form.user_scan->isChecked()) << "the failed statement leaves the check mark as created";
    EXPECT_EQ(form.panel(3).text(), u"3 User"_s);
}

// An address that is no entry of the list is reported, the default serves
// for the run, and the setting keeps what it holds.
TEST(StartUp, AStoredTesterAddressIsTakenOnlyAsAnEntryOfItsList)
{
    struct Case {
        QString stored;
        QString shown;
        bool reported;
    };
    // FA is taken as stored, fb is upper-cased to FB, and any other value falls back to F1 with a
    // report.
    const Case cases[] = {
        {u"FA"_s, u"FA"_s, false},
        {u"fb"_s, u"FB"_s, false},
        {u"F9"_s, u"F1"_s, true},
        {u"Q7 x"_s, u"F1"_s, true},
        {u"10"_s, u"F1"_s, true},
        {u""_s, u"F1"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        MainWindowSetup t;
        if (c.reported)
            garble(t, u"TESTERADRESSE"_s, c.stored, testerAddressNoEntry);
        else
            t.store.save(u"Quilmar"_s, u"Options"_s, u"TESTERADRESSE"_s, c.stored);
        Form1& form = t.makeForm();
        // The address of an earlier run is not what an invalid one leaves.
        form.Tester_ID->setCurrentText(u"FD"_s);
        EXPECT_EQ(t.core->startUp().Form_Load(), StartUpEnd::Normal);
        EXPECT_EQ(form.Tester_ID->currentText(), c.shown);
        // The start-up never rewrites the stored value, even an invalid one.
        EXPECT_EQ(t.settings.readText(setting::TesterAddress), c.stored) << "the stored value is left as it was";
        EXPECT_EQ(t.prompter.pending(), 0u);
    }
}

// On the whole window, the runtime switch's own boxes name the runtime INI's
// key and the value they refuse; the tester address box shows the default.
TEST_F(StartUpTest, ARefusedRuntimeSwitchNamesWhereItWasRead)
{
    // Registers an OBD INI, and the runtime INI holds a non-number for APITrace.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nOBD.INI=C:\\CORVANE\\BIN\n"
                                      "sparlint.ini=C:\\SPARLINT\\BIN\nFERLIN.INI=C:\\SPARLINT\\BIN\n"
                                      "RIGBOX32.INI=C:\\CORVANE\\BIN\n[Tool]\nWfxUser.dat=C:\\DATA\n");
    write("C:\\CORVANE\\BIN\\corvane.ini", "[Configuration]\nInterface=STD:OBD\nAPITrace=abc\nIfhTrace=1\nRetryComm=1\n");
    write("C:\\CORVANE\\BIN\\obd.ini", "[OBD]\nPORT=COM1\nHARDWARE=OBD\n");
    for (const auto& [key, value] : {std::pair {u"online_update"_s, u"False"_s}, {u"Show Tips at Startup"_s, u"0"_s}})
        store.save(u"Quilmar"_s, u"Options"_s, key, value);
    const QString origin = from(u"C:\\CORVANE\\BIN\\corvane.ini"_s, u"Configuration"_s, u"APITrace"_s, u"abc"_s);
    // Two boxes from the switch's own handler, each naming where the value came from; the second
    // sets the value to 0.
    prompter.expectMessage(u"Typen unverträglich ErrNr: 13"_s + origin, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                           u"APItrc_Value"_s, kit::BoxButton::Ok);
    prompter.expectMessage(u"Ungültiger Wert wurde auf 0 gestetzt."_s + origin,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, u"Change API-Trace Value"_s,
                           kit::BoxButton::Ok);
    // The whole wired window, so the switch handlers run for real instead of being logged.
    QuilmarWindow window(services(), procedures);
    EXPECT_EQ(window.core.startUp().Form_Load(), StartUpEnd::Normal);
    EXPECT_EQ(window.form.APItrc_Value->currentText(), u"0"_s);
    // The corrected value is written back to the runtime INI.
    EXPECT_EQ(iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", "APITrace"), "0");
    EXPECT_EQ(prompter.pending(), 0u);
}

TEST_F(StartUpTest, RootAndBinFolderComeFromTheFolderNamedBin)
{
    // The entry ends with a separator and has BIN in another folder's name; the paths still derive
    // from the BIN folder nearest the INI.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\ROBIN\\CORVANE\\BIN\\\n");
    write("C:\\ROBIN\\CORVANE\\BIN\\corvane.ini", "[Configuration]\n");
    write("C:\\ROBIN\\CORVANE\\BIN\\OBD32.dll", "");
    write("C:\\ROBIN\\CORVANE\\BIN\\rigbox32.ini", "");
    // With no table entries, these INIs are looked for under a bare leading backslash and reported
    // with that path.
    expectCannotOpen(*this, u"\\FERLIN.INI"_s);
    expectCannotOpen(*this, u"\\SPARLINT.INI"_s);
    Form1& form = makeForm();
    core->startUp().Form_Load();

    const std::string runtimeIni = "C:\\ROBIN\\CORVANE\\BIN\\corvane.ini";
    EXPECT_EQ(iniValue(runtimeIni, "Configuration", "EcuPath"), "C:\\ROBIN\\CORVANE\\ECU");
    EXPECT_EQ(iniValue(runtimeIni, "Configuration", "SimulationPath"), "C:\\ROBIN\\CORVANE\\SIM");
    EXPECT_EQ(iniValue(runtimeIni, "Configuration", "TracePath"), "C:\\ROBIN\\CORVANE\\TRACE");
    // OBD32.dll in the BIN folder adds STD:OBD, which then becomes the selected interface.
    EXPECT_EQ(entries(*form.Combo1), (QStringList {u"KBUS"_s, u"STD:CAN"_s, u"STD:OBD"_s}));
    EXPECT_EQ(form.Combo1->currentText(), u"STD:OBD"_s);
}

TEST_F(StartUpTest, ARuntimeIniOutsideABinFolderIsReportedOnceAndWritesNothing)
{
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\CFG\nsparlint.ini=C:\\SPARLINT\\BIN\n"
                                      "FERLIN.INI=C:\\SPARLINT\\BIN\nRIGBOX32.INI=C:\\CORVANE\\BIN\n");
    write("C:\\CORVANE\\CFG\\corvane.ini", "[Configuration]\nInterface=STD:OBD\n");
    write("C:\\CORVANE\\CFG\\OBD32.dll", "");
    const std::string before = read("C:\\CORVANE\\CFG\\corvane.ini");
    // One exclamation box names the INI and says the three paths stay unchanged.
    prompter.expectMessage(u"C:\\CORVANE\\CFG\\corvane.ini\n\rliegt in keinem Ordner BIN: "
                           "EcuPath, SimulationPath und TracePath bleiben, wie sie sind."_s,
                           kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
    Form1& form = makeForm();
    EXPECT_EQ(core->startUp().Form_Load(), StartUpEnd::Normal);

    EXPECT_EQ(read("C:\\CORVANE\\CFG\\corvane.ini"), before);
    // Outside a BIN folder, OBD32.dll beside the INI does not add STD:OBD, so nothing is selected.
    EXPECT_EQ(entries(*form.Combo1), (QStringList {u"KBUS"_s, u"STD:CAN"_s})) << "no handler library is looked for";
    EXPECT_EQ(form.Combo1->currentText(), QString());
}

TEST(StartUp, QuilmarDatAddsNewInterfacesAndReplacesTheSeries)
{
    struct Case {
        const char* interfaces;
        const char* series;
        QStringList interfaceList;
        QStringList seriesList;
    };
    const Case cases[] = {
        {"STD:CAN,KBUS,", "E60,K40,",
         {u"KBUS"_s, u"REMOTE"_s, u"REMOTE:"_s, u"STD:CAN"_s, u"STD:OBD"_s}, {u"E60"_s, u"K40"_s}},
        // The last item needs no comma; the comparison is exact; empty items are skipped.
        {"std:can,,ADS", "K40,,K40", {u"ADS"_s, u"REMOTE"_s, u"REMOTE:"_s, u"STD:CAN"_s, u"std:can"_s, u"STD:OBD"_s},
         {u"K40"_s, u"K40"_s}},
        {"", "", {u"REMOTE"_s, u"REMOTE:"_s, u"STD:CAN"_s, u"STD:OBD"_s}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interfaces);
        MainWindowSetup t;
        t.write("C:\\QUILMAR\\quilmar.dat",
                std::string("[load-data]\nInterface=") + c.interfaces + "\nBaureihen=" + c.series + "\n");
        // The stored series E90 stays current even when the list lacks it.
        t.store.save(u"Quilmar"_s, u"Options"_s, u"BAUREIHE"_s, u"E90"_s);
        Form1& form = t.makeForm();
        t.core->startUp().Form_Load();
        EXPECT_EQ(entries(*form.Combo1), c.interfaceList);
        EXPECT_EQ(form.Combo1->currentText(), u"STD:OBD"_s);
        EXPECT_EQ(entries(*form.Combo6), c.seriesList);
        EXPECT_EQ(form.Combo6->currentText(), u"E90"_s);
    }
}

TEST_F(StartUpTest, MissingQuilmarDatIsReportedAndTheListsStay)
{
    remove("C:\\QUILMAR\\quilmar.dat");
    // Without OBD32.dll, STD:OBD is neither offered nor selected.
    remove("C:\\CORVANE\\BIN\\OBD32.dll");
    expectCannotOpen(*this, u"C:\\QUILMAR\\quilmar.dat"_s);
    Form1& form = makeForm();
    core->startUp().Form_Load();
    EXPECT_EQ(entries(*form.Combo1), (QStringList {u"REMOTE"_s, u"REMOTE:"_s, u"STD:CAN"_s}));
    EXPECT_EQ(form.Combo1->currentText(), QString()) << "no OBD handler, no preselection";
    // The series list stays empty, and the current text is still the K40 default.
    EXPECT_EQ(form.Combo6->count(), 0);
    EXPECT_EQ(form.Combo6->currentText(), u"K40"_s);
    EXPECT_EQ(log.back(), "ShowTipWindow") << "the start-up goes on";
}

TEST_F(StartUpTest, AMissingTableEntryIsAMissingFileNeverOneAtTheDriveRoot)
{
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    // Files at the drive root that a missing entry would point at.
    write("C:\\SPARLINT.INI", "[EINSTELLUNGEN]\nAIF_SCHREIBEN_NACH_DATEN=ON\nCabdFormat=IPO\n");
    write("C:\\FERLIN.INI", "[Kennfeldprog]\nZBNUMMER=7654321\n");
    expectCannotOpen(*this, u"\\FERLIN.INI"_s);
    expectCannotOpen(*this, u"\\SPARLINT.INI"_s);
    Form1& form = makeForm();
    core->startUp().Form_Load();

    // The defaults show: AIF 0 is off, the number is 0000000, Option2 is chosen and the field
    // stays editable.
    EXPECT_EQ(form.AIF[0]->ledcolor(), 0);
    EXPECT_EQ(form.Text1->text(), u"0000000"_s);
    EXPECT_TRUE(form.Option2->isChecked());
    EXPECT_TRUE(form.Text1->isEnabled());
    EXPECT_TRUE(form.Multiinstanz_Check->isChecked()) << "the tool set's INI is looked for beside the runtime's";
}

TEST_F(StartUpTest, ReconfigureRefillsTheListsAndKeepsWhatItDoesNotSet)
{
    Form1& form = makeForm();
    core->startUp().Form_Load();
    // Can32.ini is removed, yet its path survives the reconfigure because the reconfigure does not
    // set it.
    remove("C:\\CORVANE\\BIN\\Can32.ini");
    remove("C:\\CORVANE\\BIN\\XvexaC.ini");
    // Rewritten XvexaC.ini content makes Combo7 show HIGHSPEED after the reconfigure.
    write("C:\\CORVANE\\BIN\\XvexaC.ini", "[InterfacePara]\nSJW=0x01;\n");
    state.BatchRunExit = true;
    log.clear();
    form.Form1_Reconfig->trigger();

    EXPECT_EQ(entries(*form.Combo1), (QStringList {u"KBUS"_s, u"REMOTE"_s, u"REMOTE:"_s, u"STD:CAN"_s, u"STD:OBD"_s}));
    EXPECT_EQ(state.Can32IniPath, u"C:\\CORVANE\\BIN\\Can32.ini"_s);
    EXPECT_EQ(form.Combo7->currentText(), u"HIGHSPEED"_s);
    // The reconfigure resets BatchRunExit, as the start-up does, and ends with the tip window.
    EXPECT_FALSE(state.BatchRunExit);
    EXPECT_EQ(log.back(), "ShowTipWindow");
}

}
}
