#pragma once

#include "platform/paths/PathMapper.h"

#include <QListWidget>
#include <QString>

namespace quilmar {

// A list of the files of one folder that match a pattern, sorted by name
// without regard to case, as the kit's file list boxes show them. The folder
// is given in Windows form. Setting the folder or the pattern reads the list
// again; so does Refresh(). A fresh list has no selected entry. A name that
// is not valid UTF-8 is shown with the replacement character; fileName()
// gives it in the escaped form that PathMapper opens by its bytes.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(const kit::PathMapper& paths, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    void setPath(const QString& folder);

    // One or more wildcard patterns separated by ";" ("*.ips", "*.ctl;*.prt"),
    // matched without regard to case. "*.exe" also lists the executable files
    // without an extension, as programs here are mostly named.
    const QString& pattern() const { return pattern_; }
    void setPattern(const QString& pattern);

    // Reads the folder again. A folder that is missing throws AppError 76.
    void Refresh();

    // The selected file's name, or empty text.
    QString fileName() const;

    // Selects the file of that name (exact spelling), or nothing when the list
    // has none of that name.
    void selectFile(const QString& name);

private:
    static QString nameOf(const QListWidgetItem& entry);

    const kit::PathMapper& paths_;
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

}
