#pragma once

#include "common/ini/IniAccess.h"
#include "platform/files/FileOperations.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QString>
#include <QStringList>

#include <array>

namespace munvale {

// The captions of the address book's fields. "Name" names the entry (its
// section); "Account" and "Telefon" are also the keys of address.dat.
inline const std::array<QString, 3> FieldCaptions{QStringLiteral("Name"), QStringLiteral("Account"), QStringLiteral("Telefon")};

// address.dat: one section per person, named in upper case, with the person's
// login name ("Account") and telephone number ("Telefon").
class AddressBook {
public:
    AddressBook(kit::IniAccess& ini, kit::Prompter& prompter, const kit::PathMapper& paths, kit::FileOperations& files);

    // The entries, in file order.
    QStringList entries(const QString& file) const;
    QString account(const QString& file, const QString& entry);
    QString telephone(const QString& file, const QString& entry);

    // Creates the file with the sample entry only. Throws AppError when the
    // file cannot be created.
    void createWithSample(const QString& file);

    struct SaveResult {
        bool saved = false;
        int focusField = -1; // the field the user has to correct, or -1
    };

    // Checks the three fields (name, account, telephone) and stores them
    // trimmed and in upper case, asking before an entry of that name is
    // overwritten. Characters the file cannot hold are refused.
    SaveResult save(const QString& file, const std::array<QString, 3>& typed, const QStringList& listed);

    // Asks, then deletes the entry. True when the fields are to be emptied.
    bool remove(const QString& file, const QString& selected);

private:
    kit::IniAccess& ini_;
    kit::Prompter& prompter_;
    const kit::PathMapper& paths_;
    kit::FileOperations& files_;
};

}
