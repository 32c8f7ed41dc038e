#include "core/startup/RuntimeFolders.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

}

std::optional<RuntimeFolders> runtimeFolders(const QString& runtimeIniPath)
{
    // Walk the folder components from the file towards the drive; the last
    // component is the file itself and never counts.
    qsizetype end = runtimeIniPath.size();
    while (end > 0 && !isSeparator(runtimeIniPath.at(end - 1)))
        --end;
    while (end > 0) {
        // end is just behind a separator: the component before it ends there.
        qsizetype componentEnd = end - 1;
        while (componentEnd > 0 && isSeparator(runtimeIniPath.at(componentEnd - 1)))
            --componentEnd;
        qsizetype start = componentEnd;
        while (start > 0 && !isSeparator(runtimeIniPath.at(start - 1)))
            --start;
        const QStringView component = QStringView(runtimeIniPath).sliced(start, componentEnd - start);
        if (component.compare(u"BIN"_s, Qt::CaseInsensitive) == 0)
            return RuntimeFolders {runtimeIniPath.left(start), runtimeIniPath.left(componentEnd)};
        end = start;
    }
    return std::nullopt;
}

}
