// Writes keys K<first>..K<first+count-1> = V<i> into one section of an INI
// file, one write each, for the concurrency tests. With --progress it also
// records the last index written in [Progress] last= after each key; with
// --announce it writes one byte to its standard output after each key (and its
// progress mark), so that a writer killed after an announcement got a key further.
#include "platform/ini/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FILE SECTION FIRST COUNT [--progress] [--announce]\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    const std::string section = argv[2];
    const long first = std::strtol(argv[3], nullptr, 10);
    const long count = std::strtol(argv[4], nullptr, 10);
    bool progress = false;
    bool announce = false;
    for (int i = 5; i < argc; ++i) {
        progress = progress || std::strcmp(argv[i], "--progress") == 0;
        announce = announce || std::strcmp(argv[i], "--announce") == 0;
    }
    for (long i = first; i < first + count; ++i) {
        const auto n = std::to_string(i);
        if (!kit::ini::write(file, section, "K" + n, "V" + n))
            return 1;
        if (progress && !kit::ini::write(file, "Progress", "last", n))
            return 1;
        if (announce && write(STDOUT_FILENO, ".", 1) != 1)
            return 1;
    }
    return 0;
}
