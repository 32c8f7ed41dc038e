#include "core/frame/StatusPanelClick.h"

#include "common/shell/ShellOpen.h"
#include "platform/error/AppError.h"
#include "platform/reach/HostName.h"

#include <QAction>
#include <QLabel>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

QUrl hostUrl(const QString& scheme, const QString& host)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    return url;
}

}

StatusPanelClick::StatusPanelClick(const std::array<QLabel*, 3>& panels, QAction& user_scan, kit::ShellOpener& shell,
                                   kit::Prompter& prompter, Targets targets)
    : panels_(panels)
    , user_scan_(user_scan)
    , shell_(shell)
    , prompter_(prompter)
    , targets_(std::move(targets))
{
}

void StatusPanelClick::StatusBar1_PanelClick(int position)
{
    // Other positions are refused before the zero-based array is indexed.
    if (position < 1 || position > 3)
        return;
    const QString text = panels_[position - 1]->text();
    switch (position) {
    case 1:
        // A runtime error code has the form "IFH-0009".
        if (text.size() >= 4 && text[3] == u'-')
            quietly([&] { targets_.explainRuntimeError(text); });
        break;
    case 2:
        if (text.contains(u'.'))
            openAddress(text);
        break;
    default:
        if (!user_scan_.isChecked())
            panels_[2]->setText(u"OFF"_s);
        else
            quietly([&] { targets_.showOnlineUsers(); });
        break;
    }
}

// The gateway's address, in the browser and then in telnet. Only a host name
// or an address goes to the shell; any other text is no address.
void StatusPanelClick::openAddress(const QString& text)
{
    if (!kit::isValidHostName(text))
        return;
    kit::OpenAddress(shell_, prompter_, hostUrl(u"http"_s, text));
    kit::OpenAddress(shell_, prompter_, hostUrl(u"telnet"_s, text));
}

void StatusPanelClick::quietly(const std::function<void()>& step)
{
    // With StepAttempts 3, a step that throws three times ends the click without a word.
    // Exceptions of other types are not caught here.
    for (int attempt = 0; attempt < StepAttempts; ++attempt) {
        try {
            step();
            return;
        } catch (const kit::AppError&) {
        } catch (const std::exception&) {
        }
    }
}

}
