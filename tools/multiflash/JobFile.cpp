/*
 * Builds the names, section names and control-file text that the multi-flash scheduler derives
 * from a job file, a job number and an instance number. Each value the job file supplies is read
 * through the INI access passed in.
 */
#include "tools/multiflash/JobFile.h"

#include "common/ini/IniAccess.h"
#include "core/state/Conversions.h"
#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar::multiflash {

QString jobSection(int job)
{
    return u"MULTIFLASH"_s + QString::number(job);
}

int readJobCount(kit::IniAccess& ini, const QString& jobFile)
{
    const int count = toInteger(ini.ReadIni(u"Config"_s, u"Count"_s, jobFile));
    // A count above Capacity (99) is refused before any job table is sized.
    if (count > Capacity)
        throw kit::appError(9);
    // A negative count is clamped, so Count=-3 gives 0 jobs and callers can size their vectors
    // from the result without a check.
    return std::max(count, 0);
}

QString instanceFile(const QString& folder, int instance, const QString& extension)
{
    // Folder F, instance 3 and ".CTL" give F\MBE0003.CTL.
    return folder + u"\\MBE000"_s + QString::number(instance) + extension;
}

QString fatalCopy(const QString& folder, int instance, int job)
{
    return folder + u"\\MBE000"_s + QString::number(instance) + u"_err_JOB"_s + QString::number(job) + u".prt"_s;
}

QStringList controlFileLines(kit::IniAccess& ini, const QString& jobFile, int job)
{
    // The order of this list is the order of the lines in the control file.
    static const QStringList keys = {u"MF_PABD"_s,           u"MF_PSGBD"_s,      u"MF_SG_ADR"_s,
                                     u"MF_DATEN_DATEI"_s,    u"MF_PROGRAMM_DATEI"_s, u"MF_NAAB_DATEI"_s,
                                     u"MF_DIAGNOSEPROTOKOLL"_s, u"MF_FG_NUMMER"_s};
    QStringList lines {u"[MULTIFLASH]"_s};
    for (const QString& key : keys)
        lines += key + u'=' + ini.ReadIni(jobSection(job), key, jobFile);
    return lines;
}

}
