/*
 * Tests the online-user window against a setup whose table points the user register and the
 * reference list at C:\DATA. Form_Load reads both files, lists the register's sections and puts
 * the reference versions into the hidden cells Text1[9..13]. Selecting a user fills rows 0 to 6
 * and colours rows 2 to 6 by comparing each version with its reference. The tests also cover the
 * two boxes shown when the register cannot be read, and opening the window modally through
 * OwnWindows.
 */
#include "core/onlineinfo/frm_online_info.h"
#include "core/ownwindows/OwnWindows.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

// One section per tool. The first four references land in Text1[9..12] in row order. The BRAX
// section has no row in this window, so Text1[13], the QXN row's reference, stays empty.
const char* const references = "[sparlin]\nsparlin=4.2.0.1\n[yrf]\nyrf=2.1.0.0\n[CORVANE]\nCORVANE=7.3.0.0\n"
                               "[zuvsrv]\nzuvsrv=1.4.0.0\n[BRAX]\nBRAX=3.0.2.0\n";

// The three register users cover every colour case: Schulz has every key, adler lacks QXN_Ver, and
// Becker has only Rechner_Name.
class OnlineInfoSetup : public MainWindowSetup {
public:
    OnlineInfoSetup()
    {
        // Maps both tool files to C:\DATA. The register-failure test replaces this table with one
        // that has no [TOOL] section.
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n[TOOL]\nWfxUser.dat=C:\\DATA\nToolversionen.asc=C:\\DATA\n");
        write("C:\\DATA\\Toolversionen.asc", references);
        // Against the references, Schulz differs at YRF, ZUV and QXN, and adler differs at
        // Sparlin.
        write("C:\\DATA\\WfxUser.dat",
              "[Schulz]\nQuilmar_Ver=1.0.0\nRechner_Name=WS-SCHULZ\nSPARLIN_Ver=4.2.0.1\nYRF_Ver=2.0.9.0\n"
              "CORVANE_Ver=7.3.0.0\nZUV_SRV_Ver=no Info\nQXN_Ver=5.1.0.0\n"
              "[adler]\nQuilmar_Ver=0.9.8\nRechner_Name=WS-ADLER\nSPARLIN_Ver=4.1.0.0\nYRF_Ver=2.1.0.0\n"
              "CORVANE_Ver=7.3.0.0\nZUV_SRV_Ver=1.4.0.0\n"
              "[Becker]\nRechner_Name=WS-BECKER\n");
    }

    // Called from the window member's initializer. Base-class members are constructed before
    // derived members, so every service passed here already exists.
    frm_online_info::Services infoServices() { return {prompter, paths, ini, tools, users}; }

    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < window.List1->count(); ++row)
            names.append(window.List1->item(row)->text());
        return names;
    }

    void select(const QString& name)
    {
        // For an unknown name findItems returns an empty list and value(0) gives nullptr, which
        // clears the current item instead of failing.
        window.List1->setCurrentItem(window.List1->findItems(name, Qt::MatchExactly).value(0));
    }

    // The Base role is the line edit's background, which carries the green or red verdict.
    QColor colour(int row) const { return window.Text1[row]->palette().color(QPalette::Base); }

    // This member is constructed before the constructor body writes the files, so the tests rely
    // on Form_Load, not construction, to read them.
    frm_online_info window {infoServices()};
};

TEST(frm_online_info, ListsTheUsersSortedWithTheReferencesHidden)
{
    OnlineInfoSetup t;
    ASSERT_TRUE(t.window.Form_Load());
    EXPECT_EQ(t.window.windowTitle(), u"Online-User Infos"_s);
    // The list sorts without regard to case: a case-sensitive sort would put adler after Schulz.
    EXPECT_EQ(t.listed(), (QStringList {u"adler"_s, u"Becker"_s, u"Schulz"_s}));
    const QString expected[] = {u"4.2.0.1"_s, u"2.1.0.0"_s, u"7.3.0.0"_s, u"1.4.0.0"_s, QString()};
    // Rows 2 to 6 pair with reference cells 9 to 13. The references are filled but hidden, and so
    // are the value cells, until a user is chosen.
    for (int row = 2; row < 7; ++row) {
        EXPECT_EQ(t.window.Text1[row + 7]->text(), expected[row - 2]) << row;
        EXPECT_TRUE(t.window.Text1[row + 7]->isHidden()) << row;
        EXPECT_TRUE(t.window.Text1[row]->isHidden()) << row;
    }
    EXPECT_TRUE(t.window.Label3->isHidden());
    EXPECT_TRUE(t.window.Label4->isHidden());
}

TEST(frm_online_info, TheListTakingTheFocusShowsNoUser)
{
    OnlineInfoSetup t;
    ASSERT_TRUE(t.window.Form_Load());
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(t.window.List1, &focus);
    // The focus event makes row 0 current, yet the loop below expects every row blank. A current
    // row gained this way shows nothing, while the select further down does.
    ASSERT_EQ(t.window.List1->currentRow(), 0) << "the list made its first row current";
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(t.window.Label1[row]->text(), QString()) << row;
        EXPECT_EQ(t.window.Text1[row]->text(), QString()) << row;
        EXPECT_TRUE(t.window.Text1[row]->isHidden()) << row;
    }
    EXPECT_TRUE(t.window.Label3->isHidden());

    t.select(u"adler"_s);
    EXPECT_EQ(t.window.Text1[1]->text(), u"WS-ADLER"_s);
}

TEST(frm_online_info, AUsersVersionsStandAgainstTheReferencesInGreenOrRed)
{
    OnlineInfoSetup t;
    ASSERT_TRUE(t.window.Form_Load());
    t.select(u"Schulz"_s);
    const QString captions[] = {u"Quilmar Version"_s, u"Rechner Name"_s, u"Sparlin Version"_s, u"YRF Version"_s,
                                u"CORVANE Version"_s, u"ZUV Server Version"_s, u"QXN Version"_s};
    const QString values[] = {u"1.0.0"_s, u"WS-SCHULZ"_s, u"4.2.0.1"_s, u"2.0.9.0"_s, u"7.3.0.0"_s, u"no Info"_s, u"5.1.0.0"_s};
    // The coding tool has no reference here, so any version of it is red.
    const QColor colours[] = {{}, {}, frm_online_info::Green, frm_online_info::Red, frm_online_info::Green,
                              frm_online_info::Red, frm_online_info::Red};
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.window.Label1[row]->text(), captions[row]);
        EXPECT_EQ(t.window.Text1[row]->text(), values[row]);
        EXPECT_FALSE(t.window.Text1[row]->isHidden());
        if (row >= 2) {
            EXPECT_EQ(t.colour(row), colours[row]);
            EXPECT_FALSE(t.window.Text1[row + 7]->isHidden());
        }
    }
    EXPECT_FALSE(t.window.Label3->isHidden());

    // The next user recolours every row; a missing key is green only where the reference is empty too.
    t.select(u"Becker"_s);
    EXPECT_EQ(t.window.Text1[1]->text(), u"WS-BECKER"_s);
    // Becker has no Quilmar_Ver, so row 0 is blank instead of keeping Schulz's 1.0.0.
    EXPECT_EQ(t.window.Text1[0]->text(), QString());
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(t.colour(row), frm_online_info::Red) << row;
    EXPECT_EQ(t.colour(6), frm_online_info::Green);

    t.select(u"adler"_s);
    EXPECT_EQ(t.colour(2), frm_online_info::Red);
    EXPECT_EQ(t.colour(3), frm_online_info::Green);
    EXPECT_EQ(t.colour(5), frm_online_info::Green);
}

TEST(frm_online_info, WithoutReferenceListEveryVersionIsRed)
{
    OnlineInfoSetup t;
    // The file is removed after construction but before Form_Load, so the load finds no reference
    // list.
    t.remove("C:\\DATA\\Toolversionen.asc");
    ASSERT_TRUE(t.window.Form_Load());
    t.select(u"Schulz"_s);
    // Every reference cell is empty and every Schulz value is non-empty, so each row is red.
    for (int row = 2; row < 7; ++row) {
        EXPECT_EQ(t.window.Text1[row + 7]->text(), QString()) << row;
        EXPECT_EQ(t.colour(row), frm_online_info::Red) << row;
    }
}

TEST(frm_online_info, EveryRegisteredNameIsListedAsPlainText)
{
    OnlineInfoSetup t;
    std::string text;
    for (int index = 0; index < 40; ++index)
        text += "[colleague" + std::to_string(100 + index) + "]\nRechner_Name=WS\n";
    // 40 generated names plus one name made of markup. The markup name sorts first because '<'
    // comes before any letter.
    t.write("C:\\DATA\\WfxUser.dat", text + "[<b>fett</b>]\nRechner_Name=<i>WS</i> &amp;\n");
    ASSERT_TRUE(t.window.Form_Load());
    EXPECT_EQ(t.window.List1->count(), 41);
    EXPECT_EQ(t.listed().first(), u"<b>fett</b>"_s);
    EXPECT_EQ(t.listed().last(), u"colleague139"_s);
    t.select(u"<b>fett</b>"_s);
    // The computer name comes back unchanged, tags and &amp; included.
    EXPECT_EQ(t.window.Text1[1]->text(), u"<i>WS</i> &amp;"_s);
}

TEST(frm_online_info, WithoutTheRegisterItAsksReportsAndDoesNotAppear)
{
    // Each case breaks the register path in a different way. shownFolder is the folder the second
    // box names, and it is empty when the table gives no [TOOL] folder.
    struct Case {
        const char* name;
        std::function<void(OnlineInfoSetup&)> arrange;
        QString shownFolder;
    };
    const Case cases[] = {
        {"file missing", [](OnlineInfoSetup& t) { t.remove("C:\\DATA\\WfxUser.dat"); }, u"C:\\DATA"_s},
        {"no folder in the table",
         [](OnlineInfoSetup& t) { t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n"); }, QString()},
    };
    for (const Case& c : cases) {
        // Both answers lead to the same second box and to a false Form_Load.
        for (int answer : {kit::BoxButton::Yes, kit::BoxButton::No}) {
            SCOPED_TRACE(std::string(c.name) + (answer == kit::BoxButton::Yes ? ", Yes" : ", No"));
            OnlineInfoSetup t;
            c.arrange(t);
            t.prompter.expectMessage(u"Die Benutzerinfo kann nicht angezeigt werden.\n\rSie sind vermutlich nicht am Netz "
                                     u"angemeldet.\n\rJetzt am Netz anmelden?"_s,
                                     kit::BoxStyle::YesNo + kit::BoxStyle::Critical, QString(), answer);
            t.prompter.expectMessage(u"Die Online-User Datei: "_s + c.shownFolder + u"\\WfxUser.dat konnte nicht geöffnet werden."_s,
                                     kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
            EXPECT_FALSE(t.window.Form_Load());
            // Zero pending means both scripted boxes were shown.
            EXPECT_EQ(t.prompter.pending(), 0u);
        }
    }
}

TEST(frm_online_info, OpensModallyAndEndeClosesIt)
{
    OnlineInfoSetup t;
    OwnWindows windows(t.ownWindowsServices());
    int users = -1;
    // The zero-delay timer fires inside the modal dialog's event loop. That lets it find the
    // window as the active modal widget, count the users and close the window with Command1.
    QTimer::singleShot(0, [&users] {
        auto* window = qobject_cast<frm_online_info*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        users = window->List1->count();
        window->Command1->click();
    });
    windows.ShowOnlineUserInfo();
    EXPECT_EQ(users, 3);

    // No timer is queued this time, so the call returns only if the failed load shows no window.
    t.remove("C:\\DATA\\WfxUser.dat");
    // testing::_ accepts any text. Only the box styles and the answers are fixed here.
    t.prompter.expectMessage(testing::_, kit::BoxStyle::YesNo + kit::BoxStyle::Critical, QString(), kit::BoxButton::No);
    t.prompter.expectMessage(testing::_, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    windows.ShowOnlineUserInfo();
}

}
}
