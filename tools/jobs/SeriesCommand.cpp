/*
 * The series is asked before any job command exists, so a cancelled or refused series never
 * prepares one; a failed prepare skips the body.
 */
#include "tools/jobs/SeriesCommand.h"

#include "core/pointer/MousePointer.h"
#include "tools/jobs/JobCommand.h"
#include "tools/jobs/VehicleSeries.h"

namespace quilmar {

void runForSeries(const JobServices& services, VehicleSeries& series,
                  const std::function<void(JobCommand& command, const QString& series)>& body)
{
    const std::optional<QString> name = series.ask();
    if (!name)
        return;
    JobCommand command(services);
    setHourglass();
    if (!command.prepare())
        return;
    body(command, *name);
}

}
