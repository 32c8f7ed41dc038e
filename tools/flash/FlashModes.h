#pragma once

#include "common/errors/StepRunner.h"
#include "core/controls/ControlSets.h"
#include "core/editor/OpenInEditor.h"
#include "tools/prologue/LaunchPrologue.h"

#include <QString>

#include <functional>

namespace kit {
class CommandLine;
class PathMapper;
class ProcessStarter;
class Prompter;
class TraceWriter;
}

namespace quilmar {

class BatchWatch;
class ChosenInterface;
struct LaunchCalls;
class MainWindowFrame;
class FlashOptions;
class OptionWrites;
class SettingsWindows;
class ToolFolderTable;
struct ProgramState;

// The flash tool's five launch modes, chosen with the slider: the dialog
// mode (0), the Komfort and Expert batch modes (1, 2), the multi-batch mode
// (3) and the compiler mode (4). The slider sets which files the list shows
// and which option controls are visible; the start button runs the launch
// prologue and starts the flash tool with the mode's command line, and in the
// batch modes watches the run until its control file is gone.
class FlashModes {
public:
    // Hands a multi-flash job file (folder, file name) to the scheduler and
    // returns when it is done.
    using MultibatchStart = std::function<void(const QString& folder, const QString& fileName)>;

    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        kit::TraceWriter& trace;
        const kit::PathMapper& paths;
        ToolFolderTable& tools;
        kit::ProcessStarter& processes;
        // The editor choice, offered when the editor cannot start.
        SettingsWindows& settingsWindows;
    };

    FlashModes(const Services& services, MainWindowFrame& frame, LaunchCalls& calls,
               const ChosenInterface& chosen, InterfacePanelControls& panel, FlashOptionControls& flash,
               QPushButton& startButton, FlashOptions& options, OptionWrites& writes, BatchWatch& watch,
               MultibatchStart multibatch);

    void Slider1_Change();
    // The slider's own text for its position, shown while it is dragged.
    const QString& sliderText() const { return sliderText_; }

    void File1_Click();
    void File1_DblClick();
    void Command1_Click();

private:
    void startCompiler();
    void startMultibatch();
    void startBatch(int mode);
    void startDialog();
    // The folder of the flash tool's SPARLINT.ini; a tool the table does not
    // give cannot be started.
    QString flashToolFolder() const;
    kit::CommandLine flashTool() const;
    // The list's selected file name, or empty text.
    QString selectedFile() const;

    Services services_;
    MainWindowFrame& frame_;
    const ChosenInterface& chosen_;
    InterfacePanelControls& panel_;
    FlashOptionControls& flash_;
    QPushButton& startButton_;
    FlashOptions& options_;
    OptionWrites& writes_;
    BatchWatch& watch_;
    MultibatchStart multibatch_;
    LaunchPrologue prologue_;
    OpenInEditor editor_;
    kit::StepRunner steps_;
    QString sliderText_;
};

}
