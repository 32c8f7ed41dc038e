/*
 * Wires the form's controls, status notices and services into the interface panel, the launch side
 * and the core.
 */
#include "tools/wiring/QuilmarWindow.h"

#include "tools/batch/BatchWatch.h"

namespace quilmar {

// Members are built in declaration order, so form must stay first and core last: tools takes panel
// and notices, core takes both start-ups and the batch watch.
QuilmarWindow::QuilmarWindow(const MainWindowServices& services, CoreWindows& windows)
    : form({services.prompter, services.paths, services.programEnd})
    , notices(form.statusBarPanels())
    , panel(services, form, form.interfacePanel(), form.statusBarPanels(), form.menus(), form.menuHandlers(),
            form.flashOptions())
    , tools(services, form, form.toolButtons(), form.flashOptions(), form.interfacePanel(), form.menus(),
            form.menuHandlers(), panel, notices)
    , core(services, form, MainWindowSteps {panel, panel.startUp(), tools.startUp(), panel, tools.batchWatch(), tools.batchWatch(), windows})
{
}

}
