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
    std::optional<kit::ValueOrigin> converting;
    const kit::ErrorForm form =
        kit::withPendingOrigin(kit::locationForm(u"mod_quilmar\\check_online_update"_s), converting);
    if (!steps_.run(form, [&] { updating = askAndUpdate(converting); })) {
        setDefaultPointer();
        return false;
    }
    return updating;
}

bool LiveUpdate::askAndUpdate(std::optional<kit::ValueOrigin>& converting)
{
    ProgramState& state = services_.state;
    const int days = daysSinceLastCheck(converting);

    state.FilePath = kit::joinPath(services_.programFolder, u"quilmar.dat"_s);
    if (!kit::FileExists(services_.paths, state.FilePath)) {
        services_.prompter.message(state.FilePath + u"\n\rkann nicht geöffnet werden."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        return false;
    }
    if (services_.ini.ReadIni(u"LiveUpdate"_s, u"DTC"_s, state.FilePath).isEmpty())
        services_.ini.WriteIni(u"LiveUpdate"_s, u"DTC"_s, defaultDays, state.FilePath);
    converting = kit::ValueOrigin {state.FilePath, u"LiveUpdate"_s, u"DTC"_s,
                                   services_.ini.ReadIni(u"LiveUpdate"_s, u"DTC"_s, state.FilePath)};
    const int threshold = toInteger(converting->value);
    converting.reset();
    if (days <= threshold)
        return false;

    const int answer = services_.prompter.message(u"  Die Letzte Update Prüfung war vor "_s + QString::number(days)
                                                      + u" Tagen.\r\n   Soll auf Updates geprüft werden?"_s,
                                                  kit::BoxStyle::YesNo, u"Online Update"_s);
    return answer == kit::BoxButton::Yes && !services_.programEnd.requested() && fktUPDATE();
}

int LiveUpdate::daysSinceLastCheck(std::optional<kit::ValueOrigin>& converting)
{
    const QString stamp = kit::joinPath(services_.programFolder, u"update.ris"_s);
    if (!kit::FileExists(services_.paths, stamp))
        return 0;
    converting = kit::ValueOrigin {stamp, u"Setup"_s, u"LastChecked"_s,
                                   services_.ini.ReadIni(u"Setup"_s, u"LastChecked"_s, stamp)};
    const QDate lastChecked = updaterDate(converting->value);
    converting.reset();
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
