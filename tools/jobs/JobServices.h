#pragma once

#include <functional>

namespace kit {
class Clock;
class Prompter;
}

namespace quilmar {

class JobInterface;
class MainWindowFrame;
struct ProgramState;

// What the commands that run control-unit jobs work with.
struct JobServices {
    JobInterface& jobs;
    kit::Prompter& prompter;
    kit::Clock& clock;
    ProgramState& state;
    // Whether the main window was unloaded while a command waited.
    MainWindowFrame& frame;
    // Closes the suite's other programs by their window titles.
    std::function<void()> closeToolWindows;
    // The interface panel's apply step: the selected interface into the
    // runtime INI, so that the next session of the job interface uses it.
    std::function<void()> fixComPort;
};

}
