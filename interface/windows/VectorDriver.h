#pragma once

#include <QString>

#include <optional>

namespace kit {
class MachineRegistry;
}

namespace quilmar {

// The Vector CAN driver's registration of the runtime's channels: one
// registry key per driver channel 0 to 15.
class VectorDriver {
public:
    static constexpr int channels = 16;

    explicit VectorDriver(const kit::MachineRegistry& registry);

    // Whether the driver lists channel i: its hardware channel is set and is
    // not 94, which the driver gives a channel it does not serve.
    bool listed(int channel) const;

    // The hardware behind channel i: its type's name ("Unknown" without one),
    // and its hardware channel and index counted from 1 in decimal. The
    // numbers throw 94 "Unzulässige Verwendung von Null" when the driver gives none.
    QString hardwareType(int channel) const;
    QString hardwareChannel(int channel) const;
    QString hardwareIndex(int channel) const;

    // The name shown for a hardware type code.
    static QString typeName(std::optional<qint32> hwType);

    static QString key(int channel);

private:
    const kit::MachineRegistry& registry_;
};

}
