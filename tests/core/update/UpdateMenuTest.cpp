/*
 * Tests two update menu items through the form's handler table: the reminder switch, and the
 * update command, which runs the program's shutdown steps around the updater.
 */
#include "core/menus/MenuDispatch.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

class UpdateMenuSetup : public MainWindowSetup {
public:
    UpdateMenuSetup()
    {
        store.save(u"Quilmar"_s, u"Options"_s, u"online_update"_s, u"False"_s);
        makeForm();
        core->startUp().Form_Load();
        form->show();
        // The log is cleared after start-up so it holds only what a click causes.
        log.clear();
    }

    void click(const char* handler)
    {
        form->menuHandlers().run(QString::fromUtf8(handler), 0);
        finishCommands();
    }
};

TEST(UpdateMenu, TheReminderSwitchFlipsAndIsKept)
{
    UpdateMenuSetup t;
    ASSERT_FALSE(t.form->cmd_check_online_update->isChecked());
    t.click("cmd_check_online_update_Click");
    EXPECT_TRUE(t.form->cmd_check_online_update->isChecked());
    EXPECT_EQ(t.store.get(u"Quilmar"_s, u"Options"_s, u"online_update"_s, {}), u"True"_s);
    t.click("cmd_check_online_update_Click");
    EXPECT_FALSE(t.form->cmd_check_online_update->isChecked());
    EXPECT_EQ(t.store.get(u"Quilmar"_s, u"Options"_s, u"online_update"_s, {}), u"False"_s);
}

TEST(UpdateMenu, TheUpdaterStartsOnlyOnceTheProgramHasShutDown)
{
    UpdateMenuSetup t;
    t.click("cmdUPDATE_Click");
    // The order of the shutdown steps, the updater and program end is checked exactly. Afterwards
    // the form is unloaded and tester is gone from the register.
    EXPECT_EQ(t.log, (Log {"CloseToolWindows", "events", "FixComPort", "UnloadPathSettings", "UnloadObdSettings",
                           "fktUPDATE", "program end"}));
    EXPECT_TRUE(t.form->isUnloaded());
    EXPECT_EQ(t.registeredUsers(), (std::vector<std::string> {"colleague", "other"}));
}

TEST(UpdateMenu, NoToTheBatchQuestionCancelsTheUpdate)
{
    UpdateMenuSetup t;
    // With a batch job running, a Yes/No question comes first. No leaves the log empty, the form
    // loaded and tester still registered.
    t.state.BatchRun = true;
    t.prompter.expectMessage(u"Batch Job - läuft gerade ... Soll die Anwendung trotzdem beendetwerden?"_s,
                             kit::BoxStyle::YesNo + kit::BoxStyle::Question, QString(), kit::BoxButton::No);
    t.click("cmdUPDATE_Click");
    EXPECT_EQ(t.log, Log {});
    EXPECT_FALSE(t.form->isUnloaded());
    EXPECT_EQ(t.registeredUsers(), (std::vector<std::string> {"colleague", "tester", "other"}));
}

}
}
