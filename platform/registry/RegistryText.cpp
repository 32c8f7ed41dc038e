/*
 * Parses REGEDIT4 text into blocks, one per key header, each with its byte range in text_ and its
 * parsed value lines. Queries walk these blocks. removeKey and addKey edit text_ as bytes and then
 * parse again, so blocks_ always matches text_. Names compare case-insensitively for ASCII letters
 * only.
 */
#include "platform/registry/RegistryText.h"

#include <algorithm>

namespace kit {

namespace {

char lower(char c)
{
    // Only A to Z fold, so bytes above 127, such as Windows-1252 letters, must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// True when path lies below parent.
bool isBelow(std::string_view path, std::string_view parent)
{
    // At least one character must follow the backslash: with parent "A\B", "A\B\C" is below, but
    // "A\B\" and "A\BC" are not.
    return path.size() > parent.size() + 1 && path[parent.size()] == '\\' && sameName(path.substr(0, parent.size()), parent);
}

std::string_view trim(std::string_view s)
{
    // Dropping '\r' here is what strips the CR of CRLF line ends.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads a quoted text at the start of s (\\ and \" escaped) and drops it from s.
std::optional<std::string> takeQuoted(std::string_view& s)
{
    if (s.empty() || s.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        // A backslash takes the next character literally; a text without its closing quote gives
        // nothing and leaves s unchanged.
        if (c == '\\' && i + 1 < s.size())
            ++i;
        out += s[i];
    }
    return std::nullopt;
}

std::optional<std::uint32_t> parseDword(std::string_view digits)
{
    // At most eight hex digits, so the value fits in 32 bits: "ffffffff" gives 4294967295, and
    // nine digits are refused rather than wrapped.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t n = 0;
    for (const char c : digits) {
        const char l = lower(c);
        int d;
        if (l >= '0' && l <= '9')
            d = l - '0';
        else if (l >= 'a' && l <= 'f')
            d = l - 'a' + 10;
        else
            return std::nullopt;
        n = n * 16 + static_cast<std::uint32_t>(d);
    }
    return n;
}

struct ParsedLine {
    std::string name;
    std::optional<RegistryValue> value;
};

// One value line ("name"=data or @=data); nothing when it is not one.
std::optional<ParsedLine> parseValueLine(std::string_view line)
{
    ParsedLine parsed;
    // The default value '@' keeps the empty name.
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else {
        auto name = takeQuoted(line);
        if (!name)
            return std::nullopt;
        parsed.name = std::move(*name);
    }
    line = trim(line);
    if (line.empty() || line.front() != '=')
        return std::nullopt;
    line = trim(line.substr(1));

    RegistryValue value;
    if (!line.empty() && line.front() == '"') {
        auto text = takeQuoted(line);
        // Anything other than blanks after the closing quote rejects the whole line.
        if (!text || !trim(line).empty())
            return std::nullopt;
        value.type = RegistryValue::Type::String;
        value.text = std::move(*text);
    } else if (line == "-") {
        // A removal line: the name with no value.
        return parsed;
    } else if (sameName(line.substr(0, std::min<std::size_t>(line.size(), 6)), "dword:")) {
        const auto number = parseDword(line.substr(6));
        if (!number)
            return std::nullopt;
        value.type = RegistryValue::Type::Dword;
        value.number = *number;
    } else if (sameName(line.substr(0, std::min<std::size_t>(line.size(), 3)), "hex")) {
        value.type = RegistryValue::Type::Other;
    } else {
        return std::nullopt;
    }
    parsed.value = std::move(value);
    return parsed;
}

}

RegistryText::RegistryText(std::string text) : text_(std::move(text))
{
    parse();
}

void RegistryText::parse()
{
    // Rebuilt from scratch after every change to text_.
    blocks_.clear();
    bool inKey = false;      // lines belong to the last block, which is still open
    bool continued = false;  // the previous value line ended in a backslash
    std::size_t pos = 0;
    while (pos < text_.size()) {
        const std::size_t newline = text_.find('\n', pos);
        const std::size_t next = newline == std::string::npos ? text_.size() : newline + 1;
        const std::string_view line = trim(std::string_view(text_).substr(pos, next - pos - (newline == std::string::npos ? 0 : 1)));
        if (continued) {
            // A continuation line is skipped whatever it holds, even one starting with '['.
            continued = !line.empty() && line.back() == '\\';
        } else if (!line.empty() && line.front() == '[') {
            // An open block ends where any header starts, a removal header included.
            if (inKey)
                blocks_.back().end = pos;
            // "[]", "[-...]" and a header without its closing bracket open no key, so the lines up
            // to the next valid header belong to none.
            inKey = line.size() > 2 && line.back() == ']' && line[1] != '-';
            if (inKey)
                blocks_.push_back(Block {std::string(line.substr(1, line.size() - 2)), pos, text_.size(), {}});
        } else if (inKey && !line.empty() && (line.front() == '"' || line.front() == '@')) {
            // Set even when the line fails to parse, so its continuation is still skipped. Lines
            // starting otherwise, such as "REGEDIT4", are ignored.
            continued = line.back() == '\\';
            if (auto parsed = parseValueLine(line))
                blocks_.back().entries.push_back(Entry {std::move(parsed->name), std::move(parsed->value)});
        }
        pos = next;
    }
}

bool RegistryText::keyExists(std::string_view path) const
{
    return std::any_of(blocks_.begin(), blocks_.end(), [&](const Block& b) { return sameName(b.path, path) || isBelow(b.path, path); });
}

bool RegistryText::hasSubKeys(std::string_view path) const
{
    return std::any_of(blocks_.begin(), blocks_.end(), [&](const Block& b) { return isBelow(b.path, path); });
}

std::optional<RegistryValue> RegistryText::value(std::string_view path, std::string_view name) const
{
    // Later blocks and later lines override earlier ones, and a removal line resets the result to
    // nothing, so the last mention wins.
    std::optional<RegistryValue> found;
    for (const Block& block : blocks_) {
        if (!sameName(block.path, path))
            continue;
        for (const Entry& entry : block.entries) {
            if (sameName(entry.name, name))
                found = entry.value;
        }
    }
    return found;
}

bool RegistryText::removeKey(std::string_view path)
{
    if (!keyExists(path) || hasSubKeys(path))
        return false;
    const std::string key(path);
    // A root ("HKEY_LOCAL_MACHINE") is always there and gets no header.
    const std::string parent = key.substr(0, std::min(key.rfind('\\'), key.size()));
    // The parent stays when it is a root, or when another block is the parent itself or lies below
    // it, as a sibling does.
    bool parentStays = parent.find('\\') == std::string::npos;
    for (const Block& block : blocks_) {
        parentStays = parentStays
            || (!sameName(block.path, key) && (sameName(block.path, parent) || isBelow(block.path, parent)));
    }

    // Going from the end: a block that kept text follows goes with the empty
    // lines after it. One that nothing kept follows goes with the empty line
    // before it instead, and the text's last empty lines stay: that undoes
    // what addKey did, so a key removed and added again leaves the text as
    // it was.
    struct Cut {
        std::size_t begin;
        std::size_t end;
        std::size_t header;
        bool nothingFollows;
    };
    std::vector<Cut> cuts;
    bool keptAfter = false;
    std::size_t following = text_.size();
    for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
        // Non-empty text between this block's end and the next valid block's start, such as a
        // removal section, also counts as kept text following.
        keptAfter = keptAfter || contentEnd(block->end, following) != block->end;
        following = block->begin;
        if (!sameName(block->path, key))
            keptAfter = true;
        else if (keptAfter)
            cuts.push_back({block->begin, block->end, block->begin, false});
        else
            cuts.push_back({emptyLineBefore(block->begin), contentEnd(block->begin, block->end), block->begin, true});
    }
    std::string kept;
    std::size_t copied = 0;
    // cuts were collected from the end, so this walks them in text order, and rbegin is the key's
    // first block.
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        // A parent that only existed through this key keeps an empty header
        // where the key's first block stood.
        if (cut == cuts.rbegin() && !parentStays) {
            kept.append(text_, copied, cut->header - copied);
            // After a whole-block cut the block's own empty line went too, so one is put back
            // after the header.
            kept.append("[" + parent + "]\r\n" + (cut->nothingFollows ? "" : "\r\n"));
        } else {
            kept.append(text_, copied, cut->begin - copied);
        }
        copied = cut->end;
    }
    kept.append(text_, copied, std::string::npos);
    text_ = std::move(kept);
    parse();
    return true;
}

void RegistryText::addKey(std::string_view path, std::string_view valueLines)
{
    if (text_.empty())
        text_ = "REGEDIT4\r\n";
    // Inserting after the last non-empty line keeps trailing empty lines after the new block.
    const std::size_t at = contentEnd(0, text_.size());
    const std::string block = "\r\n[" + std::string(path) + "]\r\n" + std::string(valueLines);
    // A last line without its line end first gets CRLF, so the new header starts a line of its
    // own.
    text_.insert(at, at > 0 && text_[at - 1] != '\n' ? "\r\n" + block : block);
    parse();
}

std::size_t RegistryText::contentEnd(std::size_t from, std::size_t to) const
{
    std::size_t end = from;
    for (std::size_t pos = from; pos < to;) {
        // With npos from find, min clamps to `to`, so a last line without '\n' still counts.
        const std::size_t newline = std::min(text_.find('\n', pos), to);
        const std::size_t next = std::min(newline + 1, to);
        if (!trim(std::string_view(text_).substr(pos, newline - pos)).empty())
            end = next;
        pos = next;
    }
    return end;
}

std::size_t RegistryText::emptyLineBefore(std::size_t lineStart) const
{
    if (lineStart == 0)
        return 0;
    // lineStart-1 is the '\n' that ends the previous line; searching from lineStart-2 finds the
    // one before it. Example: in "REGEDIT4\r\n\r\n[K]" with lineStart 12, begin is 10, and "\r"
    // trims to empty, giving 10.
    const std::size_t previousEnd = lineStart < 2 ? std::string::npos : text_.rfind('\n', lineStart - 2);
    const std::size_t begin = previousEnd == std::string::npos ? 0 : previousEnd + 1;
    return trim(std::string_view(text_).substr(begin, lineStart - 1 - begin)).empty() ? begin : lineStart;
}

}
