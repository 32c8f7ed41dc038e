#include "platform/htmldialog/QtHtmlDialog.h"

#include "platform/command/RunningCommand.h"
#include "platform/htmldialog/HtmlPageDialog.h"

namespace kit {

void QtHtmlDialog::show(QWidget* owner, const QUrl& url, const QString& options)
{
    HtmlPageDialog dialog(owner, url, options);
    RunningCommand running;
    dialog.exec();
}

}
