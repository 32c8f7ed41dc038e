#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

namespace kit {

// The first thing a program that reads the machine configuration says when
// the configuration cannot stand for drive C: the file and what is wrong
// with it (missing, unreadable, no folder for C:, a folder for C: that is
// not there). Every later message about a file on C: follows from it. Shows
// nothing when the configuration serves.
void reportMachineConfig(Prompter& prompter, const PathMapper& paths);

}
