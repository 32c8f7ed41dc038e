#include "common/ini/WriteRefusals.h"

#include "platform/command/RunningCommand.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kit {

namespace {

// The German and the English line that say why, or nothing.
QString causeLines(const QString& file, ini::WriteFailure why)
{
    switch (why) {
    case ini::WriteFailure::ReadOnlyFile:
        return u"Die Datei "_s + file + u" ist schreibgeschützt."_s + u"\n\r"_s + u"The file "_s + file
            + u" is read-only."_s;
    case ini::WriteFailure::FolderNotWritable:
        return u"Der Ordner der Datei "_s + file + u" ist schreibgeschützt."_s + u"\n\r"_s + u"The folder of the file "_s
            + file + u" is read-only."_s;
    case ini::WriteFailure::DiskFull:
        return u"Der Datenträger der Datei "_s + file + u" ist voll."_s + u"\n\r"_s + u"The disk of the file "_s + file
            + u" is full."_s;
    case ini::WriteFailure::None:
    case ini::WriteFailure::Other:
        break;
    }
    return {};
}

}

WriteRefusals::WriteRefusals(Prompter& prompter)
    : prompter_(prompter)
{
}

void WriteRefusals::report(const QString& german, const QString& english, const QString& title, const QString& file,
                           ini::WriteFailure why)
{
    std::erase_if(shown_, [](const auto& entry) { return !RunningCommand::isRunning(entry.first); });
    const std::uint64_t command = RunningCommand::current();
    const bool shown = std::any_of(shown_.begin(), shown_.end(), [&](const auto& entry) {
        return entry.first == command && entry.second.compare(file, Qt::CaseInsensitive) == 0;
    });
    if (shown)
        return;
    shown_.emplace_back(command, file);

    QString text = german + u"\n\r"_s + english;
    if (const QString cause = causeLines(file, why); !cause.isEmpty())
        text += u"\n\r"_s + cause;
    prompter_.message(text, BoxStyle::OkOnly + BoxStyle::Critical, title);
}

}
