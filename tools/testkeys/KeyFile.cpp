#include "tools/testkeys/KeyFile.h"

using namespace Qt::StringLiterals;

namespace quilmar {

ToolPath flashToolRootFile(const ToolFolderTable& tools, const QString& below)
{
    const ToolPath ini = tools.app(u"sparlint.ini"_s);
    const QString root = ini.folder.chopped(std::min<qsizetype>(4, ini.folder.size()));
    return {root, root + below, ini.configured};
}

}
