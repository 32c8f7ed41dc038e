/*
 * Implements the file operations on the native file system. Each Windows-form path goes through
 * the path mapper to a native path and is checked with stat, and system errors become the kit's
 * AppError numbers. Every write goes through LockedIni's replace, which swaps in the new content
 * at once. Every read loads the whole file. Text is converted between Windows-1252 and QString
 * with CR LF line ends, and a listing filters case-folded names with a wildcard matcher.
 */
#include "platform/files/NativeFileOperations.h"

#include "platform/error/FileErrors.h"
#include "platform/ini/LockedIni.h"
#include "platform/text/QtWindows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kit {

namespace {

namespace fs = std::filesystem;

// A failed system call's error as the number Windows gives; the operations
// differ in what they report for a denied access.
AppError failure(int error, const AppError& accessDenied)
{
    // ENOENT and ENOTDIR mean a component on the way is missing or is no folder, hence 76; any
    // error not listed is 75.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return pathNotFound();
    case EEXIST:
        return fileAlreadyExists();
    // Callers differ on a denied access: copyFile and createFolder pass 70, while deleteFile,
    // rename and writeLines pass 75.
    case EACCES:
    case EPERM:
    case EROFS:
        return accessDenied;
    default:
        return pathFileAccessError();
    }
}

bool statOf(const fs::path& path, struct stat& status)
{
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

bool isFolder(const fs::path& path)
{
    struct stat status {};
    return statOf(path, status) && S_ISDIR(status.st_mode);
}

// The folder that holds the path must exist (76 otherwise).
void requireFolderOf(const fs::path& path)
{
    // An empty path has no folder, so it is 76 rather than 53.
    if (path.empty())
        throw pathNotFound();
    const fs::path folder = path.parent_path();
    // A bare name such as "a.txt" has an empty parent, which stands for the current folder.
    if (!isFolder(folder.empty() ? fs::path(".") : folder))
        throw pathNotFound();
}

bool isReadOnly(const fs::path& path, const struct stat& status)
{
    // Read-only when ini::withoutWritePermission judges the mode to grant no write, or when
    // access() says this process may not write.
    return ini::withoutWritePermission(status) || ::access(path.c_str(), W_OK) != 0;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    // Device and inode identify one file, so two spellings that reach the same file compare equal.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The status of an existing file; 76 when its folder is missing, 53 when the
// file is, or the path names no file.
struct stat existingFile(const fs::path& path)
{
    struct stat status {};
    // A failed stat is 76 when the folder is missing and 53 otherwise.
    if (!statOf(path, status)) {
        requireFolderOf(path);
        throw fileNotFound();
    }
    // A folder or any other entry that is not a regular file is 53 as well.
    if (!S_ISREG(status.st_mode))
        throw fileNotFound();
    return status;
}

std::string readBytes(const fs::path& path)
{
    // Called only for its checks, so 76 or 53 comes before any open.
    existingFile(path);
    const ini::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        throw failure(errno, permissionDenied());
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // An interrupted read is retried; any other read error is 75.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw pathFileAccessError();
        // A read of zero bytes marks the end of the file; the loop ends only here or by a throw.
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Replaces the file's content at once (a new file renamed over it), so a
// reader sees the old or the new text, never a part.
void writeBytes(const fs::path& path, std::string_view bytes, const AppError& readOnly, const AppError& accessDenied)
{
    requireFolderOf(path);
    struct stat status {};
    const bool existed = statOf(path, status);
    // A folder or device of that name is 75 and is not replaced.
    if (existed && !S_ISREG(status.st_mode))
        throw pathFileAccessError();
    // The caller chooses the error for an existing read-only file.
    if (existed && isReadOnly(path, status))
        throw readOnly;
    // A file that was not there appears complete or not at all.
    std::optional<ini::LockedIni> file = ini::LockedIni::forWriting(path, true);
    if (!file || !file->replace(bytes))
        throw failure(errno, accessDenied);
}

std::string crLfLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + u"\r\n"_s;
    // The line ends are added before the conversion, and an empty list gives an empty file.
    return text::toWindows1252(text);
}

// The last component of a Windows-form path as it is written.
std::string lastComponent(const QString& path)
{
    // Both separators count. With neither, lastIndexOf gives -1 and the whole path is the
    // component, so "C:\A\Foo.TXT" gives "Foo.TXT".
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(slash + 1).toStdString();
}

bool matches(QStringView name, QStringView pattern)
{
    // Matches wildcards with backtracking to the last star. n and p index the name and the
    // pattern, starAt is the last "*" seen, and starName is how far into the name that star
    // reaches.
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        // "?" takes any one character, and other characters must be equal; the caller case-folds
        // both sides.
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            starName = n;
        } else if (starAt >= 0) {
            // The last "*" takes one more character.
            p = starAt + 1;
            // For "a.ips" against "*.ips", the star first takes nothing and "a" fails against ".".
            // The star then takes "a", and ".ips" matches the rest.
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    // An unmatched rest of the pattern fails, as "abcd" does against the name "abc".
    return p == pattern.size();
}

}

NativeFileOperations::NativeFileOperations(const PathMapper& paths)
    : paths_(paths)
{
}

fs::path NativeFileOperations::native(const QString& path) const
{
    // An empty path becomes an empty native path, which statOf and requireFolderOf treat as
    // absent.
    if (path.isEmpty())
        return {};
    return paths_.toNative(path.toStdString());
}

bool NativeFileOperations::fileExists(const QString& path) const
{
    struct stat status {};
    return statOf(native(path), status) && S_ISREG(status.st_mode);
}

bool NativeFileOperations::folderExists(const QString& path) const
{
    return isFolder(native(path));
}

void NativeFileOperations::copyFile(const QString& source, const QString& target)
{
    // The whole source is read first, so a missing source is 53 before the target is touched.
    const std::string bytes = readBytes(native(source));
    writeBytes(native(target), bytes, permissionDenied(), permissionDenied());
}

void NativeFileOperations::deleteFile(const QString& path)
{
    const fs::path file = native(path);
    // existingFile throws 76 or 53 first, and a read-only file is refused as 75 before unlink.
    if (isReadOnly(file, existingFile(file)))
        throw pathFileAccessError();
    if (::unlink(file.c_str()) != 0)
        throw failure(errno, pathFileAccessError());
}

void NativeFileOperations::createFolder(const QString& path)
{
    const fs::path folder = native(path);
    struct stat status {};
    // Anything at that path is 58, and this check comes before the one for a missing parent folder
    // (76).
    if (statOf(folder, status))
        throw fileAlreadyExists();
    requireFolderOf(folder);
    // The process umask narrows the 0777 mode.
    if (::mkdir(folder.c_str(), 0777) != 0)
        throw failure(errno, permissionDenied());
}

void NativeFileOperations::rename(const QString& source, const QString& target)
{
    const fs::path from = native(source);
    struct stat fromStatus {};
    if (!statOf(from, fromStatus)) {
        requireFolderOf(from);
        throw fileNotFound();
    }
    fs::path to = native(target);
    requireFolderOf(to);
    struct stat toStatus {};
    // An existing target is allowed only when it is the source itself. The written last component
    // then replaces the mapper's, so renaming "foo.txt" to "FOO.txt" takes the new spelling.
    if (statOf(to, toStatus)) {
        const std::string written = lastComponent(target);
        // An empty, "." or ".." last component cannot name a new spelling, so it is 58.
        if (!sameFile(fromStatus, toStatus) || written.empty() || written == "." || written == "..")
            throw fileAlreadyExists();
        to = to.parent_path() / written;
    }
    // RENAME_NOREPLACE makes the kernel refuse a target that appeared after the check, and its
    // EEXIST maps to 58.
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL)
        result = ::rename(from.c_str(), to.c_str()); // a file system that cannot refuse to replace
    if (result == 0)
        return;
    // Only a regular file that crosses file systems (EXDEV) is copied. A folder across them, or
    // any other failure, maps through failure with 75 for a denied access.
    if (errno != EXDEV || !S_ISREG(fromStatus.st_mode))
        throw failure(errno, pathFileAccessError());
    // Another file system: the file moves as a copy.
    writeBytes(to, readBytes(from), pathFileAccessError(), pathFileAccessError());
    // The source is removed only after the copy is in place, so a failed unlink leaves both files.
    if (::unlink(from.c_str()) != 0)
        throw failure(errno, pathFileAccessError());
}

QStringList NativeFileOperations::listFiles(const QString& folder, const QString& patterns) const
{
    const fs::path where = native(folder);
    if (!isFolder(where))
        throw pathNotFound();
    QStringList wanted;
    // Empty entries between semicolons are skipped, and each pattern is trimmed and case-folded
    // like the names. "*.*" becomes "*" so that names without a dot match too.
    for (const QString& each : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = each.trimmed().toCaseFolded();
        wanted.append(pattern == u"*.*"_s ? u"*"_s : pattern);
    }
    // When no usable pattern is left, every file is listed.
    if (wanted.isEmpty())
        wanted.append(u"*"_s);

    QStringList names;
    std::error_code error;
    // A folder that cannot be read, or an error midway, ends the listing with the names gathered
    // so far.
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        std::error_code ignored;
        // Hidden names and entries that are not regular files are skipped; is_regular_file follows
        // symbolic links.
        if (entry.starts_with('.') || !fs::is_regular_file(it->path(), ignored))
            continue;
        const QString name = QString::fromStdString(entry);
        const QString folded = name.toCaseFolded();
        if (std::any_of(wanted.begin(), wanted.end(), [&](const QString& pattern) { return matches(folded, pattern); }))
            names.append(name);
    }
    // Names are ordered case-insensitively, and a plain comparison breaks ties so that "A.txt"
    // always sorts before "a.txt".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QStringList NativeFileOperations::readLines(const QString& path) const
{
    const std::string bytes = readBytes(native(path));
    QStringList lines;
    std::size_t begin = 0;
    // For "a\r\nb\n" the lines are "a" and "b"; "a\n\nb" gives "a", "" and "b".
    while (begin < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = bytes.size();
        lines.append(text::fromWindows1252(std::string_view(bytes).substr(begin, end - begin)));
        begin = end + 1;
        // CR followed by LF is one line end, so the LF is skipped too, while LF followed by CR
        // counts as two.
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++begin;
    }
    return lines;
}

void NativeFileOperations::createNewFile(const QString& path, const QStringList& lines)
{
    const fs::path file = native(path);
    requireFolderOf(file);
    struct stat status {};
    // lstat also sees a dangling symbolic link or any other entry, and each of these is 58.
    if (::lstat(file.c_str(), &status) == 0)
        throw fileAlreadyExists();
    std::optional<ini::LockedIni> created = ini::LockedIni::forWriting(file, true);
    // The lstat found nothing, so a file LockedIni reports as not new was created since then, and
    // that is 58 too.
    if (created && !created->isNew())
        throw fileAlreadyExists();
    if (!created || !created->replace(crLfLines(lines)))
        throw failure(errno, pathFileAccessError());
}

void NativeFileOperations::writeLines(const QString& path, const QStringList& lines)
{
    // writeLines reports an existing read-only file and every denied access as 75.
    writeBytes(native(path), crLfLines(lines), pathFileAccessError(), pathFileAccessError());
}

}
