#pragma once

#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"

#include <optional>
#include <set>
#include <vector>

namespace kit {

// A process starter for tests: records every start and starts nothing; when
// a failure is set, every start throws it instead. A start's id is its
// number from 1; the test tells which have ended.
class RecordingProcessStarter : public ProcessStarter {
public:
    qint64 start(const ProcessStart& request) override
    {
        if (failure)
            throw *failure;
        starts.push_back(request);
        return static_cast<qint64>(starts.size());
    }

    bool hasEnded(qint64 processId) override { return ended.contains(processId); }

    std::vector<ProcessStart> starts;
    std::optional<AppError> failure;
    std::set<qint64> ended;
};

}
