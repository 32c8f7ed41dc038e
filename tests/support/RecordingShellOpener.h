#pragma once

#include "platform/error/AppError.h"
#include "platform/shell/ShellOpener.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kit {

// A shell opener for tests: records every address and opens nothing. With
// finds false it stands for a desktop that has no program for anything; with
// findsLater false it takes every address, and the desktop gives its answer
// (by default that it has no program) when the test calls answerLater().
// With a failure set, every hand-off throws it, as the starter does where
// the kit's watcher cannot run.
class RecordingShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url, std::function<void(HandOffEnd)> onEnd) override
    {
        if (failure)
            throw *failure;
        opened.push_back(url);
        if (finds && !findsLater)
            pending_.push_back(std::move(onEnd));
        return finds;
    }

    // The late answers of the hand-offs so far.
    void answerLater(HandOffEnd end = HandOffEnd::NoProgram)
    {
        for (const std::function<void(HandOffEnd)>& onEnd : std::exchange(pending_, {}))
            onEnd(end);
    }

    std::vector<QUrl> opened;
    bool finds = true;
    bool findsLater = true;
    std::optional<AppError> failure;

private:
    std::vector<std::function<void(HandOffEnd)>> pending_;
};

}
