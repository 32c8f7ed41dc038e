#include "core/helpers/CannotOpen.h"

using namespace Qt::StringLiterals;

namespace quilmar {

QString cannotOpenText(const QString& path)
{
    // Builds the text only; showing it is left to callers.
    return path + u"\n\r"_s + u"kann nicht geöffnet werden."_s;
}

}
