/*
 * Turns Windows-form paths into native ones. A path is split into components, "." and ".." are
 * resolved, a root is picked by its drive or share prefix, and each component is matched against
 * the disk without regard to case. toWindows goes back through the root whose folder is the
 * longest match. Names that are not valid UTF-8 travel as text through escapedFileName, which
 * writes each bad byte as a private-use character; fileNameBytes turns those characters back, and
 * entryFor and resolved apply it, so such names reach the disk as their original bytes.
 */
#include "platform/paths/PathMapper.h"

#include "platform/ini/IniFile.h"
#include "platform/machine/MachineConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace kit {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool isDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool startsWithTwoSeparators(std::string_view path)
{
    return path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1]);
}

std::vector<std::string> componentsOf(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // The bound "<=" lets the last run, which no separator ends, be taken; empty runs are dropped,
    // so "/a//b/" gives a and b.
    while (begin <= path.size()) {
        std::size_t end = begin;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        if (end > begin)
            parts.emplace_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

// "." goes; ".." drops the component before it but never climbs above a root.
std::vector<std::string> normalized(const std::vector<std::string>& parts, bool rooted)
{
    std::vector<std::string> out;
    for (const auto& part : parts) {
        if (part == ".")
            continue;
        if (part == "..") {
            // A relative path keeps its leading "..", so "../../x" keeps both. Above a root "..",
            // is dropped, so "/../a" is "/a".
            if (!out.empty() && out.back() != "..")
                out.pop_back();
            else if (!rooted)
                out.push_back(part);
            continue;
        }
        out.push_back(part);
    }
    return out;
}

// Case folding of UTF-8 names as Windows compares them, for the letters of
// ASCII and Latin-1 (the German umlauts among them).
std::string folded(std::string_view name)
{
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        // Adding 32 lowers ASCII A to Z.
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 32);
            ++i;
        }
    }
    return out;
}

// The length of the valid UTF-8 sequence at the start of the text; 0 when
// it is not one.
std::size_t validSequence(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // The text must not be empty; escapedFileName only calls this while bytes remain.
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they only start overlong two-byte forms; F5 and above, and
    // continuation bytes used as leads, give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Only the second byte has a narrower range. E0 needs A0 to BF there, so E0 80 80, an overlong
    // form, gives 0.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

// U+EF00 plus a byte (0x80 to 0xFF) in UTF-8: EE BE 80 to EE BF BF.
constexpr unsigned char escapeLead = 0xEE;

// The entry of the folder that the name means: the exact spelling when it
// exists, then the bytes its escaped characters stand for, else the first
// case-insensitive match in sorted order.
std::optional<std::string> entryFor(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // An empty folder stands for the current directory, which relative paths use.
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    // symlink_status makes a dangling link count as an entry under its exact spelling.
    if (fs::exists(fs::symlink_status(where / name, error)))
        return name;
    const std::string bytes = fileNameBytes(name);
    if (bytes != name && fs::exists(fs::symlink_status(where / bytes, error)))
        return bytes;
    const auto wanted = folded(bytes);
    std::optional<std::string> best;
    // A folder that cannot be listed ends the loop with no match. Among case variants the smallest
    // byte order wins, so README beats readme, since R sorts below r.
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        auto entry = it->path().filename().string();
        if (folded(entry) == wanted && (!best || entry < *best))
            best = std::move(entry);
    }
    return best;
}

fs::path resolved(fs::path base, const std::vector<std::string>& parts)
{
    // Most paths are spelled as on disk; then one look at the whole path
    // finds what the look at each component would.
    fs::path exact = base;
    for (const auto& part : parts)
        exact /= part;
    std::error_code error;
    if (!parts.empty() && fs::exists(fs::symlink_status(exact, error)))
        return exact;

    // A missing component is named by the bytes its text stands for, so a
    // file made from a listed name carries that name's bytes.
    bool searching = true;
    for (const auto& part : parts) {
        // Once a component is missing, nothing below it can exist, so later components are not
        // looked up; each keeps its spelling, turned into its bytes.
        const auto entry = searching ? entryFor(base, part) : std::nullopt;
        searching = entry.has_value();
        base /= entry.value_or(fileNameBytes(part));
    }
    return base;
}

// Splits "\\server\share\rest" into the share's prefix and the rest; the
// prefix stays empty when the path names no share.
std::string_view afterShare(std::string_view path, std::string& prefix)
{
    std::size_t i = 0;
    std::string names[2];
    for (auto& name : names) {
        while (i < path.size() && isSeparator(path[i]))
            ++i;
        const std::size_t begin = i;
        while (i < path.size() && !isSeparator(path[i]))
            ++i;
        // A path with no server or no share returns an empty rest and leaves prefix empty;
        // toNative then finds no root and gives an empty path.
        if (i == begin)
            return {};
        name = path.substr(begin, i - begin);
    }
    prefix = "\\\\" + names[0] + "\\" + names[1];
    // The rest keeps its leading separator: \\s\sh\a\b gives the prefix \\s\sh and the rest \a\b.
    return path.substr(i);
}

bool isDrive(std::string_view prefix)
{
    return prefix.size() == 2 && prefix[1] == ':';
}

// "C:" for a drive, "\\server\share" for a share; empty when it is neither.
std::string rootPrefix(std::string_view text)
{
    // A lone letter, or a letter and a colon, becomes the upper-case drive, so "c" and "c:" both
    // give "C:".
    if (text.size() >= 1 && text.size() <= 2 && isDriveLetter(text[0]) && (text.size() == 1 || text[1] == ':'))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))) + ":";
    if (!startsWithTwoSeparators(text))
        return {};
    const auto parts = componentsOf(text);
    // Only exactly a server and a share count, so \\s\sh\x is no root prefix.
    if (parts.size() != 2)
        return {};
    return "\\\\" + parts[0] + "\\" + parts[1];
}

std::vector<std::string> nativeComponents(const fs::path& path)
{
    std::vector<std::string> parts;
    // lexically_normal drops ".", ".." and doubled separators without looking at the disk. It
    // keeps "/" as the first component, and a trailing separator gives an empty one, which is
    // dropped here.
    for (const auto& part : path.lexically_normal()) {
        if (!part.empty())
            parts.push_back(part.string());
    }
    return parts;
}

}

PathMapper::PathMapper(std::vector<Root> roots)
{
    for (auto& root : roots) {
        // Prefixes are stored in rootPrefix's form, so toNative compares only these canonical,
        // folded prefixes.
        auto prefix = rootPrefix(root.prefix);
        if (!prefix.empty())
            roots_.push_back({std::move(prefix), std::move(root.folder)});
    }
}

PathMapper PathMapper::fromMachineConfig()
{
    const auto file = machineConfigFile();
    std::vector<Root> roots;
    bool hasZ = false;
    const struct {
        const char* section;
        bool drives;
    } kinds[] = {{"Drives", true}, {"Shares", false}};
    for (const auto& kind : kinds) {
        for (const auto& key : ini::keyNames(file, kind.section)) {
            const auto prefix = rootPrefix(key);
            const auto folder = machineSetting(kind.section, key);
            // A key under [Drives] must give a drive and one under [Shares] a share; a root with
            // an empty folder is left out.
            if (prefix.empty() || isDrive(prefix) != kind.drives || folder.empty())
                continue;
            hasZ = hasZ || prefix == "Z:";
            roots.push_back({prefix, folder});
        }
    }
    // Without a configured Z:, Z: is "/", whose components start every absolute native path, so
    // toWindows then finds a root for any of them.
    if (!hasZ)
        roots.push_back({"Z:", "/"});
    return PathMapper(std::move(roots));
}

fs::path PathMapper::toNative(std::string_view windowsPath) const
{
    std::string_view rest = windowsPath;
    std::string prefix;
    // Checked first because a share path also starts with a backslash; "//x" is therefore read as
    // a share, not a native path.
    if (startsWithTwoSeparators(rest)) {
        rest = afterShare(rest, prefix);
    } else if (rest.size() >= 2 && isDriveLetter(rest[0]) && rest[1] == ':') {
        prefix = rootPrefix(rest.substr(0, 2));
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest[0] == '/') {
        return resolved("/", normalized(componentsOf(rest), true));
    } else if (!rest.empty() && rest[0] == '\\') {
        // A leading backslash with no drive means the root of C:.
        prefix = "C:";
    } else {
        return resolved({}, normalized(componentsOf(rest), false));
    }
    const auto wanted = folded(prefix);
    const auto root = std::find_if(roots_.begin(), roots_.end(),
                                   [&](const Root& r) { return folded(r.prefix) == wanted; });
    // A drive or share with no configured root gives an empty path.
    if (root == roots_.end())
        return {};
    return resolved(root->folder, normalized(componentsOf(rest), true));
}

std::string PathMapper::toWindows(const fs::path& nativePath) const
{
    std::error_code error;
    // absolute only joins the current folder and follows no links, so roots match by spelling.
    // When it fails, the path is empty and gives no components.
    const auto parts = nativeComponents(fs::absolute(nativePath, error));
    const Root* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& root : roots_) {
        const auto folder = nativeComponents(root.folder);
        // Components compare exactly, case included. With Z: at / and C: at /srv/c, the path
        // /srv/c/a matches C: with 3 components against Z:'s 1, giving C:\a.
        if (folder.size() <= parts.size() && std::equal(folder.begin(), folder.end(), parts.begin())
            && (!best || folder.size() > bestLength)) {
            best = &root;
            bestLength = folder.size();
        }
    }
    if (!best)
        return {};
    std::string out = best->prefix;
    // A drive's own folder gives "C:\", since "C:" alone would mean the current folder on that
    // drive; a share root stays \\s\sh.
    if (isDrive(out) && bestLength == parts.size())
        out += '\\';
    for (std::size_t i = bestLength; i < parts.size(); ++i) {
        out += '\\';
        out += parts[i];
    }
    return out;
}

std::string escapedFileName(std::string_view bytes)
{
    std::string out;
    while (!bytes.empty()) {
        const std::size_t length = validSequence(bytes);
        if (length > 0) {
            out += bytes.substr(0, length);
            bytes.remove_prefix(length);
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes.front());
        // A byte b becomes U+EF00 + b: EE, then BC plus its top two bits, then 80 plus its low
        // six. For example, 0xE4 gives EE BF A4; only bytes 80 to FF reach this point.
        out += static_cast<char>(escapeLead);
        out += static_cast<char>(0xBC | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
        bytes.remove_prefix(1);
    }
    return out;
}

std::string fileNameBytes(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == escapeLead && i + 2 < name.size()) {
            const auto second = static_cast<unsigned char>(name[i + 1]);
            const auto third = static_cast<unsigned char>(name[i + 2]);
            // Only EE BE xx and EE BF xx decode, the forms escapedFileName writes; EE BF A4 gives
            // 0xE4. Such a character in a name is read as an escape wherever it came from.
            if ((second == 0xBE || second == 0xBF) && third >= 0x80 && third <= 0xBF) {
                out += static_cast<char>(((second & 0x03) << 6) | (third & 0x3F));
                i += 2;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

fs::path programFolder()
{
    const char* folder = std::getenv("KIT_PROGRAM_DIR");
    if (folder && *folder)
        return folder;
    std::error_code error;
    // /proc/self/exe links to the running executable; when it cannot be read, the result is an
    // empty path.
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

}
