#pragma once

#include <QString>

namespace kit {
class Prompter;
class ProcessStarter;
}

namespace quilmar {

// Starts the kit's desk programs from the menus: the stopwatch, the converter
// and the message sender, each by its file name (found in the program folder
// first), without arguments, without waiting and without the launch
// prologue. A start that fails shows its description.
class DeskPrograms {
public:
    DeskPrograms(kit::ProcessStarter& processes, kit::Prompter& prompter);

    void ExtTimer_Click();
    void Convert_Click();
    void open_Munvale_Click();

private:
    void start(const QString& program);

    kit::ProcessStarter& processes_;
    kit::Prompter& prompter_;
};

}
