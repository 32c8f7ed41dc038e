/*
 * Tests UserCount. On Timer2 it shows in panel 3 the number of sections in the user register file,
 * "no Info" when it finds none, or "OFF" when the user scan is switched off. Its user_scan_Click
 * flips the switch, stores it and counts at once. UserCountSetup takes the fake drive and settings
 * from MainWindowSetup, where the register holds three users by default, and passes them with the
 * action and the label to count.
 */
#include "core/frame/UserCount.h"
#include "core/register/UserRegister.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {


// Builds count sections, each name padded at the front with 'u' to nameLength characters; index 7
// with length 10 gives nine u's then 7. nameLength must be at least the digit count of every
// index.
std::string sections(int count, int nameLength)
{
    std::string text;
    for (int index = 0; index < count; ++index) {
        std::string name = std::to_string(index);
        name.insert(0, static_cast<std::size_t>(nameLength) - name.size(), 'u');
        text += "[" + name + "]\nRechner_Name=WS\n";
    }
    return text;
}

class UserCountSetup : public MainWindowSetup {
public:
    UserCountSetup()
    {
        user_scan.setCheckable(true);
        user_scan.setChecked(true);
        // Starts with a text no case expects, so each case proves the tick rewrote the panel.
        panel3.setText(u"Netz?"_s);
    }

    QAction user_scan {u"Quilmar &Benutzer prüfen"_s};
    QLabel panel3;
    UserCount count {users, settings, user_scan, panel3};
};

TEST(UserCount, CountsTheSectionsOfTheRegister)
{
    struct Case {
        const char* name;
        std::function<void(UserCountSetup&)> arrange;
        QString shown;
    };
    const Case cases[] = {
        {"three users", [](UserCountSetup&) {}, u"3 User"_s},
        {"one user", [](UserCountSetup& t) { t.write("C:\\DATA\\WfxUser.dat", "[tester]\nRechner_Name=WS01\n"); }, u"1 User"_s},
        {"no section", [](UserCountSetup& t) { t.write("C:\\DATA\\WfxUser.dat", "; nobody\n"); }, u"no Info"_s},
        {"empty file", [](UserCountSetup& t) { t.write("C:\\DATA\\WfxUser.dat", ""); }, u"no Info"_s},
        {"missing file", [](UserCountSetup& t) { t.remove("C:\\DATA\\WfxUser.dat"); }, u"no Info"_s},
        {"missing folder", [](UserCountSetup& t) { std::filesystem::remove_all(t.native("C:\\DATA")); }, u"no Info"_s},
        {"no folder in the table",
         [](UserCountSetup& t) { t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n"); }, u"no Info"_s},
        {"switched off", [](UserCountSetup& t) { t.user_scan.setChecked(false); }, u"OFF"_s},
        // Names of 10 characters: 23 of them would fill a 255-character list.
        {"more names than a 255-character list holds",
         [](UserCountSetup& t) { t.write("C:\\DATA\\WfxUser.dat", sections(30, 10)); }, u"30 User"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserCountSetup t;
        c.arrange(t);
        t.count.Timer2_Timer();
        EXPECT_EQ(t.panel3.text(), c.shown);
    }
}

TEST(UserCount, SwitchFlipsIsKeptAndCountsAtOnce)
{
    UserCountSetup t;
    // The switch starts on; the first click turns it off and shows OFF at once, and the second
    // click counts the three default users without waiting for a tick.
    t.count.user_scan_Click();
    EXPECT_FALSE(t.user_scan.isChecked());
    EXPECT_EQ(t.settings.readText(setting::UserScan), u"False"_s);
    EXPECT_EQ(t.panel3.text(), u"OFF"_s);

    t.count.user_scan_Click();
    EXPECT_TRUE(t.user_scan.isChecked());
    EXPECT_EQ(t.settings.readText(setting::UserScan), u"True"_s);
    EXPECT_EQ(t.panel3.text(), u"3 User"_s);
}

}
}
