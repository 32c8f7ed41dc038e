/*
 * Builds the settings windows' drop-down lists and selects their entries as a user's choice would.
 */
#include "interface/windows/DropDownList.h"

#include "core/mainwindow/ListEntry.h"

#include <QComboBox>

namespace quilmar {

QComboBox* dropDownList(QWidget* parent, const QStringList& entries)
{
    auto* list = new QComboBox(parent);
    list->addItems(entries);
    // Starting at -1 leaves no selection, so the text stays empty until an entry is chosen.
    list->setCurrentIndex(-1);
    return list;
}

void chooseEntry(QComboBox& list, const QString& text, const std::function<void()>& handler, Qt::CaseSensitivity letterCase)
{
    // If selectEntry throws, the handler after it does not run.
    selectEntry(list, text, letterCase);
    handler();
}

}
