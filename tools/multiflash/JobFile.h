#pragma once

#include <QString>
#include <QStringList>

namespace kit {
class IniAccess;
}

namespace quilmar::multiflash {

// The most jobs and instances a job file may hold.
inline constexpr int Capacity = 99;

// The section of job i: "MULTIFLASH" and the number without leading zeros.
QString jobSection(int job);

// [Config] Count of the job file as a whole number. Throws AppError 13 when it
// is missing or no number, and 9 when it is above the capacity; below 1 there
// are no jobs.
int readJobCount(kit::IniAccess& ini, const QString& jobFile);

// The files of instance n in the job file's folder: "MBE000" with the number
// written right after it (instance 12 gives MBE00012), then the extension.
QString instanceFile(const QString& folder, int instance, const QString& extension);

// The copy of a protocol whose result is the fatal text: MBE000<n>_err_JOB<i>.prt.
QString fatalCopy(const QString& folder, int instance, int job);

// The nine lines of a job's control file MBE000<n>.CTL, read from the job's
// section: "[MULTIFLASH]", then MF_PABD to MF_FG_NUMMER, each as key=value.
QStringList controlFileLines(kit::IniAccess& ini, const QString& jobFile, int job);

}
