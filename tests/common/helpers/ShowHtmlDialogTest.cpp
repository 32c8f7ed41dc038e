/*
 * Checks HostPageUrl, which builds an http address from a host and a path. It gives an invalid URL
 * when the host is empty or holds a path, query, port, user, space or fragment. Also checks
 * ShowHtmlDialog, which hands a valid http or https address to a recording dialog with the size
 * written as options. For the other tested addresses it shows nothing.
 */
#include "common/helpers/ShowHtmlDialog.h"

#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingHtmlDialog.h"

#include <gtest/gtest.h>

namespace {

using kit::test::RecordingHtmlDialog;

TEST(HostPageUrl, BuildsHttpAddressesOfValidHostsOnly)
{
    EXPECT_EQ(kit::HostPageUrl("BRIMO01", "/vmdeactivate").toString(), "http://brimo01/vmdeactivate");
    EXPECT_EQ(kit::HostPageUrl("192.168.1.20", "/vmactivate").toString(), "http://192.168.1.20/vmactivate");
    EXPECT_EQ(kit::HostPageUrl("::1", "/vmactivate").toString(), "http://[::1]/vmactivate");
    for (const char* host : {"", "evil.host/x?y=", "host:81", "user@host", "a b", "host#frag"})
        EXPECT_FALSE(kit::HostPageUrl(host, "/vmactivate").isValid()) << host;
}

TEST(ShowHtmlDialog, SizeGoesIntoTheOptionsInShortestForm)
{
    RecordingHtmlDialog dialog;
    // The fourth argument is the height and the fifth the width. So 500 and 350 give
    // dialogHeight:500px and dialogWidth:350px, with width written first.
    kit::ShowHtmlDialog(dialog, nullptr, QUrl("http://host/vmdeactivate"), 500, 350);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.shownUrl, QUrl("http://host/vmdeactivate"));
    EXPECT_EQ(dialog.shownOptions, "dialogWidth:350px; dialogHeight:500px");
    kit::ShowHtmlDialog(dialog, nullptr, QUrl("https://host/"), 480.5, 0.25);
    EXPECT_EQ(dialog.shownOptions, "dialogWidth:0.25px; dialogHeight:480.5px");
}

TEST(ShowHtmlDialog, BadAddressShowsNothing)
{
    RecordingHtmlDialog dialog;
    for (const QUrl& url : {QUrl(), kit::HostPageUrl("", "/vmdeactivate"), QUrl("file:///etc/passwd"), QUrl("http:///vmdeactivate"), QUrl("ftp://host/x")})
        kit::ShowHtmlDialog(dialog, nullptr, url, 500, 350);
    EXPECT_EQ(dialog.shown, 0);
}

}
