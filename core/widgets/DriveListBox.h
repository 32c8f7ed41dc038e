#pragma once

#include "platform/paths/PathMapper.h"

#include <QComboBox>
#include <QString>

namespace quilmar {

// A drop-down list of the machine's drives, the drive letters of its drive
// map in order ("c:", "z:"), as the kit's drive list boxes show them. Choosing
// a drive raises activated(), as a user's choice does.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(const kit::PathMapper& paths, QWidget* parent = nullptr);

    // The chosen drive ("C:"); empty when the map has no drive.
    QString drive() const;

    // Shows the drive of a Windows-form path ("C:\x" shows "c:"); a path on
    // no listed drive leaves the list as it is.
    void setDrive(const QString& path);
};

}
