#pragma once

#include <QString>

namespace quilmar {

// The unit at a position: "_" for the first (0), then "A" for 1 up to "O"
// for 15.
QString unitName(int position);

}
