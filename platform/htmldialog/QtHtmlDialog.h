#pragma once

#include "platform/htmldialog/HtmlDialog.h"
#include "platform/htmldialog/HtmlPageModule.h"
#include "platform/library/SharedLibrary.h"

namespace kit {

// Shows the page with the window of the module beside the program, loaded
// at the first page. Throws AppError when the module cannot be loaded.
class QtHtmlDialog : public HtmlDialog {
public:
    void show(QWidget* owner, const QUrl& url, const QString& options) override;

private:
    SharedLibrary module_;
    ShowHtmlPage showPage_ = nullptr;
};

}
