/*
 * Reads a vehicle order: the identification number and order come from the access unit, else from
 * the light module, then the FA unit's job decodes the order and its fields are written to
 * fg_output.txt. Every job's status goes to JobStatus in the shared program state.
 */
#include "tools/jobs/VehicleOrder.h"

#include "core/pointer/MousePointer.h"
#include "core/state/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/prompt/Prompter.h"
#include "tools/jobs/JobCommand.h"
#include "tools/jobs/JobReport.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString okay = u"OKAY"_s;

}

VehicleOrder::VehicleOrder(const JobServices& services, JobReport& report)
    : services_(services)
    , report_(report)
{
}

void VehicleOrder::get_FA1_Click()
{
    JobCommand command(services_);
    if (!command.prepare())
        return;
    setHourglass();
    // The box shows only when the read ran and found nothing; an empty optional from read shows
    // nothing here.
    const std::optional<bool> found = command.read([&] { return readOrder(command); });
    if (found && !*found)
        services_.prompter.message(u"Es konnte im CAS und im LM kein(e) gültige(r) Fahrgestellnummer oder "
                                   "Fahrzeugauftragermittelt werden"_s,
                                   kit::BoxStyle::OkOnly, QString());
}

bool VehicleOrder::readOrder(JobCommand& command)
{
    // The light module is tried only when the access unit failed; the order result is then read
    // from whichever unit's jobs ran last.
    if (!orderFrom(command, u"CAS"_s, QString()) && !orderFrom(command, u"Lm_k40_2"_s, u"1"_s))
        return false;
    writeReport(command, command.result(u"FAHRZEUGAUFTRAG"_s, 1));
    return true;
}

bool VehicleOrder::orderFrom(JobCommand& command, const QString& unit, const QString& argument)
{
    command.job(unit, u"c_fg_lesen"_s, argument, QString());
    // JobStatus keeps the status of the last job run, so after a failure it holds the failing
    // status.
    services_.state.JobStatus = command.status();
    if (services_.state.JobStatus != okay)
        return false;
    command.job(unit, u"c_fa_lesen"_s, QString(), u"fahrzeugauftrag"_s);
    services_.state.JobStatus = command.status();
    return services_.state.JobStatus == okay;
}

void VehicleOrder::writeReport(JobCommand& command, const QString& order)
{
    command.job(u"FA"_s, u"fa_stream2struct"_s, u"1;"_s + order, QString());
    const int count = toInteger(command.result(u"SA_ANZ"_s, 1));
    const QString paint = command.result(u"LACK"_s, 1);
    const QString series = command.result(u"BR"_s, 1);
    const QString type = command.result(u"c_typ"_s, 1);
    const QString date = command.result(u"c_date"_s, 1);
    const QString upholstery = command.result(u"Polster"_s, 1);
    const QString version = command.result(u"Version"_s, 1);
    const QString standard = command.result(u"STANDARD_FA"_s, 1);
    QStringList lines {
        u"STANDARD_FA STRING: "_s + standard, u"Lack: "_s + paint,     u"BR: "_s + series,
        u"C_Typ: "_s + type,                 u"C_Date: "_s + date,     u"Polster: "_s + upholstery,
        u"Version: "_s + version,
    };
    // Example: SA_ANZ 3 gives the seven fixed lines plus SA_1, SA_2 and SA_3, ten lines in all;
    // zero or less gives only the fixed lines.
    for (int item = 1; item <= count; ++item)
        lines += command.result(u"SA_"_s + QString::number(item), 1);
    report_.write(u"fg_output.txt"_s, lines);
}

}
