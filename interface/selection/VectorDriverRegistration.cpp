/*
 * Reads and deletes the runtime's Vector channel keys through the machine registry. units() and
 * removeRegistrations() both ask counts() for each channel 0 to 15, so the units listed are
 * exactly the keys that would be deleted.
 */
#include "interface/selection/VectorDriverRegistration.h"

#include "core/helpers/Registry.h"
#include "interface/unit/Unit.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString applicationKey = u"SOFTWARE\\VECTOR\\CANDriver 1.0\\Software"_s;
const QString channelKey = u"Corvane"_s;
constexpr int channelCount = 16;

}

VectorDriverRegistration::VectorDriverRegistration(kit::MachineRegistry& registry)
    : registry_(registry)
{
}

void VectorDriverRegistration::removeRegistrations()
{
    for (int channel = 0; channel < channelCount; ++channel) {
        // RegDeleteSubKey gets the application key and the channel's key separately, e.g.
        // "Corvane7" for channel 7.
        if (counts(channel))
            RegDeleteSubKey(registry_, applicationKey, channelKey + QString::number(channel));
    }
}

QStringList VectorDriverRegistration::units() const
{
    QStringList units;
    for (int channel = 0; channel < channelCount; ++channel) {
        if (counts(channel))
            units += unitName(channel);
    }
    return units;
}

bool VectorDriverRegistration::counts(int channel) const
{
    // The read path joins the application key, a backslash and the channel key. A read that yields
    // no value makes the channel not count.
    const auto value = RegReadString(registry_, applicationKey + u'\\' + channelKey + QString::number(channel), u"hwChannel"_s);
    return value && *value != u"94"_s;
}

}
