// Feeds arbitrary text to the INI parser and the write planner. Input:
// section NUL key NUL value NUL text. Checks that a write changes the value
// of its own key and of no other key, and that parsing a text in two parts
// (as after an append) gives the same layout as parsing it whole.
#include "platform/ini/IniEdit.h"
#include "platform/ini/IniLayout.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

using namespace kit::ini;

namespace {

// Every (section, key) that a reader can reach, with its value.
std::map<std::pair<std::string, std::string>, std::string> reachable(std::string_view text, const IniLayout& layout)
{
    std::map<std::pair<std::string, std::string>, std::string> values;
    for (const auto& span : layout.sections()) {
        if (layout.section(span.name) != &span)
            continue;
        for (const auto& line : span.keys) {
            if (layout.key(span, line.name) == &line)
                values[{folded(span.name), folded(line.name)}] = std::string(valueOf(text, line));
        }
    }
    return values;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameLayout(const IniLayout& a, const IniLayout& b)
{
    if (a.sections().size() != b.sections().size() || a.endsOpen() != b.endsOpen())
        return false;
    for (std::size_t i = 0; i < a.sections().size(); ++i) {
        const auto& x = a.sections()[i];
        const auto& y = b.sections()[i];
        if (x.name != y.name || x.headerBegin != y.headerBegin || x.end != y.end || x.insertAt != y.insertAt
            || x.lastLineOpen != y.lastLineOpen || x.keys.size() != y.keys.size())
            return false;
        for (std::size_t k = 0; k < x.keys.size(); ++k) {
            const auto& p = x.keys[k];
            const auto& q = y.keys[k];
            if (p.name != q.name || p.lineBegin != q.lineBegin || p.valueBegin != q.valueBegin
                || p.contentEnd != q.contentEnd || p.lineEnd != q.lineEnd)
                return false;
        }
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (auto& part : parts) {
        const auto nul = input.find('\0');
        if (nul == std::string_view::npos)
            return 0;
        part = input.substr(0, nul);
        input.remove_prefix(nul + 1);
    }
    const auto [section, key, value] = parts;
    const std::string text(input);
    const IniLayout layout(text);

    // Parsed in two parts, split after any line.
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1)) {
        IniLayout split(std::string_view(text).substr(0, lf + 1));
        split.parseFrom(text, lf + 1);
        require(sameLayout(split, layout));
    }

    if (!isWritable(section, key, value))
        return 0;
    const auto edit = planWrite(text, layout, section, key, value);
    const std::string next = edit ? applyEdits(text, {*edit}) : text;
    const IniLayout after(next);
    auto before = reachable(text, layout);
    auto now = reachable(next, after);
    const std::pair<std::string, std::string> written{folded(section), folded(key)};
    require(now.count(written) && now[written] == readValue(value));
    before.erase(written);
    now.erase(written);
    require(before == now);
    return 0;
}
