#pragma once

#include <QString>

class QComboBox;

namespace quilmar {

// Selects the entry of a list that equals the text, without running the
// list's handler. A text that is no entry cannot be selected: throws 383
// "'Text' property is read-only" and leaves the list as it was.
void selectEntry(QComboBox& list, const QString& text, Qt::CaseSensitivity letterCase = Qt::CaseSensitive);

}
