#pragma once

#include <QString>

#include <optional>

namespace quilmar {

// The runtime's folders as the start-up derives them from the runtime INI's
// path: the BIN folder is the folder component named BIN (in any case) that
// lies nearest to the file, the root the path up to that component.
// "C:\CORVANE\BIN\corvane.ini" gives the root "C:\CORVANE\" and the BIN
// folder "C:\CORVANE\BIN"; "C:\ROBIN\CORVANE\BIN\corvane.ini" the root
// "C:\ROBIN\CORVANE\".
struct RuntimeFolders {
    QString root;
    QString bin;
};

// Nothing when no folder of the path is named BIN.
std::optional<RuntimeFolders> runtimeFolders(const QString& runtimeIniPath);

}
