#include "platform/shell/DesktopShellOpener.h"

#include <QDesktopServices>

namespace kit {

bool DesktopShellOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}
