/*
 * Exercises Messenger on the fixture's temporary C: drive, where messenger.ini and address.dat are
 * real files, while the scripted prompter, the recording process starter and the settings store
 * answer for the user and the system. Most tests keep the order the messenger needs:
 * chooseAddressFolder so that addressFile() names a book, then chooseSender with that book's
 * entries, then send. Each dialog a call must show is scripted beforehand with expectMessage and
 * the button that answers it. Launches of net.exe are read back from starter.starts, and the texts
 * send reports through the record callback are read from history.
 */
#include "messenger/Messenger.h"
#include "tests/messenger/MunvaleFixture.h"

#include "platform/error/AppError.h"

using namespace Qt::StringLiterals;

namespace munvale::test {
namespace {

// Box style of every send and own-entry question: the Yes/No buttons and the question icon, added
// as flags.
constexpr int Question = kit::BoxStyle::YesNo + kit::BoxStyle::Question;

class MessengerTest : public MunvaleFixture {
protected:
    // The fixture's members live in the base class, so they are built before this field takes
    // references to them.
    Messenger messenger{surroundings, ini, addressBook, prompter, settings, starter, paths};
    QStringList history;
    // The tests expect one entry per confirmed send, not one per recipient, and none when the text
    // is empty or nothing was started.
    std::function<void(const QString&)> record = [this](const QString& text) { history.append(text); };

    // Expected third net send argument: the text framed by the sender, the upper-cased login
    // AB12345 in brackets, and the version and site from Surroundings, with lines split by \n\r.
    QString body(const QString& sender, const QString& text) const
    {
        return u"---\n\rNachricht von "_s + sender + u" [AB12345]: \n\r"_s + text
            + u"\n\r\n\r---\n\r[Munvale 1.6.2]  powered by www.quilmar-kit.example"_s;
    }
};

TEST_F(MessengerTest, MissingMessengerIniEndsTheProgramWithItsPath)
{
    // Without the ini the messenger must name it by its full C: path and return false.
    std::filesystem::remove(programFolder / "messenger.ini");
    prompter.expectMessage(u"Die C:\\MUNVALE\\messenger.ini kann nicht geladen werden. Die Applikation wird beendet."_s,
        kit::BoxStyle::OkOnly, QString(), kit::BoxButton::Ok);
    EXPECT_FALSE(messenger.requireMessengerIni());
}

TEST_F(MessengerTest, AddressFolderFollowsAdrPathOrFallsBackToTheProgramFolder)
{
    // AdrPath and which books exist are set per case; folder is the expected choice, so a foreign
    // folder wins only when it holds an address.dat.
    struct Case {
        const char* name;
        std::string adrPath;
        bool otherBookExists;
        bool ownBookExists;
        QString folder;
    };
    const Case cases[] = {
        {"other folder with a book", "C:\\SHARED", true, true, u"C:\\SHARED"_s},
        {"other folder without a book", "C:\\SHARED", false, true, u"C:\\MUNVALE"_s},
        {"no AdrPath", "", true, true, u"C:\\MUNVALE"_s},
        {"no book anywhere", "C:\\SHARED", false, false, u"C:\\MUNVALE"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt on every pass so that a book written by an earlier case cannot leak into the
        // next.
        std::filesystem::remove_all(drive / "shared");
        std::filesystem::create_directories(drive / "shared");
        writeFile(programFolder / "messenger.ini", "[path]\r\nAdrPath=" + c.adrPath + "\r\n");
        if (c.otherBookExists)
            writeFile(drive / "shared" / "address.dat", "[OTHER]\r\nAccount=ZZ1\r\n");
        // Only the last case removes the program folder's own book; the check after the loop shows
        // the messenger then writes the sample book there.
        if (!c.ownBookExists)
            std::filesystem::remove(programFolder / "address.dat");

        messenger.chooseAddressFolder();
        EXPECT_EQ(messenger.addressFolder(), c.folder);
        EXPECT_EQ(messenger.addressFile(), c.folder + u"\\address.dat"_s);
    }
    // The last case created the program folder's book with the sample entry.
    EXPECT_EQ(content(programFolder / "address.dat"), "[LAPTOP]\r\nAccount=MUSTER\r\nTelefon=12345\r\n");
}

TEST_F(MessengerTest, SenderIsTheLastEntryWhoseAccountIsTheLogin)
{
    messenger.chooseAddressFolder();
    // The fixture's login ab12345 matches MEIER HANS, whose Account is AB12345.
    EXPECT_TRUE(messenger.chooseSender(addressBook.entries(messenger.addressFile())));
    EXPECT_EQ(messenger.senderName(), u"MEIER HANS"_s);

    writeFile(programFolder / "address.dat",
        "[MEIER HANS]\r\nAccount=ab12345\r\n[LAPTOP HANS]\r\nAccount=AB12345\r\n[SCHULZ ANNA]\r\nAccount=CD67890\r\n");
    // Once accounts are compared with the login upper-cased, both ab12345 and AB12345 match, and
    // the later section, LAPTOP HANS, is taken.
    EXPECT_TRUE(messenger.chooseSender(addressBook.entries(messenger.addressFile())));
    EXPECT_EQ(messenger.senderName(), u"LAPTOP HANS"_s);

    writeFile(programFolder / "address.dat", "[SCHULZ ANNA]\r\nAccount=CD67890\r\n");
    // With no matching section chooseSender returns false and the sender name falls back to the
    // upper-cased login, which the own-entry question then shows.
    EXPECT_FALSE(messenger.chooseSender(addressBook.entries(messenger.addressFile())));
    EXPECT_EQ(messenger.senderName(), u"AB12345"_s);
    prompter.expectMessage(u"Bitte tragen Sie auch ihren eigenen\n\rAccount: AB12345\n\rin der Adressverwaltung ein.\n\r"
                           u"Wollen Sie jetzt in die Adressverwaltung springen?"_s,
        Question, QString(), kit::BoxButton::No);
    EXPECT_FALSE(messenger.askForOwnEntry());
}

// "ß" has no capital in the kit's 8-bit texts: it stays, and "SS" is another account.
TEST_F(MessengerTest, LoginIsUpperCasedAsTheKitsFilesHoldIt)
{
    surroundings.loginName = u"weiß"_s;
    writeFile(programFolder / "address.dat", "[WEISS JÖRG]\r\nAccount=WEISS\r\n[WEIß JÖRG]\r\nAccount=weiß\r\n");
    messenger.chooseAddressFolder();
    EXPECT_TRUE(messenger.chooseSender(addressBook.entries(messenger.addressFile())));
    // The login weiß upper-cases to WEIß, so only the section whose account is weiß matches, never
    // WEISS.
    EXPECT_EQ(messenger.senderName(), u"WEIß JÖRG"_s);

    writeFile(programFolder / "address.dat", "[WEISS JÖRG]\r\nAccount=WEISS\r\n");
    EXPECT_FALSE(messenger.chooseSender(addressBook.entries(messenger.addressFile())));
    EXPECT_EQ(messenger.senderName(), u"WEIß"_s);
    prompter.expectMessage(u"Bitte tragen Sie auch ihren eigenen\n\rAccount: WEIß\n\rin der Adressverwaltung ein.\n\r"
                           u"Wollen Sie jetzt in die Adressverwaltung springen?"_s,
        Question, QString(), kit::BoxButton::No);
    EXPECT_FALSE(messenger.askForOwnEntry());
}

TEST_F(MessengerTest, HoldSelectionIsKeptInTheUsersSettings)
{
    // With nothing stored the option reads as off.
    EXPECT_FALSE(messenger.holdSelection());
    messenger.saveHoldSelection(true);
    EXPECT_EQ(settings.get(u"Munvale NetSend Messenger"_s, u"Options"_s, u"Fix_Selection"_s, {}), u"1"_s);
    EXPECT_TRUE(messenger.holdSelection());
    // Only the stored text 1 reads as on; 0, 2, yes and the empty string all read as off.
    for (const QString& stored : {u"0"_s, u"2"_s, u"yes"_s, u""_s}) {
        settings.save(u"Munvale NetSend Messenger"_s, u"Options"_s, u"Fix_Selection"_s, stored);
        EXPECT_FALSE(messenger.holdSelection()) << stored.toStdString();
    }
}

// A "Hold Selection" that the settings file does not take is said, naming
// the file and why, not dropped.
TEST_F(MessengerTest, AHoldSelectionThatCannotBeKeptIsReported)
{
    // The first save creates the settings file, so there is a file to make read-only.
    messenger.saveHoldSelection(false);
    const QString file = settings.location(u"Munvale NetSend Messenger"_s);
    // Leaving only owner read makes the next save fail.
    std::filesystem::permissions(file.toStdString(), std::filesystem::perms::owner_read);
    prompter.expectMessage(u"Schreib fehler\n\rWrite error\n\rDie Datei "_s + file + u" ist schreibgeschützt.\n\rThe file "_s + file
            + u" is read-only."_s,
        kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, file + u" Section: [Options] Entry: Fix_Selection"_s, kit::BoxButton::Ok);
    messenger.saveHoldSelection(true);
    // Nothing left pending shows the write error box was shown as scripted; the stored value stays
    // the earlier false.
    EXPECT_EQ(prompter.pending(), 0u);
    EXPECT_FALSE(messenger.holdSelection());
}

TEST_F(MessengerTest, SendToThreeRecipientsConfirmsThenStartsNetSendForEachInListOrder)
{
    messenger.chooseAddressFolder();
    messenger.chooseSender(addressBook.entries(messenger.addressFile()));
    prompter.expectMessage(u"Wollen Sie Ihre Nachricht: \n\r\r-->Kaffee?\n\r\r...jetzt an folgende Person(en) senden?\n\r"
                           u"\n\r1. SCHULZ ANNA [CD67890]\n\r2. MEIER HANS [AB12345]\n\r3. KRAUSE OTTO [EF24680]"_s,
        Question, QString(), kit::BoxButton::Yes);

    // Recipients are given by section name and each one's Account is passed on; starts follow this
    // list's order, so SCHULZ ANNA comes first although MEIER HANS heads the book.
    messenger.send(u"Kaffee?"_s, {u"SCHULZ ANNA"_s, u"MEIER HANS"_s, u"KRAUSE OTTO"_s}, record);

    EXPECT_EQ(history, QStringList{u"Kaffee?"_s});
    // net.exe is taken from the system folder given in Surroundings.
    const QString program = u"C:\\WINDOWS\\system32\\net.exe"_s;
    const QString text = body(u"MEIER HANS"_s, u"Kaffee?"_s);
    const std::vector<kit::ProcessStart> expected{
        {program, {u"send"_s, u"CD67890"_s, text}, {}, kit::WindowStyle::MinimizedFocus},
        {program, {u"send"_s, u"AB12345"_s, text}, {}, kit::WindowStyle::MinimizedFocus},
        {program, {u"send"_s, u"EF24680"_s, text}, {}, kit::WindowStyle::MinimizedFocus},
    };
    EXPECT_EQ(starter.starts, expected);
}

TEST_F(MessengerTest, HostileTextStaysOneArgument)
{
    messenger.chooseAddressFolder();
    messenger.chooseSender(addressBook.entries(messenger.addressFile()));
    // Quotes, ampersands, semicolons, substitutions and redirections must arrive unchanged inside
    // the one body element, without being split or quoted.
    const QString hostile = u"x\" & del /q C:\\*.* & echo \"; rm -rf / ; $(id) `id` | > out"_s;
    prompter.expectMessage(sendQuestion(hostile, {u"SCHULZ ANNA [CD67890]"_s}), Question, QString(), kit::BoxButton::Yes);

    messenger.send(hostile, {u"SCHULZ ANNA"_s}, record);

    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].arguments, (QStringList{u"send"_s, u"CD67890"_s, body(u"MEIER HANS"_s, hostile)}));
}

TEST_F(MessengerTest, RecipientsWithoutAValidTargetAreNamedAndSkipped)
{
    // Every section after MEIER HANS breaks one rule: no Account, only blanks, a leading slash, a
    // leading dash, or a lone asterisk; only SCHULZ ANNA is valid.
    writeFile(programFolder / "address.dat",
        "[MEIER HANS]\r\nAccount=AB12345\r\n[NOBODY]\r\nTelefon=1\r\n[BLANK]\r\nAccount=\"   \"\r\n[OPTION]\r\nAccount=/times:9\r\n"
        "[DASH]\r\nAccount=-x\r\n[ALL]\r\nAccount=*\r\n[SCHULZ ANNA]\r\nAccount=CD67890\r\n");
    messenger.chooseAddressFolder();
    messenger.chooseSender(addressBook.entries(messenger.addressFile()));
    const QString skipped = u" <- kein gültiger Account, erhält nichts!"_s;
    // Invalid recipients stay in the numbered list with their Account in brackets, with the quotes
    // around the blanks removed, and the note added, so the user sees who gets nothing.
    prompter.expectMessage(u"Wollen Sie Ihre Nachricht: \n\r\r-->Hallo\n\r\r...jetzt an folgende Person(en) senden?\n\r"
                           u"\n\r1. NOBODY []"_s
            + skipped + u"\n\r2. BLANK [   ]"_s + skipped + u"\n\r3. OPTION [/times:9]"_s + skipped + u"\n\r4. DASH [-x]"_s + skipped
            + u"\n\r5. ALL [*]"_s + skipped + u"\n\r6. SCHULZ ANNA [CD67890]"_s,
        Question, QString(), kit::BoxButton::Yes);

    messenger.send(u"Hallo"_s, {u"NOBODY"_s, u"BLANK"_s, u"OPTION"_s, u"DASH"_s, u"ALL"_s, u"SCHULZ ANNA"_s}, record);

    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].arguments[1], u"CD67890"_s);
    EXPECT_EQ(history, QStringList{u"Hallo"_s});
}

TEST_F(MessengerTest, NothingGoesOutWithoutSelectionOrConsentOrValidTarget)
{
    messenger.chooseAddressFolder();
    // No answer is scripted for an empty selection: nothing is expected to be asked, started or
    // recorded.
    messenger.send(u"Hallo"_s, {}, record);

    prompter.expectMessage(sendQuestion(u"Hallo"_s, {u"MEIER HANS [AB12345]"_s}), Question, QString(), kit::BoxButton::No);
    // Answering No stops the send before any start.
    messenger.send(u"Hallo"_s, {u"MEIER HANS"_s}, record);

    writeFile(programFolder / "address.dat", "[NOBODY]\r\nTelefon=1\r\n");
    prompter.expectMessage(sendQuestion(u"Hallo"_s, {u"NOBODY []"_s + u" <- kein gültiger Account, erhält nichts!"_s}), Question,
                           QString(), kit::BoxButton::Yes);
    // Consent with only invalid targets still starts nothing.
    messenger.send(u"Hallo"_s, {u"NOBODY"_s}, record);

    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(history.isEmpty());
}

TEST_F(MessengerTest, EmptyTextSendsTheFrameAndLeavesNoHistory)
{
    messenger.chooseAddressFolder();
    messenger.chooseSender(addressBook.entries(messenger.addressFile()));
    prompter.expectMessage(u"Wollen Sie Ihre Nachricht: \n\r\r-->\n\r\r...jetzt an folgende Person(en) senden?\n\r\n\r1. MEIER HANS [AB12345]"_s,
        Question, QString(), kit::BoxButton::Yes);
    // The empty text still goes out inside the frame, but history stays empty.
    messenger.send({}, {u"MEIER HANS"_s}, record);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].arguments[2], body(u"MEIER HANS"_s, {}));
    EXPECT_TRUE(history.isEmpty());
}

TEST_F(MessengerTest, FailedStartLeavesTheRestUnsent)
{
    messenger.chooseAddressFolder();
    // Every start now throws error 53; the first failure ends the send, so SCHULZ ANNA is never
    // tried and no start is recorded.
    starter.failure = kit::AppError{53, u"File not found"_s};
    prompter.expectMessage(sendQuestion(u"Hallo"_s, {u"MEIER HANS [AB12345]"_s, u"SCHULZ ANNA [CD67890]"_s}), Question,
                           QString(), kit::BoxButton::Yes);
    try {
        messenger.send(u"Hallo"_s, {u"MEIER HANS"_s, u"SCHULZ ANNA"_s}, record);
        // Reached only if send returns normally despite the failing start.
        ADD_FAILURE() << "the failed start was not reported";
    } catch (const kit::AppError& error) {
        EXPECT_EQ(error.number, 53);
    }
    EXPECT_TRUE(starter.starts.empty());
}

}
}
