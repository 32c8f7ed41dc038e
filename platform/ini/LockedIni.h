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
// an append or a rewrite half done. Both wait for another holder of the lock
// at most KIT_INI_LOCK_WAIT_MS milliseconds (five seconds when unset).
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

class LockedIni {
public:
    // Nothing when the file is missing or is no regular file, or its lock
    // stays taken beyond the wait.
    static std::optional<LockedIni> forReading(const std::filesystem::path& file);
    // Nothing when the file cannot be opened for writing, or is missing and
    // `create` is false, or its lock stays taken beyond the wait. A symbolic
    // link is followed, so a replace puts the new file where the link points.
    static std::optional<LockedIni> forWriting(const std::filesystem::path& file, bool create);

    LockedIni(LockedIni&& other) = default;
    ~LockedIni();

    // The locked file's status; after replace() that of the new file.
    const struct stat& status() const { return status_; }

    bool readAll(std::string& text) const;

    // Appends with one write at offset `at`; a short write is undone.
    bool append(std::string_view bytes, off_t at);

    // Writes the text to a new file in the same folder with this file's
    // permissions and renames it over the path. Where no new file can be made
    // there, rewrites this file in place.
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
