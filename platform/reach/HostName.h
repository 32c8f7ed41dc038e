#pragma once

#include <QString>

namespace kit {

// True for a numeric IPv4 or IPv6 address and for a host name of dot-separated
// labels (letters, digits, "-" and "_", 1 to 63 characters, not beginning or
// ending with "-"; at most 253 characters in all). Nothing else is handed to
// name resolution, a probe or a URL.
bool isValidHostName(const QString& host);

}
