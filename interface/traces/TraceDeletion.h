#pragma once

#include <functional>

namespace kit {
class Prompter;
class TraceWriter;
}

namespace quilmar {

struct ProgramState;
class TraceFolder;

// "*.trc löschen": deletes the runtime's API and interface traces and their
// previous ones after the user agreed, with the suite's programs closed so
// that none holds a trace open. The test-procedure tool's launcher runs it
// too.
class TraceDeletion {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        // Closes the suite's other programs.
        std::function<void()> closeToolWindows;
    };

    TraceDeletion(const Services& services, TraceFolder& traceFolder);

    void API_IFH_del_Click();

private:
    Services services_;
    TraceFolder& traceFolder_;
};

}
