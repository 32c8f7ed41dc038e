/*
 * Splits comma-separated values, so "a,,b," gives a and b.
 */
#include "core/state/DataFile.h"

namespace quilmar::datafile {

QStringList listItems(const QString& value)
{
    return value.split(u',', Qt::SkipEmptyParts);
}

}
