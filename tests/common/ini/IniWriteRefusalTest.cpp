/*
 * Checks how IniAccess reports writes into read-only INI files, and runs once for each value of
 * checkTitlesNameTheFileOnly. The fixture builds a temporary drive C: that holds two read-only INI
 * files and maps it through a PathMapper. A ScriptedPrompter stands in for the message boxes: each
 * expected box is listed with its text, style and title, and with the button that answers it.
 * asCommand runs writes inside one event-loop command. The tests use it to show that a refused
 * file is boxed only once within a command and again in a later command.
 */
#include "common/ini/IniAccess.h"
#include "platform/command/RunningCommand.h"
#include "tests/platform/support/TempFolder.h"
#include "tests/support/ScriptedPrompter.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The style sum the refusal box must carry: an OK button with the critical icon.
constexpr int critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;
const QString corvaneIni = u"C:\\CORVANE\\BIN\\corvane.ini"_s;
const QString quilmarIni = u"C:\\QUILMAR\\quilmar.ini"_s;

// The tests always pass corvaneIni or quilmarIni here, so the box must name the file in that
// spelling even when the write used another spelling.
QString refusedText(const QString& file)
{
    return u"Schreib fehler\n\rWrite error\n\rDie Datei "_s + file + u" ist schreibgeschützt.\n\rThe file "_s + file
        + u" is read-only."_s;
}

// Expected box title: the file, then the section and key of the first refused write to it in the
// command.
QString title(const QString& file, const QString& section, const QString& key)
{
    return file + u" Section: ["_s + section + u"] Entry: "_s + key;
}

// Runs the action as one command of the event loop.
void asCommand(const std::function<void()>& action)
{
    // The zero-delay timer fires only once exec() has started the loop. The action therefore runs
    // as a queued event of its own rather than inside the caller's code, and quit() lets exec()
    // return afterwards.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        loop.quit();
    });
    loop.exec();
}

// The bool parameter becomes checkTitlesNameTheFileOnly in the access under test.
class IniWriteRefusalTest : public testing::TestWithParam<bool> {
protected:
    IniWriteRefusalTest()
    {
        std::filesystem::create_directories(drive / "corvane" / "bin");
        std::filesystem::create_directories(drive / "quilmar");
        for (const auto& file : {drive / "corvane" / "bin" / "corvane.ini", drive / "quilmar" / "quilmar.ini"}) {
            // Both files start with one CRLF-ended entry, and mode 0444 makes them read-only for
            // owner, group and others, so every write the tests attempt is refused.
            kit::test::writeFile(file, "[Configuration]\r\nEcuPath=C:\\OLD\\ECU\r\n");
            ::chmod(file.c_str(), 0444);
        }
    }

    kit::test::TempFolder root;
    // Drive C: is the folder c inside the temporary root, and the mapper below maps "C:" onto it.
    std::filesystem::path drive = root / "c";
    kit::PathMapper paths{{{"C:", drive}}};
    kit::test::ScriptedPrompter prompter;
    // Quilmar's access, or Munvale's with its own titles and no trace.
    kit::IniAccess ini{prompter, paths, {.checkTitlesNameTheFileOnly = GetParam()}};
};

// The start-up writes one key after another into a read-only runtime INI:
// one box, for the first key, saying why; the next command shows it again.
TEST_P(IniWriteRefusalTest, OneBoxPerFileAndCommandNamingTheCause)
{
    // Only two boxes are scripted for the whole command: one per file, each titled with the first
    // key written to that file.
    prompter.expectMessage(refusedText(corvaneIni), critical, title(corvaneIni, u"Configuration"_s, u"EcuPath"_s),
                           kit::BoxButton::Ok);
    prompter.expectMessage(refusedText(quilmarIni), critical, title(quilmarIni, u"APP"_s, u"CORVANE.INI"_s),
                           kit::BoxButton::Ok);
    asCommand([&] {
        // Three writes to the same file in one command: each returns 0, and only the first shows a
        // box.
        for (const char* key : {"EcuPath", "SimulationPath", "TracePath"})
            EXPECT_EQ(ini.WriteIni(u"Configuration"_s, QString::fromUtf8(key), u"C:\\CORVANE\\X"_s, corvaneIni), 0) << key;
        EXPECT_EQ(ini.WriteIni(u"APP"_s, u"CORVANE.INI"_s, u"C:\\CORVANE\\BIN"_s, quilmarIni), 0);
        // A delete on the already refused file stays quiet as well.
        EXPECT_EQ(ini.DeleteIni(u"Configuration"_s, u"EcuPath"_s, corvaneIni), 0);
        // A lower-case section and a lower-case path still count as the same file, so this write
        // raises no third box.
        EXPECT_EQ(ini.WriteIni(u"configuration"_s, u"APITrace"_s, u"0"_s, u"c:\\corvane\\bin\\CORVANE.INI"_s), 0);
    });
    // A pending() of 0 shows that every scripted box was shown.
    EXPECT_EQ(prompter.pending(), 0u);

    // A new command reports the same file again, this time titled with its own first key,
    // RetryComm.
    prompter.expectMessage(refusedText(corvaneIni), critical, title(corvaneIni, u"Configuration"_s, u"RetryComm"_s),
                           kit::BoxButton::Ok);
    asCommand([&] {
        EXPECT_EQ(ini.WriteIni(u"Configuration"_s, u"RetryComm"_s, u"1"_s, corvaneIni), 0);
        EXPECT_EQ(ini.WriteIni(u"Configuration"_s, u"interface"_s, u"STD:OBD"_s, corvaneIni), 0);
    });
    // The file still holds its first content, so none of the refused writes and not the delete
    // reached it.
    EXPECT_EQ(kit::test::readFile(drive / "corvane" / "bin" / "corvane.ini"), "[Configuration]\r\nEcuPath=C:\\OLD\\ECU\r\n");
}

// The reporter knows a file by where it lies, not by how a caller spells it.
TEST_P(IniWriteRefusalTest, OneBoxHoweverTheFileIsSpelled)
{
    prompter.expectMessage(refusedText(corvaneIni), critical, title(corvaneIni, u"Configuration"_s, u"EcuPath"_s),
                           kit::BoxButton::Ok);
    asCommand([&] {
        // Forward slashes, mixed case, a ".." step and a doubled backslash all name the same file,
        // so only one box appears.
        const QString spellings[] = {corvaneIni, u"c:/Corvane/BIN/CORVANE.INI"_s,
                                     u"C:\\CORVANE\\TRACE\\..\\BIN\\\\corvane.ini"_s};
        for (const QString& spelling : spellings)
            EXPECT_EQ(ini.WriteIni(u"Configuration"_s, u"EcuPath"_s, u"x"_s, spelling), 0) << spelling.toStdString();
    });
    EXPECT_EQ(prompter.pending(), 0u);
}

// A timer that runs while the box is open is a command of its own and shows
// its box; the command that showed the first one stays quiet afterwards.
TEST_P(IniWriteRefusalTest, ACommandInsideTheBoxHasItsOwnBox)
{
    const QString first = title(corvaneIni, u"Configuration"_s, u"EcuPath"_s);
    const QString inBox = title(corvaneIni, u"Configuration"_s, u"TracePath"_s);
    prompter.expectMessage(refusedText(corvaneIni), critical, first, kit::BoxButton::Ok);
    prompter.expectMessage(refusedText(corvaneIni), critical, inBox, kit::BoxButton::Ok);
    // whileShown runs while a box is open. It starts a nested command only for the first box, so
    // the nested box does not nest again.
    prompter.whileShown = [&](const kit::test::ScriptedPrompter::Box& box) {
        if (box.title != first)
            return;
        kit::RunningCommand boxOpen;
        // This write comes from a new command inside the open box, so it shows its own box, titled
        // TracePath.
        asCommand([&] { ini.WriteIni(u"Configuration"_s, u"TracePath"_s, u"x"_s, corvaneIni); });
    };
    asCommand([&] {
        ini.WriteIni(u"Configuration"_s, u"EcuPath"_s, u"x"_s, corvaneIni);
        // This runs back in the outer command after the box has closed: this second write to the
        // same file stays quiet, and no third box is scripted.
        ini.WriteIni(u"Configuration"_s, u"SimulationPath"_s, u"x"_s, corvaneIni);
    });
}

// The name generator labels the false instance Quilmar and the true one Munvale, matching the
// fixture's comment.
INSTANTIATE_TEST_SUITE_P(Programs, IniWriteRefusalTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Munvale" : "Quilmar"; });

}
