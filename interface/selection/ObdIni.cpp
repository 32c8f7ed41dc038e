#include "interface/selection/ObdIni.h"

#include "common/ini/IniAccess.h"
#include "common/trace/GeneralDate.h"
#include "interface/unit/Unit.h"
#include "platform/text/QtWindows1252.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr int unitCount = 16;

// Writes the bytes into a file that must not exist yet.
bool writeNewFile(const std::filesystem::path& file, const std::string& bytes)
{
    if (file.empty())
        return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool closed = ::close(fd) == 0;
    return written && closed;
}

}

ObdIni::ObdIni(const kit::PathMapper& paths, kit::IniAccess& ini, QString path)
    : paths_(paths)
    , ini_(ini)
    , path_(std::move(path))
{
}

bool ObdIni::create(const QDateTime& now)
{
    const QString comment = u";OBD.INI durch Quilmar erzeugt."_s + kit::generalDateText(now) + u"\r\n"_s;
    if (!writeNewFile(paths_.toNative(path_.toStdString()), kit::text::toWindows1252(comment)))
        return false;
    ini_.WriteIni(u"OBD"_s, u"PORT"_s, u"COM1"_s, path_);
    ini_.WriteIni(u"OBD"_s, u"Hardware"_s, u"OBD"_s, path_);
    ini_.WriteIni(u"OBD"_s, u"RETRY"_s, u"ON"_s, path_);
    ini_.WriteIni(u"UNIT_A"_s, u"PORT"_s, u"COM2"_s, path_);
    ini_.WriteIni(u"UNIT_A"_s, u"Hardware"_s, u"OBD"_s, path_);
    return true;
}

QStringList ObdIni::units()
{
    QStringList units;
    if (!ini_.ReadIni(u"OBD"_s, u"PORT"_s, path_).isEmpty())
        units += unitName(0);
    for (int position = 1; position < unitCount; ++position) {
        const QString unit = unitName(position);
        if (!ini_.ReadIni(u"UNIT_"_s + unit, u"PORT"_s, path_).isEmpty())
            units += unit;
    }
    return units;
}

}
