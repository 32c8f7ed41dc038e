#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace kit {

// A modal dialog that shows a web page.
class HtmlDialog {
public:
    virtual ~HtmlDialog() = default;

    // Shows the page over the owner window, sized by the options text
    // ("dialogWidth:350px; dialogHeight:500px"), until the user closes it.
    virtual void show(QWidget* owner, const QUrl& url, const QString& options) = 0;
};

}
