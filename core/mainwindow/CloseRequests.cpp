#include "core/mainwindow/CloseRequests.h"

#include "core/mainwindow/MainWindowCore.h"
#include "core/mainwindow/MainWindowFrame.h"
#include "platform/prompt/QtPrompter.h"
#include "platform/termination/TerminationSignal.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace quilmar {

namespace {

// A shutdown that ran inside an open box has unloaded the window; the boxes
// still open would keep the program waiting for a user who is gone.
void closeBoxesWhenUnloaded(const MainWindowFrame& frame, kit::QtPrompter& boxes)
{
    if (frame.isUnloaded())
        boxes.closeAll();
}

}

void routeCloseRequests(MainWindowCore& core, const MainWindowFrame& frame, kit::TerminationSignal& termination,
                        kit::QtPrompter& boxes)
{
    QObject::connect(&termination, &kit::TerminationSignal::received, &core, [&core, &frame, &boxes] {
        core.requestClose(UnloadMode::TaskManager);
        closeBoxesWhenUnloaded(frame, boxes);
    });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &core,
                     [&core, &frame, &boxes](QSessionManager& manager) {
                         if (core.requestClose(UnloadMode::SessionEnd))
                             manager.cancel();
                         closeBoxesWhenUnloaded(frame, boxes);
                     });
}

}
