#pragma once

// Why the last write, key removal or section removal of the calling thread
// was refused, as far as a user can act on it. Set by every change; None
// after one that succeeded.
namespace kit::ini {

enum class WriteFailure {
    None,
    ReadOnlyFile,      // the file has no write permission
    FolderNotWritable, // the folder (or the whole drive) takes no change
    DiskFull,
    Other,             // a lock held too long, a line a value would inject, ...
};

WriteFailure lastWriteFailure();

// For the engine: the outcome of a change, from the error of its failing
// step; `opening` says whether the file itself refused to open for writing.
void noteWriteSuccess();
void noteWriteFailure(int error, bool opening);

}
