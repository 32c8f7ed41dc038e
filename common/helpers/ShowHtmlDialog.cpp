/*
 * Builds host page addresses and shows an address in the modal HTML dialog, with the size passed
 * as dialog feature text.
 */
#include "common/helpers/ShowHtmlDialog.h"

#include "platform/reach/HostName.h"

#include <QLocale>

namespace kit {

namespace {

QString shortest(double number)
{
    // Uses the shortest text that reads back as the same double, so 480.0 gives "480" and 12.5
    // gives "12.5".
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

}

QUrl HostPageUrl(const QString& host, const QString& path)
{
    if (!kit::isValidHostName(host))
        return {};
    QUrl url;
    url.setScheme("http");
    url.setHost(host);
    url.setPath(path);
    return url;
}

void ShowHtmlDialog(kit::HtmlDialog& dialog, QWidget* owner, const QUrl& url, double height, double width)
{
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        return;
    // A width of 640 and a height of 480 give "dialogWidth:640px; dialogHeight:480px".
    dialog.show(owner, url, "dialogWidth:" + shortest(width) + "px; dialogHeight:" + shortest(height) + "px");
}

}
