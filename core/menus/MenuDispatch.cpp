/*
 * Keeps one click handler per MenuHandler in an array indexed by the enum's value, and runs a
 * handler under a StepRunner so that a failure is reported through the prompter. Handlers are
 * found directly or by name; an unregistered or unknown one is skipped.
 */
#include "core/menus/MenuDispatch.h"

#include "common/errors/StepRunner.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace quilmar {

namespace {

std::size_t slot(MenuHandler handler)
{
    return static_cast<std::size_t>(handler);
}

}

MenuDispatch::MenuDispatch(kit::Prompter& prompter)
    : prompter_(prompter)
{
}

void MenuDispatch::add(MenuHandler handler, Handler run)
{
    // An empty std::function marks a free slot.
    if (handlers_[slot(handler)])
        throw std::logic_error(std::string("second handler for the menu item ") + menuHandlerName(handler));
    handlers_[slot(handler)] = std::move(run);
}

bool MenuDispatch::has(MenuHandler handler) const
{
    return static_cast<bool>(handlers_[slot(handler)]);
}

void MenuDispatch::run(MenuHandler handler, int index) const
{
    // Copied: a handler may register handlers anew while it runs.
    const Handler registered = handlers_[slot(handler)];
    if (!registered)
        return;
    kit::StepRunner(prompter_).run(kit::descriptionForm(), [&] { registered(index); });
}

bool MenuDispatch::has(const QString& name) const
{
    const std::optional<MenuHandler> handler = menuHandlerNamed(name.toStdString());
    return handler && has(*handler);
}

void MenuDispatch::run(const QString& name, int index) const
{
    // An unknown name runs nothing.
    if (const std::optional<MenuHandler> handler = menuHandlerNamed(name.toStdString()))
        run(*handler, index);
}

}
