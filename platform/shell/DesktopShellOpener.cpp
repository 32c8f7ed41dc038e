#include "platform/shell/DesktopShellOpener.h"

#include "platform/clock/Clock.h"
#include "platform/error/AppError.h"
#include "platform/process/ProcessStarter.h"
#include "platform/process/WatcherFailure.h"
#include "platform/shell/HandOffName.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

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
        return HandOffEnd::NotFound;
    case 3:
        return HandOffEnd::NoProgram;
    default:
        return HandOffEnd::Opened;
    }
}

}

DesktopShellOpener::DesktopShellOpener(ProcessStarter& processes, Clock& clock,
                                       std::function<void(const QString&)> notice,
                                       std::chrono::milliseconds searchTime)
    : processes_(processes)
    , clock_(clock)
    , notice_(std::move(notice))
    , searchTime_(searchTime)
{
    searchEnd_.setSingleShot(true);
    QObject::connect(&searchEnd_, &QTimer::timeout, [this] { endSearches(); });
}

DesktopShellOpener::~DesktopShellOpener()
{
    *alive_ = false;
}

bool DesktopShellOpener::open(const QUrl& url, std::function<void(HandOffEnd)> onEnd)
{
    endSearches();
    const QString argument = argumentFor(url);
    if (pending_.contains(argument))
        return true;
    qint64 run = 0;
    try {
        run = processes_.start({u"xdg-open"_s, {argument}, QString(), WindowStyle::Hidden});
    } catch (const AppError& error) {
        // The kit's own part that starts every program is named in its box;
        // anything else means no opener could be asked.
        if (error.number == watcherUnusableNumber)
            throw;
        return false;
    }
    pending_[argument] = {run, handOffName(url), clock_.monotonic() + searchTime_};
    endSearches();
    processes_.whenProgramEnds(run, [this, alive = alive_, argument, run, onEnd = std::move(onEnd)](int exitCode) {
        if (!*alive)
            return;
        // A hand-off past its search time may have a newer one of the same
        // address under way.
        const auto handOff = pending_.find(argument);
        if (handOff != pending_.end() && handOff->second.run == run) {
            pending_.erase(handOff);
            endSearches();
        }
        // Last, since the box that it may show runs the event loop.
        onEnd(answer(exitCode));
    });
    return true;
}

// Drops the hand-offs whose search time is over, shows the rest and wakes
// the opener when the next one's is.
void DesktopShellOpener::endSearches()
{
    const std::chrono::milliseconds now = clock_.monotonic();
    std::erase_if(pending_, [now](const auto& handOff) { return handOff.second.searchEnd <= now; });
    showPending();
    if (pending_.empty()) {
        searchEnd_.stop();
        return;
    }
    std::chrono::milliseconds next = pending_.begin()->second.searchEnd;
    for (const auto& [argument, handOff] : pending_)
        next = std::min(next, handOff.searchEnd);
    searchEnd_.start(next - now);
}

void DesktopShellOpener::showPending()
{
    // In the order they were handed over.
    std::vector<std::pair<qint64, QString>> started;
    for (const auto& [argument, handOff] : pending_)
        started.emplace_back(handOff.run, handOff.name);
    std::ranges::sort(started);
    QStringList names;
    for (const auto& [run, name] : started)
        names.append(name);
    const QString text = names.isEmpty() ? QString() : u"Übergabe an den Desktop: "_s + names.join(u", "_s);
    if (text == shown_ || !notice_)
        return;
    shown_ = text;
    notice_(text);
}

}
