/*
 * Names a hand-off for the user: a local file by name, otherwise its displayed address.
 */
#include "platform/shell/HandOffName.h"

using namespace Qt::StringLiterals;

namespace kit {

QString handOffName(const QUrl& url)
{
    if (url.isLocalFile())
        return url.fileName();
    return url.toDisplayString(url.scheme() == u"mailto"_s ? QUrl::RemoveQuery : QUrl::None);
}

}
