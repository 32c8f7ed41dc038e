#include "platform/ini/IniFile.h"
#include "tests/support/DemoSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

namespace fs = std::filesystem;
using namespace kit::test::demo;

// The interface panel's state that the test build logged when the choice
// had ended, once it has.
std::string stateAfter(const fs::path& log, const std::string& choice)
{
    const QString done = QString::fromStdString("done " + choice);
    std::string state = "no end of " + choice;
    waitFor([&] {
        const QStringList lines = QString::fromStdString(kit::test::readFile(log)).split(u'\n', Qt::SkipEmptyParts);
        const qsizetype at = lines.indexOf(done);
        if (at > 0)
            state = lines[at - 1].toStdString();
        return at > 0;
    });
    return state;
}

using Quilmar = DemoSessionTest;

// The start-up identifies the preselected interface; then the CAN interface
// twice and a remote mode, chosen on the demo: the driver tool registers the
// runtime's channels again each time, so the units stay; the mode brings its
// host and port, and the runtime INI names the mode and its host.
TEST_F(Quilmar, SelectsTheCanCardAndARemoteModeOnTheDemo)
{
    const fs::path registry = target / "registry.reg";
    const fs::path toolLog = target / "c" / "QUILMAR" / "VADDAPPL.EXE.log";
    const fs::path panelLog = temp / "panel.log";
    const std::string registeredBefore = kit::test::readFile(registry);
    seedSettings("[Options]\nShow Tips at Startup=0\nonline_update=False\nVM_Control=True\n");

    QProcessEnvironment environment = plainEnvironment();
    environment.insert("KIT_PANEL_LOG", QString::fromStdString(panelLog.string()));
    environment.insert("KIT_CHOOSE", "Combo1=STD:CAN;Combo1=STD:CAN;Combo1=REMOTE:;Combo5=BRIMO_WERK");
    ASSERT_TRUE(start(environment));

    EXPECT_THAT(stateAfter(panelLog, "Combo1=STD:CAN"),
                testing::AllOf(testing::StartsWith("Combo1=STD:CAN|Combo3=_,C|"),
                               testing::EndsWith("|Frame2=CORVANE-Interface: CAN|Version=3.05")));
    EXPECT_THAT(stateAfter(panelLog, "Combo5=BRIMO_WERK"),
                testing::AllOf(testing::StartsWith("Combo1=REMOTE:BRIMO_WERK|Combo3=_|Combo2=BRIMO01|Combo5=BRIMO_WERK|DD_Port=6801|"),
                               testing::EndsWith("|Frame2=CORVANE-Interface: BRIMO|Version=624")));
    const QStringList states = QString::fromStdString(kit::test::readFile(panelLog)).split(u'\n');
    EXPECT_TRUE(states.contains(u"Combo1=STD:OBD|Combo3=_,A|Combo2=|Combo5=|DD_Port=|Frame2=CORVANE-Interface: OBD|Version=4.12"))
        << "the start-up identifies the preselected interface";

    const fs::path runtimeIni = target / "c" / "CORVANE" / "BIN" / "corvane.ini";
    EXPECT_EQ(kit::ini::read(runtimeIni, "Configuration", "Interface"), "REMOTE:BRIMO_WERK");
    EXPECT_EQ(kit::ini::read(runtimeIni, "TCP", "RemoteHost"), "BRIMO01");

    EXPECT_EQ(kit::test::readFile(toolLog), "\"-Application:CORVANE\"\n\"-Application:CORVANE\"\n");
    const QString registered = QString::fromStdString(kit::test::readFile(registry));
    for (const char* channel : {"Corvane0]", "Corvane3]", "Corvane5]"})
        EXPECT_TRUE(registered.contains(QLatin1String(channel), Qt::CaseInsensitive)) << channel;
    EXPECT_EQ(kit::test::readFile(registry), registeredBefore) << "registering what is there changes nothing";
    EXPECT_EQ(kit::ini::read(target / "c" / "CORVANE" / "BIN" / "REMOTE.INI", "BRIMO_WERK", "RemoteHost"), "BRIMO01")
        << "the host box's design text is no host";

    ::kill(static_cast<pid_t>(quilmar.processId()), SIGTERM);
    ASSERT_TRUE(quilmar.waitForFinished(deadline(quiet::programEnd)));
}

}
