/*
 * Tests the AIF lamp switches, the Komfort and Expert options, the ZB number field and the series
 * list on the main window form that MainWindowFixture provides. Each message a step should show is
 * queued on the prompter before the step runs, with its text, style, title and answer. The ini
 * contents are written and read back through the fixture's file helpers.
 */
#include "tools/files/ToolFiles.h"
#include "tools/flash/AifSwitches.h"
#include "tools/flash/FlashOptions.h"

#include "core/state/Settings.h"
#include "core/widgets/LedIndicator.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class FlashOptionsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Built in dependency order: the ToolFiles and the form must exist before AifSwitches
        // takes them. FlashOptions gets the C locale, so the number rule reads "." as the decimal
        // point.
        form = std::make_unique<Form1>(formServices());
        files = std::make_unique<ToolFiles>(ini, prompter, paths);
        aif = std::make_unique<AifSwitches>(*files, tools, form->AIF);
        options = std::make_unique<FlashOptions>(prompter, settings, *form, QLocale::c());
    }

    // Destroyed in reverse order (options, aif, files), so aif never outlives the ToolFiles it
    // refers to. The fixture's form is destroyed after all three.
    std::unique_ptr<ToolFiles> files;
    std::unique_ptr<AifSwitches> aif;
    std::unique_ptr<FlashOptions> options;
};

// Value before → value written, tooltip and colour after one press.
TEST_F(FlashOptionsTest, EachAifLampSwitchesItsKey)
{
    // A null before omits the key line entirely, while "" writes the key with an empty value.
    // Colour 1 goes with ON and 0 with OFF.
    struct Case {
        int index;
        const char* before;
        const char* written;
        QString toolTip;
        int colour;
    };
    // Only an exact "ON" counts as on: the lowercase "on", "OFF", an empty value and a missing key
    // all switch to "ON". For example, index 1 with "on" writes "ON" and turns the lamp to colour
    // 1.
    const Case cases[] = {
        {0, "ON", "OFF", u"AIF_SCHREIBEN_NACH_DATEN = OFF"_s, 0},
        {1, "on", "ON", u"AIF_SCHREIBEN_NACH_PROGRAMM = ON"_s, 1},
        {2, "OFF", "ON", u"EXPERT_MIT_AIF = ON"_s, 1},
        {3, "", "ON", u"KOMFORT_MIT_AIF = ON"_s, 1},
        {2, nullptr, "ON", u"EXPERT_MIT_AIF = ON"_s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::string file = "[EINSTELLUNGEN]\n";
        if (c.before)
            file += AifSwitches::Keys[c.index].toStdString() + "=" + c.before + "\n";
        write("C:\\SPARLINT\\BIN\\SPARLINT.INI", file);
        // One press reads the key, writes its opposite, and sets the tooltip "KEY = VALUE" and the
        // colour from what was written.
        aif->AIF_Click(c.index);
        EXPECT_EQ(iniValue("C:\\SPARLINT\\BIN\\SPARLINT.INI", "EINSTELLUNGEN", AifSwitches::Keys[c.index].toStdString()),
                  c.written);
        EXPECT_EQ(form->AIF[c.index]->toolTip(), c.toolTip);
        EXPECT_EQ(form->AIF[c.index]->ledcolor(), c.colour);
    }
    // A second press switches back.
    aif->AIF_Click(2);
    EXPECT_EQ(iniValue("C:\\SPARLINT\\BIN\\SPARLINT.INI", "EINSTELLUNGEN", "EXPERT_MIT_AIF"), "OFF");
    EXPECT_EQ(form->AIF[2]->toolTip(), u"EXPERT_MIT_AIF = OFF"_s);
    EXPECT_EQ(form->AIF[2]->ledcolor(), 0);
    // Other indexes do nothing.
    aif->AIF_Click(4);
    // No message is queued for these two presses, so 4 and -1, outside the four keys, must neither
    // write nor prompt.
    aif->AIF_Click(-1);
}

// A write that is refused leaves the lamp as it was.
TEST_F(FlashOptionsTest, ALampShowsOnlyWhatWasWritten)
{
    // The lamp is preset to OFF so the test can show that a failed write leaves the lamp
    // untouched.
    form->AIF[1]->setLedcolor(0);
    form->AIF[1]->setToolTip(u"AIF_SCHREIBEN_NACH_PROGRAMM = OFF"_s);
    remove("C:\\SPARLINT\\BIN\\SPARLINT.INI");
    // The third argument (the title) matches anything.
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, testing::_, kit::BoxButton::Ok);
    aif->AIF_Click(1);
    EXPECT_EQ(form->AIF[1]->ledcolor(), 0);
    EXPECT_EQ(form->AIF[1]->toolTip(), u"AIF_SCHREIBEN_NACH_PROGRAMM = OFF"_s);

    // Without a folder for the flash tool nothing is looked for at the drive's root.
    write("C:\\QUILMAR\\quilmar.ini", "[APP]\n");
    // With an empty [APP] section the tool folder is empty, so the looked-for path becomes
    // "\SPARLINT.ini". That file can't be opened, and the drive-root file keeps its content.
    write("C:\\SPARLINT.ini", "[EINSTELLUNGEN]\nAIF_SCHREIBEN_NACH_PROGRAMM=OFF\n");
    prompter.expectMessage(u"\\SPARLINT.ini\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly, QString(),
                           kit::BoxButton::Ok);
    aif->AIF_Click(1);
    EXPECT_EQ(form->AIF[1]->ledcolor(), 0);
    EXPECT_EQ(read("C:\\SPARLINT.ini"), "[EINSTELLUNGEN]\r\nAIF_SCHREIBEN_NACH_PROGRAMM=OFF\r\n");
}

TEST_F(FlashOptionsTest, OnlyTheExpertModeEnablesTheZbNumber)
{
    form->Option1->setChecked(true);
    options->Option1_Click();
    EXPECT_FALSE(form->Text1->isEnabled());
    form->Option2->setChecked(true);
    options->Option2_Click();
    EXPECT_TRUE(form->Text1->isEnabled());
    // Option2 is still checked, so the enabled state follows the checked option, not the handler
    // that ran.
    options->Option1_Click();
    EXPECT_TRUE(form->Text1->isEnabled()) << "both clicks follow the Expert option";
}

TEST_F(FlashOptionsTest, TheOptionsHelpOnTheRightButton)
{
    constexpr int information = kit::BoxStyle::OkOnly + kit::BoxStyle::Information;
    prompter.expectMessage(u"Der Komfort-Modus:\n\r\n\rDer Komfort-Modus ermöglicht das Flashen von Werksdatenpacketen.\n\r"
                           "Das zu verwendende PABD Format wird auf *.IPO umgestellt."_s,
                           information, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"Der Expert-Modus:\n\r\n\rDer Expert-Modus ermöglicht das Flashen von Entwicklungsdaten.\n\r"
                           "Das zu verwendende PABD Format wird auf *.IPS umgestellt."_s,
                           information, QString(), kit::BoxButton::Ok);
    // Only the calls with button 2 show help, once each. Buttons 1 and 4 show nothing, and a shift
    // value of 1 does not stop the help.
    options->Option1_MouseDown(1, 0, 0, 0);
    options->Option1_MouseDown(2, 0, 0, 0);
    options->Option2_MouseDown(4, 0, 0, 0);
    options->Option2_MouseDown(2, 1, 0, 0);
}

// Leaving the ZB field rewrites it; a wrong length or no number is reported
// and the text stays as the rule left it.
TEST_F(FlashOptionsTest, LeavingTheZbFieldAppliesItsRule)
{
    struct Case {
        QString typed;
        QString shown;
        QString message;
    };
    // "0001234" loses one of its three leading zeros, and "123.4" is cut to "123". Both are then
    // too short and reported. Empty text or "12x" is no number: the text is kept and a type error
    // is shown.
    const Case cases[] = {
        {u"0012345"_s, u"0012345"_s, QString()},
        {u"0001234"_s, u"001234"_s, u"Zusbaunummer zu kurz oder mehr als 2 führende Nullen!"_s},
        {u"123.4"_s, u"123"_s, u"Zusbaunummer zu kurz oder mehr als 2 führende Nullen!"_s},
        {QString(), QString(), u"Typen unverträglich"_s},
        {u"12x"_s, u"12x"_s, u"Typen unverträglich"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->Text1->setText(c.typed);
        if (!c.message.isEmpty())
            prompter.expectMessage(c.message, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        options->Text1_LostFocus();
        EXPECT_EQ(form->Text1->text(), c.shown);
        // Zero pending means every queued message was actually shown.
        EXPECT_EQ(prompter.pending(), 0u);
    }
}

TEST_F(FlashOptionsTest, AChosenSeriesIsSaved)
{
    form->Combo6->addItems({u"E60"_s, u"K40"_s});
    form->Combo6->setCurrentIndex(0);
    // The click saves the current item's text under setting::Series.
    options->Combo6_Click();
    EXPECT_EQ(settings.readText(setting::Series), u"E60"_s);
}

}
}
