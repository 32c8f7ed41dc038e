// The HTML dialog's window in a module of its own, loaded when a page is
// first shown: the network library it needs then stays out of the start-up
// of every program that might show one.
#include "platform/htmldialog/HtmlPageModule.h"

#include "platform/htmldialog/HtmlPageDialog.h"

extern "C" __attribute__((visibility("default"))) void kit_show_html_page(QWidget* owner, const QUrl& url,
                                                                           const QString& options)
{
    kit::HtmlPageDialog dialog(owner, url, options);
    dialog.exec();
}
