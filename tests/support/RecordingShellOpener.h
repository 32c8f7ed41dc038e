#pragma once

#include "platform/shell/ShellOpener.h"

#include <vector>

namespace kit {

// A shell opener for tests: records every address and opens nothing.
class RecordingShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }

    std::vector<QUrl> opened;
};

}
