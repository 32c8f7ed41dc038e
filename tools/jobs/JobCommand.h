#pragma once

#include "tools/jobs/JobServices.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace quilmar {

// One run of a command that runs control-unit jobs. However the command ends,
// the job interface it opened is closed and the pointer is normal again.
//
// Its jobs run in steps. A failing step (the job library cannot be used, a
// result that is no number where one is expected, a report that cannot be
// written) shows its description alone and closes the job interface. A step
// that only reads from control units is then run once more on a freshly
// opened interface; a step that writes to a control unit is never repeated.
// After every wait and every box the command ends when the main window was
// unloaded meanwhile, so nothing reaches a control unit after Quilmar closed.
class JobCommand {
public:
    explicit JobCommand(const JobServices& services);
    ~JobCommand();
    JobCommand(const JobCommand&) = delete;
    JobCommand& operator=(const JobCommand&) = delete;

    // Closes the suite's other programs, waits a second and applies the
    // selected interface. False when the main window was unloaded meanwhile.
    bool prepare();

    // The main window was unloaded: the command must end.
    bool stopped() const;

    // Runs a step that only reads, on the open job interface (opened first
    // when it is not). Nothing when it failed twice or the main window was
    // unloaded after its failure.
    template <class Step>
    std::optional<std::invoke_result_t<Step>> read(Step step)
    {
        return attempt(step, readTries);
    }

    // Runs a step that writes to a control unit, once.
    template <class Step>
    std::optional<std::invoke_result_t<Step>> write(Step step)
    {
        return attempt(step, 1);
    }

    // For the steps: a job on the open interface, and one of its results.
    void job(const QString& description, const QString& job, const QString& argument, const QString& filter);
    QString result(const QString& name, int set);
    // JOB_STATUS of result set 1: "OKAY" is success, any other text failure.
    QString status();
    QString errorText();

    // Closes the job interface when it is open.
    void close();

private:
    static constexpr int readTries = 2;

    template <class Step>
    std::optional<std::invoke_result_t<Step>> attempt(Step& step, int tries)
    {
        std::optional<std::invoke_result_t<Step>> value;
        run([&] { value = step(); }, tries);
        return value;
    }

    void run(const std::function<void()>& step, int tries);

    JobServices services_;
    bool open_ = false;
};

}
