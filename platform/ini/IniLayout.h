#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where the sections and keys of an INI text lie, as byte offsets into it.
// A UTF-8 byte-order mark at the very start belongs to no line (an editor may
// put one there); it is kept as any other byte. Lines end at LF (an optional
// CR before it belongs to the terminator). A
// header is a line whose first non-blank character is "["; its name runs to
// the first "]". A key line holds "=" and does not start with ";" or "[";
// lines before the first header, comments and other lines are kept but mean
// nothing.
namespace kit::ini {

struct KeyLine {
    std::string name;           // trimmed, spelled as in the file
    std::size_t lineBegin = 0;
    std::size_t valueBegin = 0; // just after the "="
    std::size_t contentEnd = 0; // before the line's terminator
    std::size_t lineEnd = 0;    // after the line's terminator
};

struct SectionSpan {
    std::string name;
    std::size_t headerBegin = 0;
    std::size_t end = 0;        // start of the next header, or the end of the text
    std::size_t insertAt = 0;   // end of the section's last non-blank line
    bool lastLineOpen = false;  // that line has no terminator (end of the text)
    std::vector<KeyLine> keys;
    std::unordered_map<std::string, std::size_t> firstKey; // folded name -> index in keys
};

class IniLayout {
public:
    IniLayout() = default;
    explicit IniLayout(std::string_view text);

    // Parses the lines from offset `from`, which starts a line of `text`; the
    // layout must describe text.substr(0, from). Used after an append.
    void parseFrom(std::string_view text, std::size_t from);

    // Takes in one key line inserted at a section's insertion point, where a
    // new key goes: the layout then describes the text with the line in it,
    // without parsing the rest again (only the offsets behind it move). False,
    // and the layout unchanged, for any other insertion; the text must then
    // be parsed anew.
    bool insertKeyLine(std::size_t at, std::string_view line);

    // First section (and in it first key) of that name, compared without
    // regard to case after trimming; nullptr when there is none.
    const SectionSpan* section(std::string_view name) const;
    const KeyLine* key(const SectionSpan& section, std::string_view name) const;

    const std::vector<SectionSpan>& sections() const { return sections_; }
    bool endsOpen() const { return endsOpen_; }

private:
    std::vector<SectionSpan> sections_;
    std::unordered_map<std::string, std::size_t> firstSection_;
    bool endsOpen_ = false; // the text's last line has no terminator
};

std::string_view trimmed(std::string_view s);
// The name trimmed and in lower case, for comparing names without regard to
// case as Windows does for Windows-1252 text.
std::string folded(std::string_view s);

// A value as read: trimmed, then one pair of enclosing quotes (" or ') dropped.
std::string_view readValue(std::string_view raw);
std::string_view valueOf(std::string_view text, const KeyLine& key);

}
