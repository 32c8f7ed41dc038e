/*
 * Builds a dialog around a text browser that fetches no resources, sizes it from the options text
 * and starts one GET for the page. When the reply finishes, the decoded body is shown, or the
 * error text when there is no body, and loaded is emitted.
 */
#include "platform/htmldialog/HtmlPageDialog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kit {

namespace {

// A browser that loads nothing beyond the text it is given.
class PageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // An empty value for every request keeps the page's images and stylesheets from being fetched.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// A size in pixels from the options text, as "<name>:<number>px".
int optionPixels(const QString& options, const QString& name)
{
    const QRegularExpression pattern(name + R"(\s*:\s*([0-9]+(?:\.[0-9]*)?)\s*px)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(options);
    // "dialogWidth: 350.6px" gives 351; a missing name, or a value without "px", gives 0.
    return match.hasMatch() ? qRound(match.captured(1).toDouble()) : 0;
}

QString decodedPage(QNetworkReply* reply, const QByteArray& body)
{
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // The charset named in the Content-Type header wins if Qt has a decoder for it; otherwise
    // decoderForHtml judges from the body itself.
    const QRegularExpressionMatch charset = QRegularExpression(R"(charset\s*=\s*"?([A-Za-z0-9._:-]+))", QRegularExpression::CaseInsensitiveOption).match(contentType);
    if (charset.hasMatch()) {
        QStringDecoder decoder(charset.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    return decoder.decode(body);
}

}

HtmlPageDialog::HtmlPageDialog(QWidget* owner, const QUrl& url, const QString& options)
    : QDialog(owner), page_(new PageBrowser(this)), network_(new QNetworkAccessManager(this))
{
    setWindowTitle(url.toString());
    page_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    const int width = optionPixels(options, "dialogWidth");
    const int height = optionPixels(options, "dialogHeight");
    // Unless both sizes are given, the dialog keeps its default size.
    if (width > 0 && height > 0)
        resize(width, height);

    QNetworkReply* reply = network_->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // deleteLater deletes only after this handler returns, so the reads below still use a live
        // reply.
        reply->deleteLater();
        const QByteArray body = reply->readAll();
        // An error reply that still has a body, such as a server's error page, is shown as HTML.
        if (reply->error() != QNetworkReply::NoError && body.isEmpty())
            page_->setPlainText(reply->errorString());
        else
            page_->setHtml(decodedPage(reply, body));
        emit loaded();
    });
}

}
