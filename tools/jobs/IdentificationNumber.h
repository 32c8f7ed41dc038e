#pragma once

#include "tools/jobs/JobServices.h"

#include <QString>

#include <optional>

namespace quilmar {

class JobCommand;

// "Fahrgestellnummer bearbeiten": reads the vehicle identification number
// from the access control unit, lets the user change it, writes it and reads
// it back; when the unit does not answer, tells whether it is locked.
class IdentificationNumber {
public:
    explicit IdentificationNumber(const JobServices& services);

    void LFGNR1_Click();

private:
    struct NumberRead {
        bool okay = false;
        QString number; // read only when the job was OKAY
    };

    // The job status goes to JobStatus.
    NumberRead readNumber(JobCommand& command);
    // The new number, upper-cased; nothing when the user cancelled (he was
    // told so) or the main window was unloaded.
    std::optional<QString> askNumber(const QString& readNumber);
    // The failed read's status, and the lock message when the unit is locked.
    void reportProblem(JobCommand& command);

    JobServices services_;
};

}
