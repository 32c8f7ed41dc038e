/*
 * Tests StatusPanelClick, which acts on a click on one of three status panels. Panel 1 may open an
 * explanation window for the code it shows. Panel 2 hands the shown gateway to the shell as an
 * http address and then as a telnet address. Panel 3 opens the online user window unless the user
 * scan is off. Panels wires both window callbacks to open, which logs each call in done and throws
 * while failures is above zero.
 */
#include "core/frame/StatusPanelClick.h"
#include "platform/error/AppError.h"
#include "tests/support/RecordingShellOpener.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar {
namespace {

struct Panels {
    Panels()
    {
        // Checkable and on, so panel 3 acts by default.
        user_scan.setCheckable(true);
        user_scan.setChecked(true);
    }

    QLabel panel1, panel2, panel3 {u"2 User"_s};
    QAction user_scan {u"Quilmar &Benutzer prüfen"_s};
    kit::RecordingShellOpener shell;
    kit::test::ScriptedPrompter prompter;
    QStringList done;
    int failures = 0; // failures still to come from the windows
    // The first callback takes the panel's code; the second takes nothing.
    StatusPanelClick click {{&panel1, &panel2, &panel3}, user_scan, shell, prompter,
                            {[this](const QString& code) { open(u"explain "_s + code); },
                             [this] { open(u"online users"_s); }}};

private:
    void open(const QString& what)
    {
        // Each call is logged before it may fail, so done counts attempts, not successes.
        done += what;
        if (failures > 0) {
            --failures;
            throw kit::AppError {5, u"Invalid procedure call or argument"_s};
        }
    }
};

TEST(StatusPanelClick, EachPanelDoesItsOwnThing)
{
    struct Case {
        const char* name;
        int panel;
        QString text;
        bool userScan;
        QStringList done;
        QStringList opened;
        QString panel3;
    };
    // Of the panel-1 texts, only the first row's opens an explanation. Panel 2 opens both
    // addresses only for a bare address or host name. Text with spaces, a path, a query, options
    // or nothing opens nothing. With the scan off, panel 3 opens nothing and shows OFF.
    const Case cases[] = {
        {"runtime error code", 1, u"IFH-0009"_s, true, {u"explain IFH-0009"_s}, {}, u"2 User"_s},
        {"identification number", 1, u"WBA12345678901234"_s, true, {}, {}, u"2 User"_s},
        {"short text", 1, u"VIN"_s, true, {}, {}, u"2 User"_s},
        {"empty", 1, QString(), true, {}, {}, u"2 User"_s},
        {"gateway address", 2, u"192.168.10.5"_s, true, {}, {u"http://192.168.10.5"_s, u"telnet://192.168.10.5"_s}, u"2 User"_s},
        {"gateway name", 2, u"zgw.werk.example"_s, true, {}, {u"http://zgw.werk.example"_s, u"telnet://zgw.werk.example"_s}, u"2 User"_s},
        {"error text without a dot", 2, u"Kein Interface"_s, true, {}, {}, u"2 User"_s},
        {"error text with a dot", 2, u"Interface nicht gefunden."_s, true, {}, {}, u"2 User"_s},
        {"address with more behind it", 2, u"10.0.0.1/admin?x=1"_s, true, {}, {}, u"2 User"_s},
        {"address with an option", 2, u"-l root 10.0.0.1"_s, true, {}, {}, u"2 User"_s},
        {"empty address", 2, QString(), true, {}, {}, u"2 User"_s},
        {"online users", 3, u"2 User"_s, true, {u"online users"_s}, {}, u"2 User"_s},
        {"online users switched off", 3, u"2 User"_s, false, {}, {}, u"OFF"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panels t;
        QLabel* panels[] = {&t.panel1, &t.panel2, &t.panel3};
        // Only the clicked panel's text is set; the others keep their Panels defaults.
        panels[c.panel - 1]->setText(c.text);
        t.user_scan.setChecked(c.userScan);
        t.click.StatusBar1_PanelClick(c.panel);
        EXPECT_EQ(t.done, c.done);
        QStringList opened;
        for (const QUrl& url : t.shell.opened)
            opened += url.toString();
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(t.panel3.text(), c.panel3);
    }
}

// No box for a failure: the step runs again, and one that keeps failing ends
// the click. The scripted prompter fails on any box.
TEST(StatusPanelClick, AFailingWindowIsTriedAgainWithoutAWord)
{
    constexpr int attempts = StatusPanelClick::StepAttempts;
    for (int panel : {1, 3}) {
        // Failure counts below, at and above the attempt limit, for both panels that open windows.
        for (int failures : {1, attempts - 1, attempts, attempts + 1}) {
            SCOPED_TRACE(std::to_string(panel) + ", " + std::to_string(failures) + " failures");
            Panels t;
            t.panel1.setText(u"API-0012"_s);
            t.failures = failures;
            t.click.StatusBar1_PanelClick(panel);
            // Calls stop at the first success or after StepAttempts calls. For example, failures =
            // attempts + 1 gives exactly attempts calls. No box may appear, since the scripted
            // prompter fails on any unexpected box.
            EXPECT_EQ(t.done.size(), std::min(failures + 1, attempts));
        }
    }
}

TEST(StatusPanelClick, AGatewayAddressThatNoProgramOpensIsSaid)
{
    Panels t;
    t.panel2.setText(u"192.168.10.5"_s);
    // The shell finds no program for either address, so each address gets its own box.
    t.shell.finds = false;
    for (const char* scheme : {"http", "telnet"})
        t.prompter.expectMessage(u"Für "_s + QString::fromLatin1(scheme)
                                     + u"://192.168.10.5 wurde kein Programm gefunden, das die Adresse öffnen kann."_s,
                                 kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    t.click.StatusBar1_PanelClick(2);
    EXPECT_EQ(t.shell.opened.size(), 2u) << "telnet is still tried after the browser";
}

}
}
