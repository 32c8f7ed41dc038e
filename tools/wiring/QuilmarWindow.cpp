#include "tools/wiring/QuilmarWindow.h"

namespace quilmar {

QuilmarWindow::QuilmarWindow(const MainWindowServices& services, CoreWindows& windows)
    : form(services)
    , panel(services, form, form.interfacePanel(), form.statusBarPanels(), form.menus(), form.menuHandlers(),
            form.flashOptions())
    , tools(services, form, form.toolButtons(), form.flashOptions(), form.interfacePanel(), form.menus(),
            form.menuHandlers(), panel)
    , core(services, form, MainWindowSteps {panel, panel, tools, windows})
{
}

}
