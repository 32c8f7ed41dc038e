#include "platform/command/RunningCommand.h"

namespace kit {

namespace {

int running = 0;

}

RunningCommand::RunningCommand()
{
    ++running;
}

RunningCommand::~RunningCommand()
{
    --running;
}

int RunningCommand::count()
{
    return running;
}

}
