/*
 * Checks end to end that Messenger::send passes a message full of shell syntax to the net program
 * as one untouched argument per recipient. The fixture copies the net program from KIT_BIN_DIR
 * into the fixture drive's Windows/System32 folder and sets KIT_NET_OUTBOX to an outbox file. The
 * test then waits for both calls' lines, decodes them with readOutbox, and checks the arguments.
 * It also checks that no command hidden in the text ran.
 */
#include "messenger/Messenger.h"
#include "platform/process/NativeProcessStarter.h"
#include "tests/messenger/MunvaleFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/Deadline.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Qt::StringLiterals;

namespace munvale::test {
namespace {

// The arguments of each line of the stand-in's outbox: quoted, separated by
// one blank, with \\ \" \r \n \t escaped.
std::vector<QStringList> readOutbox(const std::filesystem::path& file)
{
    std::vector<QStringList> records;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        QStringList arguments;
        std::string argument;
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // A quote mark opens or closes an argument, and on closing the collected text becomes
            // one argument, so "send" "a b" yields {send, a b}. Characters outside quotes, such as
            // the blank between arguments, are dropped.
            if (c == '"') {
                if (quoted)
                    arguments.append(QString::fromStdString(argument));
                argument.clear();
                quoted = !quoted;
            } else if (quoted && c == '\\' && i + 1 < line.size()) {
                const char e = line[++i];
                argument += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else if (quoted) {
                argument += c;
            }
        }
        // Every line gives one record, even an empty line; an argument whose closing quote is
        // missing is dropped.
        records.push_back(arguments);
    }
    return records;
}

class NetSendEndToEndTest : public MunvaleFixture {
protected:
    // KIT_NET_OUTBOX is set in the body, after every member, outbox included, has been built.
    NetSendEndToEndTest()
    {
        const std::filesystem::path systemFolder = drive / "Windows" / "System32";
        std::filesystem::create_directories(systemFolder);
        std::filesystem::copy_file(std::filesystem::path(std::getenv("KIT_BIN_DIR")) / "net", systemFolder / "net");
        outboxVariable.set(outbox.string());
    }

    kit::test::ScopedEnv outboxVariable {"KIT_NET_OUTBOX"};

    // Polls the outbox every 10 ms for up to 5 s until it holds at least count lines, then reads
    // it once more. The caller checks the exact count, so a short outbox after the wait fails
    // there.
    std::vector<QStringList> waitForRecords(std::size_t count) const
    {
        kit::test::waitFor([&] { return readOutbox(outbox).size() >= count; }, std::chrono::milliseconds(5000),
                           std::chrono::milliseconds(10));
        return readOutbox(outbox);
    }

    std::filesystem::path outbox{folder.path().toStdString() + "/outbox.txt"};
    kit::NativeProcessStarter nativeStarter{paths, {}, {}};
    Messenger messenger{surroundings, ini, addressBook, prompter, settings, nativeStarter, paths};
};

TEST_F(NetSendEndToEndTest, StandInReceivesEachMessageAsOneArgument)
{
    const std::string trap = folder.path().toStdString() + "/pwned";
    // Each shell construct in the text (;, &, $(), backquotes, | and >) would create the trap file
    // if a shell ran the line, and the quotes, backslash and line break test the escaping.
    const QString hostile = QString::fromStdString("Hallo \"Team\"\n; touch " + trap + " & $(touch " + trap + ") `touch " + trap
        + "` | tee " + trap + " > " + trap + " \\ '*'");
    messenger.chooseAddressFolder();
    messenger.chooseSender(addressBook.entries(messenger.addressFile()));
    // Sending first asks one yes/no question naming both recipients with their account codes; Yes
    // lets the sends go ahead.
    prompter.expectMessage(sendQuestion(hostile, {u"SCHULZ ANNA [CD67890]"_s, u"KRAUSE OTTO [EF24680]"_s}),
                           kit::BoxStyle::YesNo + kit::BoxStyle::Question, QString(), kit::BoxButton::Yes);

    messenger.send(hostile, {u"SCHULZ ANNA"_s, u"KRAUSE OTTO"_s}, [](const QString&) {});

    std::vector<QStringList> records = waitForRecords(2);
    ASSERT_EQ(records.size(), 2u);
    // The two calls may finish in any order, so the records are sorted by their second argument,
    // the account code.
    std::sort(records.begin(), records.end(), [](const QStringList& a, const QStringList& b) { return a.value(1) < b.value(1); });
    const QString body = messenger.messageBody(hostile);
    // Exactly three arguments per call: the whole body, line break and quotes included, arrives as
    // one argument.
    EXPECT_EQ(records[0], (QStringList{u"send"_s, u"CD67890"_s, body}));
    EXPECT_EQ(records[1], (QStringList{u"send"_s, u"EF24680"_s, body}));
    // The trap file's absence shows that no part of the message was run as a command.
    EXPECT_FALSE(std::filesystem::exists(trap));
}

}
}
