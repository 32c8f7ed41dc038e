#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

// An INI file held under an advisory lock (an open-file-description lock on
// the file itself, so no lock file lies beside it). Writers verify after
// locking that the path still names the locked file and start over when a
// replace got in between; readers take a shared lock so that they never see
// an append or a rewrite half done. Waiting accesses queue in the kernel and
// are served in turn, each at most KIT_INI_LOCK_WAIT_MS milliseconds (five
// seconds when unset).
//
// Whatever moment a writer is killed at, the file holds its old or its new
// content: a replace puts a complete new file in place in one step; an append
// within one page is one step for the kernel; a rewrite inside the file
// (where the folder takes no new file, or the disk has no room for a copy)
// first keeps what undoes it on disk (see UndoRecord.h). A full disk refuses
// a write that needs room and leaves the file as it was; a change that makes
// the file no longer is made inside it. Nothing here needs /proc.
namespace kit::ini {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    int get() const { return fd_; }
    int release();
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// No write permission for anyone: the counterpart of Windows' read-only flag,
// which holds for every user.
bool withoutWritePermission(const struct stat& status);

class LockedIni {
public:
    // Nothing when the file is missing or is no regular file, or its lock
    // stays taken beyond the wait.
    static std::optional<LockedIni> forReading(const std::filesystem::path& file);
    // Nothing when the file cannot be opened for writing, has no write
    // permission for anyone (read-only, for root as well: EACCES), is missing
    // and `create` is false, or its lock stays taken beyond the wait. The
    // kernel follows a symbolic link; a replace puts the new file beside the
    // file opened, so the link keeps naming it. A missing file is not created
    // here: replace() puts it in place complete, or nothing at all.
    static std::optional<LockedIni> forWriting(const std::filesystem::path& file, bool create);

    LockedIni(LockedIni&& other) = default;
    ~LockedIni();

    // The locked file's status; after replace() that of the new file.
    const struct stat& status() const { return status_; }

    bool readAll(std::string& text) const;

    // Whether an append of `size` bytes at `at` stays within one page, which
    // the kernel writes in one step, so that a kill cannot cut it.
    static bool appendsInOneStep(off_t at, std::size_t size);

    // Appends with one write at offset `at`, where appendsInOneStep; a short
    // write is undone.
    bool append(std::string_view bytes, off_t at);

    // True while the file does not exist yet (forWriting with `create`).
    bool isNew() const { return !fd_; }

    // Writes the text to a new file in the same folder with this file's
    // permissions and renames it over the path. Where the folder takes no new
    // file (no permission, read-only, a name too long), or the disk has no
    // room for a copy, rewrites this file in place from its first changed
    // byte on, where the disk has room for what the text adds. A missing file
    // is created with the text, unless another writer created it meanwhile
    // (EEXIST).
    bool replace(std::string_view text);

    // Gives up the lock and hands over the open file, which keeps it alive.
    UniqueFd release();

private:
    bool rewrite(std::string_view text);

    LockedIni(std::filesystem::path file, UniqueFd fd, const struct stat& status)
        : file_(std::move(file)), fd_(std::move(fd)), status_(status) {}

    std::filesystem::path file_;
    UniqueFd fd_;
    struct stat status_{};
};

}
