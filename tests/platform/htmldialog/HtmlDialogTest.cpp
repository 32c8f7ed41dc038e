/*
 * Tests HtmlPageDialog against a local one-page HTTP server: the request it sends, how it decodes
 * the served charset, the size taken from a feature string, and the text shown when the fetch
 * fails. It also checks that QtHtmlDialog shows the page modally over its owner.
 */
#include "platform/htmldialog/HtmlPageDialog.h"
#include "platform/htmldialog/QtHtmlDialog.h"

#include "tests/support/Deadline.h"
#include "tests/support/ModalWindow.h"
#include "tests/support/QStringPrinter.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// A one-page HTTP server on 127.0.0.1 that records the requests it gets.
class PageServer {
public:
    // Turns off any proxy so Qt's requests reach the loopback server directly. Listening on port 0
    // lets the system pick a free port, which url() reads back.
    explicit PageServer(QByteArray response) : response_(std::move(response))
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Bytes from every connection go into one request_. The response goes out once the
                // blank line that ends the headers has arrived, and the socket is deleted after it
                // disconnects.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    socket->write(response_);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString& path) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path)); }
    const QByteArray& request() const { return request_; }

private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

QByteArray page(const QByteArray& contentType, const QByteArray& body)
{
    // Content-Length counts body bytes, so non-ASCII UTF-8 text is sized right. Connection: close
    // fits the server closing after one response.
    return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HtmlPageDialog, FetchesThePageWithAGetAndShowsIt)
{
    PageServer server(page("text/html; charset=utf-8", "<html><body><h1>Verbindung getrennt</h1><p>Grüße</p></body></html>"));
    kit::HtmlPageDialog dialog(nullptr, server.url("/vmdeactivate"), "dialogWidth:350px; dialogHeight:500px");
    QSignalSpy loaded(&dialog, &kit::HtmlPageDialog::loaded);
    ASSERT_TRUE(loaded.wait(kit::test::deadline(std::chrono::seconds(5))));
    EXPECT_TRUE(server.request().startsWith("GET /vmdeactivate HTTP/1.1\r\n")) << server.request().toStdString();
    EXPECT_EQ(dialog.page()->toPlainText(), QString::fromUtf8("Verbindung getrennt\nGrüße"));
    // Width and height come from dialogWidth and dialogHeight in the feature string.
    EXPECT_EQ(dialog.size(), QSize(350, 500));
}

TEST(HtmlPageDialog, DecodesTheCharsetTheServerNames)
{
    // The literal is split so that the e after \xDF is not read as another hex digit; the body
    // holds Grüße as ISO-8859-1 bytes.
    PageServer server(page("text/html; charset=ISO-8859-1", "<p>Gr\xFC\xDF" "e</p>"));
    kit::HtmlPageDialog dialog(nullptr, server.url("/vmactivate"), "dialogWidth:350px; dialogHeight:500px");
    QSignalSpy loaded(&dialog, &kit::HtmlPageDialog::loaded);
    ASSERT_TRUE(loaded.wait(kit::test::deadline(std::chrono::seconds(5))));
    EXPECT_EQ(dialog.page()->toPlainText(), QString::fromUtf8("Grüße"));
}

TEST(HtmlPageDialog, PageThatCannotBeFetchedShowsWhy)
{
    // Binding and then closing a server gives a port where nothing listens, so the fetch fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    kit::HtmlPageDialog dialog(nullptr, QUrl(QString("http://127.0.0.1:%1/vmactivate").arg(port)), "");
    QSignalSpy loaded(&dialog, &kit::HtmlPageDialog::loaded);
    ASSERT_TRUE(loaded.wait(kit::test::deadline(std::chrono::seconds(5))));
    // Only that some text shows, not its wording.
    EXPECT_FALSE(dialog.page()->toPlainText().isEmpty());
}

TEST(QtHtmlDialog, IsModalOverItsOwnerUntilClosed)
{
    PageServer server(page("text/html", "<p>Verbindung aktiv</p>"));
    QWidget owner;
    owner.show();
    QString shownText;
    bool modal = false;
    QWidget* parent = nullptr;
    // The window lives in the module: found as any dialog, ready once its
    // page shows the text.
    const auto loaded = [](QDialog& dialog) {
        const auto* page = dialog.findChild<QTextBrowser*>();
        return page && !page->toPlainText().isEmpty();
    };
    // Armed before show, since the expectations afterwards read what this callback records while
    // the dialog is open; rejecting the dialog ends its modal run.
    kit::test::whenModal<QDialog>(loaded, [&](QDialog& dialog) {
        shownText = dialog.findChild<QTextBrowser*>()->toPlainText();
        modal = dialog.isModal();
        parent = dialog.parentWidget();
        dialog.reject();
    });
    kit::QtHtmlDialog().show(&owner, server.url("/vmactivate"), "dialogWidth:350px; dialogHeight:500px");
    EXPECT_EQ(shownText, "Verbindung aktiv");
    EXPECT_TRUE(modal);
    EXPECT_EQ(parent, &owner);
}

}
