#pragma once

#include <QString>

#include <functional>

namespace quilmar {

class JobCommand;
struct JobServices;
class VehicleSeries;

// How the commands that run jobs for a vehicle series begin: the series is
// asked, the hourglass shows and the command is prepared; then the body runs
// with both. Nothing runs when no series was given or the main window was
// unloaded meanwhile.
void runForSeries(const JobServices& services, VehicleSeries& series,
                  const std::function<void(JobCommand& command, const QString& series)>& body);

}
