#include "core/menus/MenuDispatch.h"

namespace quilmar {

void MenuDispatch::add(const QString& name, Handler handler)
{
    handlers_[name] = std::move(handler);
}

bool MenuDispatch::has(const QString& name) const
{
    return handlers_.contains(name);
}

void MenuDispatch::run(const QString& name, int index) const
{
    // Copied: a handler may register handlers anew while it runs.
    const auto found = handlers_.find(name);
    if (found == handlers_.end())
        return;
    const Handler handler = found->second;
    handler(index);
}

}
