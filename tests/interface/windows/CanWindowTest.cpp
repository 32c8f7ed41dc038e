/*
 * Tests the Vector CAN window against a registry file of driver channels and the Can32.ini at
 * can32. Each test writes the INI, optionally changes registryText, then calls open(), which
 * writes the registry file and builds the window with callbacks that log. Choosing a unit in
 * Combo2 shows the settings from its Tester_N section and writes nothing. Choosing a channel, a
 * bit rate, an address or a switch writes only that value.
 */
#include "interface/windows/frm_Vector_CAN.h"

#include "platform/text/QtWindows1252.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/ComboEntries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::HasSubstr;

namespace quilmar {
namespace {

// The INI path that the window reads and writes.
const char* const can32 = "C:\\CORVANE\\BIN\\Can32.ini";

// A driver channel's registration: hardware type, channel and index.
std::string driverKey(int channel, const std::string& values)
{
    // Builds one .reg section for driver channel N, with its values followed by a blank line.
    return "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane" + std::to_string(channel) + "]\r\n"
        + values + "\r\n";
}

// Example: hardware(0x10, 2, 11) gives hwType=dword:00000010, hwChannel=dword:00000002 and
// hwIndex=dword:0000000b.
std::string hardware(int type, int hwChannel, int hwIndex)
{
    char text[160];
    std::snprintf(text, sizeof text, "\"hwType\"=dword:%08x\r\n\"hwChannel\"=dword:%08x\r\n\"hwIndex\"=dword:%08x\r\n", type,
                  hwChannel, hwIndex);
    return text;
}

class CanWindowTest : public test::MainWindowFixture {
protected:
    CanWindowTest()
    {
        state.Can32IniPath = QString::fromUtf8(can32);
        // Driver channels 0, 2 and 3: units "_", "B" and "C"; channel 1 is
        // not served and channel 5 is a CANcaseXL with index 11.
        registryText = "REGEDIT4\r\n\r\n" + driverKey(0, hardware(0x0F, 0, 0)) + driverKey(1, "\"hwChannel\"=dword:0000005e\r\n")
            + driverKey(2, hardware(0x15, 1, 0)) + driverKey(3, hardware(0x10, 2, 11));
    }

    // Writes the registry file first, so changes to registryText before the call take effect. Each
    // call replaces the window.
    frm_Vector_CAN& open()
    {
        kit::test::writeFile(temp / "registry.reg", registryText);
        window = std::make_unique<frm_Vector_CAN>(
            frm_Vector_CAN::Services {state, prompter, trace, ini, registry, developers},
            [this] { log.push_back("Combo3_Click"); }, [this] { log.push_back("unload"); });
        return *window;
    }

    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // window's handler.
    static void choose(QComboBox& list, const QString& entry)
    {
        const int index = list.findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

    // Returns nullopt when the section or the key is absent.
    std::optional<std::string> value(const std::string& section, const std::string& key) const
    {
        return iniValue(can32, section, key);
    }

    std::string registryText;
    std::unique_ptr<frm_Vector_CAN> window;
};

using kit::test::entries;

// Driver channels 0, 2 and 3 appear as units _, B, C and as channels CORVANE_1, _3, _4. Only the
// unit list starts enabled.
TEST_F(CanWindowTest, ListsTheServedChannelsAndLetsOnlyAUnitBeChosenFirst)
{
    frm_Vector_CAN& can = open();
    EXPECT_EQ(can.windowTitle(), u"Vector CAN-Konfiguration"_s);
    EXPECT_EQ(entries(*can.Combo2), QStringList({u"_"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(entries(*can.Combo1), QStringList({u"CORVANE_1"_s, u"CORVANE_3"_s, u"CORVANE_4"_s}));
    EXPECT_EQ(entries(*can.Combo4),
              QStringList({u"HIGHSPEED(500kb)"_s, u"HIGHSPEED(250kb)"_s, u"LOWSPEED(100kb)"_s}));
    EXPECT_TRUE(can.Combo2->currentText().isEmpty());
    EXPECT_TRUE(can.Combo2->isEnabled());
    for (QWidget* control : {static_cast<QWidget*>(can.Check1), static_cast<QWidget*>(can.Check2),
                             static_cast<QWidget*>(can.Combo1), static_cast<QWidget*>(can.Combo4),
                             static_cast<QWidget*>(can.Tester_ID)})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(can.Command2->isHidden()) << "the developer button is for developers only";
}

TEST_F(CanWindowTest, DeveloperSeesTheDiagnosticsButton)
{
    state.UserName = u"Tester"_s;
    // The user name matches the developer entry even though its case differs.
    developers = {u"TESTER"_s};
    frm_Vector_CAN& can = open();
    EXPECT_FALSE(can.Command2->isHidden());
    choose(*can.Combo2, u"_"_s);
    // The diagnostics button reports both lists' states in turn.
    prompter.expectMessage(u"Combo1: -1"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"Combo2: _0"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    can.Command2->click();
}

TEST_F(CanWindowTest, ChoosingUnitsOfAValidFileLeavesItByteForByteUnchanged)
{
    write(can32,
          "; CAN interface handler\n[Tester_0]\nCVN_Channel = 1\nUbatt_Ignition_Sim=1\nDIAG_SilentCan=0\nUseSaFromInifile=0\n"
          "OSEK_ECU=0xF1\n[Tester_2]\nCVN_Channel=3\nUbatt_Ignition_Sim=0\nDIAG_SilentCan=1\nUseSaFromInifile=1\nOSEK_ECU=0xFA\n"
          "[Tester_3]\nCVN_Channel=4\nUbatt_Ignition_Sim=0\nDIAG_SilentCan=0\nUseSaFromInifile=1\nOSEK_ECU=0xF4\n"
          "[CORVANE_1]\nCAN_BTR0=0x41\n[CORVANE_3]\nCAN_BTR0=0x49\n[CORVANE_4]\nCAN_BTR0=0x43\n");
    const std::string before = read(can32);
    frm_Vector_CAN& can = open();

    choose(*can.Combo2, u"B"_s);
    // Unit B is driver channel 2; its CVN_Channel=3 selects CORVANE_3.
    EXPECT_EQ(can.Combo1->currentText(), u"CORVANE_3"_s) << "unit B uses its own channel, not a list position";
    EXPECT_EQ(can.Combo4->currentText(), u"LOWSPEED(100kb)"_s);
    EXPECT_FALSE(can.Check1->isChecked());
    EXPECT_TRUE(can.Check2->isChecked());
    EXPECT_EQ(can.Tester_ID->currentText(), u"0xFA"_s);
    // Type 0x15 is a CANcaseXL, index 0 shows as "1.", and hardware channel 1 shows as 2.
    EXPECT_EQ(can.Label4->text(), u"1. CANcaseXL"_s);
    EXPECT_EQ(can.Label5->text(), u"2"_s);

    choose(*can.Combo2, u"C"_s);
    EXPECT_EQ(can.Combo1->currentText(), u"CORVANE_4"_s);
    EXPECT_EQ(can.Combo4->currentText(), u"HIGHSPEED(250kb)"_s);
    // Index 11 plus one gives "12.", type 16 is Unknown, and hardware channel 2 shows as 3.
    EXPECT_EQ(can.Label4->text(), u"12. Unknown"_s) << "indexes above 9 in decimal";
    EXPECT_EQ(can.Label5->text(), u"3"_s);

    choose(*can.Combo2, u"_"_s);
    EXPECT_EQ(can.Combo1->currentText(), u"CORVANE_1"_s);
    EXPECT_TRUE(can.Check1->isChecked());
    EXPECT_EQ(can.Label4->text(), u"1. CANcardXL"_s);
    for (QWidget* control : {static_cast<QWidget*>(can.Check1), static_cast<QWidget*>(can.Combo1),
                             static_cast<QWidget*>(can.Tester_ID)})
        EXPECT_TRUE(control->isEnabled());

    EXPECT_EQ(read(can32), before);
}

// Showing a unit's settings writes nothing: a value the window shows in
// another form stays as it is until the user changes it.
TEST_F(CanWindowTest, ChoosingAUnitWritesNothing)
{
    // The nonzero values 2 and 7 show as checked boxes without being rewritten as 1.
    write(can32, "[Tester_0]\nOSEK_ECU=0xF4\nUbatt_Ignition_Sim=2\nDIAG_SilentCan=7\n[Tester_2]\nCVN_Channel=3\n"
                 "Ubatt_Ignition_Sim=1\nOSEK_ECU=0xF1\nUseSaFromInifile=1\n[CORVANE_3]\nCAN_BTR0=0x41\n");
    const std::string before = read(can32);
    frm_Vector_CAN& can = open();
    choose(*can.Combo2, u"_"_s);
    EXPECT_TRUE(can.Check1->isChecked());
    EXPECT_TRUE(can.Check2->isChecked());
    EXPECT_EQ(can.Tester_ID->currentText(), u"0xF4"_s);
    // Tester_0 has no CVN_Channel, so no channel and no hardware are shown.
    EXPECT_TRUE(can.Combo1->currentText().isEmpty());
    EXPECT_TRUE(can.Label4->text().isEmpty()) << "no channel, no hardware";
    choose(*can.Combo2, u"B"_s);
    EXPECT_EQ(can.Combo1->currentText(), u"CORVANE_3"_s);
    EXPECT_EQ(can.Tester_ID->currentText(), u"0xF1"_s);
    EXPECT_EQ(read(can32), before);

    // Choosing a channel shows the unit's settings again, and writes only the channel.
    choose(*can.Combo1, u"CORVANE_4"_s);
    // Only CVN_Channel is written; UseSaFromInifile keeps its 1.
    EXPECT_EQ(value("Tester_2", "CVN_Channel"), "4");
    EXPECT_EQ(value("Tester_2", "UseSaFromInifile"), "1");

    choose(*can.Combo2, u"_"_s);
    can.Check1->click();
    // Unchecking writes 0 for that box, and the other switch keeps its stored 7.
    EXPECT_EQ(value("Tester_0", "Ubatt_Ignition_Sim"), "0") << "what the user changes is written";
    EXPECT_EQ(value("Tester_0", "DIAG_SilentCan"), "7");
}

// Unit B's writes go to Tester_2 even though no Tester_1 exists.
TEST_F(CanWindowTest, ChannelOfUnitBAfterAGapGoesToItsOwnSection)
{
    write(can32, "[Tester_2]\nOSEK_ECU=0xF1\n");
    frm_Vector_CAN& can = open();
    choose(*can.Combo2, u"B"_s);
    choose(*can.Combo1, u"CORVANE_3"_s);
    EXPECT_EQ(value("Tester_2", "CVN_Channel"), "3");
    // CORVANE_3 is driver channel 2, which is hardware type 0x15 with index 0.
    EXPECT_EQ(can.Label4->text(), u"1. CANcaseXL"_s) << "the hardware of driver channel 2";
    choose(*can.Combo1, u"CORVANE_4"_s);
    EXPECT_EQ(value("Tester_2", "CVN_Channel"), "4");
    EXPECT_EQ(value("Tester_1", "CVN_Channel"), std::nullopt);
}

TEST_F(CanWindowTest, TesterAddressDecidesWhetherTheFileAddressCounts)
{
    write(can32, "[Tester_0]\nCVN_Channel=1\n");
    frm_Vector_CAN& can = open();
    choose(*can.Combo2, u"_"_s);
    // Only 0xF1 sets UseSaFromInifile to 0; every other address sets it to 1.
    const std::pair<const char*, const char*> cases[] = {{"0xF1", "0"}, {"0xFA", "1"}, {"0xF2", "1"}, {"0xFD", "1"}};
    for (const auto& [tester, fromFile] : cases) {
        choose(*can.Tester_ID, QString::fromUtf8(tester));
        EXPECT_EQ(value("Tester_0", "OSEK_ECU"), tester);
        EXPECT_EQ(value("Tester_0", "UseSaFromInifile"), fromFile) << tester;
    }
}

// Unit C's CVN_Channel=4 sends the bit-rate code to the CORVANE_4 section.
TEST_F(CanWindowTest, BitRateWritesItsCodeIntoTheChannelSection)
{
    write(can32, "[Tester_3]\nCVN_Channel=4\n");
    frm_Vector_CAN& can = open();
    choose(*can.Combo2, u"C"_s);
    const std::pair<const char*, const char*> cases[] = {
        {"HIGHSPEED(500kb)", "0x41"}, {"HIGHSPEED(250kb)", "0x43"}, {"LOWSPEED(100kb)", "0x49"}};
    for (const auto& [entry, code] : cases) {
        choose(*can.Combo4, QString::fromUtf8(entry));
        EXPECT_EQ(value("CORVANE_4", "CAN_BTR0"), code) << entry;
    }
}

TEST_F(CanWindowTest, SwitchesWriteTheBoxValue)
{
    write(can32, "[Tester_0]\nCVN_Channel=1\n");
    frm_Vector_CAN& can = open();
    choose(*can.Combo2, u"_"_s);
    // Each click writes the box's new state, 1 or 0, to its key.
    can.Check1->click();
    EXPECT_EQ(value("Tester_0", "Ubatt_Ignition_Sim"), "1");
    can.Check2->click();
    EXPECT_EQ(value("Tester_0", "DIAG_SilentCan"), "1");
    can.Check1->click();
    EXPECT_EQ(value("Tester_0", "Ubatt_Ignition_Sim"), "0");
}

TEST_F(CanWindowTest, StoredValuesThatAreNoEntryAreReportedAndLogged)
{
    // CVN_Channel=2 names CORVANE_2, which the channel list lacks.
    write(can32, "[Tester_0]\nCVN_Channel=2\nOSEK_ECU=0xF1\n");
    frm_Vector_CAN& can = open();
    const QString report = u"Eigenschaft 'Text' ist schreibgeschützt; 383 ; frm_Vector_CAN Combo2_Click"_s;
    prompter.expectMessage(report, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    choose(*can.Combo2, u"_"_s);
    EXPECT_TRUE(can.Tester_ID->currentText().isEmpty()) << "the rest of the unit choice is skipped";
    // The report is also written to Quilmar2.trc, encoded in Windows-1252.
    EXPECT_THAT(read("C:\\QUILMAR\\Quilmar2.trc"), HasSubstr(kit::text::toWindows1252(report)));
}

TEST_F(CanWindowTest, ChannelWithoutHardwareNumbersIsReported)
{
    // hwChannel is stored as a string and hwIndex is missing, so the hardware numbers cannot be
    // read.
    registryText = "REGEDIT4\r\n\r\n" + driverKey(0, "\"hwChannel\"=\"7\"\r\n\"hwType\"=dword:00000010\r\n");
    write(can32, "[Tester_0]\nOSEK_ECU=0xF1\n");
    frm_Vector_CAN& can = open();
    choose(*can.Combo2, u"_"_s);
    prompter.expectMessage(u"Unzulässige Verwendung von Null; 94 ; frm_Vector_CAN chk_HW_Parameter"_s, kit::BoxStyle::OkOnly, QString(),
                           kit::BoxButton::Ok);
    choose(*can.Combo1, u"CORVANE_1"_s);
    // The hardware is shown as Unknown, with no index prefix.
    EXPECT_EQ(can.Label4->text(), u"Unknown"_s);
    EXPECT_EQ(value("Tester_0", "CVN_Channel"), "1") << "the channel choice goes on after the display";
}

TEST_F(CanWindowTest, HardwareTypesByCode)
{
    const std::pair<std::optional<qint32>, QString> cases[] = {
        {1, u"Virtual"_s}, {2, u"CANcardX"_s}, {15, u"CANcardXL"_s}, {21, u"CANcaseXL"_s},
        {25, u"CANboardXL"_s}, {16, u"Unknown"_s}, {std::nullopt, u"Unknown"_s}};
    // Any code not in the table, and a missing code, both give Unknown.
    for (const auto& [code, name] : cases)
        EXPECT_EQ(VectorDriver::typeName(code), name);
}

TEST_F(CanWindowTest, SaveAndCloseFollowsTheUnitInTheMainWindowThenUnloads)
{
    frm_Vector_CAN& can = open();
    // Save and close calls the main window's unit handler first, then the unload callback.
    can.Command1->click();
    EXPECT_EQ(log, (test::Log {"Combo3_Click", "unload"}));
}

}
}
