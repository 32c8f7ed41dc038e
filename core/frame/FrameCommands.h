#pragma once

#include "common/errors/StepRunner.h"
#include "core/frame/CaptionTicker.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"
#include "platform/shell/ShellOpener.h"

#include <QString>

#include <functional>

class QAction;
class QSlider;
class QWidget;

namespace kit {
class TraceWriter;
}

namespace quilmar {

class FileListBox;
class QuilmarSettings;
struct ProgramState;

// The main window's controls that the commands below work on.
struct FrameControls {
    QWidget& window;
    QAction& FensterFE;
    QSlider& Slider1;
    FileListBox& File1;
    // Keeps the window above all others, or not.
    std::function<void(bool)> setTopMost;
};

// The main window's own small commands: the caption ticker with the refresh
// of the flash file list, the top-most switch, the manual, the path settings
// window and the developer's view of the scratch arrays.
class FrameCommands {
public:
    struct Services {
        ProgramState& state;
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::ShellOpener& shell;
        QuilmarSettings& settings;
        kit::TraceWriter& trace;
        // The path settings window frm_path, modal.
        std::function<void()> showPathSettings;
        QString programFolder; // Windows form
    };

    FrameCommands(const Services& services, const FrameControls& controls);

    // Every five seconds: the next caption, and in every flash mode but the
    // dialog mode the file list read again with the same file still selected
    // (none when it is gone). A tick whose failure box is still open lets the
    // next ticks pass.
    void Timer1_Timer();

    void FensterFE_Click();
    void open_manual_Click();
    void Pfadeinstellungen_Click();
    void Test_Click();

private:
    Services services_;
    FrameControls controls_;
    kit::StepRunner steps_;
    CaptionTicker ticker_;
    bool ticking_ = false;
};

}
