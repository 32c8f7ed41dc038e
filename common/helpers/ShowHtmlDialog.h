#pragma once

#include "platform/htmldialog/HtmlDialog.h"

namespace kit {

// http://<host><path>, built from its parts; an invalid address when the host
// is no valid host name or address.
QUrl HostPageUrl(const QString& host, const QString& path);

// Shows the web page in a modal dialog of the given size in pixels over the
// owner window and returns when the user has closed it. An address that is
// not a valid http or https address shows nothing.
void ShowHtmlDialog(kit::HtmlDialog& dialog, QWidget* owner, const QUrl& url, double height, double width);

}
