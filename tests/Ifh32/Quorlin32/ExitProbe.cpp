// Loads the client handler, starts it with the INI file given, makes it
// connect with an asynchronous request (nothing waits for its answer), and
// leaves the process without shutting it down.
#include "Ifh32/telegram/IfhCall.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 3;
    auto startup = reinterpret_cast<ifh::IfhStartupFn>(dlsym(library, ifh::exportedName(ifh::kIfhStartupEntry).c_str()));
    auto call = reinterpret_cast<ifh::IfhCallFn>(dlsym(library, ifh::exportedName(ifh::kIfhCallEntry).c_str()));
    if (!startup || !call || startup(argv[2], nullptr) != 0)
        return 4;
    const ifh::IfhMessage input{ifh::FN_OPEN, 0, 0, nullptr};
    ifh::IfhMessage output{};
    call(&input, &output);
    std::exit(0);
}
