#include "platform/shell/DesktopShellOpener.h"

#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"

using namespace Qt::StringLiterals;

// Qt's desktop services are not used: they report only that xdg-open could be
// started, never what it then answered.

namespace kit {

namespace {

// What xdg-open gets: a file by its local path (a name that is not UTF-8
// kept escaped, which the starter turns back into its bytes), any other
// address in its encoded form.
QString argumentFor(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    return QString::fromLatin1(url.toEncoded());
}

HandOffEnd answer(int exitCode)
{
    switch (exitCode) {
    case 1:
        return HandOffEnd::BadCall;
    case 2:
        return HandOffEnd::FileMissing;
    case 3:
        return HandOffEnd::NoProgram;
    default:
        return HandOffEnd::Opened;
    }
}

}

DesktopShellOpener::DesktopShellOpener(ProcessStarter& processes, std::function<void(const QString&)> notice)
    : processes_(processes)
    , notice_(std::move(notice))
{
}

DesktopShellOpener::~DesktopShellOpener()
{
    *alive_ = false;
}

bool DesktopShellOpener::open(const QUrl& url, std::function<void(HandOffEnd)> onEnd)
{
    const QString argument = argumentFor(url);
    if (pending_.contains(argument))
        return true;
    qint64 run = 0;
    try {
        run = processes_.start({u"xdg-open"_s, {argument}, QString(), WindowStyle::Hidden});
    } catch (const AppError&) {
        return false;
    }
    pending_.insert(argument);
    showPending(argument);
    processes_.whenProgramEnds(run, [this, alive = alive_, argument, onEnd = std::move(onEnd)](int exitCode) {
        if (!*alive)
            return;
        pending_.erase(argument);
        showPending(pending_.empty() ? QString() : *pending_.begin());
        // Last, since the box that it may show runs the event loop.
        onEnd(answer(exitCode));
    });
    return true;
}

void DesktopShellOpener::showPending(const QString& latest)
{
    if (!notice_)
        return;
    // A document by its name, which the status bar has room for.
    const QString shown = latest.startsWith(u'/') ? latest.section(u'/', -1) : latest;
    notice_(latest.isEmpty() ? QString() : u"Übergabe an den Desktop: "_s + shown);
}

}
