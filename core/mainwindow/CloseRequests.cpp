#include "core/mainwindow/CloseRequests.h"

#include "core/mainwindow/MainWindowCore.h"
#include "platform/termination/TerminationSignal.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace quilmar {

void routeCloseRequests(MainWindowCore& core, kit::TerminationSignal& termination)
{
    QObject::connect(&termination, &kit::TerminationSignal::received, &core,
                     [&core] { core.requestClose(UnloadMode::TaskManager); });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &core, [&core](QSessionManager& manager) {
        if (core.requestClose(UnloadMode::SessionEnd))
            manager.cancel();
    });
}

}
