#include "core/mainwindow/CloseRequests.h"

#include "core/mainwindow/Form1.h"
#include "platform/termination/TerminationSignal.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace quilmar {

void routeCloseRequests(Form1& form, kit::TerminationSignal& termination)
{
    QObject::connect(&termination, &kit::TerminationSignal::received, &form,
                     [&form] { form.requestClose(UnloadMode::TaskManager); });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager& manager) {
        if (form.requestClose(UnloadMode::SessionEnd))
            manager.cancel();
    });
}

}
