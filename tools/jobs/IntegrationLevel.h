#pragma once

#include "tools/jobs/JobServices.h"

#include <QString>

#include <optional>

namespace quilmar {

class JobCommand;
class VehicleSeries;

// "I-Stufe lesen" and "I-Stufe schreiben": the integration levels (factory,
// HO, HO backup) of a vehicle series, and the ignition check before writing.
class IntegrationLevel {
public:
    IntegrationLevel(const JobServices& services, VehicleSeries& series);

    void ISTUFE_Read_Click();
    void ISTUFE_Write_Click();

    // The recipes. Each opens the job interface, runs its job and closes the
    // interface again; nothing when the job could not be run.
    std::optional<QString> ReadIntegrationLevel(JobCommand& command, const QString& series);
    std::optional<QString> WriteIntegrationLevel(JobCommand& command, const QString& series, const QString& factory,
                                                 const QString& ho, const QString& hoBackup);
    std::optional<QString> ReadIgnitionState(JobCommand& command);

private:
    // Checks the ignition, asks the three levels and writes them.
    void writeLevels(JobCommand& command, const QString& series);
    // Whether the ignition is on, or the user goes on without it.
    bool ignitionChecked(JobCommand& command);
    // A level as typed; nothing when the user cancelled (he was told so) or
    // the main window was unloaded.
    std::optional<QString> askLevel(const QString& prompt, const QString& title, const QString& defaultText);

    JobServices services_;
    VehicleSeries& series_;
};

}
