#pragma once

#include "tools/jobs/JobServices.h"

#include <QString>

namespace quilmar {

class JobCommand;
class JobReport;
class VehicleSeries;

// "Physikalische HWNr lesen funktional": the physical hardware numbers of all
// control units of a vehicle series, into the report PH_output.txt.
class HardwareNumbers {
public:
    HardwareNumbers(const JobServices& services, VehicleSeries& series, JobReport& report);

    void HECUHNR_Click();

    // The recipe: asks again while no control unit answers and the user
    // chooses Retry.
    void ReadPhysicalHwNumbers(JobCommand& command, const QString& series);

private:
    // Whether a control unit answered; its report is written then.
    bool readNumbers(JobCommand& command, const QString& series);

    JobServices services_;
    VehicleSeries& series_;
    JobReport& report_;
};

}
