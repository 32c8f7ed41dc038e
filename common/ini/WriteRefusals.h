#pragma once

#include "platform/ini/WriteFailure.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace kit {

// The boxes of refused writes. A command that writes many keys of one file
// that refuses them shows one box for that file, not one per key: the first
// refusal of a file within a command (kit::RunningCommand tells commands
// apart) shows the box, with a line added that names the file and why it
// was refused; later refusals of the same file in the same command show
// nothing. Another command shows its box again.
class WriteRefusals {
public:
    explicit WriteRefusals(Prompter& prompter);

    // The critical box with the German line, LF CR and the English line,
    // titled as given, followed by the cause when a user can act on it.
    void report(const QString& german, const QString& english, const QString& title, const QString& file,
                ini::WriteFailure why);

private:
    Prompter& prompter_;
    // The files whose box a command that still runs has shown, by command.
    std::vector<std::pair<std::uint64_t, QString>> shown_;
};

}
