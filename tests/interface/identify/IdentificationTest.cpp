/*
 * Tests Identification::IdentifyInterface. It closes the tool windows, lets pending events run,
 * calls the apply step, then opens a job session and runs the interface, IP, VIN, battery and
 * ignition jobs in that order before closing the session. The results fill the Frame2 caption, the
 * version label and its colour against Toolversionen.asc, panels 1 and 2, the two LEDs, state.Temp
 * and whether DD_Port is enabled. A failed job puts the runtime's error text into the panels and
 * stops the later jobs. An unloaded window stops the identification. The fixture's log records the
 * closing callback, the event wait and each apply step.
 */
#include "interface/identify/Identification.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/interface/support/BoxChoice.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using Answer = kit::test::FakeJobLibrary::Answer;

// Compared with the version label's WindowText colour.
const QColor green(0, 128, 0);
const QColor red(255, 0, 0);

// Adds JOB_STATUS OKAY to the given results as result set 1, with no error text.
Answer okay(std::map<std::string, std::string> results = {})
{
    results["JOB_STATUS"] = "OKAY";
    return Answer {{{1, {results.begin(), results.end()}}}, {}};
}

// A non-OKAY status in set 1 plus the error text the runtime reports, which the identification
// splits into the panels.
Answer failed(const std::string& errorText)
{
    return Answer {{{1, {{"JOB_STATUS", "ERROR_ECU_NO_RESPONSE"}}}}, errorText};
}

class IdentificationTest : public MainWindowFixture {
protected:
    IdentificationTest()
    {
        // Points Toolversionen.asc to C:\DATA, whose [Interface] section holds the reference
        // versions by type. CAN has none.
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n[Tool]\nWfxUser.dat=C:\\DATA\nToolversionen.asc=C:\\DATA\n");
        write("C:\\DATA\\Toolversionen.asc", "[Interface]\nOBD=4.12\nENET=1.20\nBRIMO=624\n");
    }

    // Every job of an "ENET" identification answers.
    void answerAll()
    {
        jobLibrary.answer("UTILITY", "interface", okay({{"TYP", "ENET"}, {"VERSION", "1.20"}}));
        jobLibrary.answer("ZGW_01", "status_ip_configuration_lesen", okay({{"STAT_IP", "192.168.0.10"}}));
        jobLibrary.answer("ZGW_01", "status_vin_lesen", okay({{"STAT_VIN", "WKV0K400000123456"}}));
        jobLibrary.answer("UTILITY", "status_ubatt", okay({{"STAT_UBATT", "1"}}));
        jobLibrary.answer("UTILITY", "status_zuendung", okay({{"STAT_ZUENDUNG", "1"}}));
    }

    // Counts the calls that start with "end ", each of which closes a job session.
    int sessionsClosed() const
    {
        return static_cast<int>(std::count_if(jobLibrary.calls.begin(), jobLibrary.calls.end(),
                                              [](const std::string& call) { return call.rfind("end ", 0) == 0; }));
    }

    void identify(const QString& interfaceName)
    {
        window.Combo1->setCurrentText(interfaceName);
        identification.IdentifyInterface();
    }

    Form1& window = makeForm();
    BoxChoice chosen {*window.Combo1};
    // The apply callback logs whether the window was enabled at that moment, which lets a test
    // show the apply step runs before the window is disabled for the jobs.
    Identification identification {
        {state, prompter, trace, ini, tools, clock, jobs, [this] { log.push_back("CloseToolWindows"); }, window,
         chosen},
        {*window.Frame2, *window.Label_Interface_Version, *window.DD_Port, *window.LED8[0],
         *window.LED8[1], window.panel(1), window.panel(2)},
        [this] {
            log.push_back(window.isEnabled() ? "FixComPort" : "FixComPort in a disabled window");
            if (onFixComPort)
                onFixComPort();
        }};
    // Lets a test act inside the apply step, for example by unloading the window.
    std::function<void()> onFixComPort;
    QLabel& version = *window.Label_Interface_Version;
};

TEST_F(IdentificationTest, AllJobsAnsweredFillThePanel)
{
    answerAll();
    window.panel(1).setText(u"old"_s);
    identify(u"ENET"_s);

    // Tool windows are closed, events are run and the apply step is called, all before the first
    // job and while the window still takes input. The result names are asked in the spellings
    // listed, which differ in case from the answer keys.
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"})) << "the window takes input until the jobs";
    EXPECT_EQ(jobLibrary.calls,
              (std::vector<std::string> {"init 1", "job 1 UTILITY interface [] []", "result 1 JOB_STATUS 1 []",
                                         "result 1 typ 1 []", "result 1 version 1 []",
                                         "job 1 ZGW_01 status_ip_configuration_lesen [] [STAT_IP]",
                                         "result 1 JOB_STATUS 1 []", "result 1 Stat_IP 1 []",
                                         "job 1 ZGW_01 status_vin_lesen [] [STAT_VIN]", "result 1 JOB_STATUS 1 []",
                                         "result 1 STAT_VIN 1 []", "job 1 UTILITY status_ubatt [] []",
                                         "result 1 JOB_STATUS 1 []", "result 1 STAT_UBATT 1 []",
                                         "job 1 UTILITY status_zuendung [] []", "result 1 JOB_STATUS 1 []",
                                         "result 1 stat_zuendung 1 []", "end 1"}));
    EXPECT_EQ(window.Frame2->title(), u"CORVANE-Interface: ENET"_s);
    EXPECT_EQ(version.text(), u"1.20"_s);
    EXPECT_EQ(version.toolTip(), u"Interface-Software-Version ist: 1.20 <-> soll: 1.20"_s);
    EXPECT_EQ(window.panel(2).text(), u"192.168.0.10"_s);
    EXPECT_EQ(window.panel(2).toolTip(), u"IP-Address"_s);
    EXPECT_EQ(window.panel(1).text(), u"WKV0K400000123456"_s);
    EXPECT_EQ(window.panel(1).toolTip(), u"VIN"_s);
    EXPECT_TRUE(window.LED8[0]->value());
    EXPECT_TRUE(window.LED8[1]->value());
    // Temp slots 19 down to 16 keep the type, version, battery and ignition results.
    EXPECT_EQ(state.Temp[19], u"ENET"_s);
    EXPECT_EQ(state.Temp[18], u"1.20"_s);
    EXPECT_EQ(state.Temp[17], u"1"_s);
    EXPECT_EQ(state.Temp[16], u"1"_s);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(hourglassShown());
}

// A failed job names itself in panel 2's tooltip, the runtime's error text
// fills both panels, and the results before it stay.
TEST_F(IdentificationTest, AFailedJobShowsTheRuntimesErrorText)
{
    struct Case {
        const char* failing;
        const char* description;
        QString caption;
        QString panel1, tip1, panel2, tip2;
        bool battery, ignition;
    };
    const QString apiError = u"API-Error"_s;
    // The caption gains the type only once the interface job has succeeded. Battery stays on only
    // when its job succeeded before the ignition job failed. The LEDs are set on before each case,
    // so off shows that the identification cleared them.
    const Case cases[] = {
        {"interface", "UTILITY", u"CORVANE-Interface:"_s, u"IFH-0009"_s, apiError, u" NO RESPONSE"_s,
         u"SGBD: UTILITY Job: interface"_s, false, false},
        {"status_ip_configuration_lesen", "ZGW_01", u"CORVANE-Interface: ENET"_s, u"IFH-0009"_s, apiError,
         u" NO RESPONSE"_s, u"SGBD: ZGW_01 Job: status_ip_configuration_lesen"_s, false, false},
        {"status_vin_lesen", "ZGW_01", u"CORVANE-Interface: ENET"_s, u"IFH-0009"_s, apiError, u" NO RESPONSE"_s,
         u"SGBD: ZGW_01 Job: status_vin_lesen"_s, false, false},
        {"status_ubatt", "UTILITY", u"CORVANE-Interface: ENET"_s, u"IFH-0009"_s, apiError, u" NO RESPONSE"_s,
         u"SGBD: UTILITY Job: status_ubat"_s, false, false},
        {"status_zuendung", "UTILITY", u"CORVANE-Interface: ENET"_s, u"IFH-0009"_s, apiError, u" NO RESPONSE"_s,
         u"SGBD: UTILITY Job: status_zuendung"_s, true, false},
    };
    for (const Case& c : cases) {
        answerAll();
        jobLibrary.answer(c.description, c.failing, failed("IFH-0009: NO RESPONSE"));
        jobLibrary.calls.clear();
        window.LED8[0]->setValue(true);
        window.LED8[1]->setValue(true);
        identify(u"ENET"_s);
        EXPECT_EQ(window.Frame2->title(), c.caption) << c.failing;
        EXPECT_EQ(window.panel(1).text(), c.panel1) << c.failing;
        EXPECT_EQ(window.panel(1).toolTip(), c.tip1) << c.failing;
        EXPECT_EQ(window.panel(2).text(), c.panel2) << c.failing;
        EXPECT_EQ(window.panel(2).toolTip(), c.tip2) << c.failing;
        EXPECT_EQ(window.LED8[0]->value(), c.battery) << c.failing;
        EXPECT_EQ(window.LED8[1]->value(), c.ignition) << c.failing;
        // The session is closed once even when a job fails.
        EXPECT_EQ(sessionsClosed(), 1) << c.failing;
        EXPECT_TRUE(window.isEnabled()) << c.failing;
        EXPECT_FALSE(hourglassShown()) << c.failing;
    }
}

TEST_F(IdentificationTest, TheErrorTextIsCutAtItsFirstColon)
{
    // Text before the first colon goes to panel 1, and the rest goes to panel 2 with its leading
    // space and later colons. Without a colon, panel 1 is empty and panel 2 gets everything.
    const std::pair<std::string, std::pair<QString, QString>> cases[] = {
        {"IFH-0009: NO RESPONSE: TIMEOUT", {u"IFH-0009"_s, u" NO RESPONSE: TIMEOUT"_s}},
        {"NO RESPONSE", {QString(), u"NO RESPONSE"_s}},
        {"", {QString(), QString()}},
        {":X", {QString(), u"X"_s}},
    };
    for (const auto& [text, parts] : cases) {
        jobLibrary.answer("UTILITY", "interface", failed(text));
        identify(u"STD:OBD"_s);
        EXPECT_EQ(window.panel(1).text(), parts.first) << text;
        EXPECT_EQ(window.panel(2).text(), parts.second) << text;
    }
}

TEST_F(IdentificationTest, TheVersionIsGreenWhenItIsTheReference)
{
    struct Case {
        std::string type;
        std::string version;
        QColor colour;
        QString toolTip;
    };
    // The colour is green when the version equals the reference for its type. CAN has no
    // reference, so "3.05" is red while an empty version matches the empty reference and is green.
    const Case cases[] = {
        {"OBD", "4.12", green, u"Interface-Software-Version ist: 4.12 <-> soll: 4.12"_s},
        {"OBD", "4.13", red, u"Interface-Software-Version ist: 4.13 <-> soll: 4.12"_s},
        {"CAN", "3.05", red, u"Interface-Software-Version ist: 3.05 <-> soll: "_s},
        {"CAN", "", green, u"Interface-Software-Version ist:  <-> soll: "_s},
    };
    for (const Case& c : cases) {
        jobLibrary.answer("UTILITY", "interface", okay({{"TYP", c.type}, {"VERSION", c.version}}));
        identify(u"STD:OBD"_s);
        EXPECT_EQ(version.palette().color(QPalette::WindowText), c.colour) << c.type << " " << c.version;
        EXPECT_EQ(version.toolTip(), c.toolTip) << c.type << " " << c.version;
        EXPECT_EQ(version.text(), QString::fromStdString(c.version));
    }
}

TEST_F(IdentificationTest, RemotePortChangeableOnlyForEarlyBrimoInterfaces)
{
    struct Case {
        QString interfaceName;
        std::string type;
        std::string version;
        bool enabledBefore;
        bool enabledAfter;
    };
    // DD_Port is enabled only for REMOTE:BRIMO_STD in any case with TYP exactly BRIMO and a
    // version that sorts as text below "625". "62" and "6.3" pass, while "63" and "7" fail because
    // '3' > '2' and '7' > '6'. Other interface names leave the port as it was.
    const Case cases[] = {
        {u"REMOTE:BRIMO_STD"_s, "BRIMO", "624", false, true},
        {u"REMOTE:BRIMO_STD"_s, "BRIMO", "625", true, false},
        {u"REMOTE:BRIMO_STD"_s, "BRIMO", "63", true, false},
        {u"REMOTE:BRIMO_STD"_s, "BRIMO", "7", true, false},
        {u"REMOTE:BRIMO_STD"_s, "BRIMO", "6.3", false, true},
        {u"REMOTE:BRIMO_STD"_s, "BRIMO", "62", false, true},
        {u"remote:brimo_std"_s, "BRIMO", "600", false, true},
        {u"REMOTE:BRIMO_STD"_s, "brimo", "600", true, false},
        {u"REMOTE:BRIMO_STD"_s, "REMOTE", "600", true, false},
        {u"REMOTE"_s, "BRIMO", "600", false, false},
        {u"REMOTE"_s, "BRIMO", "700", true, true},
        {u"STD:OBD"_s, "BRIMO", "600", false, false},
    };
    for (const Case& c : cases) {
        jobLibrary.answer("UTILITY", "interface", okay({{"TYP", c.type}, {"VERSION", c.version}}));
        window.DD_Port->setEnabled(c.enabledBefore);
        identify(c.interfaceName);
        EXPECT_EQ(window.DD_Port->isEnabled(), c.enabledAfter) << c.interfaceName.toStdString() << " " << c.type << " " << c.version;
    }
}

TEST_F(IdentificationTest, AFailedInterfaceJobLeavesTheRemotePortAsItWas)
{
    jobLibrary.answer("UTILITY", "interface", failed("IFH-0009: NO RESPONSE"));
    // When the interface job fails, the port rule is not applied and either previous state stays.
    for (const bool enabled : {false, true}) {
        window.DD_Port->setEnabled(enabled);
        identify(u"REMOTE:BRIMO_STD"_s);
        EXPECT_EQ(window.DD_Port->isEnabled(), enabled);
    }
}

// A failure of the identification itself is shown once and ends it: the
// session is closed, pointer and window are given back.
TEST_F(IdentificationTest, AFailureIsReportedOnceAndEndsTheIdentification)
{
    answerAll();
    // The battery result "12.5 V", unlike the "1" used elsewhere, makes the identification fail
    // with a single box.
    jobLibrary.answer("UTILITY", "status_ubatt", okay({{"STAT_UBATT", "12.5 V"}}));
    prompter.expectMessage(u"Typen unverträglich"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    identify(u"STD:OBD"_s);
    EXPECT_EQ(sessionsClosed(), 1);
    EXPECT_EQ(jobLibrary.openSessions(), 0u);
    // The last call closes the session, so no job runs after the failure.
    EXPECT_EQ(jobLibrary.calls.back(), "end 1") << "no job after the failure";
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(hourglassShown());
}

TEST_F(IdentificationTest, AMissingJobLibraryIsReportedOnce)
{
    jobLibrary.unavailable = true;
    // A missing job library is reported once. The apply step has still run before it, as the log
    // shows.
    prompter.expectMessage(u"File not found: Kelvo32.dll"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    identify(u"STD:OBD"_s);
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events", "FixComPort"}));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(hourglassShown());
}

// A shutdown that ran inside the wait or inside the apply step leaves nothing
// for the identification to do: no apply, no session.
TEST_F(IdentificationTest, StopsOnceTheWindowIsUnloaded)
{
    // The unload happens during the event wait, so neither the apply step nor a job session
    // follows.
    clock.onEvents = [this] {
        log.push_back("events");
        window.unload();
    };
    identify(u"STD:OBD"_s);
    EXPECT_EQ(log, (Log {"CloseToolWindows", "events"}));
    EXPECT_TRUE(jobLibrary.calls.empty());
}

TEST_F(IdentificationTest, StopsWhenTheApplyStepUnloadedTheWindow)
{
    // Unloading inside the apply step still ends the run before any session, and the hourglass is
    // taken back.
    onFixComPort = [this] { window.unload(); };
    identify(u"STD:OBD"_s);
    EXPECT_TRUE(jobLibrary.calls.empty());
    EXPECT_FALSE(hourglassShown());
}

}
}
