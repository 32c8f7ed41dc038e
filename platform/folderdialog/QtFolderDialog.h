#pragma once

#include "platform/folderdialog/FolderDialog.h"
#include "platform/paths/PathMapper.h"

class QWidget;

namespace kit {

// Qt's folder dialog, modal over the given window; folders are mapped between
// their Windows form and the file system.
class QtFolderDialog : public FolderDialog {
public:
    explicit QtFolderDialog(const PathMapper& paths, QWidget* parent = nullptr);

    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;

private:
    const PathMapper& paths_;
    QWidget* parent_;
};

}
