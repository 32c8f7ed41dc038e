/*
 * Tests the tool version check. VersionCheck takes each tool's folder from quilmar.ini, its
 * installed version from a VersionReader and its reference from Toolversionen.asc. It then sets
 * one lamp per tool, enables the tool buttons and writes the user's section in WfxUser.dat.
 * FakeVersionReader answers from a map, so tests choose what is installed and can see the read
 * order. VersionCheckSetup wires the check to plain widgets in a known starting state, and the
 * last test reads real program images through FileVersionReader.
 */
#include "core/register/UserRegister.h"
#include "core/versions/VersionCheck.h"
#include "core/versions/VersionReader.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/platform/fileversion/PeBuilder.h"

#include <QAction>
#include <QPushButton>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {


// The six files, in the order the check reads them when every tool is switched on.
const char* const runtime = "C:\\CORVANE\\BIN\\voktx32.exe";
const char* const testProcedure = "C:\\BRAX\\Braxload.EXE";
const char* const coding = "C:\\QXN\\QXNEXPER.EXE";
const char* const newerFlash = "C:\\YRF\\yrf.exe";
const char* const serverLibrary = "C:\\SPARLINT\\BIN\\zuvsrv.dll";
const char* const flash = "C:\\SPARLINT\\BIN\\SPARLINT.EXE";

// Versions by file; a file it does not know has none.
class FakeVersionReader : public VersionReader {
public:
    // Records the path, runs the hook, then answers from the map. A path not in the map gets an
    // empty string, which the check shows as "no Info".
    QString productVersion(const ToolPath& file) override
    {
        asked.push_back(file.path);
        if (whileReading)
            whileReading(file.path);
        const auto found = versions.find(file.path);
        return found == versions.end() ? QString() : found->second;
    }

    std::map<QString, QString> versions;
    QStringList asked;
    // What runs while a file is read: its box, where it has no version.
    std::function<void(const QString& file)> whileReading;
};

// What a lamp shows.
struct Lamp {
    bool blink;
    int ledcolor;
    QString toolTip;
    bool operator==(const Lamp&) const = default;
};

// PrintTo lets gtest print a Lamp readably in failure messages.
void PrintTo(const Lamp& lamp, std::ostream* out)
{
    *out << "{blink " << lamp.blink << ", colour " << lamp.ledcolor << ", \"" << lamp.toolTip.toStdString() << "\"}";
}

Lamp lamp(const LedIndicator& led)
{
    return {led.blink(), led.ledcolor(), led.toolTip()};
}

// same, differs and noInformation build the lamp each outcome must give. They differ in blink, the
// colour number, and the reference in the tool tip, which noInformation gives as "no Info".
Lamp same(const char* prefix, const char* version)
{
    return {false, 1, QString::fromUtf8(prefix) + version + u" <-> SOLL: "_s + version};
}

Lamp differs(const char* prefix, const char* found, const char* reference)
{
    return {true, 0, QString::fromUtf8(prefix) + found + u" <-> SOLL: "_s + reference};
}

Lamp noInformation(const char* prefix, const char* found)
{
    return {false, 2, QString::fromUtf8(prefix) + found + u" <-> SOLL: no Info"_s};
}

class VersionCheckSetup : public MainWindowSetup {
public:
    VersionCheckSetup()
    {
        // Tool folders go under [APP], and the register and reference-list folders under [TOOL].
        // The reference list holds one section per tool.
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nSPARLINT.INI=C:\\SPARLINT\\BIN\nYRF.INI=C:\\YRF\n"
              "QXNEXPER.INI=C:\\QXN\nBRAX.EXE=C:\\BRAX\n[TOOL]\nWfxUser.dat=C:\\DATA\nToolversionen.asc=C:\\DATA\n");
        write("C:\\DATA\\Toolversionen.asc",
              "[CORVANE]\nCORVANE=7.3.0.0\n[BRAX]\nBRAX=3.0.2.0\n[qxnexper]\nqxnexper=5.1.0.0\n[yrf]\nyrf=2.1.0.0\n"
              "[zuvsrv]\nzuvsrv=1.4.0.0\n[sparlin]\nsparlin=4.2.0.1\n[Interface]\nOBD=4.12\n");
        // The register section is named after UserName, and ComputerName is written as
        // Rechner_Name.
        state.UserName = u"neu"_s;
        state.ComputerName = u"WS07"_s;
        online_Versions_check.setCheckable(true);
        online_Versions_check.setChecked(true);
        // Every lamp starts at colour 2 and every button disabled, so a test sees only what the
        // check changed.
        for (LedIndicator* led : {&LED2, &LED3, &LED4, &LED5, &LED6, &LED7}) {
            led->setShape(1);
            led->setLedcolor(2);
        }
        for (QPushButton* button : {&Command1, &Command3, &Command4, &Command7, &Command10, &Command14})
            button->setEnabled(false);
    }

    void useTools(const char* value)
    {
        // Writes the same value to all five Use settings.
        for (const Setting& use : {setting::UseCorvane, setting::UseBrax, setting::UseQxn, setting::UseYrf, setting::UseSparlint})
            settings.writeText(use, QString::fromUtf8(value));
    }

    void installAll()
    {
        // Puts each of the six files at its reference version.
        versions.versions = {{runtime, u"7.3.0.0"_s},      {testProcedure, u"3.0.2.0"_s}, {coding, u"5.1.0.0"_s},
                             {newerFlash, u"2.1.0.0"_s},   {serverLibrary, u"1.4.0.0"_s}, {flash, u"4.2.0.1"_s}};
    }

    std::array<Lamp, 6> lamps() const
    {
        // Lamps come in the order CORVANE, BRAX, QXN, YRF, ZUVSRV, SPARLIN, which is why LED3
        // leads and LED2 comes last.
        return {lamp(LED3), lamp(LED6), lamp(LED7), lamp(LED4), lamp(LED5), lamp(LED2)};
    }

    std::array<bool, 6> buttons() const
    {
        return {Command1.isEnabled(), Command3.isEnabled(), Command4.isEnabled(),
                Command7.isEnabled(), Command10.isEnabled(), Command14.isEnabled()};
    }

    std::optional<std::string> registered(const char* key) const { return iniValue("C:\\DATA\\WfxUser.dat", "neu", key); }

    QAction online_Versions_check {u"&Versions-Check"_s};
    LedIndicator LED2, LED3, LED4, LED5, LED6, LED7;
    QPushButton Command1, Command3, Command4, Command7, Command10, Command14;
    FakeVersionReader versions;
    VersionCheck check {{state, prompter, paths, ini, settings, tools, versions, users, programEnd},
                        {online_Versions_check, LED2, LED3, LED4, LED5, LED6, LED7,
                         Command1, Command3, Command4, Command7, Command10, Command14}};
};

// Inheriting the setup makes its members usable directly inside TEST_F bodies.
class VersionCheckTest : public testing::Test, public VersionCheckSetup {};

TEST_F(VersionCheckTest, SwitchedOffShowsNoInformationAndTouchesNothingElse)
{
    useTools("1");
    installAll();
    const std::string before = read("C:\\DATA\\WfxUser.dat");
    online_Versions_check.setChecked(false);
    // With the menu item unchecked, no file is read, the buttons stay disabled and every lamp
    // shows no information with an empty found version.
    check.Versionscheck(QString());
    EXPECT_TRUE(versions.asked.isEmpty());
    EXPECT_EQ(buttons(), (std::array<bool, 6> {}));
    EXPECT_EQ(lamps(), (std::array<Lamp, 6> {noInformation("CORVANE Version IST: ", ""), noInformation("BRAX Version IST: ", ""),
                                             noInformation("QXN Version IST: ", ""), noInformation("YRF Version IST: ", ""),
                                             noInformation("ZUVSRV Version IST: ", ""), noInformation("SPARLIN Version IST: ", "")}));
    EXPECT_EQ(read("C:\\DATA\\WfxUser.dat"), before);
    EXPECT_FALSE(hourglassShown());
}

TEST_F(VersionCheckTest, EveryToolAtItsReferenceLightsGreenEnablesItsButtonAndIsPublished)
{
    useTools("1");
    installAll();
    check.Versionscheck(QString());
    // The read order is fixed: runtime, test procedure, coding tool, newer flash tool, server
    // library, flash tool.
    EXPECT_EQ(versions.asked, (QStringList {runtime, testProcedure, coding, newerFlash, serverLibrary, flash}));
    EXPECT_EQ(lamps(), (std::array<Lamp, 6> {same("CORVANE Version IST: ", "7.3.0.0"), same("BRAX Version IST: ", "3.0.2.0"),
                                             same("QXN Version IST: ", "5.1.0.0"), same("YRF Version IST: ", "2.1.0.0"),
                                             same("ZUVSRV Version IST: ", "1.4.0.0"), same("SPARLIN Version IST: ", "4.2.0.1")}));
    EXPECT_EQ(buttons(), (std::array<bool, 6> {true, true, true, true, true, true}));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(VersionCheckTest, RegisterSectionHoldsTheSevenKeysInOrderAndLeavesTheOthersAsTheyWere)
{
    useTools("1");
    installAll();
    settings.writeText(setting::UseQxn, u"0"_s);
    versions.versions[runtime] = u"7.2.0.0"_s;
    const std::string before = read("C:\\DATA\\WfxUser.dat");
    check.Versionscheck(QString());

    const std::string after = read("C:\\DATA\\WfxUser.dat");
    // The old file stays as a byte-for-byte prefix, and the user's section is appended with CR LF
    // ends. Its seven keys come in a fixed order, a switched-off tool writes an empty value, and a
    // mismatched version is still written as found.
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size()),
              "[neu]\r\nQuilmar_Ver=1.0.0\r\nRechner_Name=WS07\r\nSPARLIN_Ver=4.2.0.1\r\nYRF_Ver=2.1.0.0\r\n"
              "CORVANE_Ver=7.2.0.0\r\nZUV_SRV_Ver=1.4.0.0\r\nQXN_Ver=\r\n");

    // A later check writes the section again in place; a tool no longer found reads "no Info".
    versions.versions.erase(flash);
    check.Versionscheck(QString());
    EXPECT_EQ(registered("SPARLIN_Ver"), "no Info");
    // The section names show no second user section was added by the later check.
    EXPECT_EQ(kit::ini::sectionNames(native("C:\\DATA\\WfxUser.dat")),
              (std::vector<std::string> {"colleague", "tester", "other", "neu"}));
}

TEST(VersionCheck, EachRowComparesItsOwnVersionsAndSetsItsButtons)
{
    struct Case {
        const char* name;
        std::function<void(VersionCheckSetup&)> arrange;
        Lamp lamp;                   // of the row under test
        std::function<Lamp(const VersionCheckSetup&)> shown;
        std::array<bool, 6> buttons; // Command1, 3, 4, 7, 10, 14
    };
    // Each row starts from all files installed, and arrange switches on only the tool under test.
    // The expected buttons show which ones that tool's result enables.
    const Case cases[] = {
        {"found without a reference key: a mismatch, not missing information",
         [](VersionCheckSetup& t) {
             // With only the CORVANE reference left, the flash tool's version has an empty
             // reference and blinks, yet its button Command1 is still enabled.
             t.write("C:\\DATA\\Toolversionen.asc", "[CORVANE]\nCORVANE=7.3.0.0\n");
             t.settings.writeText(setting::UseSparlint, u"1"_s);
         },
         differs("SPARLIN Version IST: ", "4.2.0.1", ""), [](const VersionCheckSetup& t) { return lamp(t.LED2); },
         {true, false, false, false, false, false}},
        {"an older version than the reference",
         [](VersionCheckSetup& t) {
             t.settings.writeText(setting::UseBrax, u"1"_s);
             // A version below the reference is a mismatch as well, and Command7 is still enabled.
             t.versions.versions[testProcedure] = u"3.0.1.9"_s;
         },
         differs("BRAX Version IST: ", "3.0.1.9", "3.0.2.0"), [](const VersionCheckSetup& t) { return lamp(t.LED6); },
         {false, false, false, true, false, false}},
        {"coding tool not found",
         [](VersionCheckSetup& t) {
             t.settings.writeText(setting::UseQxn, u"1"_s);
             t.versions.versions.erase(coding);
             // The button is enabled first to show that a tool not found disables it again.
             t.Command10.setEnabled(true);
         },
         noInformation("QXN Version IST: ", "no Info"), [](const VersionCheckSetup& t) { return lamp(t.LED7); },
         {false, false, false, false, false, false}},
        {"newer flash tool found, its server library missing",
         [](VersionCheckSetup& t) {
             t.settings.writeText(setting::UseYrf, u"1"_s);
             // Without the server library, the newer flash tool's lamp still matches, but no
             // button is enabled.
             t.versions.versions.erase(serverLibrary);
         },
         same("YRF Version IST: ", "2.1.0.0"), [](const VersionCheckSetup& t) { return lamp(t.LED4); },
         {false, false, false, false, false, false}},
        {"server library then shows no information",
         [](VersionCheckSetup& t) {
             t.settings.writeText(setting::UseYrf, u"1"_s);
             t.versions.versions.erase(serverLibrary);
         },
         noInformation("ZUVSRV Version IST: ", "no Info"), [](const VersionCheckSetup& t) { return lamp(t.LED5); },
         {false, false, false, false, false, false}},
        {"server library found without the newer flash tool",
         [](VersionCheckSetup& t) {
             t.settings.writeText(setting::UseYrf, u"1"_s);
             // A server library found without the newer flash tool is not compared: its lamp shows
             // no information but still names the version found.
             t.versions.versions.erase(newerFlash);
         },
         noInformation("ZUVSRV Version IST: ", "1.4.0.0"), [](const VersionCheckSetup& t) { return lamp(t.LED5); },
         {false, false, false, false, false, false}},
        {"runtime found enables the tool set and the interface-handler server",
         [](VersionCheckSetup& t) { t.settings.writeText(setting::UseCorvane, u"1"_s); },
         same("CORVANE Version IST: ", "7.3.0.0"), [](const VersionCheckSetup& t) { return lamp(t.LED3); },
         {false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersionCheckSetup t;
        t.installAll();
        c.arrange(t);
        t.check.Versionscheck(QString());
        EXPECT_EQ(c.shown(t), c.lamp);
        EXPECT_EQ(t.buttons(), c.buttons);
    }
}

TEST_F(VersionCheckTest, LaterChecksKeepWhatTheyDoNotLookAt)
{
    useTools("1");
    installAll();
    check.Versionscheck(QString());

    // The runtime gone: its lamp shows no information, its buttons stay enabled.
    versions.versions.erase(runtime);
    // The test-procedure tool no longer checked: its button stays, its lamp shows no information.
    settings.writeText(setting::UseBrax, u"0"_s);
    // The flash tool no longer checked: the register keeps its version from the first check.
    settings.writeText(setting::UseSparlint, u"0"_s);
    check.Versionscheck(QString());

    // For tools no longer checked, the lamps show the version found last. The runtime that
    // vanished reads "no Info" in both its lamp and the register.
    EXPECT_EQ(lamp(LED3), noInformation("CORVANE Version IST: ", "no Info"));
    EXPECT_EQ(lamp(LED6), noInformation("BRAX Version IST: ", "3.0.2.0"));
    EXPECT_EQ(lamp(LED2), noInformation("SPARLIN Version IST: ", "4.2.0.1"));
    EXPECT_EQ(buttons(), (std::array<bool, 6> {true, true, true, true, true, true}));
    EXPECT_EQ(registered("CORVANE_Ver"), "no Info");
    EXPECT_EQ(registered("SPARLIN_Ver"), "4.2.0.1");
}

// A shutdown inside the box of a file without a version (it took the user out
// of the register) ends the check: the register is not written back, no
// later tool is looked at, the pointer is the default one.
TEST_F(VersionCheckTest, AShutdownWhileAFileIsReadEndsTheCheckWithoutWritingTheRegister)
{
    useTools("1");
    installAll();
    versions.versions.erase(coding);
    versions.whileReading = [this](const QString& file) {
        if (file == QString::fromUtf8(coding))
            programEnd.request();
    };
    const std::string registerBefore = read("C:\\DATA\\WfxUser.dat");
    check.Versionscheck(QString());
    EXPECT_EQ(read("C:\\DATA\\WfxUser.dat"), registerBefore);
    // Three reads, the third being the coding tool, show the check stopped at the file whose box
    // saw the shutdown.
    EXPECT_EQ(versions.asked.size(), 3) << "runtime, test-procedure and coding tool";
    EXPECT_FALSE(hourglassShown());
}

TEST_F(VersionCheckTest, MissingReferenceListIsReportedOnceAndChangesNothing)
{
    useTools("1");
    installAll();
    // A lamp and a button set beforehand show that a missing list leaves them as they were.
    LED3.setLedcolor(1);
    Command3.setEnabled(true);
    remove("C:\\DATA\\Toolversionen.asc");
    const std::string before = read("C:\\DATA\\WfxUser.dat");
    // The box names the full path at which the list was looked for.
    prompter.expectMessage(u"Versionsinfo Datei: \n\rC:\\DATA\\Toolversionen.asc\n\r nicht gefunden!"_s,
                           kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    check.Versionscheck(QString());
    EXPECT_TRUE(versions.asked.isEmpty());
    EXPECT_EQ(LED3.ledcolor(), 1);
    EXPECT_TRUE(LED3.toolTip().isEmpty());
    EXPECT_TRUE(Command3.isEnabled());
    EXPECT_EQ(read("C:\\DATA\\WfxUser.dat"), before);
    EXPECT_FALSE(hourglassShown());

    // Without an entry in the tool-folder table the list is missing as well.
    write("C:\\QUILMAR\\quilmar.ini", "[TOOL]\nWfxUser.dat=C:\\DATA\n");
    // With no folder entry for the list, the path is just a backslash and the file name.
    prompter.expectMessage(u"Versionsinfo Datei: \n\r\\Toolversionen.asc\n\r nicht gefunden!"_s,
                           kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    check.Versionscheck(QString());
}

TEST_F(VersionCheckTest, MenuItemFlipsKeepsItsStateAndChecks)
{
    useTools("1");
    installAll();
    // Each click flips the item, stores the new state as False or True, and runs the check.
    // Turning it off leaves the lamps at no information and writes no register entry; turning it
    // on lights the lamps and registers the program version.
    check.online_Versions_check_Click();
    EXPECT_FALSE(online_Versions_check.isChecked());
    EXPECT_EQ(settings.readText(setting::VersionCheck), u"False"_s);
    EXPECT_EQ(LED3.ledcolor(), 2);
    EXPECT_FALSE(registered("Quilmar_Ver"));

    check.online_Versions_check_Click();
    EXPECT_TRUE(online_Versions_check.isChecked());
    EXPECT_EQ(settings.readText(setting::VersionCheck), u"True"_s);
    EXPECT_EQ(LED3.ledcolor(), 1);
    EXPECT_EQ(registered("Quilmar_Ver"), "1.0.0");
}

TEST(FileVersionReader, AFileWithoutVersionOrWithoutAFolderIsReportedAndHasNone)
{
    MainWindowSetup t;
    // FileVersionReader reads the product version from an actual file in the folder the tool table
    // gives.
    FileVersionReader reader(t.prompter, t.paths);
    // buildPe with no options makes a program image that the reader must report as 7.3.0.12.
    const std::vector<std::uint8_t> program = pe_test::buildPe({});
    std::filesystem::create_directories(t.native("C:\\QXN"));
    kit::test::writeFile(t.native("C:\\QXN\\QXNEXPER.EXE"), std::string(program.begin(), program.end()));
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nQXNEXPER.INI=C:\\QXN\n");
    EXPECT_EQ(reader.productVersion(t.tools.app(u"QXNEXPER.INI"_s, u"QXNEXPER.EXE"_s)), u"7.3.0.12"_s);

    t.write("C:\\CORVANE\\BIN\\voktx32.exe", "not a program");
    // A file that is no program image yields a box naming it and an empty version. The lowercase
    // key finds the same [APP] entry as the uppercase one.
    t.prompter.expectMessage(u"Es konnte keine Versions-Info der Datei: \n\rC:\\CORVANE\\BIN\\voktx32.exe\n\rermittelt werden!"_s,
                             kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    EXPECT_EQ(reader.productVersion(t.tools.app(u"corvane.ini"_s, u"voktx32.exe"_s)), QString());

    // The drive's root is not searched for a tool whose folder is not configured.
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    // A copy at the drive root is ignored. With no folder configured, the path is a bare backslash
    // and the file name, and reading it fails.
    kit::test::writeFile(t.native("C:\\QXNEXPER.EXE"), std::string(program.begin(), program.end()));
    t.prompter.expectMessage(u"Es konnte keine Versions-Info der Datei: \n\r\\QXNEXPER.EXE\n\rermittelt werden!"_s,
                             kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    EXPECT_EQ(reader.productVersion(t.tools.app(u"QXNEXPER.INI"_s, u"QXNEXPER.EXE"_s)), QString());
}

}
}
