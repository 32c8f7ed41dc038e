#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QString>

#include <functional>

namespace quilmar {

// Setting a control's value from code raises none of the user's signals
// (activated, clicked), so no handler runs by itself.
inline void setValue(QComboBox& box, const QString& text)
{
    box.setCurrentText(text);
}

// Selects the list entry at the position; -1 selects none.
inline void setValue(QComboBox& box, int index)
{
    box.setCurrentIndex(index);
}

inline void setValue(QAbstractButton& button, bool checked)
{
    button.setChecked(checked);
}

// Selects a list entry, ticks a box or chooses an option from code and runs
// the control's handler once, as the user's own choice would.
template <class Control, class Value>
void setAndRun(Control& control, const Value& value, const std::function<void()>& handler)
{
    setValue(control, value);
    handler();
}

}
