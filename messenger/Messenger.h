#pragma once

#include "common/ini/IniAccess.h"
#include "messenger/AddressBook.h"
#include "messenger/Surroundings.h"
#include "platform/paths/PathMapper.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"
#include "platform/settings/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace munvale {

// A name that net.exe send delivers to one workstation: not empty or blank,
// not an option ("/..." or "-..."), not "*" (everyone).
bool isValidTarget(const QString& target);

// The main window's logic: start-up checks, the sender, "Hold Selection" and
// sending. Messages go to each recipient's Account.
class Messenger {
public:
    Messenger(const Surroundings& surroundings, kit::IniAccess& ini, AddressBook& addressBook, kit::Prompter& prompter,
        kit::SettingsStore& settings, kit::ProcessStarter& starter, const kit::PathMapper& paths);

    QString caption() const;
    QString addressFile() const { return addressFilePath(addressFolder_); }
    const QString& addressFolder() const { return addressFolder_; }
    const QString& senderName() const { return senderName_; }

    // False, after telling the user, when messenger.ini is missing: the
    // program ends.
    bool requireMessengerIni();

    // The folder of address.dat: AdrPath of messenger.ini when it holds one,
    // else the program folder, where a missing address.dat is created with
    // the sample entry. Throws AppError when that fails.
    void chooseAddressFolder();

    bool holdSelection() const;
    // A setting that cannot be kept is reported as a refused INI write is.
    void saveHoldSelection(bool hold);

    // The entry whose Account is the login name (the last one wins), else
    // the login name in upper case. True when an entry matched.
    bool chooseSender(const QStringList& entries);

    // Asks the user to add an own entry. True when the address book is to open.
    bool askForOwnEntry();

    // Asks for confirmation and starts net.exe send once per selected entry
    // with a valid target. The text goes to the history (recordHistory) when
    // it is not empty and at least one message goes out. Throws AppError when
    // a start fails; the remaining entries then get nothing.
    void send(const QString& text, const QStringList& selected, const std::function<void(const QString&)>& recordHistory);

    // The message as net.exe send gets it.
    QString messageBody(const QString& text) const;

    const QString& recipientsText() const { return recipientsText_; }

    // The login name not upper-cased becomes the sender name.
    void useLoginAsSender() { senderName_ = surroundings_.loginName; }

private:
    const Surroundings& surroundings_;
    kit::IniAccess& ini_;
    AddressBook& addressBook_;
    kit::Prompter& prompter_;
    kit::SettingsStore& settings_;
    kit::ProcessStarter& starter_;
    const kit::PathMapper& paths_;

    QString addressFolder_;
    QString senderName_;
    QString recipientsText_;
};

}
