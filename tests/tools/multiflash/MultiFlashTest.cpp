#include "tests/tools/multiflash/MultiFlashFixture.h"

#include "platform/error/FileErrors.h"
#include "platform/process/WatcherFailure.h"
#include "platform/text/QtWindows1252.h"

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

const QString batchFolder = u"C:\\SPARLINT\\Batch"_s;
const QString fatal = u"Programmierung n.i.O. fataler Fehler"_s;

QStringList flashArguments(const std::string& base, const std::string& interfaceName, const std::string& unit,
                           const std::string& tester)
{
    return {u"-RUN"_s, QString::fromStdString("-BATCH=C:\\SPARLINT\\Batch\\" + base),
            QString::fromStdString("-INTERFACE=" + interfaceName), QString::fromStdString("-UNIT=" + unit),
            QString::fromStdString("-TESTER_ID=" + tester)};
}

using MultiFlashTest = MultiFlashFixture;

TEST_F(MultiFlashTest, JobsOfOneInterfaceAndUnitRunInTurnAndInstancesSideBySide)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "A", "b.ips"}, {"VEXA", "_", "c.ips"}, {"vexa", "_", "d.ips"}});
    // The tester address counts as it is when each job starts.
    onRound = [this](int round) {
        if (round == 1)
            tester = u"F4"_s;
    };
    run();

    ASSERT_EQ(tool.starts.size(), 4u);
    EXPECT_EQ(tool.starts[0].round, 0);
    EXPECT_EQ(tool.starts[0].program, u"C:\\SPARLINT\\BIN\\SPARLINT.EXE"_s);
    EXPECT_EQ(tool.starts[0].arguments, flashArguments("MBE0001", "VEXA", "_", "F1"));
    EXPECT_EQ(tool.starts[1].round, 0);
    EXPECT_EQ(tool.starts[1].arguments, flashArguments("MBE0002", "VEXA", "A", "F1"));
    // Interfaces that differ in case are different instances.
    EXPECT_EQ(tool.starts[2].round, 0);
    EXPECT_EQ(tool.starts[2].arguments, flashArguments("MBE0003", "vexa", "_", "F1"));
    // Job 3 waits for job 1 on instance 1: it starts once job 1 has been collected.
    EXPECT_EQ(tool.startOf("c.ips")->round, 1);
    EXPECT_EQ(tool.startOf("c.ips")->arguments, flashArguments("MBE0001", "VEXA", "_", "F4"));
    // Job 3 ends in round 2, is collected in the third cycle, which still waits.
    EXPECT_EQ(tool.round, 3);

    // The tables are opened once, at the start, in this order.
    ASSERT_EQ(tool.others.size(), 2u);
    EXPECT_EQ(tool.others[0].program, u"C:\\WINDOWS\\notepad.exe"_s);
    EXPECT_EQ(tool.others[0].arguments, QStringList {u"C:\\SPARLINT\\Batch\\Tab_State.txt"_s});
    EXPECT_EQ(tool.others[1].arguments, QStringList {u"C:\\SPARLINT\\Batch\\Tab_Inst.txt"_s});
    EXPECT_FALSE(inBatch("MBE0001.prt"));
    EXPECT_FALSE(hourglassShown());
}

TEST_F(MultiFlashTest, ControlFileAndTablesHoldExactlyTheirLines)
{
    std::vector<Job> jobs;
    for (const char* unit : {"_", "A", "B", "C", "D", "E", "F", "G", "H", "I"})
        jobs.push_back({"STD:CAN", unit, std::string("p") + unit + ".ipo"});
    jobs.push_back({"STD:CAN", "_", "second.ips"});
    writeJobFile(jobs);
    tool.results["pA.ipo"] = "Programmierung n.i.O.";
    // The tables as the first cycle leaves them: the jobs started, none collected.
    std::string instancesRunning, jobsRunning;
    onRound = [&](int round) {
        if (round == 2) {
            instancesRunning = batch("Tab_State.txt");
            jobsRunning = batch("Tab_Inst.txt");
        }
    };
    run();

    // The tenth instance's files are MBE00010.
    const SimulatedFlashTool::Start* tenth = tool.startOf("pI.ipo");
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->arguments, flashArguments("MBE00010", "STD:CAN", "I", "F1"));
    EXPECT_EQ(tenth->controlFile, "[MULTIFLASH]\r\nMF_PABD=pI.ipo\r\nMF_PSGBD=psgbd10\r\nMF_SG_ADR=12\r\n"
                                  "MF_DATEN_DATEI=daten.da2\r\nMF_PROGRAMM_DATEI=prog.0pa\r\nMF_NAAB_DATEI=\r\n"
                                  "MF_DIAGNOSEPROTOKOLL=ja\r\nMF_FG_NUMMER=WBAXX00000XX00001\r\n");

    const char* units[] = {"_", "A", "B", "C", "D", "E", "F", "G", "H", "I"};
    std::string instances, idle;
    for (int instance = 1; instance <= 10; ++instance) {
        instances += std::to_string(instance) + "  True  STD:CAN  " + units[instance - 1] + "\r\n";
        idle += std::to_string(instance) + "  False  STD:CAN  " + units[instance - 1] + "\r\n";
    }
    EXPECT_EQ(instancesRunning, instances + "\r\n");
    EXPECT_EQ(batch("Tab_State.txt"), idle + "\r\n");
    std::string running;
    for (int job = 1; job <= 11; ++job)
        running += std::to_string(job) + "  " + std::to_string(job == 11 ? 1 : job) + "  " + (job == 11 ? "0" : "1") + "  \r\n";
    EXPECT_EQ(jobsRunning, running + "\r\n");

    std::string finished;
    for (int job = 1; job <= 11; ++job)
        finished += std::to_string(job) + "  " + std::to_string(job == 11 ? 1 : job) + "  2  "
                    + (job == 2 ? "Programmierung n.i.O." : "Programmierung i.O.") + "\r\n";
    EXPECT_EQ(batch("Tab_Inst.txt"), finished + "\r\n");
}

TEST_F(MultiFlashTest, AnEmptyJobFileGivesEmptyTablesAndOneCycle)
{
    write("C:\\SPARLINT\\Batch\\JOBS.ct2", "[Config]\nCount=0\n");
    run();
    EXPECT_EQ(batch("Tab_State.txt"), "\r\n");
    EXPECT_EQ(batch("Tab_Inst.txt"), "\r\n");
    EXPECT_EQ(tool.others.size(), 2u);
    EXPECT_EQ(tool.round, 1);
}

TEST_F(MultiFlashTest, OnlyTheFatalResultLeavesACopyOfItsProtocol)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "A", "b.ips"}, {"VEXA", "_", "c.ips"}, {"VEXA", "A", "d.ips"}});
    tool.results = {{"a.ips", "Programmierung n.i.O."}, {"c.ips", ""}, {"d.ips", fatal.toStdString()}};
    run();

    EXPECT_EQ(batch("MBE0002_err_JOB4.prt"), "[MULTIFLASH]\r\nERG=" + fatal.toStdString() + "\r\n");
    for (const char* other : {"MBE0001_err_JOB1.prt", "MBE0002_err_JOB2.prt", "MBE0001_err_JOB3.prt"})
        EXPECT_FALSE(inBatch(other)) << other;
    EXPECT_FALSE(inBatch("MBE0002.prt"));
    EXPECT_EQ(batch("Tab_Inst.txt"), "1  1  2  Programmierung n.i.O.\r\n2  2  2  Programmierung i.O.\r\n3  1  2  \r\n4  2  2  "
                                         + fatal.toStdString() + "\r\n\r\n");
}

TEST_F(MultiFlashTest, AJobEndsWhenItsToolHasRemovedTheControlFileNotWhenTheProtocolAppears)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}});
    tool.protocolAfter = 1;
    tool.removeAfter = 3;
    std::vector<std::string> controlFiles;
    onRound = [&](int) { controlFiles.push_back(inBatch("MBE0001.CTL") ? batch("MBE0001.CTL") : ""); };
    run();

    ASSERT_EQ(tool.starts.size(), 2u);
    // The protocol stood from round 1; the next job came only after the tool removed its file in round 3.
    EXPECT_EQ(tool.startOf("b.ips")->round, 3);
    EXPECT_NE(controlFiles.at(1).find("MF_PABD=a.ips"), std::string::npos);
    EXPECT_EQ(batch("Tab_Inst.txt"), "1  1  2  Programmierung i.O.\r\n2  1  2  Programmierung i.O.\r\n\r\n");
}

// A tool that ends without removing its control file (killed) finishes its
// job with its protocol, or as failed without one; the instance's next job
// follows, and no control file is left for a later run.
TEST(MultiFlash, AJobWhoseToolHasEndedIsFinishedWithOrWithoutItsProtocol)
{
    struct Case {
        const char* name;
        int protocolAfter;
        int removeAfter;
        std::optional<int> endAfter;
        std::string firstResult;
        int secondStarts; // the round in which job 2 of the same instance starts
    };
    const std::string failed = MultiFlash::ToolEndedWithoutProtocol.toStdString();
    const Case cases[] = {
        {"ends after its protocol and its control file", 1, 2, std::nullopt, "Programmierung i.O.", 2},
        {"killed after its protocol", 1, 9, 2, "Programmierung i.O.", 2},
        {"killed before its protocol", 3, 9, 2, failed, 2},
        {"killed at once", 9, 9, 1, failed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiFlashSetup t;
        t.writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}});
        t.tool.protocolAfter = c.protocolAfter;
        t.tool.removeAfter = c.removeAfter;
        t.tool.endAfter = c.endAfter;
        // The second job's tool does its work as usual.
        t.onRound = [&t](int) {
            if (!t.tool.ended.contains(1))
                return;
            t.tool.endAfter.reset();
            t.tool.protocolAfter = 1;
            t.tool.removeAfter = 1;
        };
        t.run();

        ASSERT_EQ(t.tool.starts.size(), 2u);
        EXPECT_EQ(t.tool.startOf("b.ips")->round, c.secondStarts);
        EXPECT_EQ(t.batch("Tab_Inst.txt"), "1  1  2  " + c.firstResult + "\r\n2  1  2  Programmierung i.O.\r\n\r\n");
        EXPECT_FALSE(t.inBatch("MBE0001.CTL"));
        EXPECT_FALSE(t.inBatch("MBE0001.prt"));
    }
}

// A tool whose processes live on after its protocol and its control file
// (one that handed its run to a child) keeps its unit: the unit's next job
// starts when the last of them has ended; another unit's does not wait.
TEST_F(MultiFlashTest, AUnitGetsItsNextRunOnlyWhenEveryProcessOfItsLastHasEnded)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}, {"VEXA", "A", "c.ips"}});
    tool.protocolAfter = 1;
    tool.removeAfter = 1;
    tool.endAfter = 4;
    run();

    ASSERT_EQ(tool.starts.size(), 3u);
    EXPECT_EQ(tool.startOf("c.ips")->round, 0);
    EXPECT_EQ(tool.startOf("b.ips")->round, 4);
    EXPECT_EQ(batch("Tab_Inst.txt"),
              "1  1  2  Programmierung i.O.\r\n2  1  2  Programmierung i.O.\r\n3  2  2  Programmierung i.O.\r\n\r\n");
}

// A status table that cannot be written is shown once; the run goes on and
// writes it again in every cycle.
TEST_F(MultiFlashTest, AStatusTableThatCannotBeWrittenIsReportedOncePerRun)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}, {"VEXA", "_", "c.ips"}});
    write("C:\\SPARLINT\\Batch\\Tab_State.txt", "");
    const auto table = native("C:\\SPARLINT\\Batch\\Tab_State.txt");
    std::filesystem::permissions(table, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                            | std::filesystem::perms::others_read);
    prompter.expectMessage(testing::Truly([](const QString& text) {
                               return text.endsWith(u"\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s);
                           }),
                           kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    // Writable again while the last job runs: the next cycle writes it.
    onRound = [&](int round) {
        if (round == 2)
            std::filesystem::permissions(table, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    };
    run();

    EXPECT_EQ(tool.starts.size(), 3u);
    EXPECT_EQ(batch("Tab_State.txt"), "1  False  VEXA  _\r\n\r\n");
    EXPECT_EQ(batch("Tab_Inst.txt"),
              "1  1  2  Programmierung i.O.\r\n2  1  2  Programmierung i.O.\r\n3  1  2  Programmierung i.O.\r\n\r\n");
}

// A folder that holds a table's name: the box names the table and why.
TEST_F(MultiFlashTest, AStatusTableThatIsAFolderIsNamedInItsBox)
{
    writeJobFile({{"VEXA", "_", "a.ips"}});
    std::filesystem::create_directories(native("C:\\SPARLINT\\Batch\\Tab_State.txt"));
    prompter.expectMessage(u"Fehler beim Zugriff auf Pfad/Datei: C:\\SPARLINT\\Batch\\Tab_State.txt\r\n"
                           u"Unter diesem Namen steht ein Ordner, keine Datei.\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s,
                           kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    run();

    EXPECT_EQ(tool.starts.size(), 1u);
    EXPECT_EQ(batch("Tab_Inst.txt"), "1  1  2  Programmierung i.O.\r\n\r\n");
}

TEST_F(MultiFlashTest, AProtocolLeftFromAnEarlierRunIsMovedAsideBeforeTheFirstStart)
{
    writeJobFile({{"VEXA", "_", "a.ips"}});
    write("C:\\SPARLINT\\Batch\\MBE0001.prt", "[MULTIFLASH]\nERG=alt\n");
    write("C:\\SPARLINT\\Batch\\MBE0001_old1.prt", "[MULTIFLASH]\nERG=noch aelter\n");
    // A tool that removes its control file before its protocol is written.
    tool.removeAfter = 2;
    tool.protocolAfter = 3;
    run();

    EXPECT_EQ(tool.round, 4);
    EXPECT_EQ(batch("MBE0001_old2.prt"), "[MULTIFLASH]\r\nERG=alt\r\n");
    EXPECT_EQ(batch("MBE0001_old1.prt"), "[MULTIFLASH]\r\nERG=noch aelter\r\n");
    EXPECT_EQ(batch("Tab_Inst.txt"), "1  1  2  Programmierung i.O.\r\n\r\n");
}

TEST_F(MultiFlashTest, AStartThatKeepsFailingFinishesItsJobAndTheRunGoesOn)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}});
    tool.failure = kit::AppError {5, u"Cannot start"_s};
    for (int box = 0; box < 2 * MultiFlash::StepAttempts; ++box)
        prompter.expectMessage(u"Cannot start\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s, kit::BoxStyle::OkOnly,
                               QString(), kit::BoxButton::Ok);
    run();

    EXPECT_EQ(tool.round, 2);
    EXPECT_EQ(batch("Tab_Inst.txt"),
              "1  1  2  Nicht gestartet: Cannot start\r\n2  1  2  Nicht gestartet: Cannot start\r\n\r\n");
    EXPECT_EQ(batch("Tab_State.txt"), "1  False  VEXA  _\r\n\r\n");
    EXPECT_FALSE(inBatch("MBE0001.CTL"));
}

// A flash tool that is not there fails every job, with one box for the run
// that names the program; the run ends without a box per job or a retry.
TEST(MultiFlash, AMissingFlashToolIsShownOncePerRun)
{
    for (const kit::AppError& missing : {kit::fileNotFound(), kit::pathNotFound()}) {
        SCOPED_TRACE(missing.number);
        MultiFlashSetup t;
        t.writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "A", "b.ips"}, {"VEXA", "_", "c.ips"}, {"VEXA", "B", "d.ips"},
                        {"VEXA", "_", "e.ips"}});
        t.tool.failure = missing;
        t.prompter.expectMessage(missing.description
                                     + u": C:\\SPARLINT\\BIN\\SPARLINT.EXE\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s,
                                 kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
        t.run();

        std::string rows;
        for (int job = 1; job <= 5; ++job)
            rows += std::to_string(job) + "  " + (job == 2 ? "2" : job == 4 ? "3" : "1") + "  2  Nicht gestartet: "
                    + missing.description.toStdString() + "\r\n";
        EXPECT_EQ(t.batch("Tab_Inst.txt"), rows + "\r\n");
        EXPECT_EQ(t.tool.round, 2);
        EXPECT_FALSE(t.inBatch("MBE0001.CTL"));
    }
}

// A job's ZB number is written as the flash options' rule rewrites it; one
// that fails the rule fails its job with the rule's text and is never
// written, and the instance goes on with its next job.
TEST(MultiFlash, AJobsZbNumberFollowsTheZbRule)
{
    struct Case {
        std::string zbNumber;
        std::optional<std::string> written;
        std::string result;
    };
    // The tables are Windows-1252.
    const std::string tooShort = "Zusbaunummer zu kurz oder mehr als 2 f\xFChrende Nullen!";
    const Case cases[] = {
        {"12", std::nullopt, "Nicht gestartet: Zusbaunummer \"12\": " + tooShort},
        {"0001234", std::nullopt, "Nicht gestartet: Zusbaunummer \"0001234\": " + tooShort},
        {"12a4567", std::nullopt, "Nicht gestartet: Zusbaunummer \"12a4567\": Typen unvertr\xE4glich"},
        {"1234567,9", "1234567", "Programmierung i.O."},
        {"0123456", "0123456", "Programmierung i.O."},
        {"0000000", "0000000", "Programmierung i.O."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zbNumber);
        MultiFlashSetup t;
        // The second job writes no number: its tool finds what the first left.
        t.writeJobFile({{"VEXA", "_", "a.ips", c.zbNumber}, {"VEXA", "_", "b.ips", ""}});
        t.run();

        EXPECT_EQ(t.tool.startOf("a.ips") != nullptr, c.written.has_value());
        if (c.written) {
            EXPECT_EQ(t.tool.startOf("a.ips")->iniValues, *c.written + "/IPS/IPS");
        }
        ASSERT_NE(t.tool.startOf("b.ips"), nullptr);
        EXPECT_EQ(t.tool.startOf("b.ips")->round, c.written ? 1 : 0);
        EXPECT_EQ(t.tool.startOf("b.ips")->iniValues, c.written.value_or("0012345") + "/IPS/IPS");
        EXPECT_EQ(t.batch("Tab_Inst.txt"), "1  1  2  " + c.result + "\r\n2  1  2  Programmierung i.O.\r\n\r\n");
    }
}

// A folder that holds the protocol's name is moved aside as an old protocol
// is; the tool then writes its protocol and the job ends with it.
TEST_F(MultiFlashTest, AFolderNamedLikeTheProtocolIsMovedAside)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}});
    std::filesystem::create_directories(native("C:\\SPARLINT\\Batch\\MBE0001.prt\\inner"));
    std::filesystem::create_directories(native("C:\\SPARLINT\\Batch\\MBE0001_old1.prt"));
    run();

    EXPECT_TRUE(std::filesystem::is_directory(native("C:\\SPARLINT\\Batch\\MBE0001_old2.prt\\inner")));
    EXPECT_FALSE(inBatch("MBE0001.prt"));
    EXPECT_EQ(batch("Tab_Inst.txt"), "1  1  2  Programmierung i.O.\r\n2  1  2  Programmierung i.O.\r\n\r\n");
}

// Control characters of a protocol's result reach the job table escaped, so
// each row stays one line of text; other characters stay as they are.
TEST_F(MultiFlashTest, ControlCharactersOfAResultAreEscapedInTheJobTable)
{
    writeJobFile({{"VEXA", "_", "a.ips"}});
    tool.results["a.ips"] = std::string("i.O.\0Teil\t2\x1B[0m \xE4", 17);
    run();

    const std::string table = batch("Tab_Inst.txt");
    EXPECT_EQ(table, "1  1  2  i.O.\\x00Teil\\x092\\x1B[0m \xE4\r\n\r\n");
}

TEST_F(MultiFlashTest, ASecondRunDuringARunIsRefused)
{
    writeJobFile({{"VEXA", "_", "a.ips"}});
    writeJobFile({{"VEXA", "A", "z.ips"}}, "OTHER.ct2");
    onRound = [this](int round) {
        if (round == 1) {
            prompter.expectMessage(u"Es läuft bereits ein Multi-Batch.\r\nEin weiterer kann erst nach seinem Ende "
                                   u"gestartet werden."_s,
                                   kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
            run(u"OTHER.ct2"_s);
        }
    };
    run();

    ASSERT_EQ(tool.starts.size(), 1u);
    EXPECT_EQ(tool.starts[0].arguments, flashArguments("MBE0001", "VEXA", "_", "F1"));
    // Once it has ended, a new run may start.
    onRound = nullptr;
    run(u"OTHER.ct2"_s);
    EXPECT_EQ(tool.starts.size(), 2u);
}

struct SettleCase {
    std::string setting;
    int startRound;

    friend void PrintTo(const SettleCase& value, std::ostream* out) { *out << "Settle_Seconds=" << value.setting; }
};

class MultiFlashSettleTest : public MultiFlashFixture, public testing::WithParamInterface<SettleCase> {};

TEST_P(MultiFlashSettleTest, AJobWithOtherIniValuesWaitsUntilTheToolsStartedBeforeHaveSettled)
{
    if (!GetParam().setting.empty())
        write("C:\\QUILMAR\\quilmar.ini", "[APP]\nsparlint.ini=C:\\SPARLINT\\BIN\nFERLIN.INI=C:\\SPARLINT\\BIN\n"
                                          "[Multiflash]\nSettle_Seconds=" + GetParam().setting + "\n");
    writeJobFile({{"VEXA", "_", "a.ipo", "1111111"},
                  {"VEXA", "A", "b.ipo", "2222222"},
                  {"VEXA", "B", "c.ipo", "1111111"},
                  {"VEXA", "C", "d.ipo", ""}});
    tool.protocolAfter = tool.removeAfter = 30;
    run();

    // Equal values, or only an empty ZB number, start at once.
    EXPECT_EQ(tool.startOf("a.ipo")->round, 0);
    EXPECT_EQ(tool.startOf("c.ipo")->round, 0);
    EXPECT_EQ(tool.startOf("d.ipo")->round, 0);
    EXPECT_EQ(tool.startOf("b.ipo")->round, GetParam().startRound);
    EXPECT_EQ(tool.startOf("a.ipo")->iniValues, "1111111/IPO/IPO");
    EXPECT_EQ(tool.startOf("b.ipo")->iniValues, "2222222/IPO/IPO");
}

INSTANTIATE_TEST_SUITE_P(Settings, MultiFlashSettleTest,
                         testing::Values(SettleCase {"", 10}, SettleCase {"3", 3}, SettleCase {"0", 0},
                                         SettleCase {"viel", 10}));

TEST_F(MultiFlashTest, ClosingTheWindowEndsTheRunWithTheTablesInTheirLastState)
{
    writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}});
    onRound = [this](int) { closed = true; };
    run();

    // Job 1 ended meanwhile; nothing more is collected or started.
    EXPECT_EQ(tool.round, 1);
    EXPECT_EQ(tool.starts.size(), 1u);
    EXPECT_EQ(batch("Tab_Inst.txt"), "1  1  1  \r\n2  1  0  \r\n\r\n");
    EXPECT_EQ(batch("Tab_State.txt"), "1  True  VEXA  _\r\n\r\n");
    EXPECT_FALSE(hourglassShown());
}

struct RefusedCase {
    std::string count;
    QString message;

    friend void PrintTo(const RefusedCase& value, std::ostream* out) { *out << "Count=" << value.count; }
};

class MultiFlashRefusedTest : public MultiFlashFixture, public testing::WithParamInterface<RefusedCase> {};

TEST_P(MultiFlashRefusedTest, AJobFileWithoutAUsableCountIsRefusedAfterOneRetry)
{
    write("C:\\SPARLINT\\Batch\\JOBS.ct2", "[Config]\nCount=" + GetParam().count + "\n[MULTIFLASH1]\nMF_Interface=VEXA\n");
    for (int box = 0; box < MultiFlash::StepAttempts; ++box)
        prompter.expectMessage(GetParam().message + u"\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s,
                               kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    run();
    EXPECT_TRUE(tool.starts.empty());
    EXPECT_TRUE(tool.others.empty());
    EXPECT_FALSE(inBatch("Tab_Inst.txt"));
    EXPECT_FALSE(hourglassShown());
}

INSTANTIATE_TEST_SUITE_P(Counts, MultiFlashRefusedTest,
                         testing::Values(RefusedCase {"", u"Typen unverträglich"_s}, RefusedCase {"zwei", u"Typen unverträglich"_s},
                                         RefusedCase {"100", u"Index außerhalb des gültigen Bereichs"_s}));

TEST_F(MultiFlashTest, EachJobWritesItsZbNumberAndProcedureFormatBeforeItsStart)
{
    writeJobFile({{"VEXA", "_", "x.IpO", "1234567"}, {"VEXA", "_", "y.ips", ""}, {"VEXA", "_", "", "7777777"}});
    run();
    ASSERT_EQ(tool.starts.size(), 3u);
    EXPECT_EQ(tool.starts[0].iniValues, "1234567/IPO/IPO");
    EXPECT_EQ(tool.starts[1].iniValues, "1234567/IPS/IPS");
    EXPECT_EQ(tool.starts[2].iniValues, "7777777/IPS/IPS");
}

TEST_F(MultiFlashTest, AMissingCodingIniIsReportedForEveryJobAndTheJobsStillRun)
{
    remove("C:\\SPARLINT\\BIN\\FERLIN.INI");
    writeJobFile({{"", "", "a.ipo"}, {"", "", "b.ipo"}});
    for (int job = 0; job < 2; ++job)
        prompter.expectMessage(u"C:\\SPARLINT\\BIN\\ferlin.ini\n\rkann nicht geöffnet werden."_s, kit::BoxStyle::OkOnly,
                               QString(), kit::BoxButton::Ok);
    run();
    ASSERT_EQ(tool.starts.size(), 2u);
    // A job section with empty interface and unit runs with both empty.
    EXPECT_EQ(tool.starts[1].arguments, flashArguments("MBE0001", "", "", "F1"));
    // The writes stop at the missing file.
    EXPECT_EQ(iniValue("C:\\SPARLINT\\BIN\\SPARLINT.INI", "EINSTELLUNGEN", "CabdFormat"), "IPS");
}

// Processes a tool leaves behind hold its unit only while its job is not
// done, or a short time after: a launcher that returns at once keeps its unit
// until its child has written the protocol and ended; a helper (a licence
// service, a runtime's server) that lives on after the tool's protocol and end
// holds it for RunEnd::LeftoverTime at most. Meanwhile the main window says
// that the unit waits, naming the program, and no longer once it goes on.
TEST(MultiFlash, ProcessesLeftBehindHoldTheirUnitOnlyWhileTheJobIsNotDoneOrAShortTime)
{
    struct Case {
        const char* name;
        int ownEndAfter;
        int doneAfter; // protocol written and control file removed
        int endAfter;
        int nextStarts; // the round in which the unit's next job starts
    };
    const int leftoverRounds = static_cast<int>(RunEnd::LeftoverTime.count());
    const Case cases[] = {
        {"a launcher whose child flashes", 1, 3, 4, 4},
        {"a helper that outlives the tool", 2, 2, 100000, 2 + leftoverRounds},
    };
    const QString waiting = u"Warte auf Prozesse von SPARLINT.EXE"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiFlashSetup t;
        t.writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "b.ips"}});
        t.tool.ownEndAfter = c.ownEndAfter;
        t.tool.protocolAfter = c.doneAfter;
        t.tool.removeAfter = c.doneAfter;
        t.tool.endAfter = c.endAfter;
        std::vector<int> shownIn;
        t.onRound = [&](int round) {
            if (!t.notices.empty() && t.notices.back() == waiting)
                shownIn.push_back(round);
        };
        t.run();

        ASSERT_EQ(t.tool.starts.size(), 2u);
        EXPECT_GE(t.tool.startOf("b.ips")->round, c.nextStarts);
        EXPECT_LE(t.tool.startOf("b.ips")->round, c.nextStarts + 1);
        EXPECT_FALSE(shownIn.empty()) << "the wait was said";
        ASSERT_FALSE(t.notices.empty());
        EXPECT_EQ(t.notices.front(), waiting);
        EXPECT_EQ(t.notices.back(), QString()) << "and no longer once it is over";
        EXPECT_EQ(t.batch("Tab_Inst.txt"), "1  1  2  Programmierung i.O.\r\n2  1  2  Programmierung i.O.\r\n\r\n");
    }
}

}
// A launcher returns at once; its child, which left the launcher's session,
// flashes, writes the protocol and then removes the control file. When the
// kit loses sight of the run (its watcher killed or stopped), the unit stays
// held until the job's own files say it is done and RunEnd::LeftoverTime
// after: no second run on the unit while the child may work, each job its
// own result and its own control file, and the main window says why the unit
// waits.
TEST(MultiFlash, ARunTheKitCanNoLongerSeeHoldsItsUnitUntilItsFilesSayDone)
{
    struct Case {
        const char* name;
        int protocolAfter;
        int removeAfter;
        const char* result; // of the job whose run was lost
    };
    const Case cases[] = {
        {"the child writes its protocol, then removes the control file", 20, 21, "OKAY-a"},
        {"the child removes the control file and ends without a protocol", 1000, 20, "Flash-Tool ohne Protokoll beendet"},
    };
    const int leftoverRounds = static_cast<int>(RunEnd::LeftoverTime.count());
    const QString unseen = u"Warte auf SPARLINT.EXE: kit-runwatch beendet oder angehalten"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiFlashSetup t;
        t.writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "_", "c.ips"}});
        t.tool.results = {{"a.ips", "OKAY-a"}, {"c.ips", "OKAY-c"}};
        t.tool.ownEndAfter = 1;
        t.tool.protocolAfter = c.protocolAfter;
        t.tool.removeAfter = c.removeAfter;
        t.tool.endAfter = std::max(std::min(c.protocolAfter, c.removeAfter), c.removeAfter);
        t.tool.unseenAfter = 6;
        bool saidWhy = false;
        t.onRound = [&](int round) {
            saidWhy = saidWhy || (!t.notices.empty() && t.notices.back() == unseen);
            if (round == 1) {
                // The next job's tool runs as usual.
                t.tool.unseenAfter.reset();
                t.tool.protocolAfter = t.tool.removeAfter = 1;
                t.tool.endAfter.reset();
                t.tool.ownEndAfter.reset();
            }
        };
        t.run();

        ASSERT_EQ(t.tool.starts.size(), 2u);
        const int done = std::min(c.protocolAfter, c.removeAfter);
        EXPECT_GE(t.tool.startOf("c.ips")->round, std::max(done + leftoverRounds, c.removeAfter));
        EXPECT_LE(t.tool.startOf("c.ips")->round, done + leftoverRounds + 1);
        EXPECT_TRUE(saidWhy);
        ASSERT_FALSE(t.notices.empty());
        EXPECT_EQ(t.notices.back(), QString());
        EXPECT_EQ(t.batch("Tab_Inst.txt"), "1  1  2  " + std::string(c.result) + "\r\n2  1  2  OKAY-c\r\n\r\n");
        EXPECT_FALSE(t.inBatch("MBE0001_old1.prt")) << "no job's protocol was moved aside";
    }
}

// A watcher that cannot run fails every start: one box for the run, naming
// it, and each job ends with it; nothing is tried again.
TEST(MultiFlash, AWatcherThatCannotRunIsShownOncePerRun)
{
    MultiFlashSetup t;
    t.writeJobFile({{"VEXA", "_", "a.ips"}, {"VEXA", "A", "b.ips"}, {"VEXA", "_", "c.ips"}});
    const kit::AppError unusable = kit::watcherUnusable("/opt/kit/bin/kit-runwatch");
    t.tool.failure = unusable;
    t.prompter.expectMessage(unusable.description + u"\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s,
                             kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    t.run();

    const std::string result = "2  Nicht gestartet: " + kit::text::toWindows1252(unusable.description) + "\r\n";
    EXPECT_EQ(t.batch("Tab_Inst.txt"), "1  1  " + result + "2  2  " + result + "3  1  " + result + "\r\n");
}

}
