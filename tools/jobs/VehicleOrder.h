#pragma once

#include "tools/jobs/JobServices.h"

#include <QString>

namespace quilmar {

class JobCommand;
class JobReport;

// "Fahrzeugauftrag lesen": the vehicle order from the access control unit, or
// from the light module when the access unit gives none, decoded into the
// report fg_output.txt.
class VehicleOrder {
public:
    VehicleOrder(const JobServices& services, JobReport& report);

    void get_FA1_Click();

private:
    // Whether an order was found; its report is written then.
    bool readOrder(JobCommand& command);
    // Whether the unit gave its identification number and its order; the
    // status of each job goes to JobStatus.
    bool orderFrom(JobCommand& command, const QString& unit, const QString& argument);
    void writeReport(JobCommand& command, const QString& order);

    JobServices services_;
    JobReport& report_;
};

}
