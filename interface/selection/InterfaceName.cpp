/*
 * Turns the interface box's text into a comparison key and that key into a selection branch.
 * classifiedName has to come first, because branchOf compares exactly and case-sensitively against
 * upper-case names.
 */
#include "interface/selection/InterfaceName.h"

#include "platform/text/UpperCase.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

QString classifiedName(const QString& interfaceText)
{
    // "remote:xyz" yields "REMOTE:", so every mode shares one branch. "Remote" alone is shorter
    // than the prefix and becomes "REMOTE", the Remote branch.
    if (kit::text::upperCase(interfaceText.left(remoteModePrefix.size())) == remoteModePrefix)
        return remoteModePrefix;
    return kit::text::upperCase(interfaceText);
}

InterfaceBranch branchOf(const QString& classifiedName)
{
    static const std::pair<QString, InterfaceBranch> names[] = {
        {u"STD:CAN"_s, InterfaceBranch::Can},     {u"STD:OBD"_s, InterfaceBranch::Obd},
        {u"VEXAC"_s, InterfaceBranch::VexaCan},   {u"VEXA"_s, InterfaceBranch::Vexa},
        {u"KBUS"_s, InterfaceBranch::KernelBus},  {u"ADS"_s, InterfaceBranch::Ads},
        {u"REMOTE"_s, InterfaceBranch::Remote},   {remoteModePrefix, InterfaceBranch::RemoteMode},
        {u"ENET"_s, InterfaceBranch::Gateway},    {u"STD:OMITEC"_s, InterfaceBranch::Omitec},
    };
    // Exact match only, so "VEXAC" never matches "VEXA"; any name not listed falls to Other.
    for (const auto& [name, branch] : names) {
        if (name == classifiedName)
            return branch;
    }
    return InterfaceBranch::Other;
}

}
