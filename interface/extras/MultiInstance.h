#pragma once

class QCheckBox;

namespace kit {
class IniAccess;
class PathMapper;
class Prompter;
class TraceWriter;
}

namespace quilmar {

struct ProgramState;
class ToolFolderTable;

// The tool set's multi-instance switch: [KONFIGURATION] MULTIINSTANZ of
// rigbox32.ini, "Y" while the box is ticked, else "N".
class MultiInstance {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
    };

    MultiInstance(const Services& services, QCheckBox& Multiinstanz_Check);

    void Multiinstanz_Check_Click();

private:
    void writeSwitch();

    Services services_;
    QCheckBox& Multiinstanz_Check_;
};

}
