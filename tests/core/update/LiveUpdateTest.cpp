/*
 * Tests the update reminder. check_online_update reads the last-check stamp from update.ris and
 * the day count DTC from quilmar.dat, asks once the stamp lies more than DTC days back, and on Yes
 * starts the updater. LiveUpdateSetup fixes today through the injected clock and records every
 * process start and message box, so each test states exactly which boxes appear and whether
 * anything started.
 */
#include "core/update/LiveUpdate.h"
#include "tests/core/support/MainWindowFixture.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

const QDate today(2024, 3, 20);
const QString updater = u"C:\\QUILMAR\\Pendrel.exe"_s;
// The injected clock always returns the same day, so checkedDaysAgo gives exact day counts. Since
// the question names 15 days, every case that asks sets the stamp 15 days back.
const QString question = u"  Die Letzte Update Prüfung war vor 15 Tagen.\r\n   Soll auf Updates geprüft werden?"_s;

class LiveUpdateSetup : public MainWindowSetup {
public:
    LiveUpdateSetup()
    {
        // A DTC of 14 and an updater file are the starting point; tests overwrite or remove them.
        write("C:\\QUILMAR\\quilmar.dat", "[LiveUpdate]\nDTC=14\n");
        write("C:\\QUILMAR\\Pendrel.exe", "");
    }

    void lastChecked(const std::string& text) { write("C:\\QUILMAR\\update.ris", "[Setup]\nLastChecked=" + text + "\n"); }
    // Writes the stamp in dd.MM.yyyy form.
    void checkedDaysAgo(int days) { lastChecked(today.addDays(-days).toString(u"dd.MM.yyyy"_s).toStdString()); }

    LiveUpdate update {{state, prompter, paths, ini, processes, u"C:\\QUILMAR"_s, [] { return today; }, programEnd}};
};

TEST(LiveUpdate, AsksOnlyWhenTheLastCheckLiesMoreThanDtcDaysBack)
{
    struct Case {
        const char* name;
        std::function<void(LiveUpdateSetup&)> arrange;
        bool asks;
    };
    // Only a stamp more than DTC days back asks. With DTC 14, 15 days asks while 14 and 13 do not,
    // and with DTC 30 even 15 days do not. A missing update.ris asks nothing, and a stamp without
    // leading zeros is still read.
    const Case cases[] = {
        {"days equal to DTC", [](LiveUpdateSetup& t) { t.checkedDaysAgo(14); }, false},
        {"one day above DTC", [](LiveUpdateSetup& t) { t.checkedDaysAgo(15); }, true},
        {"one day below DTC", [](LiveUpdateSetup& t) { t.checkedDaysAgo(13); }, false},
        {"checked today", [](LiveUpdateSetup& t) { t.checkedDaysAgo(0); }, false},
        {"update.ris missing", [](LiveUpdateSetup&) {}, false},
        {"one-digit day and month", [](LiveUpdateSetup& t) { t.lastChecked("5.3.2024"); }, true},
        {"DTC of another value",
         [](LiveUpdateSetup& t) {
             t.checkedDaysAgo(15);
             t.write("C:\\QUILMAR\\quilmar.dat", "[LiveUpdate]\nDTC=30\n");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveUpdateSetup t;
        c.arrange(t);
        // Answering No makes the check return false and start nothing. A pending() of 0 proves
        // every expected box was shown.
        if (c.asks)
            t.prompter.expectMessage(question, kit::BoxStyle::YesNo, u"Online Update"_s, kit::BoxButton::No);
        EXPECT_FALSE(t.update.check_online_update());
        EXPECT_EQ(t.prompter.pending(), 0u);
        EXPECT_TRUE(t.processes.starts.empty());
    }
}

TEST(LiveUpdate, AnEmptyDtcIsSeededWith14AndUsed)
{
    LiveUpdateSetup t;
    t.write("C:\\QUILMAR\\quilmar.dat", "[LiveUpdate]\nDTC=\n");
    t.checkedDaysAgo(15);
    t.prompter.expectMessage(question, kit::BoxStyle::YesNo, u"Online Update"_s, kit::BoxButton::No);
    EXPECT_FALSE(t.update.check_online_update());
    // An empty DTC is replaced by 14 in quilmar.dat, and that value then decides, so 15 days asks.
    EXPECT_EQ(t.iniValue("C:\\QUILMAR\\quilmar.dat", "LiveUpdate", "DTC"), "14");
}

TEST(LiveUpdate, YesStartsTheUpdaterAndCountsOnlyWhenItStarted)
{
    {
        SCOPED_TRACE("updater there");
        LiveUpdateSetup t;
        t.checkedDaysAgo(15);
        t.prompter.expectMessage(question, kit::BoxStyle::YesNo, u"Online Update"_s, kit::BoxButton::Yes);
        // Yes returns true only once the updater has started, with no arguments, its own folder as
        // working directory and a normal focused window.
        EXPECT_TRUE(t.update.check_online_update());
        ASSERT_EQ(t.processes.starts.size(), 1u);
        EXPECT_EQ(t.processes.starts[0],
                  (kit::ProcessStart {updater, {}, u"C:\\QUILMAR"_s, kit::WindowStyle::NormalFocus}));
    }
    {
        SCOPED_TRACE("updater missing");
        LiveUpdateSetup t;
        t.checkedDaysAgo(15);
        t.remove("C:\\QUILMAR\\Pendrel.exe");
        t.prompter.expectMessage(question, kit::BoxStyle::YesNo, u"Online Update"_s, kit::BoxButton::Yes);
        // With the updater missing, a box names its path and the check returns false without a
        // start.
        t.prompter.expectMessage(updater + u" Anwendung konnte nicht gefunden werden, Update fehlgeschlagen."_s,
                                 kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        EXPECT_FALSE(t.update.check_online_update());
        EXPECT_TRUE(t.processes.starts.empty());
    }
    {
        SCOPED_TRACE("updater does not start");
        LiveUpdateSetup t;
        t.checkedDaysAgo(15);
        // A start failure is reported with the error's text and the place fktUPDATE, and counts as
        // no update.
        t.processes.failure = kit::AppError {5, u"Zugriff verweigert"_s};
        t.prompter.expectMessage(question, kit::BoxStyle::YesNo, u"Online Update"_s, kit::BoxButton::Yes);
        t.prompter.expectMessage(u"Zugriff verweigert\r\nIn: \\\\mod_quilmar\\fktUPDATE"_s, kit::BoxStyle::OkOnly, QString(),
                                 kit::BoxButton::Ok);
        EXPECT_FALSE(t.update.check_online_update());
    }
}

// A shutdown that ran while the question was open leaves nobody to update for.
TEST(LiveUpdate, AShutdownDuringTheQuestionStartsNoUpdater)
{
    LiveUpdateSetup t;
    t.checkedDaysAgo(15);
    t.prompter.expectMessage(question, kit::BoxStyle::YesNo, u"Online Update"_s, kit::BoxButton::Yes);
    // The hook runs while the question is open and requests program end, so the Yes that follows
    // starts nothing.
    t.prompter.whileShown = [&t](const kit::test::ScriptedPrompter::Box&) { t.programEnd.request(); };
    EXPECT_FALSE(t.update.check_online_update());
    EXPECT_TRUE(t.processes.starts.empty());
}

// The report names the file, section and key of the value and what it holds.
TEST(LiveUpdate, AStampOrDtcThatIsNoDateOrNumberIsReportedAndAsksNothing)
{
    struct Case {
        const char* name;
        std::function<void(LiveUpdateSetup&)> arrange;
        QString origin;
    };
    // Each report begins with the type-mismatch text and the place check_online_update. It then
    // appends the file, section and key, followed by either the value found in quotes or a note
    // that the key is missing, all joined with LF CR pairs.
    const QString stamp = u"\n\r\n\rDatei: C:\\QUILMAR\\update.ris\n\rAbschnitt: [Setup]\n\rSchlüssel: LastChecked"_s;
    const Case cases[] = {
        {"LastChecked no date", [](LiveUpdateSetup& t) { t.lastChecked("gestern"); },
         stamp + u"\n\rGefundener Wert: \"gestern\""_s},
        {"LastChecked impossible date", [](LiveUpdateSetup& t) { t.lastChecked("31.02.2024"); },
         stamp + u"\n\rGefundener Wert: \"31.02.2024\""_s},
        {"LastChecked missing", [](LiveUpdateSetup& t) { t.write("C:\\QUILMAR\\update.ris", "[Setup]\n"); },
         stamp + u"\n\rDer Schlüssel fehlt."_s},
        {"DTC no number",
         [](LiveUpdateSetup& t) {
             t.checkedDaysAgo(15);
             t.write("C:\\QUILMAR\\quilmar.dat", "[LiveUpdate]\nDTC=vierzehn\n");
         },
         u"\n\r\n\rDatei: C:\\QUILMAR\\quilmar.dat\n\rAbschnitt: [LiveUpdate]\n\rSchlüssel: DTC\n\r"
         u"Gefundener Wert: \"vierzehn\""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveUpdateSetup t;
        c.arrange(t);
        t.prompter.expectMessage(u"Typen unverträglich\r\nIn: \\\\mod_quilmar\\check_online_update"_s + c.origin,
                                 kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        EXPECT_FALSE(t.update.check_online_update());
        EXPECT_EQ(t.prompter.pending(), 0u);
        // A bad value ends the check before any question or start.
        EXPECT_TRUE(t.processes.starts.empty());
    }
}

TEST(LiveUpdate, WithoutQuilmarDatTheUserIsToldAndNothingAsked)
{
    LiveUpdateSetup t;
    t.checkedDaysAgo(40);
    t.remove("C:\\QUILMAR\\quilmar.dat");
    // Without quilmar.dat a critical box says it cannot be opened, and the check stops even with
    // the stamp 40 days back.
    t.prompter.expectMessage(u"C:\\QUILMAR\\quilmar.dat\n\rkann nicht geöffnet werden."_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString(), kit::BoxButton::Ok);
    EXPECT_FALSE(t.update.check_online_update());
}

}
}
