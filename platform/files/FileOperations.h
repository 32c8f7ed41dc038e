#pragma once

#include <QString>
#include <QStringList>

namespace kit {

// Files and folders named by Windows-form paths ("C:\CORVANE\TRACE\api.trc"),
// handled with Windows' rules. Every existing path component is matched
// without regard to case. Texts are Windows-1252 with CR LF line ends.
// Failures throw AppError: 53 File not found, 58 File already exists,
// 70 Permission denied, 75 Path/File access error, 76 Path not found (a
// folder on the way is missing).
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // True for an existing file (not a folder); false for an empty path.
    virtual bool fileExists(const QString& path) const = 0;
    virtual bool folderExists(const QString& path) const = 0;

    // Copies a file; an existing target is replaced, one that is read-only
    // refused (70). A missing source is 53.
    virtual void copyFile(const QString& source, const QString& target) = 0;

    // A read-only file is not deleted (75); a missing one is 53.
    virtual void deleteFile(const QString& path) = 0;

    // Creates one folder in an existing one; an existing folder or file of
    // that name is 58.
    virtual void createFolder(const QString& path) = 0;

    // Renames or moves a file or folder. An existing target is 58, unless it
    // is the source itself under another case, which takes the new spelling.
    virtual void rename(const QString& source, const QString& target) = 0;

    // The names of the files of a folder that match one of the patterns
    // ("*.ips", "*.ctl;*.prt"; "*" any run of characters, "?" one, "*.*"
    // every file), compared without regard to case and sorted so. Hidden files
    // (names starting with ".") are left out.
    virtual QStringList listFiles(const QString& folder, const QString& patterns) const = 0;

    // The lines of a text file; CR LF, LF and CR each end a line, and an end
    // at the end of the file adds no empty line.
    virtual QStringList readLines(const QString& path) const = 0;

    // Creates a file that does not exist yet with these lines, each ended by
    // CR LF; the file appears complete or not at all. A file (or anything
    // else) of that name is 58.
    virtual void createNewFile(const QString& path, const QStringList& lines) = 0;

    // Writes the file anew, every line ended by CR LF. The new file replaces
    // the old one at once, so no reader sees half of it. A read-only file is
    // not overwritten (75).
    virtual void writeLines(const QString& path, const QStringList& lines) = 0;
};

}
