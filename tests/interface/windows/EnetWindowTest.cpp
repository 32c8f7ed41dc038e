/*
 * Exercises the ENET configuration window against a faked corvane.ini. Each test writes the
 * [xethernet] section through gateway(), builds the window with open(), drives its widgets as a
 * user would and reads the file back through value(). The window gets the fixture's fakes as its
 * services and an unload callback that appends "unload" to the log, so a test can tell when the
 * window closed itself. The cases cover defaults for a missing section, loading without writing,
 * header format codes, tester address pairs, the autodetect switch, the host probe that gates OK,
 * and starting the gateway search program.
 */
#include "interface/windows/frm_ENET.h"

#include "tests/core/support/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// The one file the window reads and writes here; gateway() and value() both use it, and the window
// is expected to keep writing to it even after the settings that point to it change.
const char* const corvaneIni = "C:\\CORVANE\\BIN\\corvane.ini";

class EnetWindowTest : public test::MainWindowFixture {
protected:
    // make_unique builds the new window before the assignment destroys any earlier one, so each
    // call leaves exactly one live window; the returned reference holds until the next open() or
    // the end of the test.
    frm_ENET& open()
    {
        // The lambda is the unload callback: buttons that close the window, Command1 and Command3,
        // are expected to call it, which the tests check through the log.
        window = std::make_unique<frm_ENET>(
            frm_ENET::Services {prompter, trace, paths, ini, tools, clock, hostProbe, processes,
                                services().programFolder},
            [this] { log.push_back("unload"); });
        return *window;
    }

    // Replaces the whole file, so every test starts from the same sections; each key passed in
    // needs its own trailing newline, as in "RemoteHost=ZGW01\n".
    void gateway(const std::string& keys) { write(corvaneIni, "[Configuration]\nInterface=ENET\n[xethernet]\n" + keys); }

    // setCurrentIndex does not emit activated, and activated is the signal a user pick sends, so
    // it is emitted by hand. A failed ASSERT_GE returns from choose() only, not from the calling
    // test.
    static void choose(QComboBox& list, const QString& entry)
    {
        const int index = list.findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    std::optional<std::string> value(const std::string& key) const { return iniValue(corvaneIni, "xethernet", key); }

    std::unique_ptr<frm_ENET> window;
};

TEST_F(EnetWindowTest, AFileWithoutTheSectionGetsTheDefaults)
{
    // Without gateway() the file holds no [xethernet] section, so the window is expected to write
    // the three defaults at once and show them: Autodetect checked, the host field and Host_Test
    // disabled, OK (Command3) enabled.
    frm_ENET& enet = open();
    EXPECT_EQ(enet.windowTitle(), u" ENET-Configuration"_s);
    EXPECT_EQ(value("RemoteHost"), "Autodetect");
    EXPECT_EQ(value("TesterAddress"), "F4,F5");
    EXPECT_EQ(value("HeaderFormat"), "0");
    EXPECT_TRUE(enet.Check_Autodetect->isChecked());
    EXPECT_EQ(enet.RemoteHost->text(), u"Autodetect"_s);
    EXPECT_FALSE(enet.RemoteHost->isEnabled());
    EXPECT_FALSE(enet.Host_Test->isEnabled());
    EXPECT_TRUE(enet.Command3->isEnabled());
    EXPECT_EQ(enet.Tester_ID[0]->currentText(), u"F4"_s);
    EXPECT_EQ(enet.Tester_ID[1]->currentText(), u"F5"_s);
    EXPECT_TRUE(enet.Option1->isChecked());
    // Command1 closes the window, which shows up as the single "unload" entry in the log.
    enet.Command1->click();
    EXPECT_EQ(log, test::Log {"unload"});
}

TEST_F(EnetWindowTest, LoadingAStoredConfigurationWritesNothing)
{
    // Each host comes with whether the checkbox should be on; only the exact spelling "Autodetect"
    // counts, so lower-case "autodetect" is shown as a typed host with the field enabled.
    const std::pair<const char*, bool> hosts[] = {{"ZGW01", false}, {"autodetect", false}, {"Autodetect", true}};
    for (const auto& [host, automatic] : hosts) {
        gateway(std::string("RemoteHost=") + host + "\nTesterAddress=F1,FA\nHeaderFormat=1\n");
        // Snapshot of the file, to prove that loading a complete section rewrites nothing.
        const std::string before = read(corvaneIni);
        frm_ENET& enet = open();
        EXPECT_EQ(read(corvaneIni), before) << host;
        EXPECT_EQ(enet.RemoteHost->text(), QString::fromUtf8(host));
        EXPECT_EQ(enet.Check_Autodetect->isChecked(), automatic) << host;
        EXPECT_EQ(enet.RemoteHost->isEnabled(), !automatic) << host;
        EXPECT_EQ(enet.Host_Test->isEnabled(), !automatic) << host;
        EXPECT_EQ(enet.Command3->isEnabled(), automatic) << host;
        EXPECT_EQ(enet.Tester_ID[0]->currentText(), u"F1"_s);
        EXPECT_EQ(enet.Tester_ID[1]->currentText(), u"FA"_s);
        EXPECT_TRUE(enet.Option2->isChecked());
    }
}

// The format is stored as the option that shows it.
TEST_F(EnetWindowTest, AnyHeaderFormatButZeroShowsThreeBytesAndIsStoredAsOne)
{
    // Pairs of stored and expected written code: "0" stays, while "1", "2" and even "x" all select
    // Option2 and are rewritten as "1" as soon as the window opens.
    const std::pair<const char*, const char*> cases[] = {{"0", "0"}, {"1", "1"}, {"2", "1"}, {"x", "1"}};
    for (const auto& [stored, written] : cases) {
        gateway(std::string("RemoteHost=ZGW01\nTesterAddress=F1,FA\nHeaderFormat=") + stored + "\n");
        frm_ENET& enet = open();
        EXPECT_EQ(enet.Option2->isChecked(), std::string(written) == "1") << stored;
        EXPECT_EQ(value("HeaderFormat"), written) << stored;
        EXPECT_EQ(value("RemoteHost"), "ZGW01");
        EXPECT_EQ(value("TesterAddress"), "F1,FA");
    }
}

// A stored address that is no entry leaves its list empty; a choice in the
// other list is not written with a bare comma, and a box says which list
// still needs an address. Once both show one, the pair is written.
TEST_F(EnetWindowTest, StoredTesterAddressThatIsNoEntryIsReportedAndKept)
{
    // One stored pair in which one address is missing from the lists; "empty" is the index of the
    // list that ends up showing nothing.
    struct Case {
        const char* stored;
        int empty; // the list that shows no address
    };
    // "F4,E9" leaves the second list (index 1) empty; "E9,F5" leaves the first (index 0) empty.
    for (const Case& c : {Case {"F4,E9", 1}, Case {"E9,F5", 0}}) {
        SCOPED_TRACE(c.stored);
        gateway(std::string("RemoteHost=ZGW01\nTesterAddress=") + c.stored + "\nHeaderFormat=0\n");
        // Loading the unknown address is expected to raise this box once, answered Ok, before the
        // window is usable.
        prompter.expectMessage(u"Eigenschaft 'Text' ist schreibgeschützt"_s, kit::BoxStyle::OkOnly, QString(),
                               kit::BoxButton::Ok);
        frm_ENET& enet = open();
        // The list that does show an address: empty 1 gives shown 0, empty 0 gives shown 1.
        const int shown = 1 - c.empty;
        // mid(3 * shown, 2) cuts the shown address out of the stored text: shown 0 on "F4,E9"
        // gives "F4", shown 1 on "E9,F5" gives "F5".
        EXPECT_EQ(enet.Tester_ID[shown]->currentText(), QString::fromLatin1(c.stored).mid(3 * shown, 2));
        EXPECT_TRUE(enet.Tester_ID[c.empty]->currentText().isEmpty());

        // The box names the list still missing its address, counting from 1: empty 1 asks for the
        // "2." address.
        prompter.expectMessage(u"Die Tester-Adressen werden nur als Paar gespeichert.\n\rWählen Sie auch die "_s
                                   + QString::number(c.empty + 1) + u". Tester-Adresse aus."_s,
                               kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
        // Picking in the list that already shows an address must raise the box above and leave the
        // stored pair untouched.
        choose(*enet.Tester_ID[shown], u"F2"_s);
        EXPECT_EQ(prompter.pending(), 0u);
        EXPECT_EQ(value("TesterAddress"), c.stored) << "never one address with a bare comma";
        choose(*enet.Tester_ID[c.empty], u"FA"_s);
        // The first list is written before the comma: with empty 1 the pair is F2,FA, with empty 0
        // it is FA,F2.
        EXPECT_EQ(value("TesterAddress"), c.empty == 1 ? "F2,FA" : "FA,F2");
    }
}

TEST_F(EnetWindowTest, AutodetectSwitchWritesAtOnce)
{
    gateway("RemoteHost=Autodetect\nTesterAddress=F4,F5\nHeaderFormat=0\n");
    frm_ENET& enet = open();
    // Unchecking Autodetect writes the fixed address to the file at once, before any OK, and
    // unlocks the host field and its test while disabling OK until a test succeeds.
    enet.Check_Autodetect->click();
    EXPECT_EQ(value("RemoteHost"), "169.254.255.255");
    EXPECT_EQ(enet.RemoteHost->text(), u"169.254.255.255"_s);
    EXPECT_TRUE(enet.RemoteHost->isEnabled());
    EXPECT_TRUE(enet.Host_Test->isEnabled());
    EXPECT_FALSE(enet.Command3->isEnabled());
    // Closing with Command1 keeps what was already written.
    enet.Command1->click();
    EXPECT_EQ(value("RemoteHost"), "169.254.255.255");

    // A fresh window reads the written address; checking the box again writes "Autodetect" back at
    // once.
    frm_ENET& again = open();
    again.Check_Autodetect->click();
    EXPECT_EQ(value("RemoteHost"), "Autodetect");
    EXPECT_FALSE(again.RemoteHost->isEnabled());
    EXPECT_TRUE(again.Command3->isEnabled());
}

TEST_F(EnetWindowTest, ATypedHostIsSubmittedOnlyAfterItAnswered)
{
    gateway("RemoteHost=169.254.255.255\nTesterAddress=F4,F5\nHeaderFormat=0\n");
    // The fake probe answers only for "zgw02", so every other host counts as unreachable.
    hostProbe.answering = {u"zgw02"_s};
    frm_ENET& enet = open();

    enet.RemoteHost->setText(u"  nohost "_s);
    // Testing trims the typed host, so "  nohost " becomes "nohost" in the field and in the
    // tooltip.
    enet.Host_Test->click();
    EXPECT_EQ(enet.RemoteHost->text(), u"nohost"_s);
    EXPECT_FALSE(enet.Command3->isEnabled());
    // An unreachable host turns the text red, explains itself in the tooltip and leaves OK
    // disabled.
    EXPECT_EQ(enet.RemoteHost->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(enet.RemoteHost->toolTip(),
              u"HOST nohost ist  n i c h t  erreichbar.\n\rPrüfen Sie die IP-Adresse oder tragen Sie die IP-Adresse ein."_s);

    enet.RemoteHost->setText(u"zgw02"_s);
    // Any edit resets the text colour to the palette default, dropping the earlier verdict.
    EXPECT_EQ(enet.RemoteHost->palette().color(QPalette::Text), QPalette().color(QPalette::Text));
    enet.Host_Test->click();
    EXPECT_TRUE(enet.Command3->isEnabled());
    EXPECT_EQ(enet.RemoteHost->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(enet.RemoteHost->toolTip(), u"HOST zgw02 ist erreichbar."_s);
    // The wait cursor shown during the probe is expected to be gone once the probe has answered.
    EXPECT_FALSE(hourglassShown());

    enet.RemoteHost->setText(u"zgw02x"_s);
    // OK is tied to the exact text that was tested, so any edit disables it until the next test.
    EXPECT_FALSE(enet.Command3->isEnabled()) << "typing after the test needs a new one";
    enet.RemoteHost->setText(u"zgw02"_s);
    enet.Host_Test->click();
    // A successful test writes nothing; only OK (Command3) stores the host and then unloads the
    // window.
    EXPECT_EQ(value("RemoteHost"), "169.254.255.255");
    enet.Command3->click();
    EXPECT_EQ(value("RemoteHost"), "zgw02");
    EXPECT_EQ(log, test::Log {"unload"});
}

TEST_F(EnetWindowTest, HeaderFormatOptionsWriteTheirCode)
{
    // The file holds code 2, so the window opens with Option2; each click then writes its own
    // code, 0 for Option1 and 1 for Option2.
    gateway("RemoteHost=Autodetect\nTesterAddress=F4,F5\nHeaderFormat=2\n");
    frm_ENET& enet = open();
    enet.Option1->click();
    EXPECT_EQ(value("HeaderFormat"), "0");
    enet.Option2->click();
    EXPECT_EQ(value("HeaderFormat"), "1");
}

TEST_F(EnetWindowTest, TheWindowWritesWhereItReadEvenWhenTheTableChangesMeanwhile)
{
    gateway("RemoteHost=Autodetect\nTesterAddress=F4,F5\nHeaderFormat=0\n");
    frm_ENET& enet = open();
    // After the window is open, both the application's ini and state.FilePath are pointed
    // elsewhere; the next write must still reach corvaneIni.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\OTHER\n");
    state.FilePath = u"C:\\SPARLINT\\BIN\\SPARLINT.INI"_s;
    choose(*enet.Tester_ID[1], u"FA"_s);
    EXPECT_EQ(value("TesterAddress"), "F4,FA");
}

TEST_F(EnetWindowTest, GatewaySearchStartsInTheProgramFolder)
{
    // The search program is looked for in the program folder; while it is absent a critical box
    // names it and no process starts.
    frm_ENET& enet = open();
    prompter.expectMessage(u"C:\\QUILMAR\\ZGW_Search.exe nicht vorhanden."_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                           QString(), kit::BoxButton::Ok);
    enet.ZGW_Search->click();
    EXPECT_TRUE(processes.starts.empty());

    // An empty file is enough to count as present.
    write("C:\\QUILMAR\\ZGW_Search.exe", "");
    enet.ZGW_Search->click();
    ASSERT_EQ(processes.starts.size(), 1U);
    // Started with no arguments, the program folder as working directory and a normal focused
    // window.
    EXPECT_EQ(processes.starts[0], (kit::ProcessStart {u"C:\\QUILMAR\\ZGW_Search.exe"_s, {}, u"C:\\QUILMAR"_s,
                                                       kit::WindowStyle::NormalFocus}));

    // A start failure shows its description in a plain OkOnly box.
    processes.failure = kit::AppError {5, u"Ungültiger Prozeduraufruf oder ungültiges Argument"_s};
    prompter.expectMessage(u"Ungültiger Prozeduraufruf oder ungültiges Argument"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    enet.ZGW_Search->click();
}

}
}
