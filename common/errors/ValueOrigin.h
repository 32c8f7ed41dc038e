#pragma once

#include "platform/error/AppError.h"

#include <QString>

namespace kit {

// Where a value was read that a box reports: the file, its section and key,
// and the text found there, or that the file holds no such key.
struct ValueOrigin {
    QString file;
    QString section;
    QString key;
    QString value;
    bool found = true;
};

// The origin as lines that follow a box's own text.
QString originText(const ValueOrigin& origin);

// The failure of a value read from a file that cannot be taken: the
// conversion's error with where the value came from. A step runner's box
// shows the origin after its own text.
struct ValueError : AppError {
    ValueOrigin origin;
};

// Converts the value read at the origin; a failure of the conversion leaves
// as a ValueError that carries the origin.
template <class Conversion>
auto convertValue(const ValueOrigin& origin, Conversion conversion) -> decltype(conversion(origin.value))
{
    try {
        return conversion(origin.value);
    } catch (const ValueError&) {
        throw;
    } catch (const AppError& error) {
        throw ValueError {error, origin};
    }
}

}
