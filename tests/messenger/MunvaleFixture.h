#pragma once

#include "common/ini/IniAccess.h"
#include "messenger/AddressBook.h"
#include "messenger/Services.h"
#include "messenger/Surroundings.h"
#include "platform/files/NativeFileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/text/Windows1252.h"
#include "tests/support/RecordingProcessStarter.h"
#include "tests/support/RecordingShellOpener.h"
#include "tests/support/ScriptedPrompter.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace munvale::test {

inline const QString bookFile = QStringLiteral("C:\\MUNVALE\\address.dat");
inline constexpr int Critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;

// The question before sending: the text and the numbered recipients, each
// "NAME [Account]" (with the note of a skipped one where it has one).
inline QString sendQuestion(const QString& text, const QStringList& recipients)
{
    QString question = QStringLiteral("Wollen Sie Ihre Nachricht: \n\r\r-->") + text
        + QStringLiteral("\n\r\r...jetzt an folgende Person(en) senden?\n\r");
    for (int index = 0; index < recipients.size(); ++index)
        question += QStringLiteral("\n\r") + QString::number(index + 1) + QStringLiteral(". ") + recipients[index];
    return question;
}

// Drive C: of a temporary folder with Munvale installed in C:\MUNVALE, a
// messenger.ini and an address book of three colleagues, and recording fakes
// for everything Munvale reaches outside.
class MunvaleFixture : public testing::Test {
protected:
    MunvaleFixture()
    {
        std::filesystem::create_directories(programFolder);
        writeFile(programFolder / "messenger.ini",
            "[path]\r\nAdrPath=\r\n[msg_Text]\r\nCommand20=Bin gleich da\r\nCommand21=Bitte zurückrufen\r\n"
            "Command22=Mittagessen?\r\nCommand23=Besprechung in 5 Minuten im großen Raum\r\n[CTI]\r\nServer=cti.example\r\n");
        writeFile(programFolder / "address.dat",
            "[MEIER HANS]\r\nAccount=AB12345\r\nTelefon=4711\r\n"
            "[SCHULZ ANNA]\r\nAccount=CD67890\r\nTelefon=+49 89 382-0815\r\n"
            "[KRAUSE OTTO]\r\nAccount=EF24680\r\nTelefon=1234\r\n");
    }

    // The text is given in UTF-8 and written as the kit's files hold it.
    static void writeFile(const std::filesystem::path& file, const std::string& text)
    {
        std::ofstream(file, std::ios::binary) << kit::text::utf8ToWindows1252(text);
    }

    static std::string content(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Services services() { return {ini, prompter, settings, starter, opener, ping, paths, files}; }

    QTemporaryDir folder;
    std::filesystem::path drive{folder.path().toStdString() + "/c"};
    std::filesystem::path programFolder{drive / "munvale"};
    kit::PathMapper paths{{{"C:", drive}}};
    Surroundings surroundings{QStringLiteral("ab12345"), QStringLiteral("C:\\WINDOWS\\system32"), QStringLiteral("C:\\MUNVALE"),
        QStringLiteral("1.6.2"), QStringLiteral("www.quilmar-kit.example")};

    kit::test::ScriptedPrompter prompter;
    kit::IniSettingsStore settings{folder.path().toStdString() + "/settings"};
    kit::RecordingProcessStarter starter;
    kit::RecordingShellOpener opener;
    kit::IniAccess ini{prompter, paths, {.checkTitlesNameTheFileOnly = true}};
    kit::NativeFileOperations files{paths};
    AddressBook addressBook{ini, prompter, paths, files};

    // The telephony server answers unless the test says otherwise.
    float pingAnswer = 0.01f;
    QStringList pinged;
    Pinger ping = [this](const QString& host) {
        pinged.append(host);
        return pingAnswer;
    };
};

}
