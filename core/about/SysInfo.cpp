/*
 * Reads registry values as text and starts the system information program from where the registry
 * names it. StartSysInfo calls findAndStart. findAndStart takes the MSINFO PATH value first.
 * Otherwise it joins the Shared Tools Location folder with MSINFO32.EXE and requires that file to
 * exist. start refuses an empty path. A false result or a caught exception ends in one plain box
 * saying the information is not available.
 */
#include "core/about/SysInfo.h"

#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "platform/error/AppError.h"
#include "platform/text/QtWindows1252.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

constexpr std::size_t valueBuffer = 1024;

}

std::optional<QString> GetKeyValue(const kit::MachineRegistry& registry, const QString& keyName, const QString& valueName)
{
    const std::optional<kit::RegistryValue> value
        = registry.value(kit::text::toWindows1252(keyName), kit::text::toWindows1252(valueName));
    if (!value)
        return std::nullopt;
    switch (value->type) {
    case kit::RegistryValue::Type::String: {
        std::string text = value->text;
        // The limit counts a terminating zero: 1023 characters fit, 1024 give nothing. A trailing
        // zero stored with the value is then dropped.
        if (text.size() + 1 > valueBuffer)
            return std::nullopt;
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        return kit::text::fromWindows1252(text);
    }
    case kit::RegistryValue::Type::Dword:
        // The number is read as signed 32 bits, so 0xFFFFFFFF shows as "-1".
        return QString::number(static_cast<qint32>(value->number));
    default:
        return QString();
    }
}

SysInfo::SysInfo(const Services& services)
    : services_(services)
{
}

void SysInfo::StartSysInfo()
{
    bool started = false;
    try {
        // Both exception kinds are swallowed, so they end in the same box as a program that was
        // not found.
        started = findAndStart();
    } catch (const kit::AppError&) {
    } catch (const std::exception&) {
    }
    if (!started)
        services_.prompter.message(u"Systeminformationen sind momentan nicht verfügbar"_s, kit::BoxStyle::OkOnly, QString());
}

bool SysInfo::findAndStart()
{
    // A PATH value that exists is used alone, even when empty: start then returns false, and the
    // folder value is not tried.
    if (const auto program = GetKeyValue(services_.registry, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s, u"PATH"_s))
        return start(*program);
    const auto folder = GetKeyValue(services_.registry, u"SOFTWARE\\Microsoft\\Shared Tools Location"_s, u"MSINFO"_s);
    if (!folder)
        return false;
    const QString program = kit::joinPath(*folder, u"MSINFO32.EXE"_s);
    // Only the folder route checks that the file exists. The PATH route hands its path to the
    // process starter unchecked.
    return kit::FileExists(services_.paths, program) && start(program);
}

bool SysInfo::start(const QString& program)
{
    if (program.isEmpty())
        return false;
    services_.processes.start({program, {}, {}, kit::WindowStyle::NormalFocus});
    return true;
}

}
