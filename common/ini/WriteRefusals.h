#pragma once

#include "platform/ini/WriteFailure.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace kit {

// The title of a box about a key of an INI file:
// file " Section: [" section "] Entry: " key.
QString keyTitle(const QString& section, const QString& key, const QString& file);

// The boxes of refused changes of INI files, one reporter for the whole
// program. A command that changes many keys of one file that refuses them
// shows one box for that file, not one per key: the first refusal of a file
// within a command (kit::RunningCommand tells commands apart) shows the box,
// with a line added that names the file and why it was refused; later
// refusals of the same file in the same command show nothing, however the
// caller spells the file ("C:\x\a.ini", "c:/X/A.INI"). Another command shows
// its box again.
class WriteRefusals {
public:
    WriteRefusals(Prompter& prompter, const PathMapper& paths);

    WriteRefusals(const WriteRefusals&) = delete;
    WriteRefusals& operator=(const WriteRefusals&) = delete;

    // A key that could not be written or removed: "Schreib fehler" LF CR
    // "Write error", titled with keyTitle.
    void refusedKey(const QString& section, const QString& key, const QString& file, ini::WriteFailure why);
    // The same for a caller that has mapped the file to its native path.
    void refusedKey(const QString& section, const QString& key, const QString& file, const std::filesystem::path& native,
                    ini::WriteFailure why);

    // A section that could not be removed: "Schreib-/Löschfehler" LF CR
    // "Write-/Delete error", titled file " Section: [" section "]".
    void refusedSection(const QString& section, const QString& file, ini::WriteFailure why);

private:
    // The critical box with the text, followed by the cause when a user can
    // act on it.
    void report(const QString& text, const QString& title, const QString& file, const std::filesystem::path& native,
                ini::WriteFailure why);

    Prompter& prompter_;
    const PathMapper& paths_;
    // The files whose box a command that still runs has shown, by command.
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> shown_;
};

}
