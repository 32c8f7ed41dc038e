#pragma once

#include <QString>
#include <QStringList>

namespace kit {
class IniAccess;
}

namespace quilmar {

class InterfaceChoice;

// The remote host histories in quilmar.dat [load-data]: Server for the
// interface "REMOTE", BRIMO for the remote modes. A history is a list of
// host names, each followed by ","; it is read whole, however long it grows,
// so no entry is cut and no cut list is written back.
class HostHistory {
public:
    HostHistory(kit::IniAccess& ini, QString dataFile);

    // The names of the history, in their order, empty pieces skipped.
    QStringList hosts(const QString& key);

    // Appends the host when the history holds at least one entry and none
    // of its text contains the host (in any case); true when appended.
    bool remember(const QString& key, const QString& host);

private:
    kit::IniAccess& ini_;
    QString dataFile_;
};

// The history of an interface: Server for "REMOTE", BRIMO for a remote mode,
// none (empty) for any other.
QString historyKey(const InterfaceChoice& chosen);

}
