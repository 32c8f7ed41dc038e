#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// Which accounts may write a file, as the kernel decides it by the file's
// owner, group and mode bits (access control lists are not looked at). Root
// may write a file with any write permission; one without any is read-only
// for root as well (see withoutWritePermission).
namespace kit::ini {

bool mayWrite(uid_t account, const struct stat& file);

// Whether every account that may write the entry may also write `file`.
bool onlyWritersOf(const struct stat& file, const struct stat& entry);

// Whether every account that can move an entry of another account in the
// folder may write `file`: the folder is sticky or closed to others, and its
// owner may write the file.
bool onlyWritersMoveEntries(const struct stat& file, const struct stat& folder);

// The permissions that let every account that may read and write `file`
// read and write an entry with this owner and group, where that lets no one
// else do either; the owner's alone otherwise.
mode_t permissionsOfReadersAndWritersOf(const struct stat& file, const struct stat& entry);

}
