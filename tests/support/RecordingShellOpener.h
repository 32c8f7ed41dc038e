#pragma once

#include "platform/shell/ShellOpener.h"

#include <vector>

namespace kit {

// A shell opener for tests: records every address and opens nothing. With
// finds false it stands for a desktop that has no program for anything.
class RecordingShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url) override
    {
        opened.push_back(url);
        return finds;
    }

    std::vector<QUrl> opened;
    bool finds = true;
};

}
