#pragma once

#include <QDialog>
#include <QUrl>

class QNetworkAccessManager;
class QTextBrowser;

namespace kit {

// The window of the HTML dialog: fetches the page with an HTTP GET and shows
// it. Links and images of the page are not followed.
class HtmlPageDialog : public QDialog {
    Q_OBJECT
public:
    HtmlPageDialog(QWidget* owner, const QUrl& url, const QString& options);

    QTextBrowser* page() const { return page_; }

signals:
    // The page (or the reason it could not be fetched) is shown.
    void loaded();

private:
    QTextBrowser* page_;
    QNetworkAccessManager* network_;
};

}
