#include "core/helpers/BrowseForFolder.h"

namespace quilmar {

QString BrowseForFolder(kit::FolderDialog& dialog, const QString& current)
{
    // value_or turns an empty dialog result into the current folder.
    return dialog.chooseFolder(QString::fromUtf8("Bitte wählen Sie einen Ordner aus!\n\r") + current, current).value_or(current);
}

}
