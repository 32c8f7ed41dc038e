#pragma once

#include "platform/files/FileOperations.h"
#include "platform/paths/PathMapper.h"

#include <filesystem>

namespace kit {

// The file operations on this machine's files, the paths mapped by the
// PathMapper. A read-only file is one without write permission (for every
// user, or for the running one), the counterpart of Windows' read-only flag.
class NativeFileOperations : public FileOperations {
public:
    explicit NativeFileOperations(const PathMapper& paths);

    bool fileExists(const QString& path) const override;
    bool folderExists(const QString& path) const override;
    void copyFile(const QString& source, const QString& target) override;
    void deleteFile(const QString& path) override;
    void createFolder(const QString& path) override;
    void rename(const QString& source, const QString& target) override;
    QStringList listFiles(const QString& folder, const QString& patterns) const override;
    QStringList readLines(const QString& path) const override;
    void createNewFile(const QString& path, const QStringList& lines) override;
    void writeLines(const QString& path, const QStringList& lines) override;

private:
    std::filesystem::path native(const QString& path) const;

    const PathMapper& paths_;
};

}
