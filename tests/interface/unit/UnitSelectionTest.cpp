#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/ChooseEntry.h"
#include "tools/wiring/QuilmarWindow.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using kit::test::choose;

class UnitSelectionTest : public testing::Test, public MainWindowSetup {
protected:
    UnitSelectionTest()
    {
        // Units B and D to F have no section, unit A's section has no unit.
        write("C:\\CORVANE\\BIN\\Can32.ini", "[Tester_0]\nOSEK_ECU=0xF1\n[Tester_1]\nOSEK_ECU=0xF2\n[Tester_3]\n"
                                             "OSEK_ECU=0xF5\n[Tester_4]\nOSEK_ECU=\n[Tester_7]\nOSEK_ECU=4\n"
                                             "[Tester_8]\nOSEK_ECU=0xZZ\n[Tester_9]\nOSEK_ECU=0xfa\n[Tester_10]\n"
                                             "OSEK_ECU=0x10\n");
        state.Can32IniPath = u"C:\\CORVANE\\BIN\\Can32.ini"_s;
        settings.writeText(setting::TesterAddress, u"FC"_s);
        f.Combo3->clear();
        f.Combo3->addItems({u"_"_s, u"C"_s, u"D"_s, u"E"_s, u"G"_s, u"H"_s, u"I"_s, u"J"_s});
    }

    QuilmarWindow window {services(), procedures};
    Form1& f = window.form;
};

// The tester address of a unit is its section's, found by the unit's letter
// also where units before it are missing from the list. An address that is
// no entry of the list is reported and the address stays.
TEST_F(UnitSelectionTest, TheCanInterfaceShowsTheUnitsTesterAddress)
{
    struct Case {
        QString interfaceName;
        QString unit;
        QString tester;
        bool reported = false;
    };
    const Case cases[] = {
        {u"STD:CAN"_s, u"C"_s, u"F5"_s},        // section Tester_3, not the list position's Tester_1
        {u"STD:CAN"_s, u"_"_s, u"F1"_s},
        {u"STD:CAN"_s, u"D"_s, u"FD"_s},        // empty: unchanged
        {u"STD:CAN"_s, u"E"_s, u"FD"_s},        // no section: unchanged
        {u"STD:CAN"_s, u"I"_s, u"FA"_s},        // hexadecimal digits in any case
        {u"STD:CAN"_s, u"G"_s, u"FD"_s, true},  // one character
        {u"STD:CAN"_s, u"H"_s, u"FD"_s, true},  // no hexadecimal digits
        {u"STD:CAN"_s, u"J"_s, u"FD"_s, true},  // an address the list does not offer
        {u"std:can"_s, u"C"_s, u"FD"_s},        // case matters
        {u"STD:OBD"_s, u"C"_s, u"FD"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interfaceName.toStdString() + " " + c.unit.toStdString());
        f.Tester_ID->setCurrentText(u"FD"_s);
        f.Combo1->setCurrentText(c.interfaceName);
        if (c.reported)
            prompter.expectMessage(u"Eigenschaft 'Text' ist schreibgeschützt ErrNr: 383"_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, u"Form1_Combo3_Click"_s,
                                   kit::BoxButton::Ok);
        choose(*f.Combo3, c.unit);
        EXPECT_EQ(f.Tester_ID->currentText(), c.tester);
    }
    EXPECT_EQ(settings.readText(setting::TesterAddress), u"FC"_s) << "a unit's address is not kept";
}

TEST_F(UnitSelectionTest, WithoutCan32IniTheReadIsReportedAndTheAddressStays)
{
    state.Can32IniPath.clear();
    f.Combo1->setCurrentText(u"STD:CAN"_s);
    f.Tester_ID->setCurrentText(u"F2"_s);
    prompter.expectMessage(u"File falsches Format\n\rFile wrong format"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                           testing::_, kit::BoxButton::Ok);
    choose(*f.Combo3, u"C"_s);
    EXPECT_EQ(f.Tester_ID->currentText(), u"F2"_s);
}

TEST_F(UnitSelectionTest, AnAddressPickedFromTheListIsKept)
{
    EXPECT_FALSE(f.Tester_ID->isEditable()) << "nothing but an entry of the list can be chosen";
    choose(*f.Tester_ID, u"FA"_s);
    EXPECT_EQ(settings.readText(setting::TesterAddress), u"FA"_s);
}

}
}
