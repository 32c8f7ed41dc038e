#pragma once

#include <QString>

namespace kit {
class Prompter;
}

namespace quilmar {

// Whether the host box's text is a host to hand on to REMOTE.INI or the
// runtime INI: a host name or numeric address, not the box's design text.
// Any other text that is not empty is refused with a box where refusalShown
// is set, so that the host written before is not used unseen.
bool takeRemoteHost(const QString& text, kit::Prompter& prompter, bool refusalShown);

}
