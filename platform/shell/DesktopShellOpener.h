#pragma once

#include "platform/shell/ShellOpener.h"

namespace kit {

// The desktop's own opener (Qt desktop services).
class DesktopShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url) override;
};

}
