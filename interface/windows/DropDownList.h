#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QWidget;

namespace quilmar {

// A drop-down list of the settings windows: its text is the selected entry,
// or empty while none is selected; nothing can be typed into it.
QComboBox* dropDownList(QWidget* parent, const QStringList& entries = {});

// Selects the entry that equals the text and runs the list's handler, as the
// user's choice would. A text that is no entry cannot be selected: throws
// 383 "'Text' property is read-only" and leaves the list as it was.
void chooseEntry(QComboBox& list, const QString& text, const std::function<void()>& handler,
                 Qt::CaseSensitivity letterCase = Qt::CaseSensitive);

}
