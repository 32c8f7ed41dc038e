#pragma once

#include <QString>
#include <QUrl>

namespace kit {

// How a hand-off to the desktop is named to the user: a document by its file
// name, an address readably (decoded, as typed in a browser), a mail link by
// its recipient, without the subject and text that would only bury it.
QString handOffName(const QUrl& url);

}
