#pragma once

#include "platform/htmldialog/HtmlDialog.h"

namespace kit::test {

// Records the pages it was asked to show and shows nothing.
class RecordingHtmlDialog : public HtmlDialog {
public:
    void show(QWidget*, const QUrl& url, const QString& options) override
    {
        ++shown;
        shownUrl = url;
        shownOptions = options;
    }

    int shown = 0;
    QUrl shownUrl;
    QString shownOptions;
};

}
