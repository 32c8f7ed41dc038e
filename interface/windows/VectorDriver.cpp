/*
 * Reads the CAN driver's registry values for each channel and turns them into the texts the CAN
 * window shows. Each channel's key is a fixed path with the channel number appended. listed reads
 * the hardware channel as a string, while the type, channel and index are read as DWORDs.
 */
#include "interface/windows/VectorDriver.h"

#include "core/helpers/Registry.h"
#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// A driver channel whose hardware channel reads this is not listed.
const QString unservedChannel = u"94"_s;

QString countedFromOne(std::optional<qint32> value)
{
    if (!value)
        throw kit::appError(94);
    // Widened to 64 bits first, so a stored 2147483647 gives "2147483648" instead of overflowing;
    // a stored 0 gives "1".
    return QString::number(qint64 {*value} + 1);
}

}

VectorDriver::VectorDriver(const kit::MachineRegistry& registry)
    : registry_(registry)
{
}

QString VectorDriver::key(int channel)
{
    // The number is appended straight to the last key name with no separator; channel 3 ends in
    // "3".
    return u"SOFTWARE\\VECTOR\\CANDriver 1.0\\Software\\Corvane"_s + QString::number(channel);
}

bool VectorDriver::listed(int channel) const
{
    const std::optional<QString> hwChannel = RegReadString(registry_, key(channel), u"hwChannel"_s);
    return hwChannel && *hwChannel != unservedChannel;
}

QString VectorDriver::typeName(std::optional<qint32> hwType)
{
    // A missing type reads as 0, which no case matches, so it shows Unknown.
    switch (hwType.value_or(0)) {
    case 1:
        return u"Virtual"_s;
    case 2:
        return u"CANcardX"_s;
    case 0x0F:
        return u"CANcardXL"_s;
    case 0x15:
        return u"CANcaseXL"_s;
    case 0x19:
        return u"CANboardXL"_s;
    default:
        return u"Unknown"_s;
    }
}

QString VectorDriver::hardwareType(int channel) const
{
    return typeName(RegReadDword(registry_, key(channel), u"hwType"_s));
}

QString VectorDriver::hardwareChannel(int channel) const
{
    return countedFromOne(RegReadDword(registry_, key(channel), u"hwChannel"_s));
}

QString VectorDriver::hardwareIndex(int channel) const
{
    return countedFromOne(RegReadDword(registry_, key(channel), u"hwIndex"_s));
}

}
