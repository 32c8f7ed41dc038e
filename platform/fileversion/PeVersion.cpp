/*
 * Reads the product version from the fixed file information of a PE32 or PE32+ version resource,
 * working on the file's bytes rather than on a loaded image. Image::open checks the DOS and PE
 * signatures and collects the resource directory's address and the section table. Image::from
 * turns image addresses into slices of file data, and versionBlock walks the resource tree by type
 * 16, id 1 and the first language. versionInfo then checks the block's key and signature. Every
 * read goes through Bytes, which yields nothing past the end of its slice, so truncated or damaged
 * files end in None or NoFixedInfo.
 */
#include "platform/fileversion/PeVersion.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kit::pe {

namespace {

constexpr std::uint16_t dosSignature = 0x5A4D;           // "MZ"
constexpr std::uint32_t ntSignature = 0x00004550;        // "PE\0\0"
constexpr std::uint16_t pe32Magic = 0x10B;
constexpr std::uint16_t pe32PlusMagic = 0x20B;
constexpr std::uint32_t resourceDirectoryIndex = 2;
constexpr std::uint32_t versionResourceType = 16;
constexpr std::uint32_t versionResourceId = 1;
constexpr std::uint32_t subdirectoryFlag = 0x80000000;
constexpr std::uint32_t fixedInfoSignature = 0xFEEF04BD;
constexpr std::size_t fixedInfoSize = 52;
constexpr std::size_t sectionHeaderSize = 40;

// Little-endian reads that fail instead of reading past the end.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t size() const { return data_.size(); }

    bool holds(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= data_.size() && length <= data_.size() - offset;
    }

    std::optional<std::uint16_t> u16(std::uint64_t offset) const
    {
        if (!holds(offset, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
    }

    std::optional<std::uint32_t> u32(std::uint64_t offset) const
    {
        if (!holds(offset, 4))
            return std::nullopt;
        return static_cast<std::uint32_t>(data_[offset]) | static_cast<std::uint32_t>(data_[offset + 1]) << 8
            | static_cast<std::uint32_t>(data_[offset + 2]) << 16 | static_cast<std::uint32_t>(data_[offset + 3]) << 24;
    }

    Bytes slice(std::uint64_t offset, std::uint64_t length) const { return Bytes(data_.subspan(offset, length)); }

private:
    std::span<const std::uint8_t> data_;
};

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// The image's headers: enough to find the resource directory and to turn
// addresses of the loaded image into file offsets.
class Image {
public:
    // The PE header's offset lies at 0x3C; the COFF file header follows its four-byte signature,
    // with the section count at +2 and the optional-header size at +16, and the optional header
    // comes 20 bytes later.
    static std::optional<Image> open(const Bytes& bytes)
    {
        if (bytes.u16(0) != dosSignature)
            return std::nullopt;
        const auto ntOffset = bytes.u32(0x3C);
        if (!ntOffset || bytes.u32(*ntOffset) != ntSignature)
            return std::nullopt;
        const std::uint64_t fileHeader = std::uint64_t {*ntOffset} + 4;
        const auto sectionCount = bytes.u16(fileHeader + 2);
        const auto optionalSize = bytes.u16(fileHeader + 16);
        if (!sectionCount || !optionalSize)
            return std::nullopt;
        const std::uint64_t optionalHeader = fileHeader + 20;
        const auto magic = bytes.u16(optionalHeader);
        std::uint64_t countField;
        // NumberOfRvaAndSizes lies at 92 in a PE32 optional header and at 108 in PE32+; the data
        // directories follow it, eight bytes each.
        if (magic == pe32Magic)
            countField = 92;
        else if (magic == pe32PlusMagic)
            countField = 108;
        else
            return std::nullopt;

        Image image(bytes);
        const auto directoryCount = bytes.u32(optionalHeader + countField);
        // For PE32 the resource entry lies at 92 + 4 + 2 * 8 = 112, and its eight bytes must end
        // within the declared optional header size, otherwise the address stays 0 and the image
        // counts as having no resources.
        const std::uint64_t resourceEntry = countField + 4 + resourceDirectoryIndex * 8;
        if (directoryCount && *directoryCount > resourceDirectoryIndex && resourceEntry + 8 <= *optionalSize)
            image.resourceRva_ = bytes.u32(optionalHeader + resourceEntry).value_or(0);

        const std::uint64_t sectionTable = optionalHeader + *optionalSize;
        // A truncated section table keeps only the headers that fit; the holds check covers all
        // three reads (address at 12, raw size at 16, raw offset at 20).
        for (std::uint32_t i = 0; i < *sectionCount; ++i) {
            const std::uint64_t header = sectionTable + std::uint64_t {i} * sectionHeaderSize;
            if (!bytes.holds(header, sectionHeaderSize))
                break;
            image.sections_.push_back(Section {*bytes.u32(header + 12), *bytes.u32(header + 16), *bytes.u32(header + 20)});
        }
        return image;
    }

    std::uint32_t resourceRva() const { return resourceRva_; }

    // The file bytes from an address of the loaded image to the end of its
    // section's data in the file.
    std::optional<Bytes> from(std::uint64_t rva) const
    {
        for (const Section& s : sections_) {
            // Only the section's raw data counts, so an address in the part of a section that has
            // no file data maps to nothing.
            if (rva < s.virtualAddress || rva - s.virtualAddress >= s.rawSize)
                continue;
            const std::uint64_t offset = std::uint64_t {s.rawOffset} + (rva - s.virtualAddress);
            if (offset >= bytes_.size())
                return std::nullopt;
            // The slice runs to the end of the section's file data, cut at the file's end: with
            // address 0x3000, raw offset 0x1800 and raw size 0x400, address 0x3010 gives offset
            // 0x1810 and 0x3F0 bytes.
            const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t {s.rawOffset} + s.rawSize, bytes_.size());
            return bytes_.slice(offset, end - offset);
        }
        return std::nullopt;
    }

private:
    explicit Image(const Bytes& bytes) : bytes_(bytes) {}

    Bytes bytes_;
    std::uint32_t resourceRva_ = 0;
    std::vector<Section> sections_;
};

// The offset field of the entry with the given id in the resource directory
// at dir (an offset into the resource data), or of its first entry when id is
// empty.
std::optional<std::uint32_t> findEntry(const Bytes& resources, std::uint64_t dir, std::optional<std::uint32_t> id)
{
    // A resource directory is a 16-byte header whose named and id entry counts at 12 and 14 are
    // followed by its 8-byte entries, named ones first.
    const auto named = resources.u16(dir + 12);
    const auto ids = resources.u16(dir + 14);
    if (!named || !ids)
        return std::nullopt;
    const std::uint32_t count = std::uint32_t {*named} + *ids;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = dir + 16 + std::uint64_t {i} * 8;
        const auto name = resources.u32(entry);
        const auto offset = resources.u32(entry + 4);
        // An entry that runs past the resource data ends the search with nothing, even if a later
        // entry would match.
        if (!name || !offset)
            return std::nullopt;
        // Named entries carry the high bit in their name field and never match an id; with no id,
        // the first entry is taken whatever it is.
        if (!id || (!(*name & subdirectoryFlag) && *name == *id))
            return offset;
    }
    return std::nullopt;
}

// The version block: resource type, then name, then the first language.
std::optional<Bytes> versionBlock(const Image& image)
{
    if (image.resourceRva() == 0)
        return std::nullopt;
    const auto resources = image.from(image.resourceRva());
    if (!resources)
        return std::nullopt;
    std::uint64_t dir = 0;
    // At each level the offset must have the high bit set, which marks a subdirectory, and it
    // counts from the start of the resource data.
    for (const std::uint32_t id : {versionResourceType, versionResourceId}) {
        const auto offset = findEntry(*resources, dir, id);
        if (!offset || !(*offset & subdirectoryFlag))
            return std::nullopt;
        dir = *offset & ~subdirectoryFlag;
    }
    // At the language level the first entry must be a data entry (high bit clear), holding the
    // data's image address at 0 and its size at 4.
    const auto dataEntry = findEntry(*resources, dir, std::nullopt);
    if (!dataEntry || (*dataEntry & subdirectoryFlag))
        return std::nullopt;
    const auto dataRva = resources->u32(*dataEntry);
    const auto dataSize = resources->u32(std::uint64_t {*dataEntry} + 4);
    if (!dataRva || !dataSize || *dataSize == 0)
        return std::nullopt;
    // The data address is an image address, not a resource offset, so it is mapped again and may
    // lie in another section; the whole block must lie within that section's file data.
    const auto data = image.from(*dataRva);
    if (!data || !data->holds(0, *dataSize))
        return std::nullopt;
    return data->slice(0, *dataSize);
}

// The version block starts with its length, the value's length, a type, the
// key "VS_VERSION_INFO" in UTF-16 with its NUL, padding to four bytes, and
// then the fixed file information.
bool hasVersionKey(const Bytes& block)
{
    static constexpr char key[] = "VS_VERSION_INFO";
    // sizeof key is 16, so the NUL is compared too: 16 UTF-16 units from offset 6 up to 38.
    for (std::size_t i = 0; i < sizeof key; ++i) {
        if (block.u16(6 + 2 * i) != static_cast<std::uint16_t>(key[i]))
            return false;
    }
    return true;
}

}

VersionInfo versionInfo(std::span<const std::uint8_t> data)
{
    VersionInfo info;
    const Bytes bytes(data);
    const auto image = Image::open(bytes);
    if (!image)
        return info;
    const auto block = versionBlock(*image);
    if (!block)
        return info;
    info.status = VersionInfo::Status::NoFixedInfo;

    // 6 + 2 * 16 = 38, rounded up to a multiple of four, gives 40, where the fixed file
    // information starts.
    constexpr std::uint64_t valueOffset = (6 + 2 * sizeof "VS_VERSION_INFO" + 3) / 4 * 4;
    const auto length = block->u16(0);
    const auto valueLength = block->u16(2);
    // The 52 bytes must lie within both the block's declared length and its slice, and the
    // declared value length must cover them.
    if (!length || !valueLength || !hasVersionKey(*block) || *valueLength < fixedInfoSize
        || valueOffset + fixedInfoSize > std::min<std::uint64_t>(*length, block->size()))
        return info;
    if (block->u32(valueOffset) != fixedInfoSignature)
        return info;
    info.status = VersionInfo::Status::Found;
    // The product version's most and least significant words lie at 16 and 20, after the
    // signature, the structure version and the file version.
    info.productVersionHigh = *block->u32(valueOffset + 16);
    info.productVersionLow = *block->u32(valueOffset + 20);
    return info;
}

}
