#pragma once

#include "common/errors/ErrorForms.h"

#include <QString>

#include <optional>

namespace kit {

// Where a value was read that a box reports: the file, its section and key,
// and the text found there.
struct ValueOrigin {
    QString file;
    QString section;
    QString key;
    QString value;
};

// The origin as lines that follow a box's own text.
QString originText(const ValueOrigin& origin);

// The form with the origin's lines after its own text.
ErrorForm withOrigin(ErrorForm form, const ValueOrigin& origin);

// The same for a step that reads and converts several values: it names the
// value in hand before each conversion and clears it after; the form reads
// it when a failure is reported, so it must outlive the step.
ErrorForm withPendingOrigin(ErrorForm form, const std::optional<ValueOrigin>& pending);

}
