/*
 * Shows a help message for the interface version label on a right click: where the version comes
 * from and what its green and red text colours mean.
 */
#include "interface/extras/VersionLabelHelp.h"

#include "core/controls/MouseButtons.h"
#include "platform/prompt/Prompter.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quilmar {

void Label_Interface_Version_MouseDown(kit::Prompter& prompter, int button, int, float, float)
{
    // Other buttons do nothing; shift and position are not used.
    if (button != rightButton)
        return;
    const QStringList lines = {
        u"Interface Software Version:"_s,
        QString(),
        u"Wenn der Interface Treiber die Software Version liefert,"_s,
        u"kann diese Information durch CORVANE ermittelt werden."_s,
        u"Entspricht diese Versions-Info der Information,"_s,
        u"die in der Datei -toolversionen.asc- abgelegten Version des Interfaces,"_s,
        u"wird die Textfarbe auf -grün- umgestellt."_s,
        u"Stimmen die Versionsinfos nicht überein,"_s,
        u"wird die Textfarbe auf -rot- umgestellt."_s,
    };
    // The lines are joined with \n\r, the line break the other messages here also use; the empty
    // second line leaves a blank line after the heading.
    prompter.message(lines.join(u"\n\r"_s), kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
}

}
