#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

// What undoes a change made inside a file (where no new file can take its
// place): the file's old size, its old bytes from some offset on and the new
// bytes written there, kept in the user's runtime folder under the file's
// identity before the change starts. The record goes once the change is
// complete; one that is still there belongs to a writer that was killed half
// way, and the next writer of this user that locks the file puts the old
// content back. Only then: writers of other users (other runtime folders)
// may have written since, and their changes stand.
namespace kit::ini {

// Where the record of the file with this status lies; none without a private
// runtime folder.
std::optional<std::filesystem::path> undoRecordFor(const struct stat& file);

// Keeps the record complete or not at all: a half-written record is never
// taken for one.
bool keepUndoRecord(const std::filesystem::path& record, const std::filesystem::path& file, off_t oldSize, off_t from,
                    std::string_view oldBytes, std::string_view newBytes);

// Drops the record of this file (open for writing and locked). Puts the old
// bytes back first while the file holds what the interrupted change can have
// left: from the offset on, the old bytes with a leading part overwritten by
// the new ones, or the new bytes cut short. The new bytes whole are a change
// that was complete and stay; anything else was written since and stays as
// well. True when no record is left.
bool undoInterruptedChange(const std::filesystem::path& record, const std::filesystem::path& file, int fd);

void dropUndoRecord(const std::filesystem::path& record);

// Drops a half-written record. A record is drafted under the file's write
// lock, so a draft that a holder of either lock finds is a killed writer's.
void dropUndoDraft(const std::filesystem::path& record);

}
