/*
 * Parses INI text in one pass over its lines into byte offsets of headers and key lines, with maps
 * from folded name to the first index, so lookups find the first match. parseFrom can resume at a
 * line start after an append, and insertKeyLine shifts the offsets behind one inserted key line
 * instead of parsing again; both keep to the same line rules. trimmed, folded and readValue fix
 * how names compare and values read.
 */
#include "platform/ini/IniLayout.h"

namespace kit::ini {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    // CR counts as blank, so a stray CR is trimmed from names and values; LF does not, as it ends
    // a line.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The lower case of a Windows-1252 letter, as Windows folds names: A to Z,
// the accented capitals 0xC0 to 0xDE except the multiplication sign, and
// S caron, OE and Z caron (0x8A, 0x8C, 0x8E), Y diaeresis (0x9F).
char lowerCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    // 0x8A, 0x8C and 0x8E become 0x9A, 0x9C and 0x9E; 0xC9 becomes 0xE9 by the rule above.
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E)
        return static_cast<char>(byte + 0x10);
    if (byte == 0x9F)
        return static_cast<char>(0xFF);
    return c;
}

}

IniLayout::IniLayout(std::string_view text)
{
    // The parse starts after a byte-order mark, so its bytes stay in the text but a header on the
    // first line is still found.
    parseFrom(text, text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string folded(std::string_view s)
{
    std::string out(trimmed(s));
    for (char& c : out)
        c = lowerCase(c);
    return out;
}

std::string_view readValue(std::string_view raw)
{
    auto value = trimmed(raw);
    // Quotes come off only when both ends match and at least two characters remain: "'a'" reads a,
    // a lone quote stays, inner blanks stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string_view valueOf(std::string_view text, const KeyLine& key)
{
    return readValue(text.substr(key.valueBegin, key.contentEnd - key.valueBegin));
}

void IniLayout::parseFrom(std::string_view text, std::size_t from)
{
    std::size_t begin = from;
    while (begin < text.size()) {
        const auto lf = text.find('\n', begin);
        const bool open = lf == std::string_view::npos;
        const std::size_t lineEnd = open ? text.size() : lf + 1;
        std::size_t contentEnd = open ? text.size() : lf;
        // Without an LF a trailing CR stays in the content, and trimming drops it.
        if (!open && contentEnd > begin && text[contentEnd - 1] == '\r')
            --contentEnd;
        const auto content = text.substr(begin, contentEnd - begin);
        const auto body = trimmed(content);

        if (!body.empty() && body.front() == '[') {
            // The previous section ends at this header's first byte, so its span covers the blank
            // and comment lines before it.
            if (!sections_.empty())
                sections_.back().end = begin;
            SectionSpan section;
            // With no "]", find gives npos and the length wraps to take the rest, so "[abc" is
            // named abc; "[]" gives the empty name.
            section.name = std::string(trimmed(body.substr(1, body.find(']') - 1)));
            section.headerBegin = begin;
            // try_emplace keeps the first index, so a later duplicate header is never found by
            // section().
            firstSection_.try_emplace(folded(section.name), sections_.size());
            sections_.push_back(std::move(section));
        } else if (!sections_.empty() && !body.empty() && body.front() != ';') {
            const auto eq = content.find('=');
            // eq is measured within content, which starts at begin, so valueBegin is begin + eq +
            // 1.
            const auto name = eq == std::string_view::npos ? std::string_view() : trimmed(content.substr(0, eq));
            if (!name.empty()) {
                auto& section = sections_.back();
                section.firstKey.try_emplace(folded(name), section.keys.size());
                section.keys.push_back({std::string(name), begin, begin + eq + 1, contentEnd, lineEnd});
            }
        }
        // Only non-blank lines move insertAt, comments included; lines before the first header
        // belong to no section.
        if (!sections_.empty() && !body.empty()) {
            sections_.back().insertAt = lineEnd;
            sections_.back().lastLineOpen = open;
        }
        // Each line overwrites the flag, so it ends up describing the last line only.
        endsOpen_ = open;
        begin = lineEnd;
    }
    // After an append this also carries the earlier last section's end to the new end of the text.
    if (!sections_.empty())
        sections_.back().end = text.size();
}

bool IniLayout::insertKeyLine(std::size_t at, std::string_view line)
{
    // Exactly one line ending in LF is taken; anything else makes the caller parse anew.
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1)
        return false;
    std::size_t contentLength = line.size() - 1;
    if (contentLength > 0 && line[contentLength - 1] == '\r')
        --contentLength;
    const auto content = line.substr(0, contentLength);
    const auto body = trimmed(content);
    const auto eq = content.find('=');
    if (body.empty() || body.front() == '[' || body.front() == ';' || eq == std::string_view::npos)
        return false;
    const auto name = trimmed(content.substr(0, eq));
    if (name.empty())
        return false;
    std::size_t index = 0;
    // insertAt marks a line end, so at most one section matches; one with an open last line is no
    // line start.
    while (index < sections_.size() && (sections_[index].insertAt != at || sections_[index].lastLineOpen))
        ++index;
    if (index == sections_.size())
        return false;

    // Inserting "k=v\r\n" at 40 in the first of two sections moves its end and insertAt, and the
    // second header from 60 to 65 with each of its key offsets by 5; earlier keys stay.
    const std::size_t length = line.size();
    auto& section = sections_[index];
    section.firstKey.try_emplace(folded(name), section.keys.size());
    section.keys.push_back({std::string(name), at, at + eq + 1, at + contentLength, at + length});
    section.insertAt += length;
    section.end += length;
    for (std::size_t later = index + 1; later < sections_.size(); ++later) {
        auto& moved = sections_[later];
        moved.headerBegin += length;
        moved.end += length;
        moved.insertAt += length;
        for (auto& key : moved.keys) {
            key.lineBegin += length;
            key.valueBegin += length;
            key.contentEnd += length;
            key.lineEnd += length;
        }
    }
    return true;
}

const SectionSpan* IniLayout::section(std::string_view name) const
{
    const auto it = firstSection_.find(folded(name));
    // The maps hold indices, not pointers, so edits to the layout keep them valid; the returned
    // pointer lasts until sections_ grows.
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

const KeyLine* IniLayout::key(const SectionSpan& section, std::string_view name) const
{
    const auto it = section.firstKey.find(folded(name));
    return it == section.firstKey.end() ? nullptr : &section.keys[it->second];
}

}
