/*
 * Tests Telephony, which builds speedcall page addresses from the CTI server named in
 * messenger.ini and passes them to the fixture's opener. It does this to register the workstation
 * or to dial recipients from the address book. The tests queue the messages and answers they
 * expect on the prompter. They then read back which hosts the ping saw and which addresses the
 * opener got. The server name is checked first and then pinged, and only a reachable server leads
 * to call questions and pages.
 */
#include "messenger/Telephony.h"
#include "tests/messenger/MunvaleFixture.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace munvale::test {
namespace {

// Yes and No with the second button as default, as the sum of the three style flags.
constexpr int CallQuestion = kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2;

class TelephonyTest : public MunvaleFixture {
protected:
    // Replaces messenger.ini with a file that holds only a [CTI] section naming host as the
    // server.
    void setServer(const std::string& host)
    {
        writeFile(programFolder / "messenger.ini", "[CTI]\r\nServer=" + host + "\r\n");
    }

    Telephony telephony{ini, addressBook, prompter, opener, ping, u"C:\\MUNVALE\\messenger.ini"_s};
};

TEST_F(TelephonyTest, RegisteringOpensTheRegistrationPage)
{
    telephony.registerWorkstation();
    // Registering pings the bare host name, then opens one page whose query is
    // func=CTIRegistration.
    EXPECT_EQ(pinged, QStringList{u"cti.example"_s});
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded), u"http://cti.example/ctid/servlet/speedcall.cti?func=CTIRegistration"_s);
}

TEST_F(TelephonyTest, UnreachableServerIsReportedAndNothingOpens)
{
    // With a ping answer of -1 the server counts as unreachable.
    pingAnswer = -1;
    // Registering and dialling word the unreachable message differently, the first with "n i c h
    // t" spaced out; neither opens a page nor asks a call question.
    prompter.expectMessage(u"Der Server 'cti.example' ist nicht erreichbar.\n\rEiner Telefonverbindung via CTI ist  n i c h t  möglich."_s,
        Critical, QString(), kit::BoxButton::Ok);
    telephony.registerWorkstation();
    prompter.expectMessage(u"Der Server 'cti.example' ist nicht erreichbar.\n\rEiner Telefonverbindung via CTI ist nicht möglich."_s,
        Critical, QString(), kit::BoxButton::Ok);
    telephony.dial(bookFile, {u"MEIER HANS"_s});
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(TelephonyTest, MissingOrBadServerIsRefusedBeforeAnyTest)
{
    struct Case {
        std::string host;
        QString message;
    };
    // An empty server, one with a path and query, and one with a user part are each refused with a
    // message before any ping.
    const Case cases[] = {
        {"", u"Es ist kein CTI-Server eingestellt (messenger.ini, [CTI] Server)."_s},
        {"evil.example/x?func=", u"Der CTI-Server 'evil.example/x?func=' ist kein gültiger Rechnername."_s},
        {"user@host", u"Der CTI-Server 'user@host' ist kein gültiger Rechnername."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        setServer(c.host);
        prompter.expectMessage(c.message, Critical, QString(), kit::BoxButton::Ok);
        telephony.registerWorkstation();
        prompter.expectMessage(c.message, Critical, QString(), kit::BoxButton::Ok);
        telephony.dial(bookFile, {u"MEIER HANS"_s});
    }
    EXPECT_TRUE(pinged.isEmpty());
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(TelephonyTest, DiallingAsksPerRecipientAndOpensTheEncodedNumber)
{
    // Each recipient is asked for in turn, with name, Name and account run together; No skips only
    // that one, Yes opens its page.
    prompter.expectMessage(u"Wollen Sie MEIER HANSNameAB12345 anrufen?"_s, CallQuestion, QString(), kit::BoxButton::No);
    prompter.expectMessage(u"Wollen Sie SCHULZ ANNANameCD67890 anrufen?"_s, CallQuestion, QString(), kit::BoxButton::Yes);
    telephony.dial(bookFile, {u"MEIER HANS"_s, u"SCHULZ ANNA"_s});
    ASSERT_EQ(opener.opened.size(), 1u);
    // The number is percent-encoded in the query: + becomes %2B and each blank %20.
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded), u"http://cti.example/ctid/servlet/speedcall.cti?Telefon=%2B49%2089%20382-0815"_s);

    // A number holding &, = and # is encoded whole, so it adds no func parameter and no fragment
    // to the address.
    writeFile(programFolder / "address.dat", "[TRICK]\r\nAccount=T1\r\nTelefon=12345&func=CTIRegistration#x\r\n");
    prompter.expectMessage(u"Wollen Sie TRICKNameT1 anrufen?"_s, CallQuestion, QString(), kit::BoxButton::Yes);
    telephony.dial(bookFile, {u"TRICK"_s});
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[1].query(QUrl::FullyEncoded), u"Telefon=12345%26func%3DCTIRegistration%23x"_s);
}

TEST_F(TelephonyTest, ShortNumberEndsTheDialling)
{
    prompter.expectMessage(u"Wollen Sie KRAUSE OTTONameEF24680 anrufen?"_s, CallQuestion, QString(), kit::BoxButton::Yes);
    // Once a chosen number is too short, dialling stops, so MEIER HANS is never asked.
    prompter.expectMessage(u"Telefonnummer ist zu kurz, min. 5 Zahlen."_s, Critical, QString(), kit::BoxButton::Ok);
    telephony.dial(bookFile, {u"KRAUSE OTTO"_s, u"MEIER HANS"_s});
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(TelephonyTest, APageThatNoProgramOpensIsSaid)
{
    const QString page = u"http://cti.example/ctid/servlet/speedcall.cti?"_s;
    const auto notOpened = [](const QString& address) {
        return u"Für "_s + address + u" wurde kein Programm gefunden, das die Adresse öffnen kann."_s;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        QStringList questions;
        QStringList pages;
    };
    const Case cases[] = {
        {"registering", [&] { telephony.registerWorkstation(); }, {}, {page + u"func=CTIRegistration"_s}},
        {"dialling", [&] { telephony.dial(bookFile, {u"SCHULZ ANNA"_s}); },
         {u"Wollen Sie SCHULZ ANNANameCD67890 anrufen?"_s}, {page + u"Telefon=%2B49 89 382-0815"_s}},
    };
    // With finds false the opener reports no program, yet each address still lands in
    // opener.opened. The message shows the address with blanks decoded and the plus still as %2B.
    opener.finds = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opener.opened.clear();
        // For each page a call question is queued first, only where the case has one, then the
        // not-opened message.
        for (qsizetype i = 0; i < c.pages.size(); ++i) {
            if (i < c.questions.size())
                prompter.expectMessage(c.questions[i], CallQuestion, QString(), kit::BoxButton::Yes);
            prompter.expectMessage(notOpened(c.pages[i]), Critical, QString(), kit::BoxButton::Ok);
        }
        c.act();
        EXPECT_EQ(opener.opened.size(), static_cast<std::size_t>(c.pages.size()));
        // Every queued message was shown, none left over.
        EXPECT_EQ(prompter.pending(), 0u);
    }
}

}
}
