#pragma once

#include <QString>

namespace kit {

// A failure as the kit reports it: an error number and its description.
// Thrown by steps that fail; caught and shown by the command that ran them.
struct AppError {
    int number = 0;
    QString description;
};

}
