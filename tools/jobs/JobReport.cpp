/*
 * Writes a job report into the program folder, then hands its full path to the show callback; when
 * the write throws, nothing is shown.
 */
#include "tools/jobs/JobReport.h"

#include "common/paths/JoinPath.h"
#include "platform/files/FileOperations.h"

namespace quilmar {

JobReport::JobReport(kit::FileOperations& files, QString programFolder, std::function<void(const QString&)> show)
    : files_(files)
    , programFolder_(std::move(programFolder))
    , show_(std::move(show))
{
}

void JobReport::write(const QString& fileName, const QStringList& lines)
{
    const QString path = kit::joinPath(programFolder_, fileName);
    // The appended empty line yields the extra line break after the last line.
    files_.writeLines(path, lines + QStringList {QString()});
    show_(path);
}

}
