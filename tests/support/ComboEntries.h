#pragma once

#include <QComboBox>
#include <QStringList>

namespace kit::test {

// The texts of the list's entries, in order.
inline QStringList entries(const QComboBox& box)
{
    QStringList texts;
    for (int index = 0; index < box.count(); ++index)
        texts += box.itemText(index);
    return texts;
}

}
