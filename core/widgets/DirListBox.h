#pragma once

#include "platform/paths/PathMapper.h"

#include <QListWidget>
#include <QString>

namespace quilmar {

// A folder list as the kit's folder list boxes show it: the current folder
// with every folder above it, each open, then the folders in it, by name
// without regard to case. Paths are in Windows form ("C:\", "C:\CORVANE\BIN",
// "\\server\share\x"), spelled as the folders are. A double click on an entry
// raises folderChosen() with its path; the owner then sets it, so the owner
// decides what a folder that cannot be opened means.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(const kit::PathMapper& paths, QWidget* parent = nullptr);

    const QString& path() const { return path_; }

    // Makes the folder the current one and lists it; raises pathChanged()
    // when that changed the path. A drive alone ("D:") means its root, a
    // path starting with "\" drive C:. A folder that is not there throws
    // AppError 76 and leaves the list as it was.
    void setPath(const QString& folder);

signals:
    void folderChosen(const QString& folder);
    void pathChanged();

private:
    void list(const QString& root, const QStringList& names);

    const kit::PathMapper& paths_;
    QString path_;
};

}
