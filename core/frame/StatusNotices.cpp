#include "core/frame/StatusNotices.h"

#include <QStatusBar>
#include <QStringList>

namespace quilmar {

StatusNotices::StatusNotices(QStatusBar& bar)
    : bar_(bar)
{
}

std::function<void(const QString&)> StatusNotices::source()
{
    return [this, source = sources_++](const QString& text) { show(source, text); };
}

void StatusNotices::show(int source, const QString& text)
{
    if (text.isEmpty())
        lines_.erase(source);
    else
        lines_[source] = text;
    QStringList shown;
    for (const auto& [from, line] : lines_)
        shown.append(line);
    if (shown.isEmpty())
        bar_.clearMessage();
    else
        bar_.showMessage(shown.join(QStringLiteral("   ")));
}

}
