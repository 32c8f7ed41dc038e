#pragma once

#include <QComboBox>
#include <QString>

#include <gtest/gtest.h>

namespace kit::test {

// Chooses the list entry as the user does: the entry is selected and the
// list reports the choice.
inline void choose(QComboBox& box, const QString& entry)
{
    const int index = box.findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    box.setCurrentIndex(index);
    emit box.activated(index);
}

}
