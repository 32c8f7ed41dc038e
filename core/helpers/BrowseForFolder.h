#pragma once

#include "platform/folderdialog/FolderDialog.h"

namespace quilmar {

// Lets the user choose a folder, titled "Bitte wählen Sie einen Ordner aus!"
// and the current folder on a second line; Cancel returns the current folder.
QString BrowseForFolder(kit::FolderDialog& dialog, const QString& current);

}
