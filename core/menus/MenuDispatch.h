#pragma once

#include "core/menus/MenuHandler.h"

#include <QString>

#include <array>
#include <functional>

namespace kit {
class Prompter;
}

namespace quilmar {

// The click handlers of the menu items. Each subsystem registers the
// handlers it owns, each once; an item without a registered handler
// does nothing. A handler that fails shows the failure's description once
// and the program goes on.
class MenuDispatch {
public:
    // The index of the item in its control array, 0 when it has none.
    using Handler = std::function<void(int index)>;

    explicit MenuDispatch(kit::Prompter& prompter);

    // Throws std::logic_error when the handler is registered already.
    void add(MenuHandler handler, Handler run);
    bool has(MenuHandler handler) const;
    void run(MenuHandler handler, int index) const;

    // The same by the handler's name (menuHandlerName), as a test names it;
    // a name no item has is never registered.
    bool has(const QString& name) const;
    void run(const QString& name, int index) const;

private:
    kit::Prompter& prompter_;
    std::array<Handler, menuHandlerCount> handlers_;
};

}
