#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// The module that holds the HTML dialog's window, beside the program, and
// its one entry point: shows the page modally and returns when it is closed.
namespace kit {

inline constexpr const char* htmlPageModuleName = "libkit-htmlpage.so";
inline constexpr const char* htmlPageEntryPoint = "kit_show_html_page";
using ShowHtmlPage = void (*)(QWidget* owner, const QUrl& url, const QString& options);

}
