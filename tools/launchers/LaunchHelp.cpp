/*
 * Shows the help texts of the launch buttons: each MouseDown handler hands its lines to show,
 * which displays them in one information box only for the right button. Shift state and position
 * are ignored.
 */
#include "tools/launchers/LaunchHelp.h"

#include "core/controls/MouseButtons.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "platform/prompt/Prompter.h"

#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {


// Lines are joined with "\n\r"; an empty line in the list gives a blank line in the box. Any
// button other than rightButton shows nothing.
void show(kit::Prompter& prompter, int button, const QStringList& lines)
{
    if (button == rightButton)
        prompter.message(lines.join(u"\n\r"_s), kit::BoxStyle::OkOnly + kit::BoxStyle::Information, QString());
}

}

LaunchHelp::LaunchHelp(kit::Prompter& prompter, ToolFolderTable& tools)
    : prompter_(prompter)
    , tools_(tools)
{
}

void LaunchHelp::Command14_MouseDown(int button, int, float, float)
{
    show(prompter_, button,
         {u"Öffnet den IFH_Server mit der in Quilmar eingestellten Schnittstelle (Interface)."_s,
          u"Dabei wird der Rechner zu einem Remote-Host für andere Anwender,"_s,
          u"die somit über Schnittstelle 'Remote' und den Rechnernamen des 'Anbieters'"_s,
          u"auf das 'Fahrzeug' zugreifen können."_s});
}

void LaunchHelp::Command5_MouseDown(int button, int, float, float)
{
    // The empty QString after the heading leaves a blank line before the list of applications.
    show(prompter_, button,
         {u"Schließt alle flashrelevanten Anwendungen:"_s, QString(), u"CORVANE Rigbox 32-Bit"_s,
          u"Sparlint <Ver.4.x - Sparlint Windows Application"_s, u"Yarrow Flasher   YRF"_s, u"BRAX - Loader"_s,
          u"HotSync Manager (PALM)"_s, u"CORVANE Server"_s, u"IFH Server"_s});
}

void LaunchHelp::Command7_MouseDown(int button, int, float, float)
{
    // The check comes first so that a left press does not look up the tool table.
    if (button != rightButton)
        return;
    // The tool's folder with its backslash: the program's path without "Braxload.EXE".
    const QString folder = (tools_.app(toolfile::TestProcedureToolKey).folder + u"\\Braxload.EXE"_s).chopped(12);
    show(prompter_, button,
         {u"Öffnet BRAX-QVR mit der in Quilmar eingestellten Schnittstelle (Interface)."_s,
          u"Zum öffnen muss die Baureihenspezifische QVR_XXX.IPO unter "_s + folder + u"SGdat abgelegt sein."_s});
}

void LaunchHelp::Command1_MouseDown(int button, int, float, float)
{
    // Command1 and Command4 share the CabdFormat lines; only this help mentions the ZB number
    // write.
    show(prompter_, button,
         {u"Startet Sparlin mit den in Quilmar eingestellten Parametern."_s, u"Die Einträge:"_s,
          u"CabdFormat in der Sparlin.ini und in der Ferlin.ini werden"_s,
          u"in Abhängigkeit der Option: Komfortmode oder Expertmode"_s, u"auf IPS bzw. IPO geändert."_s,
          u"Ebenfalls wird die Zusbaunummer in die Ferlin.ini geschrieben."_s});
}

void LaunchHelp::Command3_MouseDown(int button, int, float, float)
{
    show(prompter_, button, {u"Öffnet das Rigbox32 mit der in Quilmar eingestellten Schnittstelle (Interface)."_s});
}

void LaunchHelp::Command4_MouseDown(int button, int, float, float)
{
    show(prompter_, button,
         {u"Startet YRF mit den in Quilmar eingestellten Parametern."_s, u"Die Einträge:"_s,
          u"CabdFormat in der Sparlin.ini und in der Ferlin.ini werden"_s,
          u"in Abhängigkeit der Option: Komfortmode oder Expertmode"_s, u"auf IPS bzw. IPO geändert."_s});
}

}
