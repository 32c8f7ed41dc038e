/*
 * Joins argv[1] onwards into one line; argv[0] is left out, and no arguments give an empty string.
 */
#include "outside/argline/ArgumentLine.h"

namespace kit {

std::string argumentLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        // For example, the arguments a"b and c give "a\"b" "c".
        if (i > 1)
            line += ' ';
        line += '"';
        for (const char* c = argv[i]; *c; ++c) {
            switch (*c) {
            case '\\': line += "\\\\"; break;
            case '"': line += "\\\""; break;
            case '\r': line += "\\r"; break;
            case '\n': line += "\\n"; break;
            case '\t': line += "\\t"; break;
            default: line += *c;
            }
        }
        line += '"';
    }
    return line;
}

}
