/*
 * Deletes the four traces after a Yes to a question whose default button is No. It then reads the
 * trace folder, closes the suite's other programs as a StepRunner step, and deletes the traces,
 * reporting each survivor in a plain OK box. A No or a missing folder leaves every file in place.
 */
#include "interface/traces/TraceDeletion.h"

#include "common/errors/StepRunner.h"
#include "core/state/ProgramState.h"
#include "interface/traces/TraceFolder.h"
#include "platform/prompt/Prompter.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar {

TraceDeletion::TraceDeletion(const Services& services, TraceFolder& traceFolder)
    : services_(services)
    , traceFolder_(traceFolder)
{
}

void TraceDeletion::API_IFH_del_Click()
{
    const int answer = services_.prompter.message(
        u"Soll der API/APIOLD und der IFH/IFHOLD Trace gelöscht werden?"_s,
        kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2, u"API/IFH-Trace löchen"_s);
    if (answer != kit::BoxButton::Yes)
        return;
    services_.state.FileText.clear();
    const std::optional<QString> folder = traceFolder_.read();
    if (!folder)
        return;
    // Closing comes first so that no program still holds a trace open when deletion starts. The
    // runner reports a failure of the closing in the description form.
    kit::StepRunner(services_.prompter, services_.trace).run(kit::descriptionForm(), services_.closeToolWindows);
    // All four names go in one call, so a file that cannot be deleted does not stop the others.
    traceFolder_.deleteAndReport(*folder, {u"api.trc"_s, u"apiold.trc"_s, u"ifh.trc"_s, u"ifhold.trc"_s},
                                 kit::BoxStyle::OkOnly);
}

}
