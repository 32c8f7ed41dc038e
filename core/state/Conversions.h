#pragma once

#include "platform/error/AppError.h"

#include <QString>

namespace quilmar {

// The failure of a conversion of a text that is no Boolean or no number.
kit::AppError typeMismatch();

// "True" or "False" in any case, or a whole number (0 is false), blanks
// around allowed; any other text throws typeMismatch().
bool toBoolean(const QString& text);

// A whole number, or "True" (-1) or "False" (0), blanks around allowed; any
// other text throws typeMismatch().
int toInteger(const QString& text);

}
