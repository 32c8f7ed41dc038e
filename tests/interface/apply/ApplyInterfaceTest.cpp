/*
 * Tests ApplyInterface::FixComPort. It writes the interface chosen in Combo1, upper-cased, into
 * the runtime INI, along with the Combo2 host when that host is valid. For an ENET interface whose
 * panel-2 address no longer answers the host probe, it also starts the reselect callback. The
 * fixture gives ApplyInterface the fixture's prompter, trace, host probe and clock, a RuntimeIni
 * over the fixture's ini and tools, Combo2 with panel 2, and a callback that counts reselections.
 * Each test sets the box and panel texts first, then calls FixComPort, then reads the INI and the
 * probe's record.
 */
#include "interface/apply/ApplyInterface.h"
#include "interface/apply/RuntimeIni.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/interface/support/BoxChoice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// The runtime INI that FixComPort writes and that the tests read back with iniValue and read.
const std::string runtimeIni = "C:\\CORVANE\\BIN\\corvane.ini";
// Box style of the error boxes shown when no interface is given or the runtime INI cannot be
// written: an OK button with the critical icon.
constexpr int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;

class ApplyInterfaceTest : public MainWindowFixture {
protected:
    // Declared before the members below because they bind to the form's widgets, and members are
    // initialised in declaration order.
    Form1& window = makeForm();

    // The selection that a lost gateway starts.
    std::function<void()> onReselect;
    // Reset by a test before it counts; the callback raises it before running onReselect, so
    // nested applies are counted too.
    int reselections = 0;

    // Combo1 is where the tests put the interface name before each apply.
    BoxChoice chosen {*window.Combo1};
    // Built from the fixture's ini and tools, so FixComPort writes through the same files that
    // iniValue reads.
    RuntimeIni runtime {ini, tools};
    // The second group gives the host box and panel 2, which holds the gateway address that is
    // probed. The lambda is the selection that a lost gateway starts.
    ApplyInterface apply {{prompter, trace, runtime, hostProbe, clock, window, chosen},
                          {*window.Combo2, window.panel(2)},
                          [this] {
                              // Counted before onReselect runs, so a callback that re-enters
                              // FixComPort cannot hide the first selection.
                              ++reselections;
                              if (onReselect)
                                  onReselect();
                          }};
};

// Covers interface names and hosts for interfaces other than ENET, so no case reaches the host
// probe.
TEST_F(ApplyInterfaceTest, WritesTheInterfaceAndTheHostUpperCased)
{
    // hostWritten holds the expected TCP RemoteHost, and nullopt means the key must be absent.
    // refused marks a host that must bring up the warning box.
    struct Case {
        QString interfaceText;
        QString hostText;
        std::string interfaceWritten;
        std::optional<std::string> hostWritten;
        bool refused = false;
    };
    // Traced outcomes: a valid host is written upper-cased for any interface. An invalid host
    // brings a box only for REMOTE names, and other interfaces drop it silently, as "a b" under
    // STD:OBD does. "ip host-name" upper-cases to the box's placeholder, so it counts as no host.
    const Case cases[] = {
        {u"std:obd"_s, QString(), "STD:OBD", std::nullopt},
        {u"STD:CAN"_s, u"werkstatt02"_s, "STD:CAN", "WERKSTATT02"},
        {u"Remote:Brimo_Std"_s, u"brimo01"_s, "REMOTE:BRIMO_STD", "BRIMO01"},
        {u"REMOTE"_s, u"10.0.0.7"_s, "REMOTE", "10.0.0.7"},
        // Upper-casing keeps the length: "ß" stays; a host of such letters is none.
        {u"straße"_s, u"hostß"_s, "STRA\xDF" "E", std::nullopt},
        // What REMOTE.INI refuses the runtime INI refuses too, with a box
        // where the host is used.
        {u"REMOTE"_s, u"a b;touch x"_s, "REMOTE", std::nullopt, true},
        {u"remote:Brimo_Std"_s, u"ws7/x"_s, "REMOTE:BRIMO_STD", std::nullopt, true},
        {u"STD:OBD"_s, u"a b"_s, "STD:OBD", std::nullopt},
        {u"REMOTE"_s, u"ip host-name"_s, "REMOTE", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interfaceText.toStdString() + " " + c.hostText.toStdString());
        // Each case starts from an INI that holds only Interface=VEXA, so a RemoteHost from an
        // earlier case cannot satisfy the next one.
        write(runtimeIni, "[Configuration]\nInterface=VEXA\n");
        window.Combo1->setCurrentText(c.interfaceText);
        window.Combo2->setCurrentText(c.hostText);
        // The expectation is registered before the apply because the box appears during
        // FixComPort. It quotes the host upper-cased.
        if (c.refused)
            prompter.expectMessage(u"\""_s + c.hostText.toUpper() + u"\" ist kein gültiger Rechnername und keine IP-Adresse.\n\r"
                                                                   u"Der Remote-Host wird nicht übernommen."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
        apply.FixComPort();
        EXPECT_EQ(iniValue(runtimeIni, "Configuration", "Interface"), c.interfaceWritten);
        // Even a refused host leaves the interface written, as the interfaceWritten column shows.
        EXPECT_EQ(iniValue(runtimeIni, "TCP", "RemoteHost"), c.hostWritten);
    }
    // No case names ENET, so the probe is never asked and no reselection is started.
    EXPECT_TRUE(hostProbe.asked.isEmpty());
    EXPECT_EQ(reselections, 0);
}

// An empty host box keeps the RemoteHost already stored, and its placeholder text is not taken as
// a host.
TEST_F(ApplyInterfaceTest, TheHostBoxsDesignTextIsNoValue)
{
    write(runtimeIni, "[Configuration]\nInterface=VEXA\n[TCP]\nRemoteHost=WERKSTATT01\n");
    window.Combo1->setCurrentText(u"STD:OBD"_s);
    apply.FixComPort();
    // The whole file is compared: Interface is replaced where it stands, the TCP section is kept,
    // and every line is rewritten with CRLF endings.
    EXPECT_EQ(read(runtimeIni), "[Configuration]\r\nInterface=STD:OBD\r\n[TCP]\r\nRemoteHost=WERKSTATT01\r\n");
    EXPECT_EQ(window.Combo2->lineEdit()->placeholderText(), u"IP Host-Name"_s);
}

// With Combo1 empty, the box quotes the interface stored in the fixture's runtime INI, which is
// STD:OBD. The file stays byte for byte as before.
TEST_F(ApplyInterfaceTest, NoInterfaceNamesTheOneInTheRuntimeIniAndWritesNothing)
{
    const std::string before = read(runtimeIni);
    window.Combo1->setCurrentText(QString());
    window.Combo2->setCurrentText(u"BRIMO01"_s);
    window.panel(2).setText(u"192.168.0.10"_s);
    prompter.expectMessage(u"Kein neues Interface angegeben!\n\rDas Aktuelle Interface = STD:OBD"_s, critical, QString(),
                           kit::BoxButton::Ok);
    apply.FixComPort();
    EXPECT_EQ(read(runtimeIni), before);
    // The empty-interface check ends the apply before the host or the panel-2 address is used.
    EXPECT_TRUE(hostProbe.asked.isEmpty());
}

// Only an ENET name, in any case, with a panel-2 text of four dot-separated parts of up to three
// digits is probed. A probe that gets no answer starts exactly one reselection.
TEST_F(ApplyInterfaceTest, AGatewayThatNoLongerAnswersIsSelectedAnew)
{
    struct Case {
        QString interfaceText;
        QString panel2;
        bool answers;
        bool probed;
        bool reselected;
    };
    // "1234.5.6.7" fails on a four-digit part and ".1.2.3" on an empty first part, so neither is
    // probed. STD:OBD is not probed even with a valid address.
    const Case cases[] = {
        {u"ENET"_s, u"192.168.0.10"_s, false, true, true},
        {u"enet"_s, u"10.0.0.1"_s, false, true, true},
        {u"ENET"_s, u"1.2.3.4"_s, false, true, true},
        {u"ENET"_s, u"192.168.0.10"_s, true, true, false},
        {u"ENET"_s, u"1234.5.6.7"_s, false, false, false},
        {u"ENET"_s, u".1.2.3"_s, false, false, false},
        {u"ENET"_s, u"gateway"_s, false, false, false},
        {u"ENET"_s, QString(), false, false, false},
        {u"STD:OBD"_s, u"192.168.0.10"_s, false, false, false},
    };
    for (const Case& c : cases) {
        // The probe's record and reachable set, and the counter, are cleared per case so each row
        // is judged alone.
        hostProbe.asked.clear();
        hostProbe.answering.clear();
        // answering holds the addresses the fake probe reports as reachable.
        if (c.answers)
            hostProbe.answering.insert(c.panel2);
        reselections = 0;
        window.Combo1->setCurrentText(c.interfaceText);
        window.panel(2).setText(c.panel2);
        apply.FixComPort();
        const std::string name = (c.interfaceText + u' ' + c.panel2).toStdString();
        EXPECT_EQ(hostProbe.asked, c.probed ? QStringList {c.panel2} : QStringList()) << name;
        EXPECT_EQ(reselections, c.reselected ? 1 : 0) << name;
    }
}

// The selection identifies anew and so applies the interface again; that
// inner apply probes nothing, even when the panel still shows the address.
TEST_F(ApplyInterfaceTest, OneApplySelectsAtMostOnce)
{
    window.Combo1->setCurrentText(u"ENET"_s);
    window.panel(2).setText(u"192.168.0.10"_s);
    // The reselection re-enters FixComPort while the outer call is still running, as the real
    // identification does.
    onReselect = [this] { apply.FixComPort(); };
    apply.FixComPort();
    // One, not two: the inner apply neither probes nor reselects, although panel 2 still shows the
    // address.
    EXPECT_EQ(reselections, 1);
    EXPECT_EQ(hostProbe.asked, QStringList {u"192.168.0.10"_s});

    apply.FixComPort();
    // The guard ends with the outer call, so a later apply probes and reselects again. Its inner
    // apply still adds nothing.
    EXPECT_EQ(reselections, 2) << "the next apply probes again";
}

// A shutdown inside the box of a failed write ends the step: nothing more is
// written, asked or selected.
TEST_F(ApplyInterfaceTest, StopsOnceTheWindowIsUnloaded)
{
    // Without the file the write fails and the error box appears, which gives whileShown a place
    // to unload.
    remove(runtimeIni);
    window.Combo1->setCurrentText(u"ENET"_s);
    window.Combo2->setCurrentText(u"BRIMO01"_s);
    window.panel(2).setText(u"192.168.0.10"_s);
    // testing::_ accepts any title, since only the text and style matter here.
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                           critical, testing::_, kit::BoxButton::Ok);
    // Unloading while the box is up mirrors a shutdown that happens during the prompt.
    prompter.whileShown = [this](const kit::test::ScriptedPrompter::Box&) { window.unload(); };
    apply.FixComPort();
    EXPECT_TRUE(hostProbe.asked.isEmpty());
    EXPECT_EQ(reselections, 0);
}

}
}
