/*
 * Gets the series a job command runs for, from the series list or by asking, and keeps asking
 * while a typed series is refused.
 */
#include "tools/jobs/VehicleSeries.h"

#include "core/windowframe/MainWindowFrame.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"
#include "tools/jobs/UserInput.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

VehicleSeries::VehicleSeries(kit::Prompter& prompter, MainWindowFrame& frame, QComboBox& Combo6)
    : prompter_(prompter)
    , frame_(frame)
    , Combo6_(Combo6)
{
}

std::optional<QString> VehicleSeries::ask()
{
    // A refused list value is not replaced by a typed one; the command ends after the box.
    if (!Combo6_.currentText().isEmpty()) {
        const QString series = kit::text::upperCase(Combo6_.currentText());
        if (isSeries(series))
            return series;
        refuse();
        return std::nullopt;
    }
    for (;;) {
        // A typed series is taken as typed, not upper-cased.
        const QString typed = prompter_.input(u"Baurreihe eingeben"_s, u"Baureihe eingabe!"_s, u"K40"_s);
        // The unload check comes before the text is judged, so nothing is shown on a window that
        // is gone.
        if (frame_.isUnloaded())
            return std::nullopt;
        // Empty input counts as cancel.
        if (typed.isEmpty()) {
            showCancelled(prompter_);
            return std::nullopt;
        }
        if (isSeries(typed))
            return typed;
        refuse();
        // Checked again after the box, before the next prompt.
        if (frame_.isUnloaded())
            return std::nullopt;
    }
}

void VehicleSeries::refuse()
{
    prompter_.message(u"Die Baureihe darf kein \";\", keine Anführungszeichen, keine Steuerzeichen und keine Zeichen "
                      u"außerhalb von Windows-1252 enthalten!"_s,
                      kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
}

}
