#include "tests/tools/launchers/LauncherFixture.h"

#include "platform/text/UpperCase.h"
#include "tools/flash/SeriesName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

constexpr kit::WindowStyle normal = kit::WindowStyle::NormalFocus;

// The launchers' command lines as argument lists: folders from the
// tool-folder table stay one piece with their blanks, the kit's own blanks
// separate, the series is upper-cased and joins "qvr_".
TEST(LaunchStarts, CommandLinesBecomeArgumentLists)
{
    struct Case {
        const char* name;
        void (ToolLaunchers::*launch)();
        QString series;
        kit::ProcessStart start;
    };
    const Case cases[] = {
        {"server", &ToolLaunchers::Command14_Click, u"K40"_s, {u"C:\\CORVANE\\BIN\\ifhsrv32.EXE"_s, {}, QString(), normal}},
        {"tool set", &ToolLaunchers::Command3_Click, u"K40"_s, {u"C:\\CORVANE\\BIN\\rigbox32.EXE"_s, {}, QString(), normal}},
        {"newer flash tool", &ToolLaunchers::Command4_Click, u"K40"_s, {u"C:\\Program Files\\YRF\\yrf.exe"_s, {}, QString(), normal}},
        {"test-procedure tool", &ToolLaunchers::Command7_Click, u"k40"_s,
         {u"C:\\Program Files\\BRAX\\Braxload.EXE"_s, {u"qvr_K40"_s}, QString(), normal}},
        {"series with a blank", &ToolLaunchers::Command7_Click, u"e 60"_s,
         {u"C:\\Program Files\\BRAX\\Braxload.EXE"_s, {u"qvr_E 60"_s}, QString(), normal}},
        {"empty series", &ToolLaunchers::Command7_Click, QString(),
         {u"C:\\Program Files\\BRAX\\Braxload.EXE"_s, {u"qvr_"_s}, QString(), normal}},
        {"coding tool", &ToolLaunchers::Command10_Click, u"K40"_s, {u"C:\\QXN\\TXT\\QXNEXPER.EXE"_s, {}, QString(), normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherSetup t;
        t.form->Combo6->setCurrentText(c.series);
        (t.launchers.get()->*c.launch)();
        ASSERT_EQ(t.processes.starts.size(), 1u);
        EXPECT_EQ(t.processes.starts[0], c.start);
    }
}

// A series that would lead elsewhere as an argument or a path is refused
// before anything starts.
TEST(LaunchStarts, ARefusedSeriesStartsNothing)
{
    for (const QString& series : {u"..\\X"_s, u"K40/.."_s, u"K:40"_s, u"K4\t0"_s, u"K40\""_s, u"K40|x"_s}) {
        LauncherSetup t;
        t.form->Combo6->setCurrentText(series);
        t.prompter.expectMessage(seriesname::refusedText(kit::text::upperCase(series)),
                                 kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString(), kit::BoxButton::Ok);
        t.launchers->Command7_Click();
        EXPECT_TRUE(t.processes.starts.empty()) << series.toStdString();
        EXPECT_FALSE(t.hourglassShown());
    }
}

// A tool the table does not give: its start fails once with "Datei nicht
// gefunden"; nothing is started from the drive's root.
TEST(LaunchStarts, AToolWithoutFolderFailsOnce)
{
    LauncherSetup t;
    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=\n");
    t.prompter.expectMessage(u"Datei nicht gefunden"_s, kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.launchers->Command3_Click();
    EXPECT_TRUE(t.processes.starts.empty());
}

TEST(LaunchStarts, TheCloseButtonOnlyClosesTheSuitesPrograms)
{
    LauncherSetup t;
    t.launchers->Command5_Click();
    EXPECT_EQ(t.log, Log {"CloseToolWindows"});
    EXPECT_TRUE(t.processes.starts.empty());
}

// The coding-data script of the series, started without the prologue.
TEST(LaunchStarts, CodingDataScriptOfTheSeries)
{
    LauncherSetup t;
    t.prompter.expectMessage(u"C:\\DATA\\CD\\K40\\laden.bat\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly,
                             QString(), kit::BoxButton::Ok);
    t.launchers->Codierdaten_update_Click();
    EXPECT_TRUE(t.processes.starts.empty());

    t.write("C:\\DATA\\CD\\K40\\laden.bat", "@echo off\n");
    t.log.clear();
    t.launchers->Codierdaten_update_Click();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(t.processes.starts[0], (kit::ProcessStart {u"C:\\DATA\\CD\\K40\\laden.bat"_s, {}, QString(), normal}));
    EXPECT_TRUE(t.log.empty()) << "no prologue";

    t.form->Combo6->setCurrentText(u"..\\..\\X"_s);
    t.prompter.expectMessage(seriesname::refusedText(u"..\\..\\X"_s), kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                             QString(), kit::BoxButton::Ok);
    t.launchers->Codierdaten_update_Click();
    EXPECT_EQ(t.processes.starts.size(), 1u);
}

}
}
