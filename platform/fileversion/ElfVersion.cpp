/*
 * Finds the ".kit.version" section of a 32- or 64-bit ELF file in either byte order and turns its
 * text into the two packed numbers of pe::VersionInfo. versionInfo checks the identification bytes
 * and picks the field layout for the class. It then reads the section header table through Bytes,
 * which refuses any read past the image, and looks up each section's name in the section-name
 * string table. The first section with exactly that name decides the result, and section headers
 * that cannot be read are skipped rather than ending the search.
 */
#include "platform/fileversion/ElfVersion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace kit::elf {

namespace {

constexpr std::uint8_t elfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr std::uint8_t class32 = 1;
constexpr std::uint8_t class64 = 2;
constexpr std::uint8_t littleEndian = 1;
constexpr std::uint8_t bigEndian = 2;

// Reads of the file's byte order that fail instead of reading past the end.
class Bytes {
public:
    Bytes(std::span<const std::uint8_t> data, bool little) : data_(data), little_(little) {}

    // Compares against the remaining size instead of adding offset and length, so a huge length
    // cannot wrap around and pass.
    bool holds(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= data_.size() && length <= data_.size() - offset;
    }

    // Byte i of the value comes from the i-th byte in little-endian files and from the mirrored
    // byte in big-endian files: the bytes 12 34 read with width 2 give 0x3412 little-endian and
    // 0x1234 big-endian.
    std::optional<std::uint64_t> number(std::uint64_t offset, int width) const
    {
        if (!holds(offset, width))
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            const std::uint64_t byte = data_[offset + (little_ ? i : width - 1 - i)];
            value |= byte << (8 * i);
        }
        return value;
    }

    std::span<const std::uint8_t> range(std::uint64_t offset, std::uint64_t length) const
    {
        return data_.subspan(offset, length);
    }

private:
    std::span<const std::uint8_t> data_;
    bool little_;
};

// Where the fields of the file header and of a section header lie in either class.
struct Layout {
    std::uint64_t sectionTableOffset, sectionEntrySizeOffset, sectionCountOffset, nameTableIndexOffset;
    int word; // width of offsets and sizes
    std::uint64_t sectionOffsetField, sectionSizeField;
};

// The ELF header's section table offset, entry size, entry count and name-table index, then the
// word width, then the offset and size fields within a section header, for 32- and 64-bit files.
constexpr Layout layout32 {0x20, 0x2E, 0x30, 0x32, 4, 16, 20};
constexpr Layout layout64 {0x28, 0x3A, 0x3C, 0x3E, 8, 24, 32};

struct Section {
    std::uint64_t name, offset, size;
};

// Reads the name-table offset, file offset and size of the indexed section, and gives nothing when
// a field or the section's bytes lie outside the image.
std::optional<Section> section(const Bytes& bytes, const Layout& layout, std::uint64_t table, std::uint64_t entrySize,
                               std::uint64_t index)
{
    const std::uint64_t at = table + index * entrySize;
    const auto name = bytes.number(at, 4);
    const auto offset = bytes.number(at + layout.sectionOffsetField, layout.word);
    const auto size = bytes.number(at + layout.sectionSizeField, layout.word);
    if (!name || !offset || !size || !bytes.holds(*offset, *size))
        return std::nullopt;
    return Section {*name, *offset, *size};
}

// "a.b.c.d", each part at most 65535, then nothing but NUL bytes or a line end.
std::optional<std::array<std::uint32_t, 4>> parseVersion(std::span<const std::uint8_t> text)
{
    std::array<std::uint32_t, 4> parts {};
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        std::uint32_t value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 5)
            value = value * 10 + (text[at++] - '0');
        if (at == start || value > 0xFFFF || (at < text.size() && text[at] >= '0' && text[at] <= '9'))
            return std::nullopt;
        parts[part] = value;
    }
    for (; at < text.size(); ++at) {
        if (text[at] != 0 && text[at] != '\n' && text[at] != '\r')
            return std::nullopt;
    }
    return parts;
}

}

pe::VersionInfo versionInfo(std::span<const std::uint8_t> image)
{
    pe::VersionInfo info;
    if (image.size() < 16 || !std::equal(std::begin(elfMagic), std::end(elfMagic), image.begin()))
        return info;
    const std::uint8_t fileClass = image[4];
    const std::uint8_t order = image[5];
    if ((fileClass != class32 && fileClass != class64) || (order != littleEndian && order != bigEndian))
        return info;
    const Layout& layout = fileClass == class64 ? layout64 : layout32;
    const Bytes bytes(image, order == littleEndian);

    const auto table = bytes.number(layout.sectionTableOffset, layout.word);
    const auto entrySize = bytes.number(layout.sectionEntrySizeOffset, 2);
    const auto count = bytes.number(layout.sectionCountOffset, 2);
    const auto namesIndex = bytes.number(layout.nameTableIndexOffset, 2);
    // An entry must reach the end of its size field (24 bytes for 32-bit, 40 for 64-bit), and the
    // name-table index must name an existing entry.
    if (!table || !entrySize || !count || !namesIndex || *entrySize < layout.sectionSizeField + layout.word
        || *namesIndex >= *count)
        return info;
    const auto names = section(bytes, layout, *table, *entrySize, *namesIndex);
    if (!names)
        return info;

    const std::string_view wanted(versionSectionName);
    for (std::uint64_t index = 0; index < *count; ++index) {
        const auto candidate = section(bytes, layout, *table, *entrySize, index);
        // The name offset must leave room for the wanted name and its NUL inside the name table,
        // so neither ".kit.versionX" nor a name cut off at the table's end matches.
        if (!candidate || candidate->name >= names->size || names->size - candidate->name < wanted.size() + 1)
            continue;
        const auto name = bytes.range(names->offset + candidate->name, wanted.size() + 1);
        if (!std::equal(wanted.begin(), wanted.end(), name.begin()) || name[wanted.size()] != 0)
            continue;
        // From here the section was found: text that does not parse still reports NoFixedInfo, and
        // later sections with the same name are never looked at.
        info.status = pe::VersionInfo::Status::NoFixedInfo;
        const auto version = parseVersion(bytes.range(candidate->offset, candidate->size));
        if (!version)
            return info;
        info.status = pe::VersionInfo::Status::Found;
        info.productVersionHigh = (*version)[0] << 16 | (*version)[1];
        info.productVersionLow = (*version)[2] << 16 | (*version)[3];
        return info;
    }
    return info;
}

}
