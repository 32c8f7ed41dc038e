#pragma once

#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"

#include <optional>
#include <vector>

namespace kit {

// A process starter for tests: records every start and starts nothing; when
// a failure is set, every start throws it instead.
class RecordingProcessStarter : public ProcessStarter {
public:
    qint64 start(const ProcessStart& request) override
    {
        if (failure)
            throw *failure;
        starts.push_back(request);
        return static_cast<qint64>(starts.size());
    }

    std::vector<ProcessStart> starts;
    std::optional<AppError> failure;
};

}
