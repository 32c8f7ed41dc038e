/*
 * Members are built in declaration order, and series comes first, so it exists before
 * hardwareNumbers and integrationLevel take a reference to it.
 */
#include "tools/jobs/ControlUnitJobs.h"

namespace quilmar {

ControlUnitJobs::ControlUnitJobs(const JobServices& services, JobReport& report, QComboBox& Combo6)
    : series(services.prompter, services.frame, Combo6)
    , vehicleOrder(services, report)
    , hardwareNumbers(services, series, report)
    , integrationLevel(services, series)
    , identificationNumber(services)
{
}

}
