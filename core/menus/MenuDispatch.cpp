#include "core/menus/MenuDispatch.h"

#include "common/errors/StepRunner.h"

#include <stdexcept>
#include <string>

namespace quilmar {

MenuDispatch::MenuDispatch(kit::Prompter& prompter)
    : prompter_(prompter)
{
}

void MenuDispatch::add(MenuHandler name, Handler handler)
{
    if (!handlers_.emplace(QString::fromUtf8(menuHandlerName(name)), std::move(handler)).second)
        throw std::logic_error(std::string("second handler for the menu item ") + menuHandlerName(name));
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
    kit::StepRunner(prompter_).run(kit::descriptionForm(), [&] { handler(index); });
}

}
