#pragma once

#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kit {

// A process starter for tests: records every start and starts nothing; when
// a failure is set, every start throws it instead. A start's id is its
// number from 1; the test tells how far each run has come (running unless
// named), and when a run's program ends (endProgram).
class RecordingProcessStarter : public ProcessStarter {
public:
    qint64 start(const ProcessStart& request) override
    {
        if (failure)
            throw *failure;
        starts.push_back(request);
        return static_cast<qint64>(starts.size());
    }

    RunState runState(qint64 runId) override
    {
        const auto named = states.find(runId);
        return named == states.end() ? RunState::Running : named->second;
    }

    void whenProgramEnds(qint64 runId, std::function<void(int exitCode)> onEnd) override
    {
        onProgramEnd_.emplace(runId, std::move(onEnd));
    }

    // The run's program ends with the exit code: what waits for it is told.
    void endProgram(qint64 runId, int exitCode)
    {
        auto [first, last] = onProgramEnd_.equal_range(runId);
        std::vector<std::function<void(int)>> told;
        for (auto waiting = first; waiting != last; ++waiting)
            told.push_back(std::move(waiting->second));
        onProgramEnd_.erase(first, last);
        for (const auto& onEnd : told)
            onEnd(exitCode);
    }

    std::vector<ProcessStart> starts;
    std::optional<AppError> failure;
    std::map<qint64, RunState> states;

private:
    std::multimap<qint64, std::function<void(int)>> onProgramEnd_;
};

}
