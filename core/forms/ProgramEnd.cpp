/*
 * The first request is deferred through afterCommands, later requests return at once, and an empty
 * end function leaves the event loop with code 0.
 */
#include "core/forms/ProgramEnd.h"

#include "core/forms/AfterCommands.h"

#include <QCoreApplication>

#include <utility>

namespace quilmar {

ProgramEnd::ProgramEnd(std::function<void()> end)
    : end_(end ? std::move(end) : [] { QCoreApplication::exit(0); })
{
}

void ProgramEnd::request()
{
    if (requested_)
        return;
    requested_ = true;
    afterCommands(this, [this] { end_(); });
}

}
