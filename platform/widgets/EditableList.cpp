#include "platform/widgets/EditableList.h"

#include <QCompleter>
#include <QLineEdit>

namespace kit {

void makeEditable(QComboBox& box)
{
    auto* edit = new QLineEdit(&box);
    // The box gives its line edit a completer of its own unless it has one:
    // it is handed a stand-in for the moment, which is taken away again.
    QCompleter standIn;
    edit->setCompleter(&standIn);
    box.setLineEdit(edit);
    edit->setCompleter(nullptr);
}

}
