#pragma once

#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"

#include <optional>
#include <map>
#include <vector>

namespace kit {

// A process starter for tests: records every start and starts nothing; when
// a failure is set, every start throws it instead. A start's id is its
// number from 1; the test tells how far each run has come (running unless
// named).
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

    std::vector<ProcessStart> starts;
    std::optional<AppError> failure;
    std::map<qint64, RunState> states;
};

}
