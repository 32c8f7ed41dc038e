/*
 * Finds the entry whose text equals the given text and selects it. If nothing matches, it throws
 * 383 and leaves the selection as it was.
 */
#include "core/mainwindow/ListEntry.h"

#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace quilmar {

void selectEntry(QComboBox& list, const QString& text, Qt::CaseSensitivity letterCase)
{
    // MatchFixedString compares whole texts ignoring case. MatchCaseSensitive is added only for
    // case-sensitive lookups.
    const Qt::MatchFlags match =
        letterCase == Qt::CaseSensitive ? Qt::MatchFixedString | Qt::MatchCaseSensitive : Qt::MatchFixedString;
    const int index = list.findText(text, match);
    if (index < 0)
        throw kit::appError(383);
    list.setCurrentIndex(index);
}

}
