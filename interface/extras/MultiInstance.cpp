/*
 * Writes the multi-instance box's state to the tool set's INI when the box is clicked, and records
 * that INI's path in the program state. The write runs as a step of the step runner up to twice: a
 * step the runner reports as failed is run once more, and the method stops at the first success.
 */
#include "interface/extras/MultiInstance.h"

#include "common/errors/StepRunner.h"
#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "core/paths/ToolSetIni.h"
#include "core/state/ProgramState.h"
#include "platform/prompt/Prompter.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// A failed write is tried once more, then the command ends.
constexpr int attempts = 2;

}

MultiInstance::MultiInstance(const Services& services, QCheckBox& Multiinstanz_Check)
    : services_(services)
    , Multiinstanz_Check_(Multiinstanz_Check)
{
}

void MultiInstance::Multiinstanz_Check_Click()
{
    kit::StepRunner steps(services_.prompter, services_.trace);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // When writeSwitch returns normally after its message about a missing file, the step has
        // still finished, so the message appears once and the write is not retried.
        if (steps.run(kit::descriptionForm(), [this] { writeSwitch(); }))
            return;
    }
}

void MultiInstance::writeSwitch()
{
    const ToolPath file = toolSetIni(services_.tools);
    // The path is stored before the checks, so it is set even when the file cannot be opened.
    services_.state.FilePath = file.path;
    if (!file.configured || !kit::FileExists(services_.paths, file.path)) {
        services_.prompter.message(file.path + u"\n\rkann nicht geöffnet werden."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        return;
    }
    services_.ini.WriteIni(u"KONFIGURATION"_s, u"MULTIINSTANZ"_s, Multiinstanz_Check_.isChecked() ? u"Y"_s : u"N"_s,
                           file.path);
}

}
