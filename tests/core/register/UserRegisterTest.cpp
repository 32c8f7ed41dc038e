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
using Names = std::vector<std::string>;

TEST(NamesInBuffer, OnlyNamesThatFitCompletelyAreHandedOver)
{
    const std::string ten(10, 'n');
    const std::string hundred(100, 'h');
    struct Case {
        const char* name;
        Names names;
        std::size_t size;
        std::size_t handedOver;
    };
    const Case cases[] = {
        {"none", {}, 255, 0},
        {"three short names", {"a", "bb", "ccc"}, 255, 3},
        // 23 names of 10 characters: 253 with their NULs, 254 with the closing one.
        {"exactly full", Names(23, ten), 255, 23},
        {"one name too many", Names(24, ten), 255, 23},
        // 100 + 1 and 100 + 1 are 202; a third name would end at 303.
        {"long names", {hundred, hundred, hundred}, 255, 2},
        {"one name longer than the buffer", {std::string(300, 'x')}, 255, 0},
        {"two names that just fit", {std::string(250, 'x'), "ab"}, 255, 2},
        {"the second one character too long", {std::string(250, 'x'), "abc"}, 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Names fitting = namesInBuffer(c.names, c.size);
        ASSERT_EQ(fitting.size(), c.handedOver);
        EXPECT_TRUE(std::equal(fitting.begin(), fitting.end(), c.names.begin()));
    }
}

TEST(UserRegister, ReadsAndWritesOnlyWhereTheTableGivesAFolder)
{
    MainWindowSetup t;
    kit::PathProbe probe(2s);
    UserRegister users(t.tools, t.paths, probe);
    EXPECT_EQ(users.userNames(), (QStringList {u"colleague"_s, u"tester"_s, u"other"_s}));

    t.write("C:\\QUILMAR\\quilmar.ini", "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\n");
    t.write("C:\\WfxUser.dat", "[root]\n");
    EXPECT_TRUE(users.userNames().isEmpty());
    users.writeSection(u"tester"_s, {{u"Quilmar_Ver"_s, u"1.0.0"_s}});
    EXPECT_EQ(t.read("C:\\WfxUser.dat"), "[root]\r\n");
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
    UserRegister users(t.tools, t.paths, probe);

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
