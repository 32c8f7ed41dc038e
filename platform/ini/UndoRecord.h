#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

// What undoes a change made inside a file (where no new file can take its
// place): the file's old size, its old bytes from some offset on and the new
// bytes written there, kept on disk and synced before the change starts, and
// dropped once it is complete and synced. One that is still there belongs to
// a writer that was killed half way, or to a machine that lost its power.
//
// A record lies in a shared folder that outlives a restart, $KIT_INI_UNDO_DIR,
// else /var/tmp (see platform/README.md), under a name that its writer makes
// up and creates anew, so no one can hold it in advance. The file itself
// names its waiting record in an extended attribute, so an access finds it
// without looking into the folder, and a file without one has none. Where
// the file's file system keeps no attribute, records are found by the file's
// identity, with which their names begin, in a listing of the folder. Every
// writer of the file, of whatever account, settles a waiting record under the
// file's write lock before it writes, and readers have a writer's open do it
// first: so no write lands on a torn file, and no record outlives the next
// write. Anyone may put a file into the shared folder, so an entry counts as
// a record only where nobody but accounts that may write the file could have
// made or changed it; only accounts that may read and write the file may read
// it.
namespace kit::ini {

// The folder of the records.
std::filesystem::path undoFolder();

// Whether a record of the open file (with this status) waits to be settled.
bool undoRecordWaits(int fd, const struct stat& file);

// Settles the records of the file (open for writing and locked, with this
// status), whoever kept them: puts the old bytes back while the file holds
// what the interrupted change can have left, each byte from the offset on the
// old or the new one (a kill stops a write after some part, a power loss
// keeps some of its pages). The new bytes whole are a change that was
// complete and stay; anything else was written since by a writer that does
// not settle records (a tool of its own) and stays as well. An entry that
// does not count as a record is left alone. True when no record waits any
// more.
bool settleUndoRecord(int fd, const struct stat& file);

// The record of one change inside the file.
class UndoRecord {
public:
    // Keeps the record of a change of this file (open for writing and
    // locked, with this status), complete and synced, and has the file name
    // it; nothing, with errno set, where that fails. Its writer may then be
    // killed at any moment: the record stays for the file's next access.
    static std::optional<UndoRecord> keep(int fd, const struct stat& file, off_t from, std::string_view oldBytes,
                                          std::string_view newBytes);

    // After the complete change: syncs the file, then forgets the record.
    void drop();

private:
    UndoRecord(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

    int fd_;
    std::string name_;
};

}
