/*
 * Runs the start-up update reminder. check_online_update runs askAndUpdate as a reported step.
 * That step compares the days since the updater's last check with the DTC limit in quilmar.dat,
 * asks the user, and on Yes calls fktUPDATE to launch Pendrel.exe. Both steps use state.FilePath
 * as scratch.
 */
#include "core/update/LiveUpdate.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "core/forms/ProgramEnd.h"
#include "core/pointer/MousePointer.h"
#include "core/state/Conversions.h"
#include "core/state/ProgramState.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString defaultDays = u"14"_s;

// The updater writes its date as dd.mm.yyyy.
QDate updaterDate(const QString& text)
{
    // The d.M format also accepts a one-digit day and month. A text that is no such date throws
    // typeMismatch.
    const QDate date = QDate::fromString(text.trimmed(), u"d.M.yyyy"_s);
    if (!date.isValid())
        throw typeMismatch();
    return date;
}

}

LiveUpdate::LiveUpdate(const Services& services)
    : services_(services)
    , steps_(services.prompter)
{
}

bool LiveUpdate::check_online_update()
{
    bool updating = false;
    // A failing step is reported by steps_ and gives false here, so a failure never counts as an
    // update started.
    if (!steps_.run(kit::locationForm(u"mod_quilmar\\check_online_update"_s), [&] { updating = askAndUpdate(); })) {
        setDefaultPointer();
        return false;
    }
    return updating;
}

bool LiveUpdate::askAndUpdate()
{
    ProgramState& state = services_.state;
    // This is read before quilmar.dat is checked, so an unreadable update.ris date throws even
    // when quilmar.dat is missing.
    const int days = daysSinceLastCheck();

    state.FilePath = kit::joinPath(services_.programFolder, u"quilmar.dat"_s);
    if (!kit::FileExists(services_.paths, state.FilePath)) {
        services_.prompter.message(state.FilePath + u"\n\rkann nicht geöffnet werden."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        return false;
    }
    // An empty DTC is written back as 14 and then read again, so the file keeps the default for
    // later runs.
    if (services_.ini.ReadIni(u"LiveUpdate"_s, u"DTC"_s, state.FilePath).isEmpty())
        services_.ini.WriteIni(u"LiveUpdate"_s, u"DTC"_s, defaultDays, state.FilePath);
    const int threshold
        = kit::convertValue(services_.ini.ReadIniOrigin(u"LiveUpdate"_s, u"DTC"_s, state.FilePath), toInteger);
    // An equal count does not ask. With DTC 14, a last check 14 days back stays silent and 15
    // asks. Without update.ris, days is 0, so only a negative limit asks.
    if (days <= threshold)
        return false;

    const int answer = services_.prompter.message(u"  Die Letzte Update Prüfung war vor "_s + QString::number(days)
                                                      + u" Tagen.\r\n   Soll auf Updates geprüft werden?"_s,
                                                  kit::BoxStyle::YesNo, u"Online Update"_s);
    // programEnd is checked after the box closes, because a shutdown may have run while it was
    // open. The order of the && tests means fktUPDATE runs only after Yes and no shutdown.
    return answer == kit::BoxButton::Yes && !services_.programEnd.requested() && fktUPDATE();
}

int LiveUpdate::daysSinceLastCheck()
{
    const QString stamp = kit::joinPath(services_.programFolder, u"update.ris"_s);
    if (!kit::FileExists(services_.paths, stamp))
        return 0;
    const QDate lastChecked
        = kit::convertValue(services_.ini.ReadIniOrigin(u"Setup"_s, u"LastChecked"_s, stamp), updaterDate);
    // A stored day after today gives a negative count, which never exceeds a limit of 0 or more.
    return static_cast<int>(lastChecked.daysTo(services_.today()));
}

bool LiveUpdate::fktUPDATE()
{
    bool started = false;
    steps_.run(kit::locationForm(u"mod_quilmar\\fktUPDATE"_s), [&] {
        ProgramState& state = services_.state;
        state.FilePath = kit::joinPath(services_.programFolder, u"Pendrel.exe"_s);
        if (!kit::FileExists(services_.paths, state.FilePath)) {
            services_.prompter.message(state.FilePath + u" Anwendung konnte nicht gefunden werden, Update fehlgeschlagen."_s,
                                       kit::BoxStyle::OkOnly, QString());
            return;
        }
        services_.processes.start({state.FilePath, {}, services_.programFolder, kit::WindowStyle::NormalFocus});
        started = true;
    });
    return started;
}

}
