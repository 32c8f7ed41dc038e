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
    UndoFolderFull,        // the folder of undo records (undoFolder()) has no room
    UndoFolderNotWritable, // it takes no record
    Other,             // a lock held too long, a line a value would inject, ...
};

WriteFailure lastWriteFailure();

// For the engine: the outcome of a change, from the error of its failing
// step; `opening` says whether the file itself refused to open for writing.
void noteWriteSuccess();
void noteWriteFailure(int error, bool opening);
// A record that the change needed could not be kept; the change's failure
// that follows is this one.
void noteUndoFolderFailure(int error);

}
