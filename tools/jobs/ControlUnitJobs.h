#pragma once

#include "tools/jobs/HardwareNumbers.h"
#include "tools/jobs/IdentificationNumber.h"
#include "tools/jobs/IntegrationLevel.h"
#include "tools/jobs/JobServices.h"
#include "tools/jobs/VehicleOrder.h"
#include "tools/jobs/VehicleSeries.h"

class QComboBox;

namespace quilmar {

class JobReport;

// The control-unit jobs of the functions menu, each command in the class of
// what it reads or writes.
struct ControlUnitJobs {
    ControlUnitJobs(const JobServices& services, JobReport& report, QComboBox& Combo6);

    VehicleSeries series;
    VehicleOrder vehicleOrder;
    HardwareNumbers hardwareNumbers;
    IntegrationLevel integrationLevel;
    IdentificationNumber identificationNumber;
};

}
