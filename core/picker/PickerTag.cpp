/*
 * Builds and parses the file picker's caller tags.
 */
#include "core/picker/PickerTag.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {
const QString editorTag = u"EDITOR"_s;
const QString pathRowStart = u"frm_path.Text1("_s;
constexpr int rowCount = 12;
}

PickerCaller pickerCaller(const QString& tag)
{
    if (tag == editorTag)
        return {PickerCaller::Kind::Editor};
    if (!tag.startsWith(pathRowStart.chopped(1)))
        return {};
    // Example: "frm_path.Text1(11)" gives "11". "frm_path.Text1(3)" gives "3)", which becomes "3"
    // once the ")" is dropped.
    QString digits = tag.mid(pathRowStart.size(), 2);
    if (digits.endsWith(u')'))
        digits.chop(1);
    bool number = false;
    const int row = digits.toInt(&number);
    // The first-digit test rejects a signed text such as "-1" or "+1", which toInt would accept.
    // Rows 12 and above are rejected too.
    if (!number || digits.isEmpty() || !digits.front().isDigit() || row >= rowCount)
        return {};
    return {PickerCaller::Kind::PathRow, row};
}

QString pathRowTag(int row)
{
    return pathRowStart + QString::number(row) + u')';
}

}
