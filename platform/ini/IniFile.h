#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// INI files with the Windows profile rules. Texts are the file's own bytes
// (Windows-1252); section and key names compare without regard to case (the
// letters of Windows-1252); the first match wins; values are trimmed and one
// pair of enclosing quotes is dropped on read; a leading UTF-8 byte-order mark
// is no part of the first line. A missing file, section or key reads as
// nothing. Writes keep every other byte of the file and end new lines with
// CR LF. Under an advisory lock they replace the file atomically, or, for a
// new key at the end of the last section or a new section, append the whole
// line(s) in one write: a reader never sees half a line or half a file, and
// neither does a writer killed half way leave one. Where the file's folder
// takes no temporary file (read-only, while the file itself is writable), or
// the disk has no room for one and the change makes the file no longer (a
// removed key or section, a shorter value), the file is rewritten in place
// under the lock instead, as Windows does, with its old bytes kept aside
// until the rewrite is complete (see LockedIni.h).
// A file without write permission is read-only for every user, root included.
//
// Waiting accesses are served in turn, each at most KIT_INI_LOCK_WAIT_MS
// milliseconds (five seconds when unset); a lock that another holder keeps
// longer makes the access fail as a missing file or a failed write does.
// Why a change failed: lastWriteFailure() (WriteFailure.h).
namespace kit::ini {

std::optional<std::string> read(const std::filesystem::path& file, std::string_view section, std::string_view key);

// Writes key=value, creating the file, the section (at the end of the file) or
// the key (at the end of its section) as needed; a file that did not exist
// comes complete or not at all. False on an I/O failure, a read-only file, or
// when a name or value would inject a line (CR, LF, "]" in a section name,
// "=" in a key, a key starting with ";" or "[", a blank name); then the file
// stays untouched.
bool write(const std::filesystem::path& file, std::string_view section, std::string_view key, std::string_view value);

// What to write so that read() gives back exactly `value`: the value itself,
// or the value in one more pair of quotes where trimming or dropping quotes
// would change it.
std::string protectedValue(std::string_view value);

// Names in file order, each once (as first spelled), without the empty
// name of a "[]" line; keys of the first section of that name.
std::vector<std::string> sectionNames(const std::filesystem::path& file);
std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section);

// True when the section or key existed and was removed. Every section of the
// name goes, and every line of the key in the first such section, so that no
// later duplicate comes to light.
bool deleteSection(const std::filesystem::path& file, std::string_view section);
bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key);

}
