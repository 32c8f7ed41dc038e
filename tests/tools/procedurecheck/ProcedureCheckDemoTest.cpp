// The test keys, the flash-procedure check and the expert-mode folder window
// on a copy of the demo installation.
#include "common/ini/IniAccess.h"
#include "core/paths/ToolFolder.h"
#include "core/state/Settings.h"
#include "core/widgets/DirListBox.h"
#include "core/widgets/FileListBox.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/folderdialog/QtFolderDialog.h"
#include "platform/settings/IniSettingsStore.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/DemoRun.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedPrompter.h"
#include "tools/procedurecheck/frmPABD_Check.h"
#include "tools/procedurecheck/frm_WDPfEXP.h"
#include "tools/testkeys/TestKeys.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

namespace fs = std::filesystem;

constexpr int ok = kit::BoxStyle::OkOnly;

// The demo is copied once for the suite; each test leaves the files it
// reads as the others expect them.
class ProcedureCheckOnTheDemo : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        demo = new kit::test::TempFolder;
        kit::test::demo::copyDemo(demo->path());
    }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }

    static inline kit::test::TempFolder* demo = nullptr;
    kit::test::TempFolder temp;
    fs::path target = demo->path();
    fs::path drive = target / "c";
    kit::test::ScopedEnv machine {"KIT_MACHINE_CONFIG", (target / "machine.ini").string()};
    kit::PathMapper paths {{{"C:", drive}, {"Z:", "/"}}};
    kit::test::ScriptedPrompter prompter;
    kit::IniAccess ini {prompter, paths};
    kit::IniSettingsStore store {temp / "settings"};
    QuilmarSettings settings {store, prompter};
    ToolFolderTable tools {ini, u"C:\\QUILMAR"_s};
    kit::NativeFileOperations files {paths};
};

// The installation's three keys go into the flash tool's key file and come
// out again, leaving the file as it was.
TEST_F(ProcedureCheckOnTheDemo, TestKeysGoInAndOut)
{
    const fs::path keyFile = drive / "SPARLINT" / "DATA" / "GDATEN" / "sgidc.as2";
    const std::string before = kit::test::readFile(keyFile);
    TestKeys keys({prompter, files, tools, configuredTestKey});

    prompter.expectMessage(u"Die Testschlüssel wurden in die SGIDC.AS2 eingefügt!"_s,
                           ok + kit::BoxStyle::Information, QString(), kit::BoxButton::Ok);
    keys.TKI_Click();
    const std::string inserted = kit::test::readFile(keyFile);
    EXPECT_EQ(inserted.substr(0, before.size()), before);
    EXPECT_EQ(inserted.substr(before.size(), 23), "$K T_SMA" + std::string(15, ' '));
    EXPECT_NE(inserted.find("\r\n$K T_SMC               TCD5C17D18644F60FEF62C56F8\r\n"), std::string::npos);

    prompter.expectMessage(u"Die Testschlüssel wurden aus der SGIDC.AS2 entfernt!"_s,
                           ok + kit::BoxStyle::Information, QString(), kit::BoxButton::Ok);
    keys.TKR_Click();
    EXPECT_EQ(kit::test::readFile(keyFile), before);
}

// The check opens in the demo's procedure folder; CAS4 has keys and lines in
// PABDName.dat, FRM3 none; Close keeps the folder.
TEST_F(ProcedureCheckOnTheDemo, ChecksTheDemoProcedures)
{
    frmPABD_Check window({prompter, paths, ini, settings, tools, files, u"C:\\QUILMAR"_s});
    window.show();
    EXPECT_EQ(window.Dir1->path(), u"C:\\SPARLINT\\sgdat"_s);
    QStringList files;
    for (int row = 0; row < window.File1->count(); ++row)
        files += window.File1->item(row)->text();
    EXPECT_EQ(files, (QStringList {u"10FLASH.ips"_s, u"CAS4.ips"_s, u"FRM3.ips"_s}));

    window.File1->selectFile(u"CAS4.ips"_s);
    emit window.File1->itemDoubleClicked(window.File1->currentItem());
    ASSERT_EQ(window.Combo1->count(), 2);
    EXPECT_EQ(window.Combo1->itemText(0), u"79"_s);
    EXPECT_EQ(window.Combo1->itemText(1), u"52"_s);
    window.Combo1->setFocus();
    QTest::keyClick(window.Combo1, Qt::Key_Down);
    ASSERT_TRUE(window.Command2->isEnabled());
    prompter.expectMessage(u"Jetzt gehts weiter: Flash Parameter setzen:\n\rSteuergeräte Name: CAS4\n\rAIF Anzahl: 14\n\r"
                           u"AIF endekennung: 0xFE\n\rAIF Grösse: 0x40\n\rSchlüssel Typ: Symetrisch\n\r"
                           u"String Revision: CAS4_R07"_s,
                           ok, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"CAS4_R07 Flashen mit AIF-Eintrag, Werkstatt"_s, ok, QString(), kit::BoxButton::Ok);
    prompter.expectMessage(u"CAS4_R07 Nach dem Flashen Codierung prüfen"_s, ok, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Command2, Qt::LeftButton);

    window.File1->selectFile(u"FRM3.ips"_s);
    prompter.expectMessage(u" Es konnte kein Steuergerät mit diesem SG Fam Namen FRM3 in der sgidc.as2 gefunden werden!"_s,
                           ok, QString(), kit::BoxButton::Ok);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_FALSE(window.Command2->isEnabled());

    QTest::mouseClick(window.Close, Qt::LeftButton);
    const std::string table = kit::test::readFile(drive / "QUILMAR" / "quilmar.ini");
    EXPECT_NE(table.find("\r\nSPARLINT.INI=C:\\SPARLINT\\BIN\r\n"), std::string::npos);
    EXPECT_NE(table.find("\r\n[PABD-CHECK]\r\nSCANPATH=C:\\SPARLINT\\SGDAT\r\n"), std::string::npos);
    EXPECT_EQ(table.find("cdpath"), std::string::npos);
    EXPECT_EQ(ini.ReadIni(u"App"_s, u"sparlint.ini"_s, tools.tableFile()), u"C:\\SPARLINT\\BIN"_s);
}

// The folder window's row takes a folder chosen in the real folder dialog.
TEST_F(ProcedureCheckOnTheDemo, TheFolderWindowTakesAChosenFolder)
{
    kit::QtFolderDialog dialog(paths);
    frm_WDPfEXP window(dialog);
    window.show();
    window.Combo1[0]->setEditText(u"C:\\SPARLINT"_s);
    kit::test::whenModal<QFileDialog>([this](QFileDialog& files) {
        // The folder shown is the one chosen; unlike a selected entry, it
        // does not wait for the dialog to list the folder.
        files.setDirectory(QString::fromStdString((drive / "SPARLINT" / "sgdat").string()));
        static_cast<QDialog&>(files).accept();
    });
    QTest::mouseClick(window.Command2[0], Qt::LeftButton);
    ASSERT_EQ(window.Combo1[0]->count(), 1);
    EXPECT_EQ(window.Combo1[0]->itemText(0), u"C:\\SPARLINT\\sgdat"_s);
}

}
}
