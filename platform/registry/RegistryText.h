#pragma once

#include "platform/registry/RegistryValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The text of a registry file in the REGEDIT4 format:
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Maker]
//   "name"="text"          texts escape \ and " with a backslash
//   "count"=dword:0000005e
//   "data"=hex:01,02,\     hex forms may go on over several lines
//   @="default value"
// A key that appears several times is one key; a later value of the same name
// replaces an earlier one, and "name"=- removes it. Lines below a removal
// header "[-...]" belong to no key. Key paths are full paths
// ("HKEY_LOCAL_MACHINE\...").
class RegistryText {
public:
    explicit RegistryText(std::string text);

    bool keyExists(std::string_view path) const;
    bool hasSubKeys(std::string_view path) const;
    std::optional<RegistryValue> value(std::string_view path, std::string_view name) const;

    // Removes every block of the key with one empty line beside it: the ones
    // after a block that other text follows, the one before a block at the
    // end of the text. Refused for a missing key and for a key with sub-keys.
    // A parent that only existed through this key keeps an empty header of
    // its own, so it stays in the registry. Every other byte stays.
    bool removeKey(std::string_view path);

    // Adds a block for the key after the last line that is not empty, with an
    // empty line before its header, as the driver tools write it; the value
    // lines come as they are, each with its line end. An empty text first
    // gets the format's first line. Removing the key again gives back the
    // text as it was.
    void addKey(std::string_view path, std::string_view valueLines);

    const std::string& text() const { return text_; }

private:
    struct Entry {
        std::string name;
        std::optional<RegistryValue> value; // nothing: a removal line
    };
    struct Block {
        std::string path;
        std::size_t begin = 0; // header line
        std::size_t end = 0;   // start of the next header, or the end of the text
        std::vector<Entry> entries;
    };

    void parse();
    // The end of the last line in [from, to) that is not empty; `from` when
    // there is none.
    std::size_t contentEnd(std::size_t from, std::size_t to) const;
    // The start of the empty line just before the line at lineStart, else
    // lineStart.
    std::size_t emptyLineBefore(std::size_t lineStart) const;

    std::string text_;
    std::vector<Block> blocks_;
};

}
