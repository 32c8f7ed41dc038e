#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

// What undoes a change made inside a file (where no new file can take its
// place): the file's old size, its old bytes from some offset on and the new
// bytes written there, kept before the change starts and dropped once it is
// complete. One that is still there belongs to a writer that was killed half
// way. Every writer of the file, of whatever account, settles it under the
// file's write lock before it writes, and readers have a writer's open do it
// first: so no write lands on a torn file, and no record outlives the next
// write.
//
// The records of all accounts lie in one shared folder, $KIT_INI_UNDO_DIR,
// else /dev/shm, under the file's identity (see platform/README.md). Anyone may
// put a file there, so an entry counts as a record only where nobody but
// accounts that may write the file itself could have made, changed or moved
// it: no one changes a file through a record who could not change the file.
namespace kit::ini {

// Where the record of the file with this status lies; none without a shared
// folder that only accounts that may write the file could move entries of.
std::optional<std::filesystem::path> undoRecordFor(const struct stat& file);

// Whether a record waits there to be settled.
bool undoRecordWaits(const std::filesystem::path& record);

// Whether a draft of this account's record is left there, by a writer killed
// while keeping it; a writer's open removes it.
bool undoDraftLeft(const std::filesystem::path& record);

// Keeps the record of a change of this file (open for writing and locked,
// with this status), complete or not at all: a half-written record is never
// taken for one. It may be written, and so settled, by every account that may
// write the file.
bool keepUndoRecord(const std::filesystem::path& record, const std::filesystem::path& file, const struct stat& status,
                    off_t oldSize, off_t from, std::string_view oldBytes, std::string_view newBytes);

// Settles the record of this file (open for writing and locked), whoever
// kept it: puts the old bytes back while the file holds what the interrupted
// change can have left: from the offset on, the old bytes with a leading part
// overwritten by the new ones, or the new bytes cut short. The new bytes whole
// are a change that was complete and stay; anything else was written since by
// a writer that does not settle records (a tool of its own) and stays as well.
// An entry that does not count as a record is left alone. True when no record
// waits any more.
bool undoInterruptedChange(const std::filesystem::path& record, const std::filesystem::path& file, int fd);

// After a complete change.
void dropUndoRecord(const std::filesystem::path& record);

}
