#pragma once

#include "core/menus/MenuHandler.h"

#include <QString>

#include <functional>
#include <map>

namespace kit {
class Prompter;
}

namespace quilmar {

// The click handlers of the menu items by name. Each subsystem registers the
// handlers it owns, each once; an item without a registered handler
// does nothing. A handler that fails shows the failure's description once
// and the program goes on.
class MenuDispatch {
public:
    // The index of the item in its control array, 0 when it has none.
    using Handler = std::function<void(int index)>;

    explicit MenuDispatch(kit::Prompter& prompter);

    // Throws std::logic_error when the handler is registered already.
    void add(MenuHandler name, Handler handler);
    bool has(const QString& name) const;
    void run(const QString& name, int index) const;

private:
    kit::Prompter& prompter_;
    std::map<QString, Handler> handlers_;
};

}
