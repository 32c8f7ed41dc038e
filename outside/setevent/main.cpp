#include "platform/event/NamedEvent.h"

#include <cstdio>

// setevent <name>: 0 when the event was set, 1 when no process holds it, 2 on misuse.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: setevent <event name>\n");
        return 2;
    }
    if (!kit::NamedEvent::set(argv[1])) {
        std::fprintf(stderr, "setevent: no event %s\n", argv[1]);
        return 1;
    }
    return 0;
}
