#include "platform/ini/WriteFailure.h"

#include <cerrno>

namespace kit::ini {

namespace {

thread_local WriteFailure last = WriteFailure::None;
thread_local int undoFolderError = 0;

}

WriteFailure lastWriteFailure()
{
    return last;
}

void noteWriteSuccess()
{
    last = WriteFailure::None;
    undoFolderError = 0;
}

void noteUndoFolderFailure(int error)
{
    undoFolderError = error;
}

void noteWriteFailure(int error, bool opening)
{
    if (undoFolderError != 0) {
        const bool full = undoFolderError == ENOSPC || undoFolderError == EDQUOT;
        undoFolderError = 0;
        last = full ? WriteFailure::UndoFolderFull : WriteFailure::UndoFolderNotWritable;
        return;
    }
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        last = WriteFailure::DiskFull;
        return;
    case EROFS:
        last = WriteFailure::FolderNotWritable;
        return;
    case EACCES:
    case EPERM:
        // Opening refuses a file without write permission; later, only the
        // folder refuses (no new file beside the old one, nor a new file).
        last = opening ? WriteFailure::ReadOnlyFile : WriteFailure::FolderNotWritable;
        return;
    default:
        last = WriteFailure::Other;
    }
}

}
