#include "interface/windows/DropDownList.h"

#include "core/mainwindow/ControlValue.h"
#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

QComboBox* dropDownList(QWidget* parent, const QStringList& entries)
{
    auto* list = new QComboBox(parent);
    list->addItems(entries);
    list->setCurrentIndex(-1);
    return list;
}

void chooseEntry(QComboBox& list, const QString& text, const std::function<void()>& handler, Qt::CaseSensitivity letterCase)
{
    const int index = list.findText(text, letterCase == Qt::CaseSensitive ? Qt::MatchFixedString | Qt::MatchCaseSensitive
                                                                         : Qt::MatchFixedString);
    if (index < 0)
        throw kit::appError(383);
    setAndRun(list, index, handler);
}

}
