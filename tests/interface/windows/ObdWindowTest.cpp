/*
 * Exercises the OBD configuration window, reached through InterfaceWindows, against faked serial
 * ports and a faked obd.ini. The constructor writes quilmar.ini pointing at the ini folder, writes
 * obd.ini with an [OBD] section and two unit sections, and sets up the fake ports. windows().obd()
 * then builds the window, which probes the ports as it is set up, and obd() adds the units "_",
 * "A" and "B". The tests check which ports are offered, how a unit maps to its section, when
 * values are written, probing again after an unload, and opening the info document.
 */
#include "interface/windows/InterfaceWindows.h"

#include "tests/core/support/MainWindowFixture.h"
#include "tests/interface/support/WindowServices.h"
#include "tests/support/ComboEntries.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using State = kit::test::FakeSerialPorts::State;

namespace quilmar {
namespace {

const char* const obdIni = "C:\\CORVANE\\BIN\\obd.ini";

class ObdWindowTest : public test::MainWindowFixture {
protected:
    ObdWindowTest()
    {
        // Both the OBD.INI and CORVANE.INI folders point at the same place, where obdIni lies.
        write("C:\\QUILMAR\\quilmar.ini", "[APP]\nOBD.INI=C:\\CORVANE\\BIN\nCORVANE.INI=C:\\CORVANE\\BIN\n");
        // Stored ports are spelled "COM…" while the lists show "Com…", so a value written back by
        // the window can be told apart from the one the file started with.
        write(obdIni, "[OBD]\nPORT=COM1\nHardware=OBD\nRETRY=2\n[UNIT_A]\nPort=COM3\nHARDWARE=USB\n[UNIT_B]\nPort=COM2\n");
        // Port number mapped to its state and two line flags. Ports 2 (busy) and 4 (both lines
        // set) are the ones expected to be left out of the offer.
        serialPorts.ports = {
            {1, {}},
            {2, {State::Busy, {}}},
            {3, {State::Free, {true, false}}},
            {4, {State::Free, {true, true}}},
            {5, {State::Free, {false, true}}},
            {16, {State::Free, {}}},
        };
        makeForm();
        // The window holder gets the fixture's services, the main form and an empty callback.
        settingsWindows = std::make_unique<InterfaceWindows>(test::windowServices(*this), *form, [] {});
    }

    frm_OBD& obd()
    {
        // The first call sets the window up and probes the ports; later calls return the same
        // window until it is unloaded.
        frm_OBD& window = windows().obd();
        for (const QString& unit : {u"_"_s, u"A"_s, u"B"_s})
            window.addUnit(unit);
        return window;
    }

    // activated is emitted by hand because setCurrentIndex does not send it, and it is the signal
    // a user pick sends.
    static void choose(QComboBox& list, const QString& entry)
    {
        const int index = list.findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    std::optional<std::string> value(const std::string& section, const std::string& key) const
    {
        return iniValue(obdIni, section, key);
    }

    std::unique_ptr<InterfaceWindows> settingsWindows;
    InterfaceWindows& windows() { return *settingsWindows; }
};

using kit::test::entries;

TEST_F(ObdWindowTest, OffersTheFreePortsWithoutBothLinesAsserted)
{
    frm_OBD& window = obd();
    EXPECT_EQ(window.windowTitle(), u"OBD-Konfiguration"_s);
    // Busy port 2 and port 4 with both lines asserted are missing from the offer, which keeps the
    // numeric order.
    EXPECT_EQ(entries(*window.Combo1), QStringList({u"Com1"_s, u"Com3"_s, u"Com5"_s, u"Com16"_s}));
    EXPECT_EQ(entries(*window.Combo3), QStringList({u"OBD"_s, u"USB"_s, u"ADS"_s}));
    // Port 4 is opened to read its lines, while busy port 2 and absent ports are skipped.
    EXPECT_EQ(serialPorts.read, (std::vector<int> {1, 3, 4, 5, 16})) << "busy and absent ports are not opened";
}

TEST_F(ObdWindowTest, APortThatFailsIsReportedAndTheProbeGoesOn)
{
    // Opening port 3 fails; its message is shown once and the probe goes on with ports 4, 5 and
    // 16.
    serialPorts.ports[3].state = State::FailsToOpen;
    prompter.expectMessage(u"Port already open"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    frm_OBD& window = obd();
    EXPECT_EQ(entries(*window.Combo1), QStringList({u"Com1"_s, u"Com5"_s, u"Com16"_s}));
}

TEST_F(ObdWindowTest, UnitChoiceShowsItsValuesAndWritesThemBackAsTheListsRead)
{
    frm_OBD& window = obd();
    // Unit "_" maps to the [OBD] section. Choosing it shows that section's values and writes them
    // back as the lists show them, so "COM1" becomes "Com1", while the RETRY key is kept.
    choose(*window.Combo2, u"_"_s);
    EXPECT_EQ(window.Combo1->currentText(), u"Com1"_s);
    EXPECT_EQ(window.Combo3->currentText(), u"OBD"_s);
    EXPECT_EQ(value("OBD", "PORT"), "Com1");
    EXPECT_EQ(value("OBD", "HARDWARE"), "OBD");
    EXPECT_EQ(value("OBD", "RETRY"), "2");

    // Unit "A" maps to [UNIT_A]; its hardware comes from that section's own key.
    choose(*window.Combo2, u"A"_s);
    EXPECT_EQ(value("UNIT_A", "Port"), "Com3");
    EXPECT_EQ(window.Combo3->currentText(), u"USB"_s);
}

TEST_F(ObdWindowTest, AUnitOnAPortNoLongerOfferedGetsTheMessage)
{
    frm_OBD& window = obd();
    // Unit B's stored COM2 is busy and therefore not offered; the box says so and the stored value
    // stays as it was.
    prompter.expectMessage(u"Der unter Unit: B voreingestellet COM-Port\n\rsteht nicht mehr zu Verfügung."_s,
                           kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    choose(*window.Combo2, u"B"_s);
    EXPECT_EQ(value("UNIT_B", "Port"), "COM2");
}

TEST_F(ObdWindowTest, ChoicesAreWrittenForTheChosenUnitOnly)
{
    frm_OBD& window = obd();
    const std::string before = read(obdIni);
    // Until a unit has been chosen, port and hardware picks have no section to go to and change
    // nothing in the file.
    choose(*window.Combo1, u"Com5"_s);
    choose(*window.Combo3, u"ADS"_s);
    EXPECT_EQ(read(obdIni), before) << "no unit chosen, nothing written";

    choose(*window.Combo2, u"A"_s);
    choose(*window.Combo1, u"Com16"_s);
    choose(*window.Combo3, u"ADS"_s);
    EXPECT_EQ(value("UNIT_A", "Port"), "Com16");
    EXPECT_EQ(value("UNIT_A", "HARDWARE"), "ADS");
    // Picks for unit A leave the [OBD] section untouched.
    EXPECT_EQ(value("OBD", "PORT"), "COM1");
}

TEST_F(ObdWindowTest, UnloadedAndTouchedAgainProbesAgain)
{
    obd();
    // The lines of port 16 change after the first probe; a window that is already set up is
    // expected not to notice.
    serialPorts.ports[16].lines = {true, true};
    windows().obd();
    EXPECT_EQ(entries(*windows().obd().Combo1), QStringList({u"Com1"_s, u"Com3"_s, u"Com5"_s, u"Com16"_s}))
        << "a window set up stays as it is";
    // Only after an unload, and once the queued commands have run, does the next call probe again
    // and drop Com16.
    windows().unloadAll();
    finishCommands();
    EXPECT_EQ(entries(*windows().obd().Combo1), QStringList({u"Com1"_s, u"Com3"_s, u"Com5"_s}));
}

TEST_F(ObdWindowTest, OkUnloadsTheWindow)
{
    frm_OBD& window = obd();
    // OK hides the window and counts as an unload, so the next call sets it up again and opens
    // ports anew.
    window.Command1->click();
    EXPECT_TRUE(window.isHidden());
    serialPorts.read.clear();
    windows().obd();
    EXPECT_FALSE(serialPorts.read.empty()) << "set up again";
}

TEST_F(ObdWindowTest, InfoButtonOpensTheDocumentOrSaysItIsMissing)
{
    frm_OBD& window = obd();
    // The document is looked for in the program folder; while it is missing a critical box names
    // it and nothing is opened.
    prompter.expectMessage(u"C:\\QUILMAR\\USB-OBD.pdf nicht vorhanden."_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                           QString(), kit::BoxButton::Ok);
    window.Command3->click();
    EXPECT_TRUE(shell.opened.empty());

    write("C:\\QUILMAR\\USB-OBD.pdf", "%PDF");
    window.Command3->click();
    ASSERT_EQ(shell.opened.size(), 1U);
    // The shell is handed a local file URL built from the native spelling of the path.
    EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(QString::fromStdString(native("C:\\QUILMAR\\USB-OBD.pdf").string())));
}

TEST_F(ObdWindowTest, AnInfoDocumentThatNoProgramOpensIsSaid)
{
    frm_OBD& window = obd();
    write("C:\\QUILMAR\\USB-OBD.pdf", "%PDF");
    // The fake shell finds no program for the file: the open attempt is still recorded and a box
    // names the path in both spellings.
    shell.finds = false;
    prompter.expectMessage(u"Für C:\\QUILMAR\\USB-OBD.pdf wurde kein Programm gefunden, das die Datei öffnen kann.\r\n"_s
                                 + QString::fromStdString(native("C:\\QUILMAR\\USB-OBD.pdf").string()),
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    window.Command3->click();
    EXPECT_EQ(shell.opened.size(), 1U);
}

}
}
