/*
 * Checks HostPageUrl, which turns a host name or address into an http URL with the given path, and
 * ShowHtmlDialog, which hands a URL and a size-option string to a kit::HtmlDialog. The recording
 * dialog counts calls and keeps the last URL and options.
 */
#include "core/helpers/ShowHtmlDialog.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

class RecordingHtmlDialog : public kit::HtmlDialog {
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

TEST(HostPageUrl, BuildsHttpAddressesOfValidHostsOnly)
{
    EXPECT_EQ(quilmar::HostPageUrl("BRIMO01", "/vmdeactivate").toString(), "http://brimo01/vmdeactivate");
    EXPECT_EQ(quilmar::HostPageUrl("192.168.1.20", "/vmactivate").toString(), "http://192.168.1.20/vmactivate");
    EXPECT_EQ(quilmar::HostPageUrl("::1", "/vmactivate").toString(), "http://[::1]/vmactivate");
    // Empty hosts and hosts carrying a path, query, port, user, space or fragment give an invalid
    // URL instead of some other address.
    for (const char* host : {"", "evil.host/x?y=", "host:81", "user@host", "a b", "host#frag"})
        EXPECT_FALSE(quilmar::HostPageUrl(host, "/vmactivate").isValid()) << host;
}

TEST(ShowHtmlDialog, SizeGoesIntoTheOptionsInShortestForm)
{
    RecordingHtmlDialog dialog;
    // The first size argument becomes the height and the second the width: 500 and 350 give
    // dialogHeight:500px and dialogWidth:350px.
    quilmar::ShowHtmlDialog(dialog, nullptr, QUrl("http://host/vmdeactivate"), 500, 350);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.shownUrl, QUrl("http://host/vmdeactivate"));
    EXPECT_EQ(dialog.shownOptions, "dialogWidth:350px; dialogHeight:500px");
    quilmar::ShowHtmlDialog(dialog, nullptr, QUrl("https://host/"), 480.5, 0.25);
    EXPECT_EQ(dialog.shownOptions, "dialogWidth:0.25px; dialogHeight:480.5px");
}

TEST(ShowHtmlDialog, BadAddressShowsNothing)
{
    RecordingHtmlDialog dialog;
    for (const QUrl& url : {QUrl(), quilmar::HostPageUrl("", "/vmdeactivate"), QUrl("file:///etc/passwd"), QUrl("http:///vmdeactivate"), QUrl("ftp://host/x")})
        quilmar::ShowHtmlDialog(dialog, nullptr, url, 500, 350);
    EXPECT_EQ(dialog.shown, 0);
}

}
