#pragma once

#include <QString>
#include <QUrl>

namespace quilmar {

// The mail to the maker's contact address, with the program's version in the
// subject and in the body's first lines.
QUrl mailLink(const QString& version);

}
