#include "Ifh32/Quorlin32/MachinePath.h"

#include "platform/paths/PathMapper.h"

namespace quorlin {

// Builds a mapper from the machine configuration on each call and converts the path with it.
std::filesystem::path machinePath(const std::string& kitPath)
{
    return kit::PathMapper::fromMachineConfig().toNative(kitPath);
}

}
