#pragma once

namespace quilmar {

// What the shutdown asks of the interface panel: the interface applied to
// the runtime INI once more, and its settings windows unloaded.
class InterfaceShutdown {
public:
    virtual ~InterfaceShutdown() = default;

    virtual void FixComPort() = 0;
    virtual void UnloadObdSettings() = 0;
};

}
