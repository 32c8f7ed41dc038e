/*
 * Checks the tip of the day at three levels: tipLines turns the file's bytes into tips and
 * tipNumber maps a random number to one, frmTip loads and pages through them with a queued random
 * source, and OwnWindows and the menu handler decide whether the window opens. The modal tests
 * queue a closer with closeNextModal before each ShowTipWindow call, because that call returns
 * only once the window is closed.
 */
#include "core/ownwindows/OwnWindows.h"
#include "core/tips/TipFile.h"
#include "core/tips/frmTip.h"
#include "platform/command/RunningCommand.h"
#include "tests/core/support/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <deque>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

TEST(TipFile, EveryLineIsATipAndTheLastLineEndStartsNone)
{
    // CR, LF and CR LF each end a line. A line end at the very end of the file starts no further
    // tip, but an empty line inside the file, even just before the last line end, stays an empty
    // tip.
    struct Case {
        const char* name;
        std::string bytes;
        QStringList tips;
    };
    const Case cases[] = {
        {"three lines", "eins\r\nzwei\r\ndrei\r\n", {u"eins"_s, u"zwei"_s, u"drei"_s}},
        {"last line without its end", "eins\r\nzwei", {u"eins"_s, u"zwei"_s}},
        {"empty last line", "eins\r\nzwei\r\n\r\n", {u"eins"_s, u"zwei"_s, QString()}},
        {"empty line between", "eins\r\n\r\ndrei\r\n", {u"eins"_s, QString(), u"drei"_s}},
        {"a line end alone", "\r\n", {QString()}},
        {"empty file", "", {}},
        {"LF and CR line ends", "eins\nzwei\rdrei\n", {u"eins"_s, u"zwei"_s, u"drei"_s}},
        {"Windows-1252", "Gr\xF6\xDF" "e \x80\r\n", {u"Größe €"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tipLines(c.bytes), c.tips);
    }
}

TEST(TipFile, TheRandomNumberGivesATipFromOneToTheCount)
{
    // With three tips the first boundary lies at a third, so 0.3333 still gives tip 1 and 0.3334
    // gives tip 2. A number just under 1 gives the last tip, even when there is only one tip.
    EXPECT_EQ(tipNumber(3, 0.0), 1);
    EXPECT_EQ(tipNumber(3, 0.3333), 1);
    EXPECT_EQ(tipNumber(3, 0.3334), 2);
    EXPECT_EQ(tipNumber(3, 0.9999999), 3);
    EXPECT_EQ(tipNumber(1, 0.9999999), 1);
}

const QString missingText = u"Die Datei TIPOFDAY.TXT wurde nicht gefunden? \n\nTextdatei mit dem Namen TIPOFDAY.TXT unter "
                            u"Verwendung von NotePad mit 1 Tip pro Zeile erstellen. Dann im selben Verzeichnis wie die "
                            u"Anwendung ablegen. "_s;

class TipSetup : public MainWindowSetup {
public:
    TipSetup() { write("C:\\QUILMAR\\TIPOFDAY.TXT", "Tip eins\nTip zwei\nTip drei\n"); }

    // shownTips answers "absent" for an unset key, so a test can tell an unwritten switch from a
    // stored one.
    void showTips(const char* value) { store.save(u"Quilmar"_s, u"Options"_s, u"Show Tips at Startup"_s, QString::fromUtf8(value)); }
    QString shownTips() const { return store.get(u"Quilmar"_s, u"Options"_s, u"Show Tips at Startup"_s, u"absent"_s); }

    // Each draw takes and removes the front value, so a test may draw at most these four. The
    // first value, 0.0, makes the loaded tip the first one.
    std::deque<double> randoms {0.0, 0.5, 0.9, 0.5};
    frmTip window {{settings, paths, u"C:\\QUILMAR"_s, [this] {
                        const double next = randoms.front();
                        randoms.pop_front();
                        return next;
                    }}};
};

TEST(frmTip, ShowsARandomTipOfTheFileAndAnotherOnNext)
{
    TipSetup t;
    // Form_Load reports whether the window is to be shown. With no switch stored it shows.
    ASSERT_TRUE(t.window.Form_Load(TipRequest::StartUp));
    EXPECT_EQ(t.window.windowTitle(), u"Tips und Tricks"_s);
    EXPECT_TRUE(t.window.chkLoadTipsAtStartup->isChecked());
    EXPECT_EQ(t.window.tips(), (QStringList {u"Tip eins"_s, u"Tip zwei"_s, u"Tip drei"_s}));
    EXPECT_EQ(t.window.CurrentTip, 1);
    EXPECT_EQ(t.window.lblTipText->text(), u"Tip eins"_s);

    t.window.cmdNextTip->click();
    EXPECT_EQ(t.window.lblTipText->text(), u"Tip zwei"_s);
    t.window.cmdNextTip->click();
    EXPECT_EQ(t.window.lblTipText->text(), u"Tip drei"_s);
    EXPECT_EQ(t.window.CurrentTip, 3);
}

TEST(frmTip, WithoutTheFileItExplainsHowToMakeOne)
{
    TipSetup t;
    t.remove("C:\\QUILMAR\\TIPOFDAY.TXT");
    ASSERT_TRUE(t.window.Form_Load(TipRequest::StartUp));
    EXPECT_EQ(t.window.lblTipText->text(), missingText);
    t.window.cmdNextTip->click();
    EXPECT_EQ(t.window.lblTipText->text(), missingText);
}

TEST(frmTip, AnEmptyFileShowsAnEmptyTip)
{
    TipSetup t;
    t.write("C:\\QUILMAR\\TIPOFDAY.TXT", "");
    ASSERT_TRUE(t.window.Form_Load(TipRequest::StartUp));
    EXPECT_EQ(t.window.lblTipText->text(), QString());
    EXPECT_TRUE(t.window.tips().isEmpty());
}

TEST(frmTip, TipTextsAreShownAsTheyStand)
{
    TipSetup t;
    t.write("C:\\QUILMAR\\TIPOFDAY.TXT", "<b>fett</b> & <i>nicht</i>\n");
    ASSERT_TRUE(t.window.Form_Load(TipRequest::StartUp));
    EXPECT_EQ(t.window.lblTipText->text(), u"<b>fett</b> & <i>nicht</i>"_s);
    // Plain-text format makes markup and ampersands in a tip appear literally instead of being
    // rendered.
    EXPECT_EQ(t.window.lblTipText->textFormat(), Qt::PlainText);
}

TEST(frmTip, TheStartUpSwitchIsKeptAndZeroKeepsTheWindowAway)
{
    TipSetup t;
    t.showTips("0");
    // A stored "0" keeps the window from loading at start-up.
    EXPECT_FALSE(t.window.Form_Load(TipRequest::StartUp));

    t.showTips("1");
    ASSERT_TRUE(t.window.Form_Load(TipRequest::StartUp));
    // Each click stores the box's new state at once.
    t.window.chkLoadTipsAtStartup->click();
    EXPECT_EQ(t.shownTips(), u"0"_s);
    t.window.chkLoadTipsAtStartup->click();
    EXPECT_EQ(t.shownTips(), u"1"_s);
}

// Closes the modal window that opens next, noting its tip.
void closeNextModal(QStringList& seen)
{
    // A zero-time single shot runs once the event loop spins, which here is inside the modal
    // window's own loop. It therefore has to be queued before the blocking ShowTipWindow call.
    // Clicking OK closes the window and lets that call return.
    QTimer::singleShot(0, [&seen] {
        auto* window = qobject_cast<frmTip*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(kit::RunningCommand::count(), 1) << "an open modal window is a running command";
        seen.append(window->lblTipText->text());
        window->cmdOK->click();
    });
}

TEST(frmTip, OpensModallyOnlyWhileSwitchedOnAndAfreshEachTime)
{
    TipSetup t;
    OwnWindows windows(t.ownWindowsServices());
    t.showTips("0");
    // No closer is queued here, so with the switch at "0" this call must return without opening a
    // window.
    windows.ShowTipWindow(TipRequest::StartUp);

    t.showTips("1");
    QStringList seen;
    closeNextModal(seen);
    windows.ShowTipWindow(TipRequest::StartUp);
    // The rewritten file shows up in the second opening, so each opening reads the file afresh.
    t.write("C:\\QUILMAR\\TIPOFDAY.TXT", "Neuer Tip\n");
    closeNextModal(seen);
    windows.ShowTipWindow(TipRequest::StartUp);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(QStringList({u"Tip eins"_s, u"Tip zwei"_s, u"Tip drei"_s}).contains(seen[0]));
    EXPECT_EQ(seen[1], u"Neuer Tip"_s);
}

TEST(frmTip, TheMenuSwitchesTheStartUpDisplayOnAndShowsTheWindow)
{
    TipSetup t;
    t.showTips("0");
    t.makeForm();
    // The handler stores the switch as on and asks for the window, and the log records that
    // request.
    t.form->menuHandlers().run(u"open_tipsundtricks_Click"_s, 0);
    EXPECT_EQ(t.shownTips(), u"1"_s);
    EXPECT_EQ(t.log, Log {"ShowTipWindow from the menu"});
}


// With a settings file that takes no change the menu still shows the window:
// it says once that settings are not kept, and the window opens although the
// start-up switch still reads "0".
TEST(frmTip, TheMenuShowsTheWindowWhereTheSettingsCannotBeKept)
{
    TipSetup t;
    t.showTips("0");
    const auto file = t.temp / "settings" / "Quilmar.ini";
    // Mode 0444 leaves the settings file readable but not writable, so saving the switch fails.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    t.makeForm();
    t.prompter.expectMessage(QString::fromStdString(file.string())
                                 + u"\n\rDie Einstellungen können nicht gespeichert werden.\n\rGeänderte Einstellungen gehen verloren."_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    t.form->menuHandlers().run(u"open_tipsundtricks_Click"_s, 0);
    EXPECT_EQ(t.log, Log {"ShowTipWindow from the menu"});

    OwnWindows windows(t.ownWindowsServices());
    QStringList seen;
    closeNextModal(seen);
    // A request from the menu opens the window although the switch still reads "0".
    windows.ShowTipWindow(TipRequest::Menu);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(t.shownTips(), u"0"_s);
}

}
}
