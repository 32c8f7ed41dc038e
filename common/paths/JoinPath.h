#pragma once

#include <QString>

namespace kit {

// folder & "\" & name, without doubling a separator the folder ends in.
QString joinPath(const QString& folder, const QString& name);

}
