/*
 * Drives the interface panel's three switch boxes (API trace, IFH trace, retry) through their
 * check procedures on a freshly made form, then reads corvane.ini's [Configuration] section back.
 * Each check either keeps the box's value or shows message boxes and replaces it. It then writes
 * the value back and sets a tooltip that spells the value out. The prompter's expected boxes are
 * queued before the check runs, in the order they must appear.
 */
#include "interface/InterfacePanel.h"

#include "core/controls/ControlValue.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

// The warning style most refusal boxes use: an OK button plus the exclamation icon.
const int exclamation = kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation;

class SwitchesTest : public test::MainWindowFixture {
protected:
    SwitchesTest()
    {
        makeForm();
        panel = std::make_unique<InterfacePanel>(services(), *form, form->interfacePanel(), form->statusBarPanels(),
                                                 form->menus(), form->menuHandlers(), form->flashOptions());
    }

    // The destructor body runs before the base fixture's destructor, so the panel goes before the
    // form it was built on.
    ~SwitchesTest() override { panel.reset(); }

    std::optional<std::string> stored(const std::string& key) const
    {
        return iniValue("C:\\CORVANE\\BIN\\corvane.ini", "Configuration", key);
    }

    std::unique_ptr<InterfacePanel> panel;
};

// One row holds the stored text, the box's resulting text (also what is written back), the
// expected boxes and the final tooltip.
struct SwitchCase {
    const char* key;
    const char* stored; // nullptr: the key is missing
    QString shown;
    // Boxes in order: the conversion failure's, then the replacement's.
    std::vector<std::tuple<QString, int, QString>> boxes;
    QString tooltip;
};

// What the start-up does with each stored value: the box gets it, its check
// runs, and the box's value goes back into the runtime INI. Each box names
// where the refused value was read.
TEST_F(SwitchesTest, StartUpValuesAreCheckedReplacedDescribedAndWrittenBack)
{
    // Accepted values seen in the table are APITrace 0 to 8, IfhTrace 0 to 3 and RetryComm 0 to 1.
    // Refused values fall back to 0, 0 and 1, and each title names the check.
    const auto apiReplaced = std::tuple {u"Ungültiger Wert wurde auf 0 gestetzt."_s, exclamation, u"Change API-Trace Value"_s};
    const auto ifhReplaced = std::tuple {u"Ungültiger Wert wurde auf 0 gestetzt."_s, exclamation, u"Change IFH-Trace Value"_s};
    const auto retryReplaced = std::tuple {u"Ungültiger Wert wurde auf 1 gestetzt."_s, exclamation, u"Change RetryComm"_s};
    // Non-numeric or missing values first fail conversion with error 13. The IFH check's box is
    // worded differently, has no icon and has no title.
    const auto apiMismatch = std::tuple {u"Typen unverträglich ErrNr: 13"_s, exclamation, u"APItrc_Value"_s};
    const auto ifhMismatch = std::tuple {u"Typen unverträglich ; 13"_s, int(kit::BoxStyle::OkOnly), QString()};
    const auto retryMismatch = std::tuple {u"Typen unverträglich ErrNr: 13"_s, exclamation, u"Combo_RetryComm_Click"_s};
    const SwitchCase cases[] = {
        {"APITrace", "0", u"0"_s, {}, u"CORVANE Api Trace Value 0 = Trace disabled"_s},
        {"APITrace", "3", u"3"_s, {}, u"CORVANE Api Trace Value 3 = User trace + time stamp + process id (Win32)"_s},
        {"APITrace", "8", u"8"_s, {}, u"CORVANE Api Trace Value 8 = Debug trace"_s},
        {"APITrace", "07", u"7"_s, {},
         u"CORVANE Api Trace Value 7 = Function trace + time stamp + timing + process id (Win32)"_s},
        {"APITrace", "9", u"0"_s, {apiReplaced}, u"CORVANE Api Trace Value 0 = Trace disabled"_s},
        {"APITrace", "0.5", u"0"_s, {apiMismatch, apiReplaced}, u"CORVANE Api Trace Value 0 = Trace disabled"_s},
        {"APITrace", nullptr, u"0"_s, {apiMismatch, apiReplaced}, u"CORVANE Api Trace Value 0 = Trace disabled"_s},
        {"IfhTrace", "2", u"2"_s, {}, u"CORVANE Ifh Trace Value 2 = Trace enabled"_s},
        {"IfhTrace", "-1", u"0"_s, {ifhReplaced}, u"CORVANE Ifh Trace Value 0 = Trace disabled"_s},
        {"IfhTrace", "4", u"0"_s, {ifhReplaced}, u"CORVANE Ifh Trace Value 0 = Trace disabled"_s},
        {"IfhTrace", "on", u"0"_s, {ifhMismatch, ifhReplaced}, u"CORVANE Ifh Trace Value 0 = Trace disabled"_s},
        {"RetryComm", "0", u"0"_s, {}, u"CORVANE RetryComm Value 0 = Retry disabled"_s},
        {"RetryComm", "2", u"1"_s, {retryReplaced}, u"CORVANE RetryComm Value 1 = Retry enabled (1x)"_s},
        {"RetryComm", "1.0", u"1"_s, {retryMismatch, retryReplaced}, u"CORVANE RetryComm Value 1 = Retry enabled (1x)"_s},
        {"RetryComm", nullptr, u"1"_s, {retryMismatch, retryReplaced}, u"CORVANE RetryComm Value 1 = Retry enabled (1x)"_s},
    };
    // Each row rewrites corvane.ini so only that key differs. For example, "07" is accepted and
    // shown and stored as "7", while "0.5" gives the mismatch box, then the replacement box,
    // leaving "0".
    for (const SwitchCase& c : cases) {
        const std::string key = c.key;
        SCOPED_TRACE(key + "=" + (c.stored ? c.stored : "(missing)"));
        write("C:\\CORVANE\\BIN\\corvane.ini",
              "[Configuration]\nInterface=STD:OBD\n" + (c.stored ? key + "=" + c.stored + "\n" : std::string()));
        const QString found = c.stored ? QString::fromLatin1(c.stored) : QString();
        // Every box ends with the origin: file, section, key and the found value in quotes, with
        // nothing quoted when the key is missing.
        const QString from = u"\n\r\n\rDatei: C:\\CORVANE\\BIN\\corvane.ini\n\rAbschnitt: [Configuration]\n\rSchlüssel: "_s
                             + QString::fromStdString(key) + u"\n\rGefundener Wert: \""_s + found + u"\""_s;
        for (const auto& [text, style, title] : c.boxes)
            prompter.expectMessage(text + from, style, title, kit::BoxButton::Ok);

        QComboBox& box = key == "APITrace" ? *form->APItrc_Value : key == "IfhTrace" ? *form->IfhTrc_Value
                                                                                      : *form->Combo_RetryComm;
        // The checks are called through the panel's InterfacePanelSteps base, each given where its
        // value was read.
        InterfacePanelSteps& steps = *panel;
        const QString file = u"C:\\CORVANE\\BIN\\corvane.ini"_s;
        const kit::ValueOrigin origin {file, u"Configuration"_s, QString::fromStdString(key),
                                       ini.ReadIni(u"Configuration"_s, QString::fromStdString(key), file)};
        // The box first receives the stored value, as at start-up, then the check runs on it.
        setAndRun(box, origin.value, [&] {
            if (key == "APITrace")
                steps.APItrc_Value_Click(origin);
            else if (key == "IfhTrace")
                steps.IfhTrc_Value_Click(origin);
            else
                steps.Combo_RetryComm_Click(origin);
        });

        EXPECT_EQ(box.currentText(), c.shown);
        // Accepted values are written back too, in the form the box shows.
        EXPECT_EQ(stored(key), c.shown.toStdString()) << "every check writes the key";
        EXPECT_EQ(box.toolTip(), c.tooltip);
        // Every queued box must have been shown.
        EXPECT_EQ(prompter.pending(), 0u);
    }
}

// Before any check has run, the boxes keep the tooltips set on the form.
TEST_F(SwitchesTest, DesignTimeTooltipsStandUntilTheFirstCheck)
{
    EXPECT_EQ(form->APItrc_Value->toolTip(), u"Api Trace Value"_s);
    EXPECT_EQ(form->IfhTrc_Value->toolTip(), u"Ifh Trace Value"_s);
}

// Choosing an entry or typing runs the check; the program's own setting of
// the text does not.
TEST_F(SwitchesTest, UserChoicesAndTypingRunTheCheckTheProgramsTextDoesNot)
{
    QComboBox& box = *form->IfhTrc_Value;
    // The program's own setting changes the text but leaves the stored 1 alone.
    setValue(box, u"3"_s);
    EXPECT_EQ(stored("IfhTrace"), "1");

    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would.
    box.setCurrentIndex(2);
    emit box.activated(2);
    EXPECT_EQ(stored("IfhTrace"), "2");

    box.lineEdit()->clear();
    // Typing runs the check, which updates both the stored value and the tooltip.
    QTest::keyClicks(box.lineEdit(), u"3"_s);
    EXPECT_EQ(stored("IfhTrace"), "3");
    EXPECT_EQ(box.toolTip(), u"CORVANE Ifh Trace Value 3 = Trace enabled"_s);

    // A typed refusal shows the replacement box without the origin lines, and the box then shows
    // the fallback 1.
    prompter.expectMessage(u"Ungültiger Wert wurde auf 1 gestetzt."_s, exclamation, u"Change RetryComm"_s,
                           kit::BoxButton::Ok);
    form->Combo_RetryComm->lineEdit()->clear();
    QTest::keyClicks(form->Combo_RetryComm->lineEdit(), u"5"_s);
    EXPECT_EQ(form->Combo_RetryComm->currentText(), u"1"_s);
    EXPECT_EQ(stored("RetryComm"), "1");
}

TEST_F(SwitchesTest, MissingRuntimeIniIsReportedAndTheBoxKeepsItsValue)
{
    remove("C:\\CORVANE\\BIN\\corvane.ini");
    // With corvane.ini missing, the check shows one critical box, whatever its title.
    prompter.expectMessage(u"File falsches Format oder Datei nicht gefunden\n\rFile wrong format or file not found"_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, testing::_, kit::BoxButton::Ok);
    const kit::ValueOrigin origin {u"C:\\CORVANE\\BIN\\corvane.ini"_s, u"Configuration"_s, u"APITrace"_s, u"4"_s};
    setAndRun(*form->APItrc_Value, origin.value, [&] { panel->APItrc_Value_Click(origin); });
    // The box keeps 4, and its tooltip still describes that value.
    EXPECT_EQ(form->APItrc_Value->currentText(), u"4"_s);
    EXPECT_EQ(form->APItrc_Value->toolTip(), u"CORVANE Api Trace Value 4 = Function trace"_s);
}

}
}
