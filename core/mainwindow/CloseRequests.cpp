#include "core/mainwindow/CloseRequests.h"

#include "core/mainwindow/Form1.h"
#include "platform/prompt/QtPrompter.h"
#include "platform/termination/TerminationSignal.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace quilmar {

namespace {

// A shutdown that ran inside an open box has unloaded the window; the boxes
// still open would keep the program waiting for a user who is gone.
void closeBoxesWhenUnloaded(Form1& form, kit::QtPrompter& boxes)
{
    if (form.isUnloaded())
        boxes.closeAll();
}

}

void routeCloseRequests(Form1& form, kit::TerminationSignal& termination, kit::QtPrompter& boxes)
{
    QObject::connect(&termination, &kit::TerminationSignal::received, &form, [&form, &boxes] {
        form.requestClose(UnloadMode::TaskManager);
        closeBoxesWhenUnloaded(form, boxes);
    });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &form, [&form, &boxes](QSessionManager& manager) {
        if (form.requestClose(UnloadMode::SessionEnd))
            manager.cancel();
        closeBoxesWhenUnloaded(form, boxes);
    });
}

}
