#pragma once

#include "platform/shell/ShellOpener.h"

#include <functional>
#include <utility>
#include <vector>

namespace kit {

// A shell opener for tests: records every address and opens nothing. With
// finds false it stands for a desktop that has no program for anything; with
// findsLater false it takes every address, and the desktop says that it has
// no program for it when the test calls answerLater().
class RecordingShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url, std::function<void()> onNoProgram) override
    {
        opened.push_back(url);
        if (finds && !findsLater)
            pending_.push_back(std::move(onNoProgram));
        return finds;
    }

    // The late answers of the hand-offs so far: no program.
    void answerLater()
    {
        for (const std::function<void()>& onNoProgram : std::exchange(pending_, {}))
            onNoProgram();
    }

    std::vector<QUrl> opened;
    bool finds = true;
    bool findsLater = true;

private:
    std::vector<std::function<void()>> pending_;
};

}
