/*
 * The task manager's signal and the session's commit request both end the modal session, then ask
 * the core to close with a mode naming the source.
 */
#include "core/mainwindow/CloseRequests.h"

#include "core/mainwindow/MainWindowCore.h"
#include "platform/command/ModalSession.h"
#include "platform/termination/TerminationSignal.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace quilmar {

void routeCloseRequests(MainWindowCore& core, kit::TerminationSignal& termination, kit::ModalSession& modals)
{
    // The core is the context of both connections, so they go when the core is destroyed.
    QObject::connect(&termination, &kit::TerminationSignal::received, &core, [&core, &modals] {
        modals.end();
        core.requestClose(UnloadMode::TaskManager);
    });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &core, [&core, &modals](QSessionManager&) {
        modals.end();
        core.requestClose(UnloadMode::SessionEnd);
    });
}

}
