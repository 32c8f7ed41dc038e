/*
 * Implements the runtime trace. It reads the trace folder and two levels from the runtime INI and
 * moves the previous session's files aside. It then appends each line to api.trc or ifh.trc,
 * reopening the file every time.
 */
#include "outside/kelvo/RuntimeTrace.h"

#include "platform/ini/IniFile.h"
#include "platform/paths/PathMapper.h"

#include <charconv>
#include <fstream>

namespace kelvo {

namespace {

int level(const std::filesystem::path& runtimeIni, const char* key)
{
    // A missing key reads as "0". from_chars parses only leading digits, so "2x" gives 2 and text
    // without digits leaves 0.
    const std::string text = kit::ini::read(runtimeIni, "Configuration", key).value_or("0");
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void append(const std::filesystem::path& file, const std::string& line)
{
    // The temporary stream closes at the end of this statement; lines end in CR LF.
    std::ofstream(file, std::ios::binary | std::ios::app) << line << "\r\n";
}

void moveToOld(const std::filesystem::path& folder, const char* name, const char* old)
{
    std::error_code ignored;
    // An existing old file is replaced; a failed rename is ignored.
    if (std::filesystem::is_regular_file(folder / name, ignored))
        std::filesystem::rename(folder / name, folder / old, ignored);
}

}

RuntimeTrace RuntimeTrace::fromRuntimeIni(const std::filesystem::path& runtimeIni, const kit::PathMapper& paths)
{
    RuntimeTrace trace;
    const std::string folder = kit::ini::read(runtimeIni, "Configuration", "TracePath").value_or("");
    // Without a trace folder both levels stay 0 and nothing is written.
    if (folder.empty())
        return trace;
    trace.folder = paths.toNative(folder);
    trace.apiLevel = level(runtimeIni, "APITrace");
    trace.ifhLevel = level(runtimeIni, "IfhTrace");
    return trace;
}

void RuntimeTrace::rollOver() const
{
    if (folder.empty())
        return;
    if (apiLevel > 0)
        moveToOld(folder, "api.trc", "apiold.trc");
    if (ifhLevel > 0)
        moveToOld(folder, "ifh.trc", "ifhold.trc");
}

void RuntimeTrace::api(const std::string& line) const
{
    if (!folder.empty() && apiLevel > 0)
        append(folder / "api.trc", line);
}

void RuntimeTrace::ifh(const std::string& line) const
{
    if (!folder.empty() && ifhLevel > 0)
        append(folder / "ifh.trc", line);
}

}
