/*
 * Carries out the main window's timer, menu and test commands on the controls and services handed
 * over at construction. Timer ticks and the path settings run inside steps_ with
 * kit::descriptionForm, while the other commands raise their own boxes. The only state kept across
 * calls is the ticker's phase and the ticking_ guard.
 */
#include "core/frame/FrameCommands.h"

#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "common/shell/ShellOpen.h"
#include "core/forms/FlagScope.h"
#include "core/state/ProgramState.h"
#include "core/state/Settings.h"
#include "core/widgets/FileListBox.h"

#include <QAction>
#include <QSlider>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace quilmar {

FrameCommands::FrameCommands(const Services& services, const FrameControls& controls)
    : services_(services)
    , controls_(controls)
    , steps_(services.prompter, services.trace)
{
}

void FrameCommands::Timer1_Timer()
{
    // FlagScope clears ticking_ however the tick ends, so only a tick that starts while an earlier
    // one is still open, as inside its failure box, returns here.
    if (ticking_)
        return;
    FlagScope ticking(ticking_);
    steps_.run(kit::descriptionForm(), [&] {
        controls_.window.setWindowTitle(ticker_.next());
        // A slider value of 0 skips the refresh; the file name is taken before Refresh so that the
        // selection can be restored afterwards.
        if (controls_.Slider1.value() > 0) {
            FileListBox& files = controls_.File1;
            const QString selected = files.fileName();
            files.Refresh();
            files.selectFile(selected);
        }
    });
}

void FrameCommands::FensterFE_Click()
{
    // The new state is the opposite of the current check mark; the setting keeps it for the next
    // start, and the mark is then set to match.
    const bool topMost = !controls_.FensterFE.isChecked();
    controls_.setTopMost(topMost);
    services_.settings.writeBoolean(setting::WindowTopMost, topMost);
    controls_.FensterFE.setChecked(topMost);
}

void FrameCommands::open_manual_Click()
{
    const QString manual = kit::joinPath(services_.programFolder, u"manual.pdf"_s);
    if (!kit::FileExists(services_.paths, manual)) {
        services_.prompter.message(services_.programFolder + u"\\Manual.pdf nicht vorhanden."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        return;
    }
    kit::OpenDocument(services_.shell, services_.prompter, services_.paths, manual);
}

void FrameCommands::Pfadeinstellungen_Click()
{
    steps_.run(kit::descriptionForm(), services_.showPathSettings);
}

void FrameCommands::Test_Click()
{
    ProgramState& state = services_.state;
    // LoopIndex and TraceText of the shared state serve as counter and buffer, so both keep their
    // last values afterwards; for Data 0 to 50 the box shows 51 lines and LoopIndex ends at 51.
    const auto list = [&](const QString& name, const auto& values, int first, int last) {
        state.TraceText.clear();
        for (state.LoopIndex = static_cast<std::int16_t>(first); state.LoopIndex <= last; ++state.LoopIndex)
            state.TraceText += u"\n\r"_s + name + u'(' + QString::number(state.LoopIndex) + u"): "_s + values[state.LoopIndex];
        services_.prompter.message(state.TraceText, kit::BoxStyle::OkOnly, QString());
    };
    // Data is split over two boxes, entries 0 to 50 and then 51 to 100.
    list(u"Data"_s, state.Data, 0, 50);
    list(u"Data"_s, state.Data, 51, 100);
    list(u"Temp"_s, state.Temp, 0, 20);
}

}
