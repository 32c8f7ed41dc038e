/*
 * Tests QuilmarSettings over a real INI settings store in a temporary folder, with a scripted
 * prompter in place of message boxes. A parameter table fixes each setting's stored key and the
 * text read when that key is absent. The fixture tests then check how booleans, checkbox values
 * and texts are written and read back, which texts fail a boolean read, and that a read-only
 * settings file is reported once while its stored value stays unchanged.
 */
#include "core/state/Settings.h"
#include "platform/error/AppError.h"
#include "platform/settings/IniSettingsStore.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// One table row: the setting, the key it must be stored under, and what readText gives when
// nothing is stored; a null QString expects an empty read.
struct DefaultCase {
    quilmar::Setting setting;
    QString key;
    QString defaultValue;
};

class SettingDefault : public testing::TestWithParam<DefaultCase> {};

// Each case builds its own empty store, so the key is always missing and readText must return the
// setting's default.
TEST_P(SettingDefault, MissingKeyYieldsTheReadersDefault)
{
    kit::test::TempFolder folder;
    kit::IniSettingsStore store(folder.path());
    kit::test::ScriptedPrompter prompter;
    const quilmar::QuilmarSettings settings(store, prompter);
    const DefaultCase& c = GetParam();
    EXPECT_EQ(QString::fromUtf8(c.setting.key), c.key);
    EXPECT_EQ(settings.readText(c.setting), c.defaultValue);
}

namespace s = quilmar::setting;
// OnlineUpdateAtStart and OnlineUpdateMenu share the key online_update but have different
// defaults, True and False, so the same missing key reads differently for each.
INSTANTIATE_TEST_SUITE_P(Table, SettingDefault,
    testing::Values(DefaultCase{s::OnlineUpdateAtStart, u"online_update"_s, u"True"_s},
        DefaultCase{s::OnlineUpdateMenu, u"online_update"_s, u"False"_s},
        DefaultCase{s::WindowTopMost, u"Window_Top_Most"_s, u"False"_s},
        DefaultCase{s::UserScan, u"USER_SCAN"_s, u"False"_s},
        DefaultCase{s::VersionCheck, u"VER_CHECK"_s, u"False"_s},
        DefaultCase{s::VmControl, u"VM_Control"_s, u"False"_s},
        DefaultCase{s::Series, u"BAUREIHE"_s, u"K40"_s},
        DefaultCase{s::TesterAddress, u"TESTERADRESSE"_s, u"F1"_s},
        DefaultCase{s::Editor, u"EDITOR"_s, u"c:\\windows\\system32\\notepad.exe"_s},
        DefaultCase{s::UserEditor, u"User_EDITOR"_s, QString()},
        DefaultCase{s::ShowTipsAtStartup, u"Show Tips at Startup"_s, u"1"_s},
        DefaultCase{s::UseSparlint, u"USE_SPARLINT"_s, u"0"_s},
        DefaultCase{s::UseYrf, u"USE_YRF"_s, u"0"_s},
        DefaultCase{s::UseCorvane, u"USE_CORVANE"_s, u"0"_s},
        DefaultCase{s::UseQxn, u"USE_QXN"_s, u"0"_s},
        DefaultCase{s::UseRigbox32, u"USE_RIGBOX32"_s, u"0"_s},
        DefaultCase{s::UseBrax, u"USE_BRAX"_s, u"0"_s},
        DefaultCase{s::PabdTemplateShown, u"PABD_Vorlage_ANZEIGEN"_s, u"False"_s},
        DefaultCase{s::PabdProtocolShown, u"PABD_PROTOKOLL_ANZEIGEN"_s, u"False"_s}));

class QuilmarSettingsTest : public testing::Test {
protected:
    // Reads the raw text stored under Quilmar, Options and the key, with <missing> as the
    // fallback, so tests can see exactly what a write left behind.
    QString stored(const char* key) const { return store.get(u"Quilmar"_s, u"Options"_s, QString::fromUtf8(key), u"<missing>"_s); }

    // Members are built in declaration order; store needs folder's path, and settings needs store
    // and prompter.
    kit::test::TempFolder folder;
    kit::IniSettingsStore store{folder.path()};
    kit::test::ScriptedPrompter prompter;
    quilmar::QuilmarSettings settings{store, prompter};
};

TEST_F(QuilmarSettingsTest, OnlineUpdateMissingRemindsButLeavesTheMenuUnchecked)
{
    EXPECT_TRUE(settings.readBoolean(s::OnlineUpdateAtStart));
    EXPECT_FALSE(settings.readBoolean(s::OnlineUpdateMenu));
}

TEST_F(QuilmarSettingsTest, WritesBooleansAsTrueAndFalseAndReadsThemBack)
{
    settings.writeBoolean(s::WindowTopMost, true);
    EXPECT_EQ(stored("Window_Top_Most"), u"True"_s);
    EXPECT_TRUE(settings.readBoolean(s::WindowTopMost));

    // This write also changes what OnlineUpdateAtStart reads, because both settings use the
    // online_update key.
    settings.writeBoolean(s::OnlineUpdateMenu, false);
    EXPECT_EQ(stored("online_update"), u"False"_s);
    EXPECT_FALSE(settings.readBoolean(s::OnlineUpdateAtStart));
}

TEST_F(QuilmarSettingsTest, ReadsBooleansTheWayTheConversionDoes)
{
    // Case and surrounding spaces are ignored, 0 reads as false, and nonzero numbers such as -1
    // and 1 read as true.
    const std::vector<std::pair<QString, bool>> cases{
        {u"true"_s, true}, {u" FALSE "_s, false}, {u"0"_s, false}, {u"-1"_s, true}, {u"1"_s, true}};
    for (const auto& [text, value] : cases) {
        store.save(u"Quilmar"_s, u"Options"_s, u"USER_SCAN"_s, text);
        EXPECT_EQ(settings.readBoolean(s::UserScan), value) << text.toStdString();
    }
}

TEST_F(QuilmarSettingsTest, TextThatIsNoBooleanFailsTheRead)
{
    // An unknown word, an empty value and a near miss all make readBoolean throw AppError with
    // number 13 and that description, instead of returning the default.
    for (const QString& text : {u"Ja"_s, QString(), u"Truee"_s}) {
        store.save(u"Quilmar"_s, u"Options"_s, u"VER_CHECK"_s, text);
        try {
            settings.readBoolean(s::VersionCheck);
            ADD_FAILURE() << "no failure for " << text.toStdString();
        } catch (const kit::AppError& error) {
            EXPECT_EQ(error.number, 13);
            EXPECT_EQ(error.description, u"Typen unverträglich"_s);
        }
    }
}

TEST_F(QuilmarSettingsTest, CheckBoxValuesAreZeroAndOne)
{
    EXPECT_EQ(settings.readCheckBox(s::ShowTipsAtStartup), 1);
    settings.writeCheckBox(s::ShowTipsAtStartup, false);
    EXPECT_EQ(stored("Show Tips at Startup"), u"0"_s);
    EXPECT_EQ(settings.readCheckBox(s::ShowTipsAtStartup), 0);

    settings.writeCheckBox(s::UseBrax, true);
    EXPECT_EQ(stored("USE_BRAX"), u"1"_s);
    EXPECT_EQ(settings.readCheckBox(s::UseBrax), 1);
}

TEST_F(QuilmarSettingsTest, CheckBoxWithNothingStoredIsUnchecked)
{
    // The default text False reads as 0, while stored text that is neither a boolean nor a number,
    // such as x, throws.
    EXPECT_EQ(settings.readCheckBox(s::PabdTemplateShown), 0);
    store.save(u"Quilmar"_s, u"Options"_s, u"PABD_PROTOKOLL_ANZEIGEN"_s, u"x"_s);
    EXPECT_THROW(settings.readCheckBox(s::PabdProtocolShown), kit::AppError);
}

TEST_F(QuilmarSettingsTest, TextsAreStoredUnchanged)
{
    // Spaces and lower case survive the round trip, and an empty text is stored as an empty value,
    // not as a missing key.
    settings.writeText(s::TesterAddress, u" f2 "_s);
    EXPECT_EQ(settings.readText(s::TesterAddress), u" f2 "_s);
    settings.writeText(s::UserEditor, QString());
    EXPECT_EQ(stored("User_EDITOR"), QString());
}

// A settings file that takes no change is reported once a run, naming the
// file; the program goes on without the change.
TEST_F(QuilmarSettingsTest, ASettingsFileThatTakesNoChangeIsReportedOncePerRun)
{
    // This first write creates Quilmar.ini, so chmod has a file to make read-only.
    settings.writeText(s::Series, u"K40"_s);
    const auto file = folder / "Quilmar.ini";
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);

    // One critical OK-only message naming the file is scripted for three failing writes of three
    // different kinds.
    prompter.expectMessage(QString::fromStdString(file.string())
                               + u"\n\rDie Einstellungen können nicht gespeichert werden.\n\rGeänderte Einstellungen gehen verloren."_s,
                           kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    settings.writeText(s::Series, u"E60"_s);
    settings.writeBoolean(s::VersionCheck, true);
    settings.writeCheckBox(s::ShowTipsAtStartup, true);
    EXPECT_EQ(settings.readText(s::Series), u"K40"_s);
}

}
