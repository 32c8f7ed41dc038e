#include "core/register/UserRegister.h"
#include "tests/core/support/MainWindowFixture.h"

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace quilmar::test {
namespace {

using namespace std::chrono_literals;

// Far more colleagues than a 255-character section-name list would hold:
// every one is read, in file order, also the one behind the last full list.
TEST(UserRegister, ReadsEveryName)
{
    MainWindowSetup t;
    std::string text;
    QStringList expected;
    for (int index = 0; index < 40; ++index) {
        const std::string name = "colleague" + std::to_string(100 + index);
        text += "[" + name + "]\nRechner_Name=WS\n";
        expected.append(QString::fromStdString(name));
    }
    t.write("C:\\DATA\\WfxUser.dat", text + "[M\xFCller]\n");
    expected.append(u"Müller"_s);

    kit::PathProbe probe(2s);
    UserRegister users(t.tools, t.paths, probe, t.ini.refusals());
    EXPECT_EQ(users.userNames(), expected);
}

TEST(UserRegister, ReadsAndWritesOnlyWhereTheTableGivesAFolder)
{
    MainWindowSetup t;
    kit::PathProbe probe(2s);
    UserRegister users(t.tools, t.paths, probe, t.ini.refusals());
    EXPECT_EQ(users.userNames(), (QStringList {u"colleague"_s, u"tester"_s, u"other"_s}));

    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    t.write("C:\\WfxUser.dat", "[root]\n");
    EXPECT_TRUE(users.userNames().isEmpty());
    users.writeSection(u"tester"_s, {{u"Quilmar_Ver"_s, u"1.0.0"_s}});
    EXPECT_EQ(t.read("C:\\WfxUser.dat"), "[root]\r\n");
}

// The version check's entry in a read-only register is reported, once for
// the whole entry, as a refused INI write is.
TEST(UserRegister, ARefusedEntryIsReportedOnce)
{
    MainWindowSetup t;
    const std::string before = t.read("C:\\DATA\\WfxUser.dat");
    ASSERT_EQ(::chmod(t.native("C:\\DATA\\WfxUser.dat").c_str(), 0444), 0);
    kit::PathProbe probe(2s);
    UserRegister users(t.tools, t.paths, probe, t.ini.refusals());

    t.prompter.expectMessage(u"Schreib fehler\n\rWrite error\n\rDie Datei C:\\DATA\\WfxUser.dat ist schreibgeschützt."
                             u"\n\rThe file C:\\DATA\\WfxUser.dat is read-only."_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                             u"C:\\DATA\\WfxUser.dat Section: [tester] Entry: Quilmar_Ver"_s, kit::BoxButton::Ok);
    users.writeSection(u"tester"_s, {{u"Quilmar_Ver"_s, u"1.0.0"_s}, {u"Rechner_Name"_s, u"WS01"_s}, {u"YRF_Ver"_s, u"no Info"_s}});
    EXPECT_EQ(t.read("C:\\DATA\\WfxUser.dat"), before);
}

// The register and the INI access report through the program's one
// reporter: a file that refused one of them shows no second box in the same
// command, however it is spelled.
TEST(UserRegister, ARegisterThatRefusedAnIniWriteShowsNoSecondBox)
{
    MainWindowSetup t;
    ASSERT_EQ(::chmod(t.native("C:\\DATA\\WfxUser.dat").c_str(), 0444), 0);
    kit::PathProbe probe(2s);
    UserRegister users(t.tools, t.paths, probe, t.ini.refusals());

    t.prompter.expectMessage(u"Schreib fehler\n\rWrite error\n\rDie Datei c:/data/wfxuser.dat ist schreibgeschützt."
                             u"\n\rThe file c:/data/wfxuser.dat is read-only."_s,
                             kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                             u"c:/data/wfxuser.dat Section: [tester] Entry: Rechner_Name"_s, kit::BoxButton::Ok);
    EXPECT_EQ(t.ini.WriteIni(u"tester"_s, u"Rechner_Name"_s, u"WS01"_s, u"c:/data/wfxuser.dat"_s), 0);
    users.writeSection(u"tester"_s, {{u"Quilmar_Ver"_s, u"1.0.0"_s}});
    EXPECT_EQ(t.prompter.pending(), 0u);
}

// A named pipe without a writer blocks whoever opens it, as a share that
// does not answer does.
TEST(UserRegister, AShareThatDoesNotAnswerReadsAsEmptyAndIsNotWritten)
{
    MainWindowSetup t;
    t.remove("C:\\DATA\\WfxUser.dat");
    const std::filesystem::path file = t.native("C:\\DATA\\WfxUser.dat");
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    kit::PathProbe probe(100ms);
    UserRegister users(t.tools, t.paths, probe, t.ini.refusals());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(users.userNames().isEmpty());
    users.writeSection(u"tester"_s, {{u"Quilmar_Ver"_s, u"1.0.0"_s}});
    EXPECT_TRUE(users.userNames().isEmpty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    // Frees the probe that is still waiting.
    const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ::close(writer);
}

}
}
