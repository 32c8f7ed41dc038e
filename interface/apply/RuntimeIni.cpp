/*
 * Each accessor asks file() for the runtime INI's path anew and skips the INI call when the table
 * leaves it unconfigured. Reads then give an empty QString and writes are dropped. The interface,
 * TracePath and other keys go under [Configuration], and the remote host goes under [TCP].
 */
#include "interface/apply/RuntimeIni.h"

#include "common/ini/IniAccess.h"
#include "core/paths/ToolFileNames.h"

using namespace Qt::StringLiterals;

namespace quilmar {

RuntimeIni::RuntimeIni(kit::IniAccess& ini, ToolFolderTable& tools)
    : ini_(ini)
    , tools_(tools)
{
}

ToolPath RuntimeIni::file() const
{
    // Resolved from the tool table by the runtime INI's key and file name. Nothing is cached here,
    // so a change to the table shows at the next access.
    return tools_.app(toolfile::RuntimeIniKey, toolfile::RuntimeIniName);
}

QString RuntimeIni::interfaceName()
{
    const ToolPath runtimeIni = file();
    return runtimeIni.configured ? ini_.ReadIni(u"Configuration"_s, u"Interface"_s, runtimeIni.path) : QString();
}

void RuntimeIni::writeInterface(const QString& name)
{
    const ToolPath runtimeIni = file();
    if (runtimeIni.configured)
        ini_.WriteIni(u"Configuration"_s, u"interface"_s, name, runtimeIni.path);
}

void RuntimeIni::writeRemoteHost(const QString& host)
{
    const ToolPath runtimeIni = file();
    if (runtimeIni.configured)
        ini_.WriteIni(u"TCP"_s, u"RemoteHost"_s, host, runtimeIni.path);
}

QString RuntimeIni::tracePath()
{
    const ToolPath runtimeIni = file();
    return runtimeIni.configured ? ini_.ReadIni(u"Configuration"_s, u"TracePath"_s, runtimeIni.path) : QString();
}

void RuntimeIni::writeConfiguration(const QString& key, const QString& value)
{
    const ToolPath runtimeIni = file();
    if (runtimeIni.configured)
        ini_.WriteIni(u"Configuration"_s, key, value, runtimeIni.path);
}

}
