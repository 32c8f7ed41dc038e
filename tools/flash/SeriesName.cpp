/*
 * Tests a series text for anything that could turn it into another path, and builds the refusal
 * text for one that fails.
 */
#include "tools/flash/SeriesName.h"

using namespace Qt::StringLiterals;

namespace quilmar::seriesname {

bool isSafe(const QString& series)
{
    // Tested on the whole text first; a single "." passes.
    if (series.contains(u".."_s))
        return false;
    for (const QChar c : series) {
        if (c.category() == QChar::Other_Control || u"\\/:*?\"<>|"_s.contains(c))
            return false;
    }
    return true;
}

QString refusedText(const QString& series)
{
    return u"Die Baureihe \""_s + series
        + u"\" kann nicht verwendet werden:\n\rsie darf weder \\ / : * ? \" < > | noch \"..\" oder Steuerzeichen enthalten."_s;
}

}
