#include "core/paths/ToolSetIni.h"

using namespace Qt::StringLiterals;

namespace quilmar {

ToolPath toolSetIni(const ToolFolderTable& tools)
{
    const ToolPath own = tools.app(u"RIGBOX32.INI"_s, u"rigbox32.ini"_s);
    if (own.configured)
        return own;
    return tools.app(u"CORVANE.INI"_s, u"corvane.ini"_s).beside(u"rigbox32.ini"_s);
}

}
