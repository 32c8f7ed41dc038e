#pragma once

#include "platform/registry/MachineRegistry.h"

#include <QStringList>

namespace quilmar {

// The runtime's channel registrations with the Vector CAN driver: the keys
// "Corvane0" to "Corvane15" below the driver's application key, each with a
// value hwChannel. A registration counts when its value is present and is not
// "94"; the driver's tool VADDAPPL.EXE writes them anew for the application.
class VectorDriverRegistration {
public:
    explicit VectorDriverRegistration(kit::MachineRegistry& registry);

    // Deletes every registration that counts, so that the driver's tool
    // writes the current ones.
    void removeRegistrations();

    // One unit per registration that counts: "_" for channel 0, the letters
    // "A" to "O" for channels 1 to 15, in channel order.
    QStringList units() const;

private:
    bool counts(int channel) const;

    kit::MachineRegistry& registry_;
};

}
