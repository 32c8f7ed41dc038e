#pragma once

#include <filesystem>
#include <string>

namespace kit {
class PathMapper;
}

namespace kelvo {

// The runtime's own traces: api.trc (job interface calls) and ifh.trc
// (interface handler calls) in the trace folder, each written while its
// switch in the runtime INI is above 0.
struct RuntimeTrace {
    std::filesystem::path folder; // empty: no trace folder, no traces
    int apiLevel = 0;
    int ifhLevel = 0;

    // [Configuration] TracePath, APITrace and IfhTrace of the runtime INI;
    // the folder in Windows form is mapped through the drive map.
    static RuntimeTrace fromRuntimeIni(const std::filesystem::path& runtimeIni, const kit::PathMapper& paths);

    // A new session: the traces switched on move to apiold.trc and
    // ifhold.trc, replacing the previous ones.
    void rollOver() const;

    // Each line opens, appends to and closes its file, so that a trace can
    // be read, copied or deleted between jobs.
    void api(const std::string& line) const;
    void ifh(const std::string& line) const;
};

}
