#pragma once

#include "platform/htmldialog/HtmlDialog.h"

namespace kit {

class QtHtmlDialog : public HtmlDialog {
public:
    void show(QWidget* owner, const QUrl& url, const QString& options) override;
};

}
