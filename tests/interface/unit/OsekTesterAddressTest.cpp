/*
 * Checks that the main window's unit list (Combo3) and the CAN window's unit list (Combo2) turn a
 * stored OSEK_ECU into one tester address. Each case builds a fresh setup with only [Tester_0] in
 * Can32.ini and first drives the main window, then the CAN window. A value that yields no entry of
 * the lists is reported by both, and the shown address does not change.
 */
#include "interface/windows/frm_Vector_CAN.h"
#include "tests/core/support/MainWindowFixture.h"
#include "tests/support/ChooseEntry.h"
#include "tools/wiring/QuilmarWindow.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using kit::test::choose;

// A unit's OSEK_ECU names the same tester address in the main window's unit
// choice and in the CAN window: its last two characters, in any case. What
// names no address of the lists is reported by both, and the address stays.
TEST(OsekTesterAddress, BothWindowsReadAUnitsAddressByOneRule)
{
    struct Case {
        const char* stored;
        QString address; // empty: reported
    };
    // "0x10" gives 10, which is no list entry; "4" has one character; "0xZZ" has no hexadecimal
    // digits. Each of the three is reported.
    const Case cases[] = {
        {"0xF1", u"F1"_s}, {"0xfa", u"FA"_s}, {"0XfB", u"FB"_s}, {"F4", u"F4"_s},
        {"fd", u"FD"_s},   {"0x10", QString()}, {"4", QString()}, {"0xZZ", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MainWindowSetup t;
        t.write("C:\\CORVANE\\BIN\\Can32.ini", std::string("[Tester_0]\nOSEK_ECU=") + c.stored + "\n");
        t.state.Can32IniPath = u"C:\\CORVANE\\BIN\\Can32.ini"_s;
        const bool reported = c.address.isEmpty();

        QuilmarWindow window(t.services(), t.procedures);
        Form1& form = window.form;
        // STD:CAN is needed for the main window to read the unit's address at all.
        form.Combo1->setCurrentText(u"STD:CAN"_s);
        // A single unit "_" selects section Tester_0.
        form.Combo3->clear();
        form.Combo3->addItem(u"_"_s);
        // A preset address shows whether the choice changed it.
        form.Tester_ID->setCurrentText(u"F3"_s);
        if (reported)
            t.prompter.expectMessage(u"Eigenschaft 'Text' ist schreibgeschützt ErrNr: 383"_s,
                                     kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, u"Form1_Combo3_Click"_s,
                                     kit::BoxButton::Ok);
        choose(*form.Combo3, u"_"_s);
        // The main window shows the two characters in upper case, so 0xfa becomes FA.
        EXPECT_EQ(form.Tester_ID->currentText(), reported ? u"F3"_s : c.address) << "main window";

        // Registers driver channel 0, so the CAN window offers unit "_".
        kit::test::writeFile(t.temp / "registry.reg",
                             "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane0]\r\n"
                             "\"hwChannel\"=dword:00000000\r\n\r\n");
        frm_Vector_CAN can(frm_Vector_CAN::Services {t.state, t.prompter, t.trace, t.ini, t.registry, t.developers},
                           [] {}, [] {});
        if (reported)
            t.prompter.expectMessage(u"Eigenschaft 'Text' ist schreibgeschützt; 383 ; frm_Vector_CAN Combo2_Click"_s,
                                     kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        choose(*can.Combo2, u"_"_s);
        // The CAN window shows the same address with a 0x prefix. When the value is reported, the
        // field stays empty.
        EXPECT_EQ(can.Tester_ID->currentText(), reported ? QString() : u"0x"_s + c.address) << "CAN window";
        // The address field is enabled only when the unit's address could be shown.
        EXPECT_EQ(can.Tester_ID->isEnabled(), !reported) << "a unit whose address shows can be set up";
        EXPECT_EQ(t.prompter.pending(), 0u);
    }
}

}
}
