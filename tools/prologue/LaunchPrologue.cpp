/*
 * A launch runs as a list of enum steps. run walks the launcher's LaunchOrder, and runStep maps
 * each step to a LaunchCalls function, a ProgramState or pointer change, or one of the launcher's
 * hooks. The main frame is checked after every step, because waits, boxes and pages let events run
 * that may unload it.
 */
#include "tools/prologue/LaunchPrologue.h"

#include "core/pointer/MousePointer.h"
#include "core/state/ProgramState.h"
#include "core/windowframe/MainWindowFrame.h"
#include "interface/choice/ChosenInterface.h"
#include "tools/prologue/LaunchCalls.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

LaunchPrologue::LaunchPrologue(LaunchCalls& calls, const ChosenInterface& chosen, ProgramState& state,
                               MainWindowFrame& frame, const InterfacePanelControls& panel)
    : calls_(calls)
    , chosen_(chosen)
    , state_(state)
    , frame_(frame)
    , panel_(panel)
{
}

bool LaunchPrologue::run(const LaunchOrder& order, const LaunchHooks& hooks)
{
    for (const LaunchStep step : order) {
        // The frame check follows the step, so a step that unloads the window ends the launch
        // before the next step starts.
        if (!runStep(step, hooks) || frame_.isUnloaded())
            return false;
    }
    return true;
}

bool LaunchPrologue::runStep(LaunchStep step, const LaunchHooks& hooks)
{
    switch (step) {
    case LaunchStep::RemotePage:
        if (chosen_.currentInterface().isRemoteMode())
            calls_.Command12_Click();
        return true;
    case LaunchStep::EmptyFileText:
        state_.FileText.clear();
        return true;
    case LaunchStep::Hourglass:
        setHourglass();
        return true;
    case LaunchStep::CloseToolWindows:
        calls_.CloseToolWindows();
        return true;
    case LaunchStep::WaitOneSecond:
        calls_.WaitSeconds(1);
        return true;
    case LaunchStep::WaitTwoSeconds:
        calls_.WaitSeconds(2);
        return true;
    case LaunchStep::FixComPort:
        calls_.FixComPort();
        return true;
    case LaunchStep::CheckUnitIndex:
        // The unit is sent as the list index in text form: a Combo3 at index 2 sends "2".
        calls_.CheckCanInterface(chosen_.currentInterface().text(), QString::number(panel_.Combo3->currentIndex()),
                                 panel_.Tester_ID->currentText());
        return true;
    case LaunchStep::CheckUnitZero:
        calls_.CheckCanInterface(chosen_.currentInterface().text(), u"0"_s, panel_.Tester_ID->currentText());
        return true;
    case LaunchStep::DefaultPointer:
        setDefaultPointer();
        return true;
    case LaunchStep::Questions:
        // A missing hook counts as consent, so launchers without questions or INI writes go on.
        return !hooks.questions || hooks.questions();
    case LaunchStep::OptionForcing:
        if (hooks.optionForcing)
            hooks.optionForcing();
        return true;
    case LaunchStep::ToolIniWrites:
        return !hooks.toolIniWrites || hooks.toolIniWrites();
    case LaunchStep::DeleteTraces:
        calls_.API_IFH_del_Click();
        return true;
    }
    // Reached only for a value outside the listed cases, which then counts as done.
    return true;
}

}
