#pragma once

#include "platform/error/AppError.h"
#include "platform/serial/SerialPorts.h"

#include <map>
#include <vector>

namespace kit::test {

// Serial ports for tests: a port the test does not name is absent. Records
// every port whose lines were read.
class FakeSerialPorts : public SerialPorts {
public:
    enum class State { Free, Busy, FailsToOpen };

    struct Port {
        State state = State::Free;
        ModemLines lines {};
    };

    bool isFree(int comPort) override
    {
        const auto port = ports.find(comPort);
        return port != ports.end() && port->second.state != State::Busy;
    }

    ModemLines modemLines(int comPort) override
    {
        read.push_back(comPort);
        const auto port = ports.find(comPort);
        if (port == ports.end() || port->second.state != State::Free)
            throw AppError {8010, QStringLiteral("Port already open")};
        return port->second.lines;
    }

    std::map<int, Port> ports;
    std::vector<int> read;
};

}
