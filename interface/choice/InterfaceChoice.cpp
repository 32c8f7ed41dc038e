/*
 * Wraps the interface box's text and derives from it the upper-case name, the selection branch and
 * the remote mode, recomputing each on every call.
 */
#include "interface/choice/InterfaceChoice.h"

#include "platform/text/UpperCase.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

InterfaceChoice::InterfaceChoice(QString text)
    : text_(std::move(text))
{
}

QString InterfaceChoice::name() const
{
    return kit::text::upperCase(text_);
}

QString InterfaceChoice::classifiedName() const
{
    const QString upper = name();
    // E.g. "remote:diag" becomes "REMOTE:DIAG" and classifies as "REMOTE:", while "REMOTE" alone
    // lacks the colon and stays whole.
    return upper.startsWith(remoteModePrefix) ? remoteModePrefix : upper;
}

InterfaceBranch InterfaceChoice::branch() const
{
    static const std::pair<QString, InterfaceBranch> names[] = {
        {u"STD:CAN"_s, InterfaceBranch::Can},     {u"STD:OBD"_s, InterfaceBranch::Obd},
        {u"VEXAC"_s, InterfaceBranch::VexaCan},   {u"VEXA"_s, InterfaceBranch::Vexa},
        {u"KBUS"_s, InterfaceBranch::KernelBus},  {u"ADS"_s, InterfaceBranch::Ads},
        {u"REMOTE"_s, InterfaceBranch::Remote},   {remoteModePrefix, InterfaceBranch::RemoteMode},
        {u"ENET"_s, InterfaceBranch::Gateway},    {u"STD:OMITEC"_s, InterfaceBranch::Omitec},
    };
    const QString classified = classifiedName();
    // Only exact matches count, so the table's order does not matter and "VEXA" never matches
    // "VEXAC".
    for (const auto& [name, branch] : names) {
        if (name == classified)
            return branch;
    }
    return InterfaceBranch::Other;
}

QString InterfaceChoice::remoteMode() const
{
    // Drops the prefix's length from the upper-case name, e.g. "REMOTE:DIAG" gives "DIAG".
    return name().mid(remoteModePrefix.size());
}

bool InterfaceChoice::showsCan() const
{
    // Compares the raw text, so "std:can" is the Can branch yet showsCan is false.
    return text_ == u"STD:CAN"_s;
}

bool InterfaceChoice::showsVexa() const
{
    return text_ == u"VEXA"_s;
}

}
