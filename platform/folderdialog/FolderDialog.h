#pragma once

#include <QString>

#include <optional>

namespace kit {

// Lets the user pick a folder. Folders are in Windows form.
class FolderDialog {
public:
    virtual ~FolderDialog() = default;

    // The chosen folder, or nothing when the user cancels. The title may hold
    // line breaks.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) = 0;
};

}
