/*
 * Reads version information through the kit by the file's native path. The product version is
 * split from two 32-bit halves.
 */
#include "core/helpers/GetProductVersion.h"

#include "platform/fileversion/FileVersion.h"

namespace quilmar {

void reportNoVersionInfo(kit::Prompter& prompter, const QString& file)
{
    prompter.message("Es konnte keine Versions-Info der Datei: \n\r" + file + "\n\rermittelt werden!", kit::BoxStyle::OkOnly, QString());
}

QString GetProductVersion(kit::Prompter& prompter, const kit::PathMapper& paths, const QString& file)
{
    const kit::pe::VersionInfo info = kit::productVersionInfo(paths.toNative(file.toStdString()));
    switch (info.status) {
    // Only this status shows a box; NoFixedInfo stays silent.
    case kit::pe::VersionInfo::Status::None:
        reportNoVersionInfo(prompter, file);
        return {};
    case kit::pe::VersionInfo::Status::NoFixedInfo:
        return {};
    case kit::pe::VersionInfo::Status::Found:
        break;
    }
    return QStringLiteral("%1.%2.%3.%4")
        .arg(info.productVersionHigh >> 16)
        .arg(info.productVersionHigh & 0xFFFF)
        .arg(info.productVersionLow >> 16)
        .arg(info.productVersionLow & 0xFFFF);
}

}
