/*
 * Decides whether the host box's text may be passed on as a remote host, refusing an invalid name
 * with an optional message box.
 */
#include "interface/remote/RemoteHostName.h"

#include "platform/prompt/Prompter.h"
#include "platform/reach/HostName.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// What the host box shows until a host is given.
const QString hostDesignText = u"IP Host-Name"_s;

}

bool takeRemoteHost(const QString& text, kit::Prompter& prompter, bool refusalShown)
{
    // The empty box and its design text (compared in any case) are never a host and never prompt.
    if (text.isEmpty() || text.compare(hostDesignText, Qt::CaseInsensitive) == 0)
        return false;
    if (kit::isValidHostName(text))
        return true;
    // Invalid text returns false either way; refusalShown only decides whether the user is told.
    if (refusalShown)
        prompter.message(u"\""_s + text + u"\" ist kein gültiger Rechnername und keine IP-Adresse.\n\r"
                                            u"Der Remote-Host wird nicht übernommen."_s,
                         kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
    return false;
}

}
