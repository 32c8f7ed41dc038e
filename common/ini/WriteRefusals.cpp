/*
 * Builds and shows the critical boxes for refused INI key writes and section removals, and shows
 * at most one box per native file within each running command. Both refusedKey overloads and
 * refusedSection end in report. report first drops the entries of commands that no longer run. It
 * then skips the box when the current command has already shown one for the same native path. The
 * native path comes from PathMapper unless the caller passes it in, so two spellings of one file
 * count as one file. causeLines adds a German and an English cause line only for failures a user
 * can act on.
 */
#include "common/ini/WriteRefusals.h"

#include "platform/command/RunningCommand.h"
#include "platform/ini/UndoRecord.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kit {

namespace {

// The German and the English line that say why, or nothing.
QString causeLines(const QString& file, ini::WriteFailure why)
{
    // Each named case yields the German line, LF CR, then the English line. None and Other yield
    // empty text, so report shows the bare heading.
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
    case ini::WriteFailure::UndoFolderFull:
    case ini::WriteFailure::UndoFolderNotWritable: {
        // The two undo cases name the folder for undo records from ini::undoFolder instead of the
        // INI file.
        const QString folder = QString::fromStdString(ini::undoFolder().string());
        return why == ini::WriteFailure::UndoFolderFull
            ? u"Der Ordner "_s + folder + u" für die Rücksicherung von INI-Änderungen ist voll."_s + u"\n\r"_s
                + u"The folder "_s + folder + u" for the undo records of INI changes is full."_s
            : u"Der Ordner "_s + folder + u" für die Rücksicherung von INI-Änderungen nimmt keine Datei auf."_s
                + u"\n\r"_s + u"The folder "_s + folder + u" for the undo records of INI changes takes no file."_s;
    }
    case ini::WriteFailure::None:
    case ini::WriteFailure::Other:
        break;
    }
    return {};
}

}

QString keyTitle(const QString& section, const QString& key, const QString& file)
{
    // For section "Main", key "Port" and file "C:\x\a.ini", this gives "C:\x\a.ini Section: [Main]
    // Entry: Port".
    return file + u" Section: ["_s + section + u"] Entry: "_s + key;
}

WriteRefusals::WriteRefusals(Prompter& prompter, const PathMapper& paths)
    : prompter_(prompter)
    , paths_(paths)
{
}

void WriteRefusals::refusedKey(const QString& section, const QString& key, const QString& file, ini::WriteFailure why)
{
    // The file is mapped to its native path here, so report compares files by that path and not by
    // how the caller spelled them.
    refusedKey(section, key, file, paths_.toNative(file.toStdString()), why);
}

void WriteRefusals::refusedKey(const QString& section, const QString& key, const QString& file,
                               const std::filesystem::path& native, ini::WriteFailure why)
{
    report(u"Schreib fehler\n\rWrite error"_s, keyTitle(section, key, file), file, native, why);
}

void WriteRefusals::refusedSection(const QString& section, const QString& file, ini::WriteFailure why)
{
    report(u"Schreib-/Löschfehler\n\rWrite-/Delete error"_s, file + u" Section: ["_s + section + u"]"_s, file,
           paths_.toNative(file.toStdString()), why);
}

void WriteRefusals::report(const QString& text, const QString& title, const QString& file,
                           const std::filesystem::path& native, ini::WriteFailure why)
{
    // Entries of finished commands go first, so shown_ holds only the files of commands that still
    // run, and a later command shows its box again.
    std::erase_if(shown_, [](const auto& entry) { return !RunningCommand::isRunning(entry.first); });
    const std::uint64_t command = RunningCommand::current();
    // A match needs both the current command and the native path. The same file in another
    // command, or another file in the same command, still gets a box.
    const bool shown = std::any_of(shown_.begin(), shown_.end(),
                                   [&](const auto& entry) { return entry.first == command && entry.second == native; });
    if (shown)
        return;
    shown_.emplace_back(command, native);

    QString box = text;
    // Example: a DiskFull refusal of a key shows "Schreib fehler", LF CR, "Write error", LF CR,
    // then the German and English disk-full lines. An Other refusal stops after "Write error".
    if (const QString cause = causeLines(file, why); !cause.isEmpty())
        box += u"\n\r"_s + cause;
    prompter_.message(box, BoxStyle::OkOnly + BoxStyle::Critical, title);
}

}
