#pragma once

class QComboBox;

namespace kit {
class IniAccess;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ToolFolderTable;

// The speed box of the "VEXAC" interface card: writes the card's CAN bit
// timing for high-speed or low-speed CAN into XvexaC.ini beside the runtime
// INI.
class CanCardSpeed {
public:
    struct Services {
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
    };

    CanCardSpeed(const Services& services, QComboBox& Combo7);

    void Combo7_Click();

private:
    Services services_;
    QComboBox& Combo7_;
};

}
