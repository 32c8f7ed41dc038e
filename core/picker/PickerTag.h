#pragma once

#include <QString>

namespace quilmar {

// Who called the file picker, as its caller tag tells: "EDITOR" for the
// editor choice, "frm_path.Text1(" row ")" for a row of the path settings.
struct PickerCaller {
    enum class Kind { None, Editor, PathRow };
    Kind kind = Kind::None;
    int row = -1;

    friend bool operator==(const PickerCaller&, const PickerCaller&) = default;
};

// "EDITOR" counts only in exactly that spelling. The row is read from the
// one or two characters after "frm_path.Text1(", the closing ")" dropped;
// a tag of that start whose row is no number in 0 to 11 names no caller.
PickerCaller pickerCaller(const QString& tag);

// The tag that names a row of the path settings.
QString pathRowTag(int row);

}
