/*
 * Opens trace and log files in the user's editor for the menu commands. Each command builds a list
 * of candidate paths and passes it to open, which runs inside a step runner under the command's
 * procedure name. open opens the first path that exists, or shows the command's not-found message.
 * The runtime traces take their folder from the TraceFolder. The error and CAN logs try the flash
 * tool's log folder first, then the folder the tool table gives for an INI key. Every command
 * except the Quilmar1 trace clears the program state's FileText before looking.
 */
#include "interface/traces/TraceViewers.h"

#include "common/errors/StepRunner.h"
#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "core/editor/OpenInEditor.h"
#include "core/paths/ToolFileNames.h"
#include "core/paths/ToolFolder.h"
#include "core/state/ProgramState.h"
#include "interface/traces/TraceFolder.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace quilmar {

TraceViewers::TraceViewers(const MainWindowServices& services, TraceFolder& traceFolder)
    : services_(services)
    , traceFolder_(traceFolder)
{
}

void TraceViewers::Quilmar1trc_anzeigen_Click()
{
    // A single place, the program folder, and FileText is left as it is.
    open(u"Quilmar1trc_anzeigen_Click"_s, {kit::joinPath(services_.programFolder, u"Quilmar1.trc"_s)},
         u"Kein Quilmar1-Trace zum öffnen vorhanden!"_s);
}

void TraceViewers::IFH_anzeigen_Click()
{
    runtimeTrace(u"IFH_anzeigen_Click"_s, u"ifh.trc"_s, u"Kein IFH-Trace zum öffnen vorhanden!"_s);
}

void TraceViewers::API_anzeigen_Click()
{
    runtimeTrace(u"API_anzeigen_Click"_s, u"api.trc"_s, u"Kein API-Trace zum öffnen vorhanden!"_s);
}

void TraceViewers::error_anzeigen_Click()
{
    services_.state.FileText.clear();
    open(u"error_anzeigen_Click"_s, logPlaces(u"error1.log"_s, toolfile::FlashIniKey),
         u"Kein Error1.log zum öffnen gefunden! Der Trace ist erst nach dem ersten Start von Sparlint vorhanden."_s);
}

void TraceViewers::CANtrc_anzeigen_Click()
{
    services_.state.FileText.clear();
    open(u"CANtrc_anzeigen_Click"_s, logPlaces(u"can32.vlf"_s, toolfile::RuntimeIniKey),
         u"Kein can32.vlf zum öffnen gefunden! Der Trace ist erst nach dem ersten Start von CORVANE mit Vector "
         u"CAN-Inteface vorhanden."_s);
}

// The log in the flash tool's log folder, then in the folder the table names
// for the tool's INI file; an empty log folder is not looked in.
QStringList TraceViewers::logPlaces(const QString& file, const QString& iniKey)
{
    QStringList places;
    if (const QString folder = logFolder(); !folder.isEmpty())
        places += kit::joinPath(folder, file);
    if (const ToolPath tool = services_.tools.app(iniKey); tool.configured)
        places += kit::joinPath(tool.folder, file);
    return places;
}

void TraceViewers::runtimeTrace(const QString& procedure, const QString& name, const QString& notFound)
{
    services_.state.FileText.clear();
    // Without a trace folder nothing is opened and no message is shown, though FileText has
    // already been cleared.
    const std::optional<QString> folder = traceFolder_.read();
    if (folder)
        open(procedure, {TraceFolder::file(*folder, name)}, notFound);
}

QString TraceViewers::logFolder()
{
    const ToolPath flashTool = services_.tools.app(toolfile::FlashIniKey);
    // Without a configured flash tool the result is empty, so logPlaces skips it; otherwise the
    // INI read is the tool's own path.
    return flashTool.configured ? services_.ini.ReadIni(u"Einstellungen"_s, u"ErrorLogPath"_s, flashTool.path) : QString();
}

void TraceViewers::open(const QString& procedure, const QStringList& places, const QString& notFound)
{
    kit::StepRunner(services_.prompter, services_.trace).run(kit::errNrForm(procedure), [&] {
        for (const QString& place : places) {
            // Places are tried in list order; the first that exists is opened and the lambda
            // returns, so later places are never checked.
            if (kit::FileExists(services_.paths, place)) {
                OpenInEditor(services_.state, services_.processes)(place);
                return;
            }
        }
        // Reached only when no place exists, which includes an empty list.
        services_.prompter.message(notFound, kit::BoxStyle::OkOnly, QString());
    });
}

}
