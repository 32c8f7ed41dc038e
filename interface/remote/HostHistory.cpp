/*
 * Reads and extends the comma-terminated host lists kept in the data file, and picks the list that
 * belongs to an interface.
 */
#include "interface/remote/HostHistory.h"

#include "common/ini/IniAccess.h"
#include "core/state/DataFile.h"
#include "interface/choice/InterfaceChoice.h"

#include <utility>

namespace quilmar {

HostHistory::HostHistory(kit::IniAccess& ini, QString dataFile)
    : ini_(ini)
    , dataFile_(std::move(dataFile))
{
}

QStringList HostHistory::hosts(const QString& key)
{
    return datafile::listItems(ini_.ReadIniWhole(datafile::LoadData, key, dataFile_));
}

bool HostHistory::remember(const QString& key, const QString& host)
{
    const QString history = ini_.ReadIniWhole(datafile::LoadData, key, dataFile_);
    // An empty history is never started here, and the test is a substring test: with "BRIMO12,"
    // stored, BRIMO1 counts as present and is not added.
    if (history.isEmpty() || history.contains(host, Qt::CaseInsensitive))
        return false;
    // Read again right before the write, as the kit does.
    const QString current = ini_.ReadIniWhole(datafile::LoadData, key, dataFile_);
    // Example: "A," with host B is written back as "A,B,"; a nonzero result from WriteIni counts
    // as appended.
    return ini_.WriteIni(datafile::LoadData, key, current + host + u',', dataFile_) != 0;
}

QString historyKey(const InterfaceChoice& chosen)
{
    // isRemote is tested first, so it wins over the remote-mode test.
    if (chosen.isRemote())
        return datafile::RemoteServers;
    if (chosen.isRemoteMode())
        return datafile::RemoteModeServers;
    return {};
}

}
