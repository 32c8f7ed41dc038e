#pragma once

#include "core/paths/ToolFolder.h"

#include <QString>

namespace kit {
class IniAccess;
}

namespace quilmar {

// The runtime's INI file corvane.ini as the interface panel reads and writes
// it: found through the tool-folder table at every access, every read and
// write through ReadIni and WriteIni. A table without the runtime's folder
// names no file: nothing is read or written then.
class RuntimeIni {
public:
    RuntimeIni(kit::IniAccess& ini, ToolFolderTable& tools);

    // [Configuration] Interface.
    QString interfaceName();
    void writeInterface(const QString& name);

    // [TCP] RemoteHost: the host the remote interface handler connects to.
    void writeRemoteHost(const QString& host);

    // [Configuration] TracePath: the folder of the runtime's trace files.
    QString tracePath();

    // A key of [Configuration] (the trace and retry switches).
    void writeConfiguration(const QString& key, const QString& value);

    // corvane.ini as the tool-folder table names it now.
    ToolPath file() const;

private:

    kit::IniAccess& ini_;
    ToolFolderTable& tools_;
};

}
