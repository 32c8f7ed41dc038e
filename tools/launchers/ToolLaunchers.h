#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "tools/prologue/LaunchPrologue.h"

#include <QString>

#include <functional>
#include <optional>

namespace kit {
class CommandLine;
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class ChosenInterface;
class FlashOptions;
struct LaunchCalls;
class MainWindowFrame;
class OptionWrites;
class ToolFiles;
class ToolFolderTable;
struct ProgramState;

// The main window's starts of the suite's tools, each with its launch
// prologue, its questions and the keys it writes into its tool's INI files
// first: the interface-handler server, the tool set, the newer flash tool, the
// test-procedure tool and the coding tool; the button that closes the suite's
// programs; and the coding-data script.
class ToolLaunchers {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        ToolFolderTable& tools;
        kit::ProcessStarter& processes;
        // Closes the suite's other programs by their window titles.
        std::function<void()> closeToolWindows;
    };

    ToolLaunchers(const Services& services, MainWindowFrame& frame, LaunchCalls& calls,
                  const ChosenInterface& chosen, InterfacePanelControls& panel, FlashOptionControls& flash,
                  FlashOptions& options, OptionWrites& writes, ToolFiles& files);

    void Command14_Click(); // interface-handler server
    void Command3_Click();  // tool set
    void Command4_Click();  // newer flash tool
    void Command7_Click();  // test-procedure tool
    void Command10_Click(); // coding tool
    void Command5_Click();  // closes the suite's programs
    void Codierdaten_update_Click();

private:
    // The prologue in the launcher's order, then the start of the command
    // line; none when the launch stops there. Any failure: default pointer,
    // its description in a box, the command ends.
    void launch(const LaunchOrder& order, const LaunchHooks& hooks,
                const std::function<std::optional<kit::CommandLine>()>& commandLine);
    // The folder of a tool; a tool the table does not give cannot be started.
    QString toolFolder(const QString& key) const;
    // The series as the tool gets it, after a box when it is refused.
    std::optional<QString> checkedSeries(const QString& series);

    bool ask(const QString& text);
    bool unitAndTesterQuestion(const QString& text);
    bool toolSetQuestions();
    void selectFirstUnit();
    void forceKomfort();
    bool newerFlashToolWrites();
    bool codingToolWrites();

    Services services_;
    const ChosenInterface& chosen_;
    InterfacePanelControls& panel_;
    FlashOptionControls& flash_;
    FlashOptions& options_;
    OptionWrites& writes_;
    ToolFiles& files_;
    LaunchPrologue prologue_;
    kit::StepRunner steps_;
};

}
