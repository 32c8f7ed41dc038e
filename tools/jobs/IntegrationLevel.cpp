/*
 * Reads and writes the three integration levels of a vehicle series, each click going through
 * runForSeries. Reading runs one read step and shows its text. Writing first checks the ignition,
 * then asks for the factory, HO and HO backup levels in turn and writes them in one write step.
 * Any cancel or unloaded window on the way ends it before anything is written. Each recipe sets
 * the hourglass, runs its step, closes the interface and restores the pointer, so the next recipe
 * opens the interface anew.
 */
#include "tools/jobs/IntegrationLevel.h"

#include "core/pointer/MousePointer.h"
#include "core/windowframe/MainWindowFrame.h"
#include "platform/prompt/Prompter.h"
#include "tools/jobs/JobCommand.h"
#include "tools/jobs/SeriesCommand.h"
#include "tools/jobs/UserInput.h"
#include "tools/jobs/VehicleSeries.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString okay = u"OKAY"_s;
// Line breaks in the texts of these commands: LF, then CR.
const QString lineBreak = u"\n\r"_s;

bool isOne(const QString& text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    return number && value == 1;
}

}

IntegrationLevel::IntegrationLevel(const JobServices& services, VehicleSeries& series)
    : services_(services)
    , series_(series)
{
}

void IntegrationLevel::ISTUFE_Read_Click()
{
    runForSeries(services_, series_, [this](JobCommand& command, const QString& series) {
        const std::optional<QString> levels = ReadIntegrationLevel(command, series);
        if (levels)
            services_.prompter.message(*levels, kit::BoxStyle::OkOnly, QString());
    });
}

void IntegrationLevel::ISTUFE_Write_Click()
{
    runForSeries(services_, series_, [this](JobCommand& command, const QString& series) { writeLevels(command, series); });
}

void IntegrationLevel::writeLevels(JobCommand& command, const QString& series)
{
    // The pointer is normal again before the boxes that follow.
    setDefaultPointer();
    // ignitionChecked reads the ignition through its own recipe, with its own hourglass and close.
    if (!ignitionChecked(command))
        return;
    const std::optional<QString> factory
        = askLevel(u"I-Stufe WERK für die Baureihe "_s + series + u" eingeben!"_s + lineBreak + u"z.B.: K040-05-09-500"_s,
                   u"I-Stufe Werk"_s, u"K040-05-09-500"_s);
    if (!factory)
        return;
    const std::optional<QString> ho = askLevel(u"I Stufe HO eingeben!"_s, u"I-Stufe HO"_s, u"0"_s);
    if (!ho)
        return;
    const std::optional<QString> hoBackup = askLevel(u"I Stufe HO-Backup eingeben!"_s, u"I-Stufe HO-Backup"_s, u"0"_s);
    if (!hoBackup)
        return;
    // Reached only once all three levels have values, so a cancel in any prompt writes nothing.
    const std::optional<QString> written = WriteIntegrationLevel(command, series, *factory, *ho, *hoBackup);
    if (written)
        services_.prompter.message(*written, kit::BoxStyle::OkOnly, QString());
}

bool IntegrationLevel::ignitionChecked(JobCommand& command)
{
    for (;;) {
        const std::optional<QString> ignition = ReadIgnitionState(command);
        if (!ignition)
            return false;
        if (isOne(*ignition))
            return true;
        const int button = services_.prompter.message(u"Achtung, Zündung einschalten!"_s,
                                                      kit::BoxStyle::AbortRetryIgnore + kit::BoxStyle::Exclamation,
                                                      QString());
        // The stopped check comes before the button, so an unloaded window ends the loop whatever
        // was pressed.
        if (command.stopped())
            return false;
        // Ignore goes on without the ignition; Retry reads again; any other button tells the user
        // it was cancelled and ends.
        if (button == kit::BoxButton::Ignore)
            return true;
        if (button != kit::BoxButton::Retry) {
            showCancelled(services_.prompter);
            return false;
        }
    }
}

std::optional<QString> IntegrationLevel::askLevel(const QString& prompt, const QString& title, const QString& defaultText)
{
    for (;;) {
        const QString typed = services_.prompter.input(prompt, title, defaultText);
        if (services_.frame.isUnloaded())
            return std::nullopt;
        if (typed.isEmpty()) {
            showCancelled(services_.prompter);
            return std::nullopt;
        }
        // Only isIntegrationLevel decides; the refusal text names ";" because the three levels are
        // joined by it in the written argument.
        if (isIntegrationLevel(typed))
            return typed;
        services_.prompter.message(u"Die I-Stufe darf kein \";\" enthalten!"_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
        if (services_.frame.isUnloaded())
            return std::nullopt;
    }
}

std::optional<QString> IntegrationLevel::ReadIntegrationLevel(JobCommand& command, const QString& series)
{
    setHourglass();
    const std::optional<QString> levels = command.read([&]() -> QString {
        command.job(series, u"i_stufe_lesen"_s, QString(), QString());
        const QString factory = command.result(u"i_stufe_werk"_s, 1);
        const QString ho = command.result(u"i_stufe_ho"_s, 1);
        const QString hoBackup = command.result(u"i_stufe_ho_backup"_s, 1);
        const QString status = command.result(u"job_status"_s, 1);
        // A non-OKAY status gives the status line alone; with OKAY the text has four lines:
        // status, Werk, HO and HO BackUp.
        if (status != okay)
            return u"Status: "_s + status;
        return u"Status: "_s + status + lineBreak + u"I-Stufe Werk: "_s + factory + lineBreak + u"I-Stufe HO: "_s + ho
            + lineBreak + u"I-Stufe HO BackUp: "_s + hoBackup;
    });
    command.close();
    setDefaultPointer();
    return levels;
}

std::optional<QString> IntegrationLevel::WriteIntegrationLevel(JobCommand& command, const QString& series,
                                                               const QString& factory, const QString& ho,
                                                               const QString& hoBackup)
{
    setHourglass();
    const std::optional<QString> written = command.write([&]() -> QString {
        // One argument carries all three levels, e.g. "K040-05-09-500;0;0", with "job_status" as
        // the filter.
        command.job(series, u"i_stufe_schreiben"_s, factory + u';' + ho + u';' + hoBackup, u"job_status"_s);
        const QString status = command.status();
        // An empty status means the job left no result, so the interface's error text is shown
        // instead.
        if (status.isEmpty())
            return command.errorText();
        return u"Job Status: "_s + status;
    });
    command.close();
    setDefaultPointer();
    return written;
}

std::optional<QString> IntegrationLevel::ReadIgnitionState(JobCommand& command)
{
    setHourglass();
    const std::optional<QString> ignition = command.read([&] {
        QString value;
        // Up to two jobs in one step: the second runs only when the first value is not 1. The last
        // value is returned, and ignitionChecked tests it again.
        for (int round = 0; round < 2 && !isOne(value); ++round) {
            command.job(u"utility"_s, u"status_zuendung"_s, QString(), QString());
            value = command.result(u"ignitioncurrent"_s, 0);
        }
        return value;
    });
    command.close();
    setDefaultPointer();
    return ignition;
}

}
