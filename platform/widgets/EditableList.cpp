#include "platform/widgets/EditableList.h"

#include <QCompleter>
#include <QLineEdit>

namespace kit {

namespace {

// The box gives its line edit a completer of its own unless the line edit
// has one: it is handed a stand-in for the moment, which is taken away
// again. One stand-in, a child of the window, serves all its boxes.
QCompleter& standIn(QWidget& window)
{
    static const QString name = QStringLiteral("kit-editable-list-stand-in");
    if (auto* existing = window.findChild<QCompleter*>(name, Qt::FindDirectChildrenOnly))
        return *existing;
    auto* completer = new QCompleter(&window);
    completer->setObjectName(name);
    return *completer;
}

}

void makeEditable(QComboBox& box)
{
    auto* edit = new QLineEdit(&box);
    edit->setCompleter(&standIn(*box.window()));
    box.setLineEdit(edit);
    edit->setCompleter(nullptr);
}

}
