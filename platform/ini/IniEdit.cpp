/*
 * Turns a write or a delete into byte edits against a parsed layout, so that the caller can splice
 * them into the text and leave every other byte alone. isWritable screens the arguments. planWrite
 * either replaces a stored value, adds a key after its section's last non-blank line, or adds a
 * whole new section at the end. The delete planners list whole spans in layout order, and
 * applyEdits copies the text around edits that must be ascending and disjoint.
 */
#include "platform/ini/IniEdit.h"

namespace kit::ini {

namespace {

bool breaksLine(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Only the key is trimmed; the value goes in as given, and the line always ends in CR LF.
std::string keyLine(std::string_view key, std::string_view value)
{
    std::string line(trimmed(key));
    line += '=';
    line += value;
    line += "\r\n";
    return line;
}

}

bool isWritable(std::string_view section, std::string_view key, std::string_view value)
{
    const auto name = trimmed(section);
    const auto entry = trimmed(key);
    if (name.empty() || entry.empty())
        return false;
    // The untrimmed arguments are checked, so a CR at either end, which trimmed() would strip,
    // still refuses.
    if (breaksLine(section) || breaksLine(key) || breaksLine(value))
        return false;
    if (name.find(']') != std::string_view::npos)
        return false;
    // A key starting with ";" or "[" would parse back as a comment or a header, not as this key.
    return entry.find('=') == std::string_view::npos && entry.front() != ';' && entry.front() != '[';
}

std::optional<Edit> planWrite(std::string_view text, const IniLayout& layout,
                              std::string_view section, std::string_view key, std::string_view value)
{
    const SectionSpan* span = layout.section(section);
    if (!span) {
        // Where the last line has no terminator, a CR LF closes it first, so "a=1" becomes
        // "a=1\r\n[s]\r\nk=v\r\n".
        Edit edit{text.size(), 0, layout.endsOpen() ? "\r\n" : ""};
        edit.insert += '[';
        edit.insert += trimmed(section);
        edit.insert += "]\r\n";
        edit.insert += keyLine(key, value);
        return edit;
    }
    if (const KeyLine* line = layout.key(*span, key)) {
        const std::size_t length = line->contentEnd - line->valueBegin;
        // Blanks around a stored value are not part of it: a file that reads
        // as the value already says so and keeps its bytes.
        if (trimmed(text.substr(line->valueBegin, length)) == value)
            return std::nullopt;
        // Only the bytes after "=" up to the terminator change, blanks after "=" included, so the
        // key's spelling and spacing stay.
        return Edit{line->valueBegin, length, std::string(value)};
    }
    // The key goes after the section's last non-blank line, so blank lines before the next header
    // stay below it.
    Edit edit{span->insertAt, 0, span->lastLineOpen ? "\r\n" : ""};
    edit.insert += keyLine(key, value);
    return edit;
}

std::vector<Edit> planDeleteSection(const IniLayout& layout, std::string_view section)
{
    const auto name = folded(section);
    std::vector<Edit> edits;
    for (const auto& span : layout.sections()) {
        // Each matching span runs from its header to the next header, so comments and blank lines
        // inside it go too.
        if (folded(span.name) == name)
            edits.push_back({span.headerBegin, span.end - span.headerBegin, {}});
    }
    return edits;
}

std::vector<Edit> planDeleteKey(const IniLayout& layout, std::string_view section, std::string_view key)
{
    std::vector<Edit> edits;
    const SectionSpan* span = layout.section(section);
    if (!span)
        return edits;
    const auto name = folded(key);
    for (const auto& line : span->keys) {
        // Only the first matching section is searched, and each matching line goes with its
        // terminator.
        if (folded(line.name) == name)
            edits.push_back({line.lineBegin, line.lineEnd - line.lineBegin, {}});
    }
    return edits;
}

std::string applyEdits(std::string_view text, const std::vector<Edit>& edits)
{
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (const auto& edit : edits) {
        // at minus done is unsigned, so an edit starting before the previous one's end would wrap
        // around.
        out += text.substr(done, edit.at - done);
        out += edit.insert;
        done = edit.at + edit.erase;
    }
    out += text.substr(done);
    return out;
}

}
