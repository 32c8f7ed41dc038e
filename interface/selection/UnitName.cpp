/*
 * Maps a position to its unit letter: 3 gives 'A' + 2, "C".
 */
#include "interface/selection/UnitName.h"

namespace quilmar {

QString unitName(int position)
{
    return position == 0 ? QStringLiteral("_") : QString(QChar(u'A' + position - 1));
}

}
