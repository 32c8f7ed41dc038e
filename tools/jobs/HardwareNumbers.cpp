/*
 * Reads the physical hardware numbers of a series' control units into a report, one line per
 * result set. The click hands the work to runForSeries, which supplies the command and the series.
 * ReadPhysicalHwNumbers wraps each try of readNumbers in a read step, closes the interface after
 * it and offers a retry box when no unit answered.
 */
#include "tools/jobs/HardwareNumbers.h"

#include "core/pointer/MousePointer.h"
#include "core/state/Conversions.h"
#include "platform/prompt/Prompter.h"
#include "tools/jobs/JobCommand.h"
#include "tools/jobs/JobReport.h"
#include "tools/jobs/SeriesCommand.h"
#include "tools/jobs/VehicleSeries.h"

using namespace Qt::StringLiterals;

namespace quilmar {

HardwareNumbers::HardwareNumbers(const JobServices& services, VehicleSeries& series, JobReport& report)
    : services_(services)
    , series_(series)
    , report_(report)
{
}

void HardwareNumbers::HECUHNR_Click()
{
    runForSeries(services_, series_,
                 [this](JobCommand& command, const QString& series) { ReadPhysicalHwNumbers(command, series); });
}

void HardwareNumbers::ReadPhysicalHwNumbers(JobCommand& command, const QString& series)
{
    for (;;) {
        setHourglass();
        const std::optional<bool> answered = command.read([&] { return readNumbers(command, series); });
        command.close();
        setDefaultPointer();
        // No value means the step failed or the command stopped, and true means the report was
        // written; only false (no sets) reaches the retry box.
        if (!answered || *answered)
            return;
        const int button = services_.prompter.message(u"Keine Antwort vom SG oder Corvane-Schnittstelle belegt!"_s,
                                                      kit::BoxStyle::RetryCancel, QString());
        // Retry starts another round, which reopens the interface because close() came before; any
        // other button, or a stopped command, ends the loop.
        if (command.stopped() || button != kit::BoxButton::Retry)
            return;
    }
}

bool HardwareNumbers::readNumbers(JobCommand& command, const QString& series)
{
    command.job(series, u"physikalische_hw_nr_lesen_funktional"_s, QString(), QString());
    const QString sets = command.result(u"SAETZE"_s, 0);
    // An empty SAETZE counts as zero sets, so no report is written.
    const int count = sets.isEmpty() ? 0 : toInteger(sets);
    if (count <= 0)
        return false;
    QStringList lines;
    // Set 0 carries the count and the data sets are numbered from 1: SAETZE "3" gives three lines,
    // each "adr name number status" joined by spaces.
    for (int set = 1; set <= count; ++set) {
        // Read in this order, one after the other: each read leaves a trace line.
        const QStringList fields {command.result(u"ECU_ADR"_s, set), command.result(u"ECU_GROBNAME"_s, set),
                                  command.result(u"physikalische_hw_nr"_s, set), command.result(u"JOB_STATUS"_s, set)};
        lines += fields.join(u' ');
    }
    report_.write(u"PH_output.txt"_s, lines);
    return true;
}

}
