#pragma once

namespace quilmar {

// What the shutdown asks of the batch watch: whether a flash batch run is
// being watched.
class BatchRunning {
public:
    virtual ~BatchRunning() = default;

    virtual bool batchRunGoing() const = 0;
};

}
