/*
 * Joins folder and name with a backslash, unless the folder already ends in either slash: "C:\x"
 * and "a" give "C:\x\a".
 */
#include "common/paths/JoinPath.h"

namespace kit {

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'\\' + name;
}

}
