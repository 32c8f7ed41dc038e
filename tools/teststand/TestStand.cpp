/*
 * Switches the test stand's fixture and the supply of the unit under test by jobs on VEXA_PC3,
 * each only while the chosen interface shows Vexa. A click reads its check mark to choose the on
 * or off job and turns the mark over only on the status OKAY. Switching the supply first runs
 * initialisierung and reads UBATTCURRENT, asking for the supply while it reads "0".
 */
#include "tools/teststand/TestStand.h"

#include "core/state/ProgramState.h"
#include "interface/choice/ChosenInterface.h"
#include "platform/prompt/Prompter.h"
#include "tools/jobs/JobCommand.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString okay = u"OKAY"_s;
const QString testStand = u"VEXA_PC3"_s;
const QString errorTitle = u"Fehler bei VEXA"_s;

// The fixture's item is created without a check mark; it takes one when the
// fixture is first switched on.
void setCheckMark(QAction& item, bool on)
{
    // Switching off never makes the item checkable, so an item never switched on stays without a
    // mark.
    if (on)
        item.setCheckable(true);
    item.setChecked(on);
}

// A job's status, and the runtime's error text when the job gave none.
struct Outcome {
    QString status;
    QString errorText;
};

Outcome outcomeOf(JobCommand& command)
{
    Outcome outcome {command.status(), QString()};
    if (outcome.status.isEmpty())
        outcome.errorText = command.errorText();
    return outcome;
}

struct Switched {
    Outcome outcome;
    QString leftSlide;
    QString rightSlide;
};

}

TestStand::TestStand(const JobServices& services, const ChosenInterface& chosen, const TestStandControls& controls)
    : services_(services)
    , chosen_(chosen)
    , controls_(controls)
{
}

bool TestStand::vexaSelected() const
{
    return chosen_.currentInterface().showsVexa();
}

void TestStand::PS10_AUFN_Click()
{
    if (!vexaSelected())
        return;
    JobCommand command(services_);
    // A checked item means the fixture is on, so the click runs aufnahme_aus; an unchecked one
    // runs aufnahme_ein.
    const bool on = controls_.PS10_AUFN.isChecked();
    const std::optional<Outcome> outcome = command.write([&] {
        command.job(testStand, on ? u"aufnahme_aus"_s : u"aufnahme_ein"_s, QString(), QString());
        return outcomeOf(command);
    });
    // Without an outcome nothing below runs: status, mark and boxes stay as they were.
    if (!outcome)
        return;
    // Stored for the program whatever the status says, not only on OKAY.
    services_.state.JobStatus = outcome->status;
    if (outcome->status == okay)
        setCheckMark(controls_.PS10_AUFN, !on);
    else
        showFailure(u"Die Aufnahme konnte nicht geschaltet werden!"_s, outcome->status, outcome->errorText);
}

void TestStand::PS10_PW_Click()
{
    if (!vexaSelected())
        return;
    JobCommand command(services_);
    // A refused or unreadable supply ends the click before the voltage job runs.
    if (!supplyPresent(command))
        return;
    const bool on = controls_.PS10_PW.isChecked();
    const std::optional<Switched> switched = command.write([&] {
        command.job(testStand, on ? u"spannung_sg_aus"_s : u"spannung_sg_ein"_s, QString(), QString());
        Switched result;
        result.outcome = outcomeOf(command);
        // Read inside the same write right after the job, and kept even when the status is not
        // OKAY.
        result.leftSlide = command.result(u"linker_schlitten_aktiv"_s, 1);
        result.rightSlide = command.result(u"rechter_schlitten_aktiv"_s, 1);
        return result;
    });
    if (!switched)
        return;
    leftSlide_ = switched->leftSlide;
    rightSlide_ = switched->rightSlide;
    const Outcome& outcome = switched->outcome;
    if (outcome.status == okay)
        setCheckMark(controls_.PS10_PW, !on);
    else
        showFailure(u"Die Versorgungsspannung der PS10 konnte nicht geschaltet werden!"_s, outcome.status,
                    outcome.errorText);
}

bool TestStand::supplyPresent(JobCommand& command)
{
    // Repeats while the supply reads "0" and the user answers OK: "0" then OK runs initialisierung
    // again, "12" returns true at once.
    for (;;) {
        QString errorText;
        const std::optional<QString> supply = command.read([&] {
            command.job(testStand, u"initialisierung"_s, QString(), QString());
            const QString value = command.result(u"UBATTCURRENT"_s, 0);
            if (value.isEmpty())
                errorText = command.errorText();
            return value;
        });
        if (!supply)
            return false;
        // Kept before it is judged, so an empty or "0" reading also replaces the last value.
        voltage_ = *supply;
        if (supply->isEmpty()) {
            showFailure(u"Die Versorgungsspannung der PS10 konnte nicht gelesen werden!"_s, QString(), errorText);
            return false;
        }
        if (*supply != u"0"_s)
            return true;
        const int button = services_.prompter.message(u"PS10 einschalten oder Anschlusskabel prüfen!\n\r...wiederholen?"_s,
                                                      kit::BoxStyle::OkCancel, errorTitle);
        // A stopped command ends the loop even after OK.
        if (command.stopped() || button != kit::BoxButton::Ok)
            return false;
    }
}

void TestStand::showFailure(const QString& headline, const QString& status, const QString& errorText)
{
    // A status wins and is shown alone, without title or error text.
    if (!status.isEmpty()) {
        services_.prompter.message(status, kit::BoxStyle::OkOnly, QString());
        return;
    }
    QString text = headline;
    if (!errorText.isEmpty())
        text += u"\n\r"_s + errorText;
    services_.prompter.message(text, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, errorTitle);
}

}
