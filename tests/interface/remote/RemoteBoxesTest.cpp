/*
 * Tests the three remote boxes of the interface panel. The host box upper-cases and probes its
 * host, colours and explains it, and adds reachable hosts to the history in quilmar.dat. The port
 * box checks the port's range and writes it into the mode's section of REMOTE.INI. The mode box
 * builds a "REMOTE:" interface name, writes or reads back the mode's host and port, and asks for
 * identification. RemoteBoxes wires all three boxes to one form and to the PanelSetup fakes. The
 * mode box also holds the host box and the mode file it shares with the port box. Message boxes
 * are queued on the prompter beforehand, and file contents are read back with iniValue.
 */
#include "interface/remote/HostHistory.h"
#include "interface/remote/RemoteHostBox.h"
#include "interface/remote/RemoteModeBox.h"
#include "interface/remote/RemoteModeFile.h"
#include "interface/remote/RemotePortBox.h"

#include "core/widgets/TextColour.h"
#include "tests/interface/support/BoxChoice.h"
#include "tests/interface/support/PanelFixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// Style of the warning boxes: the OK-only and exclamation flags added together.
constexpr int exclamation = kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation;
// The text the port box shows when a port falls outside 1000 to 30000 and is reset to 3000.
const QString rangeMessage = u"Der Wert für den Port darf nur zwischen 1000 und 30000 liegen.\n\r"
                             u"Wert wurde auf Default: 3000 gestetzt."_s;

class RemoteBoxes : public PanelSetup {
public:
    RemoteBoxes()
    {
        // Logs the interface text in Combo1 at the moment of identification, so tests see both
        // that identification ran and for which interface.
        steps.onIdentify = [this] { log.push_back("identified " + form.Combo1->currentText().toStdString()); };
    }

    // Reads a key from a mode's section of REMOTE.INI; the tests expect std::nullopt for a key
    // that is absent.
    std::optional<std::string> remoteIni(const std::string& mode, const std::string& key) const
    {
        return iniValue("C:\\CORVANE\\BIN\\REMOTE.INI", mode, key);
    }
    // Reads the host history from quilmar.dat's [load-data] section. Plain REMOTE hosts go under
    // "Server" and mode hosts under "BRIMO", each entry followed by a comma.
    std::optional<std::string> history(const std::string& key) const
    {
        return iniValue("C:\\QUILMAR\\quilmar.dat", "load-data", key);
    }

    // Members are initialised in declaration order, so the form and chosen exist before the boxes
    // that take references to them.
    Form1 form {formServices()};
    BoxChoice chosen {*form.Combo1};
    RemoteModeFile modes {paths, ini, tools};
    RemoteHostBox host {{ini, settings, hostProbe, clock, services().programFolder, chosen}, form.interfacePanel(),
                        *form.VM_Control_check, steps};
    RemotePortBox port {{prompter, trace}, *form.DD_Port, *form.Combo5, modes};
    // The mode box holds references to modes and host, so both must be declared above it.
    RemoteModeBox mode {{prompter, trace, chosen}, form, form.interfacePanel(), modes, host, steps};
};

class RemoteBoxesTest : public testing::Test, public RemoteBoxes {};

TEST(RemoteHostBox, AReachableHostJoinsTheHistoryOfItsInterfaceOnce)
{
    struct Case {
        const char* name;
        std::string dataFile;
        QString interface;
        QString host;
        bool answers;
        std::optional<std::string> server;
        std::optional<std::string> brimo;
        QStringList added;
    };
    // 150 entries of 15 to 17 characters each make a value of 2440 characters, long enough to show
    // whether the history is cut anywhere.
    const std::string longList = [] {
        std::string list;
        for (int index = 0; index < 150; ++index)
            list += "WORKSHOP-HOST" + std::to_string(index) + ",";
        return list;
    }();
    // Plain REMOTE appends to Server and a mode appends to BRIMO. A host already contained in an
    // entry, in any case, adds nothing; so does an unreachable host, an absent or empty history,
    // or a local interface.
    const Case cases[] = {
        {"REMOTE uses Server", "Server=WS1,\nBRIMO=B1,", u"REMOTE"_s, u"localhost"_s, true, "WS1,LOCALHOST,", "B1,",
         {u"LOCALHOST"_s}},
        {"a mode uses BRIMO", "Server=WS1,\nBRIMO=B1,", u"remote:BRIMO_WERK"_s, u"ws7"_s, true, "WS1,", "B1,WS7,",
         {u"WS7"_s}},
        {"an unreachable host is not kept", "Server=WS1,", u"REMOTE"_s, u"ws7"_s, false, "WS1,", std::nullopt, {}},
        {"a name inside a longer one counts as known", "Server=XWS7Y,", u"REMOTE"_s, u"WS7"_s, true, "XWS7Y,",
         std::nullopt, {}},
        {"known in any case", "Server=ws7,", u"REMOTE"_s, u"WS7"_s, true, "ws7,", std::nullopt, {}},
        {"no history grows none", "Baureihen=E60,", u"REMOTE"_s, u"WS7"_s, true, std::nullopt, std::nullopt, {}},
        {"an empty history grows none", "Server=", u"REMOTE"_s, u"WS7"_s, true, "", std::nullopt, {}},
        {"a local interface keeps no history", "Server=WS1,", u"STD:OBD"_s, u"WS7"_s, true, "WS1,", std::nullopt, {}},
        {"a long history is kept whole", "Server=" + longList, u"REMOTE"_s, u"WS7"_s, true, longList + "WS7,",
         std::nullopt, {u"WS7"_s}},
        {"a host at the end of a long history is known", "Server=" + longList, u"REMOTE"_s, u"WORKSHOP-HOST149"_s,
         true, longList, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh RemoteBoxes per case resets the history file, the probe's answers and the box
        // contents.
        RemoteBoxes t;
        t.write("C:\\QUILMAR\\quilmar.dat", "[load-data]\n" + c.dataFile + "\n");
        if (c.answers)
            t.hostProbe.answering.insert(c.host.toUpper());
        setValue(*t.form.Combo1, c.interface);
        setValue(*t.form.Combo2, c.host);
        t.host.Combo2_LostFocus();
        // Leaving the box upper-cases its text whether the host answers or not.
        EXPECT_EQ(t.form.Combo2->currentText(), c.host.toUpper());
        EXPECT_EQ(t.history("Server"), c.server);
        EXPECT_EQ(t.history("BRIMO"), c.brimo);
        // Only a host newly added to the history also joins the box's list.
        EXPECT_EQ(PanelSetup::entries(*t.form.Combo2), c.added);
        EXPECT_FALSE(MainWindowSetup::hourglassShown());
    }
}

TEST_F(RemoteBoxesTest, TheHostIsColouredAndExplainedByItsReachability)
{
    setValue(*form.Combo2, u"ws7"_s);
    host.Combo2_LostFocus();
    EXPECT_EQ(textColour(*form.Combo2), redText);
    EXPECT_EQ(form.Combo2->toolTip(), u"Rechner WS7 ist  n i c h t  erreichbar."_s);

    hostProbe.answering.insert(u"WS7"_s);
    host.Combo2_LostFocus();
    EXPECT_EQ(textColour(*form.Combo2), greenText);
    EXPECT_EQ(form.Combo2->toolTip(), u"Rechner WS7 ist erreichbar."_s);
    // The box probes again each time it loses focus, and each probe records the upper-cased name.
    EXPECT_EQ(hostProbe.asked, (QStringList {u"WS7"_s, u"WS7"_s}));
}

TEST_F(RemoteBoxesTest, HostChoiceShowsTheConnectionManagerRowsForModesAndBrimoHosts)
{
    struct Case {
        QString interface;
        QString host;
        bool rows;
    };
    // Rows appear for any "REMOTE:" mode, whatever its case. With plain REMOTE they appear for a
    // host such as brimo01 but not for WS1.
    const Case cases[] = {
        {u"REMOTE"_s, u"brimo01"_s, true},
        {u"REMOTE:BRIMO_WERK"_s, u"WS1"_s, true},
        {u"Remote:x"_s, u"WS1"_s, true},
        {u"REMOTE"_s, u"WS1"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interface.toStdString() + " " + c.host.toStdString());
        log.clear();
        // Command12 is made visible first, so a hidden result shows that the click hid it.
        form.Command12->setVisible(true);
        setValue(*form.Combo1, c.interface);
        setValue(*form.Combo2, c.host);
        host.Combo2_Click();
        EXPECT_EQ(!form.Command12->isHidden(), c.rows);
        EXPECT_EQ(!form.Command13->isHidden(), c.rows);
        // Showing the rows asks for layout 1; hiding them asks for no layout at all.
        EXPECT_EQ(log, c.rows ? Log {"SetFormLayout(1)"} : Log {});
        if (c.rows) {
            EXPECT_EQ(form.Command12->text(), c.host + u" IFH EIN"_s);
            EXPECT_EQ(form.Command13->text(), c.host + u" IFH AUS"_s);
        }
    }
}

TEST_F(RemoteBoxesTest, TheConnectionManagerSwitchEnablesTheButtonsAndIsKept)
{
    form.VM_Control_check->setChecked(false);
    setValue(*form.Combo1, u"REMOTE:BRIMO_WERK"_s);
    host.Combo2_Click();
    EXPECT_FALSE(form.Command12->isEnabled()) << "visible but disabled";
    EXPECT_FALSE(form.Command12->isHidden());

    // Each click toggles the switch, enables or disables both buttons to match, and stores the
    // state as "True" or "False".
    host.VM_Control_check_Click();
    EXPECT_TRUE(form.VM_Control_check->isChecked());
    EXPECT_TRUE(form.Command12->isEnabled());
    EXPECT_TRUE(form.Command13->isEnabled());
    EXPECT_EQ(settings.readText(setting::VmControl), u"True"_s);

    host.VM_Control_check_Click();
    EXPECT_FALSE(form.Command13->isEnabled());
    EXPECT_EQ(settings.readText(setting::VmControl), u"False"_s);
}

TEST(RemotePortBox, LeavingThePortChecksItsRangeAndStoresIt)
{
    struct Case {
        QString text;
        bool errorBox;
        bool rangeBox;
        std::string stored;
    };
    // Both bounds, 1000 and 30000, are kept. Values just outside them get the range box and 3000.
    // Text that is no number, including empty text, first raises the error-13 box and then the
    // range box.
    const Case cases[] = {
        {u"1000"_s, false, false, "1000"},   {u"30000"_s, false, false, "30000"},
        {u"6802"_s, false, false, "6802"},   {u"999"_s, false, true, "3000"},
        {u"30001"_s, false, true, "3000"},   {u"Port"_s, true, true, "3000"},
        {QString(), true, true, "3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RemoteBoxes t;
        setValue(*t.form.Combo5, u"brimo_werk"_s);
        setValue(*t.form.DD_Port, c.text);
        if (c.errorBox)
            t.prompter.expectMessage(u"Typen unverträglich ErrNr: 13"_s, exclamation, u"DD_Port_LostFocus"_s, kit::BoxButton::Ok);
        if (c.rangeBox)
            t.prompter.expectMessage(rangeMessage, exclamation, u"PORT Nummer"_s, kit::BoxButton::Ok);
        t.port.DD_Port_LostFocus();
        EXPECT_EQ(t.remoteIni("BRIMO_WERK", "Port"), c.stored);
        // The box shows what was stored, so a rejected entry is replaced by 3000 there too.
        EXPECT_EQ(t.form.DD_Port->currentText().toStdString(), c.stored);
    }
}

TEST_F(RemoteBoxesTest, APortGoesIntoTheModeTheModeBoxNames)
{
    // The file is saved first, so the check at the end proves that no write reached it.
    const std::string before = read("C:\\CORVANE\\BIN\\REMOTE.INI");
    setValue(*form.DD_Port, u"6802"_s);
    // A name that can be no section gets nothing, and each write says so.
    for (const QString& mode : {QString(), u"A]B"_s, u"A=B"_s, u"A\tB"_s}) {
        SCOPED_TRACE(mode.toStdString());
        setValue(*form.Combo5, mode);
        // Click and LostFocus each write once, so two reports are queued for each name.
        for (int write = 0; write < 2; ++write)
            prompter.expectMessage(u"Section falsches Format\n\rSection wrong format"_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                                   u"C:\\CORVANE\\BIN\\REMOTE.INI Section: ["_s + mode + u"] Entry: Port"_s,
                                   kit::BoxButton::Ok);
        port.DD_Port_Click();
        port.DD_Port_LostFocus();
        // Zero pending means every queued report was shown, and no other box appeared.
        EXPECT_EQ(prompter.pending(), 0u);
    }
    EXPECT_EQ(read("C:\\CORVANE\\BIN\\REMOTE.INI"), before);

    setValue(*form.Combo5, u"BRIMO_LABOR"_s);
    setValue(*form.DD_Port, u"6801"_s);
    port.DD_Port_Click();
    EXPECT_EQ(remoteIni("BRIMO_LABOR", "Port"), "6801");
    setValue(*form.DD_Port, u"99999"_s);
    // A click writes the port without a range check, and 99999 is not written; only LostFocus
    // applies the range check.
    port.DD_Port_Click();
    EXPECT_EQ(remoteIni("BRIMO_LABOR", "Port"), "6801") << "a choice out of range is left to the check";

    // A mode typed into the box gets its section, as the mode's host does.
    setValue(*form.Combo5, u"NEU"_s);
    setValue(*form.DD_Port, u"6802"_s);
    port.DD_Port_LostFocus();
    EXPECT_EQ(remoteIni("NEU", "Port"), "6802");
}

TEST_F(RemoteBoxesTest, WithoutRemoteIniEveryPortWriteIsReported)
{
    remove("C:\\CORVANE\\BIN\\REMOTE.INI");
    setValue(*form.Combo5, u"BRIMO_WERK"_s);
    setValue(*form.DD_Port, u"6802"_s);
    // Click and LostFocus each report the missing file once, and neither of them creates it.
    for (int write = 0; write < 2; ++write)
        prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, testing::_, kit::BoxButton::Ok);
    port.DD_Port_Click();
    port.DD_Port_LostFocus();
    EXPECT_FALSE(std::filesystem::exists(native("C:\\CORVANE\\BIN\\REMOTE.INI")));
}

// The mode click builds "REMOTE:" plus the mode and writes the host text as typed into RemoteHost.
// It reads the host back upper-cased, fills the port and tooltip from the mode, appends the host
// to the BRIMO history, resets the version label and identifies.
TEST_F(RemoteBoxesTest, ChoosingAModeMakesTheInterfaceAndTakesTheHostBoxsHost)
{
    hostProbe.answering.insert(u"WS7"_s);
    setValue(*form.Combo2, u"ws7"_s);
    setValue(*form.Combo5, u"BRIMO_WERK"_s);
    mode.Combo5_Click();
    EXPECT_EQ(form.Combo1->currentText(), u"REMOTE:BRIMO_WERK"_s);
    EXPECT_EQ(remoteIni("BRIMO_WERK", "RemoteHost"), "ws7");
    EXPECT_EQ(form.Combo2->currentText(), u"WS7"_s) << "read back from the mode, then upper-cased";
    EXPECT_EQ(form.DD_Port->currentText(), u"6801"_s);
    EXPECT_EQ(form.Combo5->toolTip(), u"Werkstatt"_s);
    // WS7 is appended after the BRIMO01 entry already in the fixture's history.
    EXPECT_EQ(history("BRIMO"), "BRIMO01,WS7,");
    EXPECT_EQ(form.Label_Interface_Version->text(), u"-?-"_s);
    EXPECT_EQ(form.Label_Interface_Version->toolTip(), u"Interface-Software-Version wird ermittelt!"_s);
    EXPECT_EQ(log, (Log {"IdentifyInterface", "identified REMOTE:BRIMO_WERK"}));
}

TEST_F(RemoteBoxesTest, AModeChosenWithoutAHostShowsTheModesOwnHost)
{
    // Empty text, the placeholder in either case, and invalid text all leave the mode's own host
    // in place; invalid text also brings up a warning.
    for (const QString& text : {QString(), u"IP Host-Name"_s, u"IP HOST-NAME"_s, u"bad host"_s}) {
        SCOPED_TRACE(text.toStdString());
        if (text == u"bad host"_s)
            prompter.expectMessage(u"\"bad host\" ist kein gültiger Rechnername und keine IP-Adresse.\n\r"
                                   u"Der Remote-Host wird nicht übernommen."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
        setValue(*form.Combo2, text);
        setValue(*form.Combo5, u"BRIMO_LABOR"_s);
        mode.Combo5_Click();
        // The mode's RemoteHost keeps BRIMO02, and the host box shows it with the mode's port.
        EXPECT_EQ(remoteIni("BRIMO_LABOR", "RemoteHost"), "BRIMO02");
        EXPECT_EQ(form.Combo2->currentText(), u"BRIMO02"_s);
        EXPECT_EQ(form.DD_Port->currentText(), u"6802"_s);
        EXPECT_EQ(form.Combo5->toolTip(), QString());
    }
}

TEST_F(RemoteBoxesTest, AModeNameThatIsNoPlainNameBecomesNoSection)
{
    const std::string before = read("C:\\CORVANE\\BIN\\REMOTE.INI");
    // A closing bracket, "=", a tab or a newline cannot be part of a section name, so each write
    // is reported and the file stays as it was.
    for (const QString& name : {u"A]B"_s, u"A=B"_s, u"A\tB"_s, u"A\nB"_s}) {
        // The choice fills the host box from the mode, which has none.
        setValue(*form.Combo2, u"WS7"_s);
        prompter.expectMessage(u"Section falsches Format\n\rSection wrong format"_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                               u"C:\\CORVANE\\BIN\\REMOTE.INI Section: ["_s + name + u"] Entry: RemoteHost"_s,
                               kit::BoxButton::Ok);
        setValue(*form.Combo5, name);
        mode.Combo5_Click();
    }
    EXPECT_EQ(read("C:\\CORVANE\\BIN\\REMOTE.INI"), before);
}

TEST_F(RemoteBoxesTest, WithoutRemoteIniEveryWriteIsReportedAndTheModeIsStillIdentified)
{
    // With the file gone, one report is shown and the file is not created. The host box is left
    // empty because nothing can be read back, yet identification still runs.
    remove("C:\\CORVANE\\BIN\\REMOTE.INI");
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, testing::_, kit::BoxButton::Ok);
    setValue(*form.Combo2, u"WS7"_s);
    setValue(*form.Combo5, u"BRIMO_WERK"_s);
    mode.Combo5_Click();
    EXPECT_FALSE(std::filesystem::exists(native("C:\\CORVANE\\BIN\\REMOTE.INI")));
    EXPECT_EQ(form.Combo2->currentText(), QString());
    EXPECT_EQ(log, (Log {"IdentifyInterface", "identified REMOTE:BRIMO_WERK"}));
}

TEST_F(RemoteBoxesTest, AModeChoiceAfterTheWindowWasUnloadedDoesNothing)
{
    setValue(*form.Combo5, u"BRIMO_WERK"_s);
    // After the unload, the mode click changes no box and identifies nothing.
    form.unload();
    mode.Combo5_Click();
    EXPECT_EQ(form.Combo1->currentText(), QString());
    EXPECT_TRUE(log.empty());
}

TEST(RemoteModeFile, ModesAreEverySectionInFileOrderHoweverManyThereAre)
{
    RemoteBoxes t;
    std::string text;
    QStringList expected;
    for (int index = 0; index < 60; ++index) {
        const std::string name = "PRUEFSTAND_HALLE_" + std::to_string(index);
        text += "[" + name + "]\nRemoteHost=H" + std::to_string(index) + "\n";
        expected += QString::fromStdString(name);
    }
    // The lower-case duplicate of the first name is not listed again, so section names are
    // compared regardless of case.
    text += "[pruefstand_halle_0]\nPort=1\n";
    t.write("C:\\CORVANE\\BIN\\REMOTE.INI", text);
    EXPECT_EQ(t.modes.modes(), expected) << "each once, none cut";

    // This quilmar.ini gives a folder only under obd.ini.
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nobd.ini=C:\\CORVANE\\BIN\n");
    EXPECT_EQ(t.modes.modes(), QStringList {}) << "no folder for the runtime: no file";
}

}
}
