#pragma once

#include "common/ini/IniAccess.h"
#include "messenger/AddressBook.h"
#include "platform/prompt/Prompter.h"
#include "platform/shell/ShellOpener.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace munvale {

// Seconds a host took to answer, or -1 when it did not.
using Pinger = std::function<float(const QString& host)>;

// Links to the web telephony (CTI) server named by messenger.ini [CTI]
// Server: registering this workstation for click-to-dial and dialling the
// selected recipients. The pages open in the web browser; nothing is read back.
class Telephony {
public:
    Telephony(kit::IniAccess& ini, AddressBook& addressBook, kit::Prompter& prompter, kit::ShellOpener& opener, Pinger ping,
        QString messengerIni);

    void registerWorkstation();
    void dial(const QString& addressFile, const QStringList& selected);

private:
    // The server's page address without a query when a usable host is set
    // and answers; else nothing, after telling the user (the unreachable
    // message ends with the given line).
    std::optional<QUrl> answeringServer(const QString& unreachableLine);

    kit::IniAccess& ini_;
    AddressBook& addressBook_;
    kit::Prompter& prompter_;
    kit::ShellOpener& opener_;
    Pinger ping_;
    QString messengerIni_;
};

}
