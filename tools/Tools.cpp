#include "tools/Tools.h"

namespace quilmar {

Tools::Tools(const MainWindowServices& services, MainWindowFrame& frame, ToolButtonControls& buttons,
             FlashOptionControls& flash, MenuControls& menus, MenuDispatch& menuHandlers, InterfacePanel& panel)
    : services_(services)
    , frame_(frame)
    , buttons_(buttons)
    , flash_(flash)
    , menus_(menus)
    , menuHandlers_(menuHandlers)
    , panel_(panel)
{
}

void Tools::Timer3_Timer() {}

}
